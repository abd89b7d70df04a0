// The enemy a unit attacks and the tile of its range it attacks from: the weakest outcome first, the
// tile nearest the goal among equal ones, room left to the other attackers, and a map left as found.
#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

// A river runs between (12, 2) and (13, 2).
const std::string& river_campaign() {
    static const std::string source = std::string(kLandWarCampaign) + "\n[map]\nrivers = [[[12, 2], [13, 2]]]\n";
    return source;
}

class BestAttackPosition : public LandWarTest {
  public:
    const char* campaign_source() const override { return river_campaign().c_str(); }

    Ref<LandUnit> corps(MapPosition at, int32_t action_points = 4) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, Game::corps_id, at);
        u->action_points = action_points;
        u->combat_target_info->sa = 4.0f;
        return u;
    }
    Ref<MapEdge> best(MapPosition at, MapPosition goal) {
        return game().calculate_best_attack_position(at, goal, range_of(at));
    }
    static std::string text(const Ref<MapEdge>& e) {
        if (!e) return "none";
        return std::to_string(e->node1.x) + "," + std::to_string(e->node1.y) + ">" + std::to_string(e->node2.x) +
               "," + std::to_string(e->node2.y);
    }
};

TEST_F(BestAttackPosition, NoEnemyInReachIsNoAttack) {
    corps({4, 4});
    EXPECT_EQ(text(best({4, 4}, {4, 4})), "none");
    EXPECT_EQ(game().combat_mode, 0);
}

// A French corps two steps east: only a move brings the German corps to it. The tile is the one
// nearest the goal: the own tile without a plan, the east with a goal beyond the enemy.
TEST_F(BestAttackPosition, ATargetInReachOnlyAfterAMoveIsAttackedFromTheTileNearestTheGoal) {
    enemy(Game::corps_id, {10, 4}, 4);
    corps({6, 4});
    const Ref<MapEdge> west = best({6, 4}, {6, 4});
    ASSERT_TRUE(west);
    EXPECT_EQ(west->node2, (MapPosition{10, 4}));
    EXPECT_EQ(west->node1, (MapPosition{8, 4})) << text(west);
    EXPECT_GT(west->weight, 0.0f);
    EXPECT_GE(query_count("calculate_weakest_attackable_enemy_position"), 2);
    const Ref<MapEdge> east = best({6, 4}, {16, 4});
    ASSERT_TRUE(east);
    EXPECT_EQ(east->node2, (MapPosition{10, 4}));
    EXPECT_GT(east->node1.x, 10) << text(east);
}

// Among tiles equally near the goal and equally good, the first of the range.
TEST_F(BestAttackPosition, AFullTieKeepsTheEarlierTileOfTheRange) {
    enemy(Game::corps_id, {10, 4}, 4);
    corps({6, 4});
    const MapPosition goal{10, 1};
    const Ref<MapEdge> chosen = best({6, 4}, goal);
    ASSERT_TRUE(chosen);
    const float d = game().calculate_distance_between_land_positions(chosen->node1, goal, true, false);
    const Ref<Edges> range = window().unit_movement_list;
    for (const Ref<MapEdge>& e : *range) {
        const MapPosition t = e->node2;
        if (t == chosen->node1) break;
        if (game().has_unit(t) || game().calculate_distance_between_positions(t, {10, 4}) != 1.0f) continue;
        EXPECT_GT(game().calculate_distance_between_land_positions(t, goal, true, false), d)
            << "an earlier tile as near the goal: " << t.x << "," << t.y;
    }
}

// The goal stands beside the unit across the river: it is the target at once (no tile of the range
// is tried for another), and the tile is chosen afresh, off the river.
TEST_F(BestAttackPosition, TheGoalBesideTheUnitIsTheTargetAndTheTileIsChosenAfresh) {
    enemy(Game::army_id, {13, 2}, 12);
    corps({12, 2});
    const Ref<MapEdge> chosen = best({12, 2}, {13, 2});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->node2, (MapPosition{13, 2}));
    EXPECT_EQ(query_count("calculate_weakest_attackable_enemy_position"), 1);
    EXPECT_NE(chosen->node1, (MapPosition{12, 2})) << text(chosen);
    EXPECT_FALSE(game().is_attack_across_a_river(chosen->node1, chosen->node2, game().unit_at({12, 2})));
}

// A German corps far west reaches the tile before the target, (8, 4), but no other tile beside it;
// the unit, which reaches another, leaves that one to it.
TEST_F(BestAttackPosition, AUnitLeavesItsTileToAttackersThatCanReachNoOther) {
    enemy(Game::corps_id, {10, 4}, 4);
    const Ref<LandUnit> u = corps({6, 4});
    const Ref<MapEdge> alone = best({6, 4}, {6, 4});
    ASSERT_TRUE(alone);
    ASSERT_EQ(alone->node1, (MapPosition{8, 4}));
    const Ref<LandUnit> other = corps({4, 4}, 2);
    game().movement_state_changed();
    const Ref<MapEdge> shared = best({6, 4}, {6, 4});
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->node2, (MapPosition{10, 4}));
    EXPECT_NE(shared->node1, (MapPosition{8, 4})) << text(shared);
    EXPECT_EQ(game().calculate_distance_between_positions(shared->node1, {10, 4}), 1.0f);
    EXPECT_TRUE(game().edge_list_has_map_position(window().unit_movement_list, shared->node1));
    (void)u;
    (void)other;
}

// The corps is attached to a headquarters: every trial stand moves the record there and back, also
// when a query fails in the middle of the search, which then takes back its draws as well.
TEST_F(BestAttackPosition, TheMapAndTheHeadquartersRecordsStandAsTheyWere) {
    enemy(Game::corps_id, {10, 4}, 4);
    const Ref<Hq> hq = put<Hq>(kOpportunityGermany, Game::hq_id, {2, 4});
    hq->attached_unit_list = make_ref<List<MapPosition>>();
    hq->attached_unit_list->extend({6, 4});
    corps({6, 4});
    const std::string map_before = unit_map_text();
    range_of({6, 4});
    ASSERT_TRUE(game().calculate_best_attack_position({6, 4}, {6, 4}, window().unit_movement_list));
    EXPECT_EQ(unit_map_text(), map_before);
    EXPECT_EQ(hq->attached_unit_list->count(), 1);
    EXPECT_EQ(hq->attached_unit_list->first(), (MapPosition{6, 4}));
    for (const char* query : {"calculate_weakest_attackable_enemy_position", "calculate_estimated_defender_losses",
                              "calculate_distance_between_land_positions"}) {
        for (int64_t nth = 1; nth <= 3; ++nth) {
            SCOPED_TRACE(std::string(query) + " " + std::to_string(nth));
            game().combat_mode = 0;
            const uint64_t armed_before = headless.digest();
            QueryFailureInjection failure(query, nth);
            EXPECT_ANY_THROW(game().calculate_best_attack_position({6, 4}, {6, 4}, window().unit_movement_list));
            EXPECT_TRUE(failure.fired());
            EXPECT_EQ(unit_map_text(), map_before);
            EXPECT_EQ(hq->attached_unit_list->first(), (MapPosition{6, 4}));
            EXPECT_EQ(headless.digest(), armed_before);
        }
    }
}

}  // namespace
}  // namespace qz7::testing
