// The computer's warships regroup: which ships are taken up, where each heads with or without a
// plan, submarines' modes after the move, what the ship is left with and where its plan mark goes.
#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

class NavalRegrouping : public NavalCombatTest {
  public:
    std::string line() {
        MainWindow& w = window();
        return w.localized_text("#THINKING=") + " (" + w.localized_text("#NAVAL_REORGANIZATION=") + ")";
    }
    void regroup() { window().handle_naval_unit_reorganization(); }
};

// Transports are left to their own phases: no dots for them. A carrier's own mode always drops to 0;
// its air group's only when both are strong, and then the carrier's tile is drawn again.
TEST_F(NavalRegrouping, TransportsAreSkippedAndCarriersStandDown) {
    const Ref<Unit> transport = german_ship(Game::transport_id, {6, 10});
    regroup();
    EXPECT_EQ(ui().working_texts, std::vector<std::string>{line() + "..."});
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(transport->action_points, transport->combat_target_info->ap);

    for (const auto& [air_group, cap_mode] : {std::pair{5, 2}, std::pair{6, 0}}) {
        SCOPED_TRACE(air_group);
        TearDown();
        SetUp();
        const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, kKiel);
        carrier->strength = 6;
        carrier->carrier_strength = air_group;
        carrier->mode = 1;
        carrier->cap_mode = 2;
        regroup();
        EXPECT_EQ(carrier->mode, 0);
        EXPECT_EQ(carrier->cap_mode, cap_mode);
        EXPECT_EQ(ui().working_texts.at(1), line() + ".");
    }
}

// Without a plan a cruiser makes for the side's nearest safe port over the careful range (no draw
// without fog of war), names it on the working line and ends spent; one lying in that port stays and
// keeps its turn.
TEST_F(NavalRegrouping, AShipWithoutAPlanMakesForTheNearestPort) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {10, 10}, 2);
    cruiser->name = "Moltke";
    regroup();
    EXPECT_EQ(move_codes(), std::vector<int32_t>{1});
    EXPECT_LT(where(cruiser).x, 10);
    EXPECT_EQ(cruiser->action_points, 0);
    EXPECT_EQ(cruiser->strikes, 0);
    EXPECT_EQ(drawn(), "");
    EXPECT_EQ(ui().working_texts.back(), window().localized_text("#REORGANIZATION=") + "(3): Moltke -> Kiel");

    TearDown();
    SetUp();
    const Ref<Unit> in_port = german_ship(Game::cruiser_id, kKiel);
    regroup();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(in_port->action_points, in_port->combat_target_info->ap);
}

// An offensive's ship fit to fight heads for the goal, an unfit one for port; a defensive's ship of a
// major holds while it is fit and heads for the goal once it is not.
TEST_F(NavalRegrouping, APlansShipHeadsForTheGoalOrForPort) {
    struct Case {
        int32_t plan;
        int32_t strength;
        int32_t supply;
        int32_t heading;  // -1 west to port, 0 stays, 1 east to the goal
    };
    const Case cases[] = {{Game::offensive_plan_id, 6, 6, 1},
                          {Game::offensive_plan_id, 6, 5, -1},
                          {Game::defensive_plan_id, 10, 10, 0},
                          {Game::defensive_plan_id, 5, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.plan << " " << c.strength << " " << c.supply);
        TearDown();
        SetUp();
        const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {9, 10});
        cruiser->strength = c.strength;
        cruiser->supply = c.supply;
        const Ref<PlanEvent> plan = plan_at(c.plan, {9, 10});
        plan->goal_position_list->put_i_th({17, 10}, 1);
        regroup();
        const MapPosition end = where(cruiser);
        EXPECT_EQ((end.x > 9) - (end.x < 9), c.heading);
        // The mark goes with the ship.
        EXPECT_EQ(campaign().plan_map->item(end), plan);
        if (end.x != 9) {
            EXPECT_FALSE(campaign().plan_map->item(MapPosition{9, 10}));
        }
    }
}

// After its move a submarine off every enemy route dives, unless fog of war hides it anyway on a sea
// without storms; it plans over the careful range whatever the fog (code 1).
TEST_F(NavalRegrouping, ASubmarineOffTheRoutesDivesUnlessTheFogHidesIt) {
    for (const auto& [fog, mode] : {std::pair{false, 1}, std::pair{true, 0}}) {
        SCOPED_TRACE(fog);
        TearDown();
        SetUp();
        game().options->fog_of_war = fog;
        const Ref<Sub> sub = german_ship<Sub>(Game::sub_id, {10, 10});
        regroup();
        EXPECT_EQ(sub->mode, mode);
        EXPECT_EQ(move_codes(), std::vector<int32_t>{1});
        EXPECT_EQ(sub->action_points, 0);
    }
}

// A carrier that could not strike keeps its strikes as interceptions for the enemy's turn.
TEST_F(NavalRegrouping, ACarrierKeepsItsStrikesAsInterceptions) {
    const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, {10, 10}, 2);
    regroup();
    ASSERT_FALSE(moves().empty());
    EXPECT_EQ(carrier->intercepts, 2);
    EXPECT_EQ(carrier->strikes, 0);
}

TEST_F(NavalRegrouping, AMarkOfAnAbsentPlanIsAFailure) {
    german_ship(Game::cruiser_id, {9, 10});
    plan_at(Game::offensive_plan_id, {9, 10});
    campaign().plan_event_list->wipe_out();
    EXPECT_ANY_THROW(regroup());
    const std::vector<std::string> lines = headless.error_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("handle_naval_unit_reorganization"), std::string::npos);
}

}  // namespace
}  // namespace qz7::testing
