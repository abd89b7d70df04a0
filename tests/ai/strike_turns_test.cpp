// Whole computer turns with Germany's bombers, airship, air fleet, guns and a readied paratroop facing
// French troops under anti-air cover and a French fighter: the same start gives the same turn, and so
// does a run whose display settings and view all differ.
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

class StrikeTurns : public ::testing::Test {
  public:
    void SetUp() override {
        HeadlessStart how;
        how.axis_ai = true;
        how.computer_plays = true;
        how.fake_clock = true;
        headless.start(campaign_from_toml(kLandWarCampaign), how);
        for (const MapPosition at : {MapPosition{10, 2}, MapPosition{10, 3}, MapPosition{10, 4}})
            put(kOpportunityFrance, Game::corps_id, at)->strength = 3;
        place(Game::city_id, {11, 5});
        put(kOpportunityFrance, Game::corps_id, {11, 5});
        put(kOpportunityFrance, Game::anti_air_id, {12, 4});
        put(kOpportunityFrance, Game::air_fleet_id, {14, 3});
        put(kOpportunityGermany, Game::tactical_bombers_id, {7, 3});
        put(kOpportunityGermany, Game::strategic_bombers_id, {6, 4});
        put(kOpportunityGermany, Game::airships_id, {6, 5});
        put(kOpportunityGermany, Game::air_fleet_id, {6, 3});
        put(kOpportunityGermany, Game::artillery_id, {9, 3});
        put(kOpportunityGermany, Game::corps_id, {9, 4});
        const Ref<Paratroops> drop = put(kOpportunityGermany, Game::paratroops_id, {3, 3}).as<Paratroops>();
        drop->prepared = true;
        drop->combat_target_info->opr = 12;
        drop->action_points = 12;
    }
    Ref<Unit> put(int32_t country_id, int32_t kind, MapPosition at) {
        Game& g = headless.game();
        Ref<Unit> u = campaign::make_unit(kind);
        u->country_id = country_id;
        u->control_id = country_id;
        u->combat_target_info = deep_copy(g.country(country_id)->combat_target_info->item(kind));
        u->action_points = u->combat_target_info->ap;
        u->strikes = u->combat_target_info->srk;
        u->strength = 10;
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
    // The player's end of turn and the computer's turn that follows.
    TurnOutcome play() {
        ReplayLog log;
        log.attach(headless.window);
        headless.run(2);
        ReplayLog::detach(headless.window);
        headless.window.verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), headless.game().rnd.steps()};
    }
    // Whether a record of the log starts at the tile: the striker's or the dropped paratroop's.
    static bool starts_at(const TurnOutcome& t, int32_t type, MapPosition at) {
        for (const ReplayEntry& e : t.log)
            if (e.type == type && e.start_position == at) return true;
        return false;
    }

    HeadlessGame headless;
};

TEST_F(StrikeTurns, TheSameStartGivesTheSameTurnOutcome) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = play();
    EXPECT_TRUE(starts_at(first, 0, {7, 3}) || starts_at(first, 0, {9, 3})) << "the bombers or guns struck";
    EXPECT_TRUE(starts_at(first, 4, {3, 3})) << "the paratroop dropped";
    EXPECT_TRUE(headless.error_log_lines().empty());
    headless.restore(saved);
    expect_same(play(), first);
}

TEST_F(StrikeTurns, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = play();
    headless.restore(saved);
    change_what_the_player_sees(headless);
    expect_same(play(), first);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
