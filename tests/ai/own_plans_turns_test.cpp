// Whole computer's turns with the computer's own plans: three of them, from one snapshot, give the
// same actions, state and draws, and so they do when everything the player sees is changed.
#include "tests/ai/computer_turn_fixture.h"
#include "tests/ai/own_plans_fixture.h"

namespace qz7::testing {
namespace {

class OwnPlansTurnsTest : public OwnPlansTest {
  public:
    void SetUp() override {
        HeadlessStart how;
        how.axis_ai = true;
        how.computer_plays = true;
        how.fake_clock = true;
        how.debug_ai = true;
        how.settings.fog_of_war = true;
        headless.start(campaign_from_toml(kOwnPlansCampaign), how);
        window().debug_logs = true;
        town(5, {2, 3});
        town(4, {9, 3});
        town(4, {12, 3});
        town(5, {15, 3});
        for (const MapPosition at :
             {MapPosition{5, 2}, MapPosition{5, 3}, MapPosition{6, 4}, MapPosition{6, 5}})
            put(kPlansGermany, 2, at);
        put(kPlansGermany, 9, {4, 3});
        put(kPlansGermany, 0, {3, 3});
        put(kPlansGermany, 13, {2, 4});
        put(kPlansGermany, 1, {2, 3});
        for (const MapPosition at : {MapPosition{9, 2}, MapPosition{11, 4}, MapPosition{13, 3}})
            put(kPlansFrance, 2, at);
        // A script's Defensive of a town not its own goes at the first plan pass.
        plan(Game::defensive_plan_id, {12, 3});
        game().movement_state_changed();
    }
    // Three of the computer's turns and the player's between them.
    TurnOutcome three_turns() {
        ReplayLog log;
        log.attach(window());
        EXPECT_EQ(headless.run(6), 6);
        ReplayLog::detach(window());
        window().verify_mirror_status_of_unit_map();
        return {log.entries, headless.digest(), game().rnd.steps()};
    }
};

TEST_F(OwnPlansTurnsTest, TheSameSnapshotGivesTheSameThreeTurns) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = three_turns();
    // The turns did plan: Offensives and the units that follow them, and the script's plan gone. An
    // Offensive may have reached its goal within the three turns already.
    const std::string planning = read_program_file("DEBUGLOGS\\planning.log");
    const bool offensive_won = planning.find("|O|a germany:  Offensive") != std::string::npos;
    EXPECT_TRUE(!plans_of(kPlansGermany).empty() || offensive_won);
    // A Defensive of (12, 3) again only once the land war has taken the town for Germany.
    const bool town_taken = game().tile_at({12, 3})->control_id == kPlansGermany;
    for (const std::string& p : plans_of(kPlansGermany))
        EXPECT_TRUE(p.rfind("9@12,3", 0) != 0 || town_taken) << p;
    // The artillery may have regrouped: wherever it stands, its tile is marked while its plan stands.
    for (int32_t x = 0; x < game().map_width && !plans_of(kPlansGermany).empty(); ++x) {
        for (int32_t y = 0; y < game().map_height; ++y) {
            const Ref<Unit> u = game().unit_at({x, y});
            if (u && u->id == 9 && u->country_id == kPlansGermany) {
                EXPECT_TRUE(campaign().plan_map->item(x, y)) << "the artillery follows a plan";
            }
        }
    }
    EXPECT_NE(planning.find("|D|a"), std::string::npos);
    EXPECT_TRUE(headless.error_log_lines().empty()) << headless.error_log_lines().front();
    headless.restore(saved);
    expect_same(first, three_turns());
}

TEST_F(OwnPlansTurnsTest, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = three_turns();
    headless.restore(saved);
    change_what_the_player_sees(headless);
    expect_same(first, three_turns());
}

}  // namespace
}  // namespace qz7::testing
