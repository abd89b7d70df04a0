// Whole computer turns with the opportunity pass at work: France, played by the computer, takes the
// open German villages before it and strikes at what stands beside them. The same start gives the
// same three turns, and so does a run whose display settings and view all differ.
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/opportunity_fixture.h"

namespace qz7::testing {
namespace {

class OpportunityTurns : public ::testing::Test {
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
    Ref<Unit> put(int32_t country_id, int32_t kind, MapPosition at) {
        Game& g = headless.game();
        Ref<Unit> u = campaign::make_unit(kind);
        u->country_id = country_id;
        u->control_id = country_id;
        u->combat_target_info = deep_copy(g.country(country_id)->combat_target_info->item(kind));
        u->action_points = u->combat_target_info->ap;
        u->strikes = u->combat_target_info->srk;
        g.add_unit(u, at);
        return u;
    }
    void place(int32_t kind, MapPosition at) {
        auto r = make_ref<Resource>();
        r->id = kind;
        r->type_id = 1;
        r->strength = 5;
        headless.game().campaign->resource_map->put(r, at);
        headless.game().movement_state_changed_at(at);
    }
    // The player's end of turn and the computer's turn that follows, three times.
    TurnOutcome play() {
        ReplayLog log;
        log.attach(headless.window);
        headless.run(6);
        ReplayLog::detach(headless.window);
        headless.window.verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), headless.game().rnd.steps()};
    }
    static int32_t moves_into(const TurnOutcome& t, int32_t x) {
        int32_t n = 0;
        for (const ReplayEntry& e : t.log) n += e.type == 4 && e.end_position && e.end_position->x == x;
        return n;
    }

    HeadlessGame headless;
};

TEST_F(OpportunityTurns, TheSameStartGivesTheSameTurnOutcome) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = play();
    EXPECT_GE(moves_into(first, 7), 2) << "the computer takes the villages";
    EXPECT_TRUE(headless.error_log_lines().empty());
    headless.restore(saved);
    expect_same(play(), first);
}

TEST_F(OpportunityTurns, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = play();
    headless.restore(saved);
    change_what_the_player_sees(headless);
    expect_same(play(), first);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
