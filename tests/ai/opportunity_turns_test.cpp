// Whole computer turns with the opportunity pass at work: France, played by the computer, takes the
// open German villages before it and strikes at what stands beside them. The same start gives the
// same three turns, and so does a run whose display settings and view all differ.
#include "tests/ai/opportunity_fixture.h"
#include "tests/ai/whole_turns_fixture.h"

namespace qz7::testing {
namespace {

class OpportunityTurns : public WholeTurnsTest {
  public:
    void SetUp() override {
        Ref<Campaign> c = campaign_from_toml(kOpportunityCampaign);
        HeadlessStart how;
        how.computer_plays = true;
        how.fake_clock = true;
        how.debug_ai = true;
        headless.start(c, how);
        for (const int32_t y : {2, 4, 6}) {
            put(kOpportunityFrance, Game::corps_id, {10, y});
            place(Game::village_id, {7, y});
        }
        put(kOpportunityGermany, Game::corps_id, {4, 4})->strength = 3;
        put(kOpportunityGermany, Game::corps_id, {5, 2});
    }
    static int32_t moves_into(const TurnOutcome& t, int32_t x) {
        return count_records(
            t, [&](const ReplayEntry& e) { return e.type == 4 && e.end_position && e.end_position->x == x; });
    }
};

// The player's end of turn and the computer's turn that follows, three times.
constexpr int32_t kOpportunityEnds = 6;

TEST_F(OpportunityTurns, TheSameStartGivesTheSameTurnOutcome) {
    expect_same_outcome_again(kOpportunityEnds, false, [](const TurnOutcome& first) {
        EXPECT_GE(moves_into(first, 7), 2) << "the computer takes the villages";
    });
}

TEST_F(OpportunityTurns, WhatThePlayerSeesChangesNothing) {
    expect_same_outcome_again(kOpportunityEnds, true);
}

}  // namespace
}  // namespace qz7::testing
