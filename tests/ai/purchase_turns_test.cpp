// Whole turns in which the computer buys and places: France, played by the computer, fires its
// purchase script, buys a corps and sets it down in the same turn. The same start gives the same
// turns, and so does a run whose display settings and view all differ.
#include "tests/ai/purchase_fixture.h"

namespace qz7::testing {
namespace {

struct Turns {
    std::vector<ReplayEntry> log;
    uint64_t digest = 0;
    int64_t draws = 0;
};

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
    Turns play() {
        ReplayLog log;
        log.attach(headless.window);
        headless.run(4);
        ReplayLog::detach(headless.window);
        headless.window.verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), headless.game().rnd.steps()};
    }
    static int32_t arrivals(const Turns& t) {
        int32_t n = 0;
        for (const ReplayEntry& e : t.log) n += e.type == 13 ? 1 : 0;
        return n;
    }

    HeadlessGame headless;
};

TEST_F(PurchaseTurns, TheSameStartGivesTheSameBuyingTurns) {
    const auto saved = headless.snapshot();
    const Turns first = play();
    EXPECT_GE(arrivals(first), 2) << "a French corps each computer turn";
    EXPECT_TRUE(headless.error_log_lines().empty());
    headless.restore(saved);
    const Turns second = play();
    EXPECT_EQ(second.log, first.log);
    EXPECT_EQ(second.digest, first.digest);
    EXPECT_EQ(second.draws, first.draws);
}

TEST_F(PurchaseTurns, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    const Turns first = play();
    headless.restore(saved);
    MainWindow& w = headless.window;
    w.quick_animation = !w.quick_animation;
    w.show_moves = !w.show_moves;
    w.messages_ai_turn = !w.messages_ai_turn;
    w.messages_popups = !w.messages_popups;
    w.map_offset_x += 2;
    w.map_offset_y += 1;
    headless.ui->visible_columns = 7;
    headless.ui->visible_rows = 5;
    const Turns second = play();
    EXPECT_EQ(second.log, first.log);
    EXPECT_EQ(second.digest, first.digest);
    EXPECT_EQ(second.draws, first.draws);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
