// Occupied Luxembourg on the shipped campaign: German troops may go onto the Grand Duchy's two cells,
// an Allied unit that enters one takes it for its side, and a German unit that comes back takes it
// for Germany again.
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

constexpr int32_t kGrandDuchy = 37;
const MapPosition kGrandDuchyCity{36, 31};
const MapPosition kArdennesCell{35, 30};
const MapPosition kThirdArmyCell{36, 30};  // beside both cells
const MapPosition kLiegeCell{34, 30};      // beside the Ardennes cell, on the French side

class OccupiedLuxembourg : public ::testing::Test {
  protected:
    void SetUp() override {
        g.start(europe_1914_campaign());
        // The units that start on the two cells are gone, as when the Allies have destroyed them.
        game().remove_unit(kGrandDuchyCity);
        game().remove_unit(kArdennesCell);
    }
    Game& game() { return g.game(); }
    // A copy of the first unit of the country found on the map, put down on p.
    Ref<Unit> unit_of(int32_t country_id, const MapPosition& p) {
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                if (const Ref<Unit> u = game().unit_at({x, y});
                    u && u->country_id == country_id && u->type_id == Game::land_type_id) {
                    Ref<Unit> copy = deep_copy(u);
                    game().add_unit(copy, p);
                    return copy;
                }
        return {};
    }
    void move(const MapPosition& from, const MapPosition& to) {
        auto path = make_ref<List<MapPosition>>();
        path->extend(from);
        path->extend(to);
        g.window.animate_tile_control_update_after_land_unit_move(path);
    }

    HeadlessGame g;
};

TEST_F(OccupiedLuxembourg, StandsAsFallenToGermany) {
    const Country& luxembourg = *game().country(kGrandDuchy);
    EXPECT_TRUE(luxembourg.surrendered);
    EXPECT_EQ(luxembourg.occupier_id, kGermany);
    EXPECT_EQ(luxembourg.alignment, Game::allied_alignment);
    EXPECT_EQ(game().tile_at(kArdennesCell)->country_id, kGrandDuchy);
    EXPECT_EQ(game().tile_at(kArdennesCell)->control_id, kGermany);
}

// As a neutral under German control the Grand Duchy took no German unit after the two that start on
// it: the Ardennes cell stood empty once its cavalry fell.
TEST_F(OccupiedLuxembourg, GermanTroopsMayGoOntoItsCells) {
    const Ref<Unit> army = game().unit_at(kThirdArmyCell);
    ASSERT_TRUE(army);
    ASSERT_EQ(army->country_id, kGermany);
    const auto range = game().calculate_unit_movement_range_list(army, kThirdArmyCell, make_ref<PositionList>());
    EXPECT_TRUE(game().edge_list_has_map_position(range, kGrandDuchyCity));
    EXPECT_TRUE(game().edge_list_has_map_position(range, kArdennesCell));
}

TEST_F(OccupiedLuxembourg, AnAlliedUnitTakesACellForItsSideAndGermanyTakesItBack) {
    ASSERT_TRUE(unit_of(kFrance, kArdennesCell));
    move(kLiegeCell, kArdennesCell);
    EXPECT_EQ(game().tile_at(kArdennesCell)->control_id, kFrance);
    EXPECT_EQ(game().tile_at(kArdennesCell)->country_id, kGrandDuchy);

    game().remove_unit(kArdennesCell);
    ASSERT_TRUE(unit_of(kGermany, kArdennesCell));
    move(kThirdArmyCell, kArdennesCell);
    EXPECT_EQ(game().tile_at(kArdennesCell)->control_id, kGermany);
    EXPECT_EQ(game().tile_at(kArdennesCell)->country_id, kGrandDuchy);
}

}  // namespace
}  // namespace qz7::testing
