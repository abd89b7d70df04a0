// Whole computer turns with Germany's bombers, airship, air fleet, guns and a readied paratroop facing
// French troops under anti-air cover and a French fighter: the same start gives the same turn, and so
// does a run whose display settings and view all differ.
#include "tests/ai/land_war_fixture.h"
#include "tests/ai/whole_turns_fixture.h"

namespace qz7::testing {
namespace {

class StrikeTurns : public WholeTurnsTest {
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
    // Whether a record of the log starts at the tile: the striker's or the dropped paratroop's.
    static bool starts_at(const TurnOutcome& t, int32_t type, MapPosition at) {
        return count_records(
                   t, [&](const ReplayEntry& e) { return e.type == type && e.start_position == at; }) > 0;
    }
};

// The player's end of turn and the computer's turn that follows.
constexpr int32_t kStrikeEnds = 2;

TEST_F(StrikeTurns, TheSameStartGivesTheSameTurnOutcome) {
    expect_same_outcome_again(kStrikeEnds, false, [](const TurnOutcome& first) {
        EXPECT_TRUE(starts_at(first, 0, {7, 3}) || starts_at(first, 0, {9, 3}))
            << "the bombers or guns struck";
        EXPECT_TRUE(starts_at(first, 4, {3, 3})) << "the paratroop dropped";
    });
}

TEST_F(StrikeTurns, WhatThePlayerSeesChangesNothing) {
    expect_same_outcome_again(kStrikeEnds, true);
}

}  // namespace
}  // namespace qz7::testing
