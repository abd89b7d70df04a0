// Whole turns in which the computer buys and places: France, played by the computer, fires its
// purchase script, buys a corps and sets it down in the same turn. The same start gives the same
// turns, and so does a run whose display settings and view all differ.
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/purchase_fixture.h"

namespace qz7::testing {
namespace {

class PurchaseTurns : public ::testing::Test {
  public:
    void SetUp() override {
        HeadlessStart how;
        how.computer_plays = true;
        how.fake_clock = true;
        how.debug_ai = true;
        headless.start(campaign_from_toml(kPurchaseCampaign), how);
        headless.campaign().master_purchase_event_list->last()->popup = "Paris raises a corps";
    }
    // The player's end of turn and the computer's turn that follows, twice.
    TurnOutcome play() {
        ReplayLog log;
        log.attach(headless.window);
        headless.run(4);
        ReplayLog::detach(headless.window);
        headless.window.verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), headless.game().rnd.steps()};
    }
    static int32_t arrivals(const TurnOutcome& t) {
        int32_t n = 0;
        for (const ReplayEntry& e : t.log) n += e.type == 13 ? 1 : 0;
        return n;
    }

    HeadlessGame headless;
};

TEST_F(PurchaseTurns, TheSameStartGivesTheSameBuyingTurns) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = play();
    EXPECT_GE(arrivals(first), 2) << "a French corps each computer turn";
    EXPECT_TRUE(headless.error_log_lines().empty());
    headless.restore(saved);
    expect_same(play(), first);
}

TEST_F(PurchaseTurns, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = play();
    headless.restore(saved);
    change_what_the_player_sees(headless);
    expect_same(play(), first);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
