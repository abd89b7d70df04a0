// The records of the live actions against their playback: what the computer's combat and dive record
// while they leave the map alone, played back, gives the map the same action leaves when the player
// makes it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/deep.h"
#include "tests/window/replay_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

class ReplayRecordTest : public ReplayTest {
  protected:
    void SetUp() override {
        CampaignBuilder b(20, 14);
        b.unit<LandUnit>(Game::corps_id, kAxis, {9, 4});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 4});
        b.unit<AirFleet>(Game::strategic_bombers_id, kAxis, {8, 7});
        b.unit<LandUnit>(Game::corps_id, kAllied, {10, 7});
        b.resource(Game::city_id, {10, 7});
        b.unit<Sub>(Game::sub_id, kAllied, {0, 6});
        for (const int32_t y : {4, 5, 7}) b.unit<Sub>(Game::sub_id, kAllied, {0, y});
        start_replay(b);
        hits_hard(*unit(9, 4));
        hits_hard(*unit(8, 7));
        unit(10, 4)->strength = 2;
        original_ = deep_copy(game().campaign);
    }
    // The action on the original map, in the player's turn or in the computer's.
    std::string act(const std::function<void()>& action, bool computer) {
        MainWindow& w = main();
        game().campaign = deep_copy(original_);
        w.replay_list->wipe_out();
        w.ai_turn = w.playing_replay = computer;
        action();
        return map_state(false);
    }
    Ref<Campaign> original_;
};

TEST_F(ReplayRecordTest, TheComputersRecordsReplayToWhatThePlayersActionLeaves) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        std::function<void()> action;
        std::vector<int32_t> types;
    };
    const Case cases[] = {
        {"a kill",
         [&] {
             w.animate_unit_combat_and_tile_control_update({9, 4}, {10, 4}, false, false, false);
         },
         {0}},
        {"a bombardment of a held town",
         [&] {
             w.animate_unit_combat_and_tile_control_update({8, 7}, {10, 7}, false, false, false);
         },
         {0, 0}},
        {"a dive",
         [&] {
             w.animate_submarine_dive_and_move({1, 6}, {0, 6});
         },
         {7, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string live = act(c.action, false);
        const std::string untouched = act([] {}, true);
        const std::string recorded = act(c.action, true);
        std::vector<int32_t> types;
        for (const Ref<ReplayStruct>& r : *w.replay_list) types.push_back(r->type);
        EXPECT_EQ(types, c.types);
        if (c.types.front() != 7) {
            EXPECT_EQ(recorded, untouched) << "the computer's action waits for its replay";
        }
        play();
        EXPECT_EQ(map_state(false), live);
    }
}

}  // namespace
}  // namespace qz7::test
