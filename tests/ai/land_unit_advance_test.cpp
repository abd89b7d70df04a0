// After a land unit attacked from its tile: it advances, holds or steps aside, its plan's mark going
// with it, and it is never left off the map.
#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

class LandUnitAdvance : public LandWarTest {
  public:
    static constexpr MapPosition kStart{6, 4};

    Ref<LandUnit> corps(MapPosition at = kStart, int32_t strikes = 0) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, Game::corps_id, at);
        u->strikes = strikes;
        return u;
    }
    std::optional<MapPosition> advance(bool may_advance = true, MapPosition at = kStart) {
        return window().animate_land_unit_advance(at, may_advance, MapPosition{9, 9}, true);
    }
    // Where the unit stands now.
    std::optional<MapPosition> where(const Ref<Unit>& u) {
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                if (game().unit_at({x, y}) == u) return MapPosition{x, y};
        return std::nullopt;
    }
};

TEST_F(LandUnitAdvance, AUnitWithoutStrikesTakesATownInReach) {
    french({8, 3});
    place(Game::city_id, {8, 3}, "Lille");
    const Ref<LandUnit> u = corps();
    advance();
    EXPECT_EQ(where(u), std::optional<MapPosition>({8, 3}));
    EXPECT_EQ(game().tile_at({8, 3})->control_id, kOpportunityGermany);
}

// The corps has no strikes left; its offensive's goal, Lille at (12, 4), is two steps east. It goes
// up to the goal unless another German corps could take its place there and the goal is still
// French.
TEST_F(LandUnitAdvance, ASpentUnitOfAnOffensiveLeavesTheWayToItsGoalToTheOthers) {
    struct Case {
        const char* name;
        bool relief;
        bool goal_french;
        bool advances;
    };
    const MapPosition lille{12, 4};
    for (const Case& c : {Case{"nobody to take its place", false, true, true},
                          Case{"a corps to take its place", true, true, false},
                          Case{"a corps to take its place, the goal German", true, false, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.goal_french)
            enemy(Game::garrison_id, lille);
        else
            held_by(kOpportunityGermany, lille);
        const Ref<PlanEvent> plan = offensive({8, 4}, lille);
        if (c.relief) corps({6, 4}, 1);
        const Ref<LandUnit> u = corps({8, 4});
        advance(true, {8, 4});
        const std::optional<MapPosition> now = where(u);
        ASSERT_TRUE(now);
        EXPECT_EQ((*now != MapPosition{8, 4}), c.advances) << now->x << "," << now->y;
        EXPECT_EQ(campaign().plan_map->item(*now), plan);
        if (c.advances) {
            EXPECT_FALSE(campaign().plan_map->item({8, 4}));
        }
        EXPECT_EQ(plan->size, 2);
    }
}

// The unit may not advance. At one step from its French goal a strong unit steps aside for the
// German corps that could take up the attack; at two it holds; a weak or spent one steps aside at
// any distance. A unit with nowhere quiet to go holds.
TEST_F(LandUnitAdvance, AUnitThatMayNotAdvanceStepsAsideOrHolds) {
    struct Case {
        const char* name;
        MapPosition goal;
        int32_t strength, strikes, action_points;
        bool relief;
        bool steps_aside;
    };
    const Case cases[] = {
        {"strong, beside the goal", {10, 4}, 10, 1, 4, true, true},
        {"strong, two steps from the goal", {12, 4}, 10, 1, 4, true, false},
        {"strong, beside the goal, nobody to take up the attack", {10, 4}, 10, 1, 4, false, false},
        {"weak, three steps from the goal", {14, 4}, 5, 1, 4, true, true},
        {"spent, two steps from the goal", {12, 4}, 10, 0, 4, true, true},
        {"weak, with nowhere to go", {14, 4}, 5, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        held_by(kOpportunityFrance, c.goal);
        enemy(Game::garrison_id, c.goal);
        const Ref<PlanEvent> plan = offensive({8, 4}, c.goal);
        // It reaches the unit's tile and no other beside the goal.
        if (c.relief) corps({4, 4}, 1)->action_points = 2;
        const Ref<LandUnit> u = corps({8, 4}, c.strikes);
        u->strength = c.strength;
        u->action_points = c.action_points;
        advance(false, {8, 4});
        const std::optional<MapPosition> now = where(u);
        ASSERT_TRUE(now);
        EXPECT_EQ((*now != MapPosition{8, 4}), c.steps_aside) << now->x << "," << now->y;
        if (c.steps_aside) {
            EXPECT_TRUE(game().friendly_tile(game().tile_at(*now)));
            EXPECT_FALSE(game().adjacent_units(1, *now, 1, 1, 0, true, false, false));
            EXPECT_EQ(campaign().plan_map->item(*now), plan);
            EXPECT_FALSE(campaign().plan_map->item({8, 4}));
        }
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

// A strong hidden army beside the tile the corps advances to falls on it: the corps is lost and its
// offensive is a unit smaller.
TEST_F(LandUnitAdvance, AUnitLostOnItsAdvanceLeavesItsPlan) {
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    french({8, 3});
    place(Game::city_id, {8, 3}, "Lille");
    const Ref<Unit> ambush = enemy(Game::army_id, {9, 3}, 12);
    ambush->combat_target_info->sa = 30.0f;
    campaign().fog_of_war_map->put(1, {9, 3});
    const Ref<PlanEvent> plan = offensive(kStart, {16, 4});
    const Ref<LandUnit> u = corps();
    u->strength = 6;
    const std::optional<MapPosition> current = advance();
    EXPECT_EQ(where(u), std::nullopt);
    EXPECT_EQ(current, std::optional<MapPosition>({9, 3}));
    EXPECT_EQ(plan->size, 1);
    EXPECT_FALSE(campaign().plan_map->item(kStart));
    EXPECT_FALSE(campaign().plan_map->item({8, 3}));
}

// The offensive's goal, taken and held by a German corps, lies beyond a strip of ground closed to
// German troops. The way there is kept because a friend stands on it, but the corps's range ends
// before the strip: it holds instead of being set down beyond it. Without the strip it advances.
TEST_F(LandUnitAdvance, AnAdvanceGoesNoFartherThanTheRange) {
    const MapPosition goal{12, 4};
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed strip" : "open land");
        TearDown();
        SetUp();
        held_by(kOpportunityGermany, goal);
        corps(goal);
        if (closed)
            for (int32_t y = 1; y <= 6; ++y)
                for (const int32_t x : {8, 9}) closed_to_germans({x, y});
        offensive(kStart, goal);
        const Ref<LandUnit> u = corps(kStart, 1);
        advance();
        const std::optional<MapPosition> now = where(u);
        ASSERT_TRUE(now);
        if (closed)
            EXPECT_EQ(*now, kStart) << now->x << "," << now->y;
        else
            EXPECT_GT(now->x, kStart.x);
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

// The tests run with the unit off the map; a query failing among them leaves the game as it was.
TEST_F(LandUnitAdvance, AFailureAmongTheTestsPutsTheUnitBack) {
    held_by(kOpportunityFrance, {12, 4});
    enemy(Game::garrison_id, {12, 4});
    offensive({8, 4}, {12, 4});
    corps({6, 4}, 1);
    const Ref<LandUnit> u = corps({8, 4});
    advance(true, {8, 4});
    ASSERT_EQ(where(u), std::optional<MapPosition>({8, 4})) << "the corps holds";
    const int64_t queries = query_count("calculate_unit_movement_range_list");
    ASSERT_GE(queries, 2);
    const std::string map_before = unit_map_text();
    const uint64_t before = headless.digest();
    for (int64_t nth = 1; nth <= queries; ++nth) {
        SCOPED_TRACE(nth);
        QueryFailureInjection failure("calculate_unit_movement_range_list", nth);
        EXPECT_ANY_THROW(advance(true, {8, 4}));
        EXPECT_TRUE(failure.fired());
        EXPECT_EQ(unit_map_text(), map_before);
        EXPECT_EQ(headless.digest(), before);
    }
}

}  // namespace
}  // namespace qz7::testing
