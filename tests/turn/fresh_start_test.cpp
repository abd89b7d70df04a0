// A game started in a window that has played or loaded another game before plays as the same game
// started first: nothing of the games before reaches it.
#include "engine/records/events.h"
#include "engine/store/writer.h"
#include "tests/turn/turn_test_support.h"
#include "turn/kept_game_state.h"

namespace qz7::testing {
namespace {

constexpr int32_t kEnds = 6;

HeadlessStart computer_plays_germany() {
    HeadlessStart how;
    how.axis_ai = true;
    how.computer_plays = true;
    how.fake_clock = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    return how;
}

// The window's turn lists as stored, which the digests see only through what they change later.
std::vector<uint8_t> window_lists(MainWindow& w) { return write_stored_graph(*kept_window_references(w)); }

std::vector<uint64_t> play(HeadlessGame& g) {
    std::vector<uint64_t> ends;
    for (int32_t e = 0; e < kEnds; ++e) {
        g.run(1);
        ends.push_back(g.end_digest());
    }
    ends.push_back(g.digest());
    return ends;
}

// What a game leaves in the window's lists when the player leaves it: the places the computer's
// last purchase was offered, the decisions of the last end of turn, the plans of its last landings.
void leave_lists_filled(MainWindow& w) {
    w.unit_purchase_placement_list->extend(MapPosition{3, 3});
    w.end_of_turn_decision_events_run->extend(1);
    w.plan_list = make_ref<List<Ref<PlanEvent>>>();
    w.plan_list->extend(make_ref<PlanEvent>());
    w.plan_size_list = make_ref<List<int32_t>>();
    w.plan_size_list->extend(2);
    w.unit_controlled_movement_list->extend(MapPosition{4, 2});
    auto surrendered = make_ref<List<int32_t>>();
    surrendered->extend(kFrance);
    w.surrender_list = surrendered;
}

struct Before {
    const char* what;
    bool load;  // a saved game of the game before loaded and played too
};

class FreshStartTest : public ::testing::TestWithParam<Before> {};

TEST_P(FreshStartTest, PlaysAsTheSameGameStartedFirst) {
    std::vector<uint64_t> first;
    std::vector<uint8_t> first_lists;
    {
        HeadlessGame g;
        g.ui->keep_trace = false;
        g.start(campaign_from_toml(kTurnCampaign), computer_plays_germany());
        first_lists = window_lists(g.window);
        first = play(g);
    }
    HeadlessGame g;
    g.ui->keep_trace = false;
    HeadlessStart other = computer_plays_germany();
    other.seed = Time{17, 5, 9};
    other.axis_ai = false;
    g.start(campaign_from_toml(kTurnCampaign), other);
    g.run(3);
    if (GetParam().load) {
        const std::vector<uint8_t> saved = g.save_bytes();
        g.load_bytes(saved, other);
        g.run(2);
    }
    leave_lists_filled(g.window);
    g.start(campaign_from_toml(kTurnCampaign), computer_plays_germany());
    EXPECT_TRUE(window_lists(g.window) == first_lists) << "the turn lists of the game before are still there";
    const std::vector<uint64_t> again = play(g);
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(again[i], first[i]) << "end " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(AfterAnotherGame, FreshStartTest,
                         ::testing::Values(Before{"a game started and left", false},
                                           Before{"a game started, saved, loaded and left", true}),
                         [](const ::testing::TestParamInfo<Before>& info) {
                             return info.param.load ? std::string("AfterALoadedGame") : std::string("AfterAStartedGame");
                         });

}  // namespace
}  // namespace qz7::testing
