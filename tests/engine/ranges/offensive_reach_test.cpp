// The offensive reach: units left out of an offensive, and the goal and attack-position queries.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

// Gives both sides base action points for the types listed, because the side queries work out a
// country's reach from that table and not from the placed unit. Quick logic is on so that tests
// can show where offensives ignore it.
class OffensiveReach : public RangeGame {
  public:
    void SetUp() override {
        RangeGame::SetUp();
        one_region_each();
        game->quick_logic = true;
        for (int32_t type : {1, 2, 3, 4, 5, 6, 7, 12, 21}) {
            country(1).combat_target_info->item(type)->ap = 3;
            country(2).combat_target_info->item(type)->ap = 3;
        }
    }
};

TEST_F(OffensiveReach, UnitsLeftOutBeforeTheirReachIsTried) {
    // The corps is two steps from the target with 3 action points, so distance never explains a
    // refusal below.
    auto corps = place(2, 1, {10, 6}, 3);
    corps->strength = 5;
    EXPECT_FALSE(game->offensive_units_within_range_of_position(1, {6, 6}, 2, 1, 3, false));
    // Strength is restored before the next obstacle is added, so each refusal has a single cause.
    corps->strength = 10;
    auto plan = make_ref<PlanEvent>();
    plan->id = 3;
    game->campaign->plan_map->put(plan, {10, 6});
    EXPECT_FALSE(game->offensive_units_within_range_of_position(1, {6, 6}, 2, 1, 3, false));
    // An empty reference clears the plan; otherwise it would also explain the next refusal.
    game->campaign->plan_map->put(Ref<PlanEvent>(), {10, 6});
    // Holding a city that an enemy ground unit can reach keeps it home.
    resource(4, {10, 6});
    place(3, 2, {14, 6}, 3);
    at_war(1, 2);
    EXPECT_FALSE(game->offensive_units_within_range_of_position(1, {6, 6}, 2, 1, 3, false));
    // An empty log shows that the refusals are answers and not failures caught by a guard.
    EXPECT_TRUE(log().empty());
    EXPECT_FALSE(game->offensive_candidate(corps, {10, 6}));
    // Same tile, same enemy nearby: with resource id 2 in place of 4 the corps is free to go.
    resource(2, {10, 6});
    EXPECT_TRUE(game->offensive_candidate(corps, {10, 6}));
    // A plan on the tile is no obstacle in itself: id 3 held the corps back, id 8 doesn't.
    plan->id = 8;
    game->campaign->plan_map->put(plan, {10, 6});
    EXPECT_TRUE(game->offensive_candidate(corps, {10, 6}));
}

TEST_F(OffensiveReach, OffensivesAlwaysAskTheMovementRange) {
    place(2, 1, {10, 6}, 2);
    EXPECT_TRUE(game->offensive_units_within_range_of_position(1, {6, 6}, 2, 1, 3, false));
    // Entering the target now costs 3, more than the 2 action points of the corps, although the
    // distance is still 2.
    tile({6, 6}).movement_cost = 3;
    game->movement_state_changed();
    EXPECT_FALSE(game->offensive_units_within_range_of_position(1, {6, 6}, 2, 1, 3, false));
    // The plain query accepts the distance under quick logic, while the offensive one has just
    // refused the same unit.
    EXPECT_TRUE(game->units_within_range_of_position(1, {6, 6}, 2, 1, 3, false));  // quick logic
    EXPECT_TRUE(log().empty());
}

TEST_F(OffensiveReach, GoalOrAnEmptyTileAroundIt) {
    place(2, 1, {14, 6}, 3);
    EXPECT_FALSE(game->friendly_units_within_range_of_position(1, {6, 6}, 2, 1.0f, true, false));
    // The goal is 4 steps away and out of reach for 3 points, but its neighbour (8, 6) is only 3
    // steps away and empty.
    EXPECT_TRUE(game->friendly_units_within_range_of_offensive_goal_position({6, 6}));
    // The enemy unit fills that neighbour and the two water tiles close the others on this side of
    // the goal, so no free tile is left within reach.
    place(2, 2, {8, 6}, 0);
    water({7, 5});
    water({7, 6});
    EXPECT_FALSE(game->friendly_units_within_range_of_offensive_goal_position({6, 6}));
}

TEST_F(OffensiveReach, AttackPositionThatAUnitDependsOn) {
    place(2, 1, {14, 6}, 3);
    // From (14, 6) the tile (8, 6) costs exactly 3 steps, and no other neighbour of the goal is
    // that close.
    EXPECT_TRUE(game->friendly_units_within_range_of_current_attack_position({8, 6}, {6, 6}));
    EXPECT_FALSE(game->friendly_units_within_range_of_current_attack_position({5, 5}, {6, 6}));
    // A unit that can use another free tile around the goal does not depend on this one.
    place(3, 1, {9, 6}, 3);
    // The new unit has alternatives, but one dependent unit is enough, and (14, 6) still depends
    // on the tile.
    EXPECT_TRUE(game->friendly_units_within_range_of_current_attack_position({8, 6}, {6, 6}));
    game->campaign->unit_map->put(Ref<Unit>(), {14, 6});
    // The unit was taken straight out of the map, so the game is told about the changed tile
    // before the next query.
    game->movement_state_changed_at({14, 6});
    EXPECT_FALSE(game->friendly_units_within_range_of_current_attack_position({8, 6}, {6, 6}));
}

}  // namespace
}  // namespace qz7::testing
