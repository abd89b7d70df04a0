// F9: the computer's analysis of every side for the player's views, never while its turn runs.
#include "platform/ui/messages.h"
#include "tests/ai/computer_turn_fixture.h"

namespace qz7::testing {
namespace {

// Compares snapshots of the game's threat maps and lists taken around a press of F9. The tests
// tell a key press that did nothing from one that assessed every side by setting its result
// against a direct call of the same calculations.
class AnalysisKeyTest : public ComputerTurnTest {
  protected:
    // The defaulted comparison goes by value, down to each float and each list position in order,
    // so equal snapshots need exactly repeatable calculations.
    struct Analysis {
        std::vector<std::vector<float>> maps;
        std::vector<std::vector<MapPosition>> lists;
        friend bool operator==(const Analysis&, const Analysis&) = default;
    };
    // Everything is copied out of the game, so a snapshot stays as it was when the maps are
    // calculated again.
    Analysis analysis() {
        Analysis a;
        Game& g = game();
        for (const Ref<PagedRealMap>* m :
             {&g.offensive_power_map, &g.defensive_power_map, &g.tactical_land_threat_map,
              &g.tactical_land_defence_map, &g.tactical_air_threat_map, &g.tactical_air_defence_map,
              &g.tactical_naval_threat_map, &g.tactical_naval_defence_map}) {
            std::vector<float> cells;
            for (int32_t x = 0; x < (*m)->width(); ++x)
                for (int32_t y = 0; y < (*m)->height(); ++y) cells.push_back((*m)->item(x, y));
            a.maps.push_back(cells);
        }
        for (const Ref<PositionList>* l :
             {&g.sorted_threatened_city_by_land_list, &g.sorted_threatened_city_by_air_list,
              &g.sorted_threatened_city_by_naval_list, &g.sorted_threatened_port_by_land_list,
              &g.sorted_threatened_port_by_air_list, &g.sorted_threatened_port_by_naval_list})
            a.lists.emplace_back((*l)->items());
        return a;
    }
    // Runs the calculations directly, without the key. The flag reaches only the calculations that
    // take it; the others run alike for both values. The results replace those held by the game,
    // so take any snapshot still needed beforehand.
    void assess(bool all_sides) {
        Game& g = game();
        g.calculate_offensive_power_map();
        g.calculate_defensive_power_map();
        g.calculate_tactical_land_maps(all_sides);
        g.calculate_tactical_air_maps();
        g.calculate_tactical_naval_maps(all_sides);
        g.calculate_sorted_threatened_city_by_land_list(all_sides);
        g.calculate_sorted_threatened_city_by_air_list(all_sides);
        g.calculate_sorted_threatened_city_by_naval_list();
        g.calculate_sorted_threatened_port_by_land_list();
        g.calculate_sorted_threatened_port_by_air_list(all_sides);
        g.calculate_sorted_threatened_port_by_naval_list(all_sides);
    }
    // Function key codes are consecutive, so F1 plus 8 is F9.
    void press_f9() { window().on_key_down(plat::ui::VK_F1 + 8, 0); }
};

TEST_F(AnalysisKeyTest, DuringTheComputersTurnTheKeyRecomputesNothing) {
    start();
    assess(false);
    const Analysis before = analysis();
    // The address is kept besides the values: a recalculation that put an equal map in a new
    // object would pass the value comparison alone.
    const PagedRealMap* map_before = game().offensive_power_map.get();
    bool pressed = false;
    stand_ins["animate_fortification"] = [&](int32_t) {
        press_f9();
        pressed = true;
    };
    play_computer_turn(false);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(game().offensive_power_map.get(), map_before);
    EXPECT_EQ(analysis(), before);
}

TEST_F(AnalysisKeyTest, AfterItTheKeyAssessesEverySide) {
    start();
    play_computer_turn(false);
    // The state in which the key should work is set by hand: no computer turn, no replay, and a
    // fixed side to move.
    window().ai_turn = false;
    window().playing_replay = false;
    campaign().axis_turn = true;
    press_f9();
    // Must be taken before the direct assessment below, which overwrites what the key produced.
    const Analysis shown = analysis();
    assess(true);
    EXPECT_EQ(shown, analysis());
    // Both sides count: the side to move's own assessment differs.
    assess(false);
    // Shows that the flag matters on this map; otherwise the equality above would also hold for a
    // key that assessed one side only.
    EXPECT_NE(shown, analysis());
}

}  // namespace
}  // namespace qz7::testing
