// The headless game carries the computer's actions out without a window: the playback of its records
// and its combats change the map as they do on the screen, and a snapshot puts the whole game back.
#include <sstream>

#include "engine/core/deep.h"
#include "tests/ai/computer_turn_fixture.h"
#include "tests/fixtures/replay_lists.h"

namespace qz7::testing {
namespace {

class HarnessTest : public ComputerTurnTest {
  protected:
    // Units, resources, fog and control, tile by tile.
    std::string map_state() {
        std::ostringstream out;
        for (int32_t x = 0; x < window().map_width; ++x)
            for (int32_t y = 0; y < window().map_height; ++y) {
                const MapPosition p{x, y};
                if (const Ref<Unit> u = game().unit_at(p))
                    out << x << ',' << y << " unit " << u->id << '/' << u->country_id << '/' << u->strength
                        << '/' << u->action_points << '\n';
                if (const Ref<Resource> r = game().resource_at(p))
                    out << x << ',' << y << " res " << r->strength << '\n';
                out << campaign().fog_of_war_map->item(p) << campaign().ai_fog_of_war_map->item(p)
                    << game().tile_at(p)->control_id << ';';
            }
        return out.str();
    }
    // The computer's side to move, as its turn has it.
    void computer_to_move() {
        campaign().axis_turn = game().options->axis_ai;
        window().ai_turn = true;
        window().playing_replay = true;
        game().movement_state_changed();
    }
};

// Europe 1914 has room for every kind of record; the lists are played once hidden and once shown.
TEST_F(HarnessTest, ThePlaybackChangesTheMapAsTheRecordsSay) {
    std::vector<std::string> states;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        HeadlessGame g;
        HeadlessStart how;
        how.fake_clock = true;
        g.start(europe_1914_campaign(), how);
        g.campaign().axis_turn = g.game().options->axis_ai;
        g.window.ai_turn = g.window.playing_replay = true;
        g.window.show_moves = shown;
        g.game().movement_state_changed();
        ReplayListMaker m(g.window, true);
        m.moves();
        m.fire();
        m.units();
        m.dive();
        // What the records name, to be found afterwards.
        std::vector<std::pair<MapPosition, int32_t>> ends;
        for (const Ref<ReplayStruct>& r : *g.window.replay_list)
            if ((r->type == 4 || r->type == 6) && r->start_position && r->end_position)
                ends.emplace_back(*r->end_position, g.game().unit_at(*r->start_position)->id);
        const Ref<ReplayStruct> arrival = g.window.replay_list->i_th(g.window.replay_list->count());
        g.window.animate_replay_list();
        for (const auto& [at, id] : ends) {
            ASSERT_TRUE(g.game().unit_at(at)) << at.x << "," << at.y;
            EXPECT_EQ(g.game().unit_at(at)->id, id);
        }
        // The submarine's arrival after its dive stands where the record put it.
        ASSERT_TRUE(g.game().unit_at(*arrival->start_position));
        EXPECT_EQ(g.game().unit_at(*arrival->start_position)->id, Game::sub_id);
        EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
        std::ostringstream state;
        for (int32_t x = 0; x < g.window.map_width; ++x)
            for (int32_t y = 0; y < g.window.map_height; ++y)
                if (const Ref<Unit> u = g.game().unit_at({x, y}))
                    state << x << ',' << y << ' ' << u->id << '/' << u->strength << '/' << u->action_points
                          << ';';
        states.push_back(state.str());
    }
    EXPECT_EQ(states[0], states[1]);
}

TEST_F(HarnessTest, TwoComputerCombatsOnOneTileCountTwice) {
    start();
    computer_to_move();
    game().reset_combat_map();
    for (int32_t x = 0; x < window().map_width; ++x)
        for (int32_t y = 0; y < window().map_height; ++y) ASSERT_EQ(game().combat_map->item(x, y), 0);
    // The French corps at (6, 2) strikes the German one beside it, twice.
    const MapPosition attacker{6, 2}, defender{5, 2};
    const int32_t before = game().unit_at(defender)->strength;
    for (int i = 0; i < 2; ++i) {
        game().unit_at(attacker)->set_strikes(1);
        window().animate_unit_combat_and_tile_control_update(attacker, defender, false, false, false);
        window().animate_replay_list();
        window().replay_list->wipe_out();
    }
    EXPECT_EQ(game().combat_map->item(defender), 2);
    EXPECT_EQ(game().combat_map->item(attacker), 0);
    // The records carried the losses onto the map.
    ASSERT_TRUE(game().unit_at(defender));
    EXPECT_LT(game().unit_at(defender)->strength, before);
}

TEST_F(HarnessTest, ARestoredGameIsTheSnapshotAgain) {
    start();
    // A record of the window's list names a unit of the map: the copy must keep them one object.
    window().replay_list->extend(ReplayStruct::make(MapPosition{5, 2}, {}, 0, 0, 0, 0, 8, 0, {},
                                                    game().unit_at({5, 2}), false, false));
    const bool without_neutral =
        game().land_connection_map == game().land_connection_map_without_neutral_tiles;
    const uint64_t at_start = headless.digest();
    const auto saved = headless.snapshot();
    const std::string map_at_start = map_state();
    // Change the campaign, the random stream, the game's and the window's turn state.
    shift({5, 2}, {5, 1});
    game().random_integer(1, 10);
    game().reset_combat_map();
    game().combat_map->put(3, 6, 2);
    game().set_land_connection_map(without_neutral ? game().land_connection_map_with_neutral_tiles
                                                   : game().land_connection_map_without_neutral_tiles);
    window().replay_list->wipe_out();
    window().activity_summary_list.push_back({"news", 6});
    ASSERT_NE(headless.digest(), at_start);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        headless.restore(saved);
        EXPECT_EQ(headless.digest(), at_start);
        EXPECT_EQ(map_state(), map_at_start);
        EXPECT_TRUE(window().activity_summary_list.empty());
        EXPECT_EQ(game().land_connection_map == game().land_connection_map_without_neutral_tiles,
                  without_neutral);
        ASSERT_EQ(window().replay_list->count(), 1);
        EXPECT_EQ(window().replay_list->first()->unit.get(), game().unit_at({5, 2}).get());
        // The next round starts from a changed game again.
        shift({6, 2}, {6, 1});
    }
}

}  // namespace
}  // namespace qz7::testing
