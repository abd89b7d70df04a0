// Whole turns in which the computer buys and places: France, played by the computer, fires its
// purchase script, buys a corps and sets it down in the same turn. The same start gives the same
// turns, and so does a run whose display settings and view all differ.
#include "tests/ai/purchase_fixture.h"
#include "tests/ai/whole_turns_fixture.h"

namespace qz7::testing {
namespace {

class PurchaseTurns : public WholeTurnsTest {
  public:
    void SetUp() override {
        HeadlessStart how;
        how.computer_plays = true;
        how.fake_clock = true;
        how.debug_ai = true;
        headless.start(campaign_from_toml(kPurchaseCampaign), how);
        headless.campaign().master_purchase_event_list->last()->popup = "Paris raises a corps";
    }
    static int32_t arrivals(const TurnOutcome& t) {
        return count_records(t, [](const ReplayEntry& e) { return e.type == 13; });
    }
};

// The player's end of turn and the computer's turn that follows, twice.
constexpr int32_t kPurchaseEnds = 4;

TEST_F(PurchaseTurns, TheSameStartGivesTheSameBuyingTurns) {
    expect_same_outcome_again(kPurchaseEnds, false, [](const TurnOutcome& first) {
        EXPECT_GE(arrivals(first), 2) << "a French corps each computer turn";
    });
}

TEST_F(PurchaseTurns, WhatThePlayerSeesChangesNothing) {
    expect_same_outcome_again(kPurchaseEnds, true);
}

}  // namespace
}  // namespace qz7::testing
