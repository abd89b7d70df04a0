// The range flood fill: its order, budget, tile kinds, edge rule, map frame and the road bonus of the
// within-range test.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

using RangeFill = RangeGame;

// The whole text is compared, so the visiting order is part of the contract: eight neighbours
// first, then the second ring in the order its tiles are discovered.
TEST_F(RangeFill, TwoStepsOverPlainLandComeRingByRingInWalkOrder) {
    EXPECT_EQ(text(game->calculate_range_list_from_position({4, 6}, 2, 1, false, false)), kTwoStepsFrom4_6);
    // Away from the frame nothing is cut off: 8 + 16 = 24.
    EXPECT_EQ(game->calculate_range_list_from_position({6, 6}, 2, 1, false, false)->count(), 24);
}

TEST_F(RangeFill, BudgetTakesAnEqualCostAndNothingAboveIt) {
    // With a budget of 2, a neighbour costing 2 is taken and one costing 3 is not.
    tile({7, 5}).movement_cost = 2;
    tile({7, 6}).movement_cost = 3;
    const auto list = game->calculate_range_list_from_position({6, 6}, 2, 1, false, false);
    EXPECT_TRUE(list->has({7, 5}));
    EXPECT_FALSE(list->has({7, 6}));
    // The start is never part of its own range, and a budget of 0 therefore gives an empty list.
    EXPECT_FALSE(list->has({6, 6}));
    EXPECT_TRUE(game->calculate_range_list_from_position({6, 6}, 0, 1, false, false)->is_empty());
    // Terrain 1 raises the step to 1 + 1 = 2, above the budget of 1. Passing true as the fourth
    // argument leaves that addition out.
    terrain({5, 6}, 1);
    EXPECT_FALSE(game->calculate_range_list_from_position({6, 6}, 1, 1, false, false)->has({5, 6}));
    EXPECT_TRUE(game->calculate_range_list_from_position({6, 6}, 1, 1, true, false)->has({5, 6}));
}

TEST_F(RangeFill, TileKindsAndImpassableTerrain) {
    // One neighbour and whether the fill enters it. Mode 1 enters tile types 1 and 3, mode 2
    // enters 2 and 3, and any_tile lifts that limit but not the ban on impassable terrain.
    struct Case {
        int32_t mode;
        bool any_tile;
        int32_t neighbour_type;
        bool impassable;
        bool entered;
    };
    const Case cases[] = {
        {1, false, 2, false, false}, {1, false, 3, false, true}, {2, false, 1, false, false},
        {2, false, 3, false, true},  {2, false, 2, false, true}, {1, true, 2, false, true},
        {2, true, 1, false, true},   {1, true, 1, true, false},  {2, false, 2, true, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh map, or the tile type and terrain of the case before would carry
        // over.
        SetUp();
        tile({7, 5}).type_id = c.neighbour_type;
        if (c.impassable) terrain({7, 5}, -1);
        // Terrain costs are left out here, so the refusal of terrain -1 is a rule of its own and
        // not a matter of budget.
        const auto list = game->calculate_range_list_from_position({6, 6}, 1, c.mode, true, c.any_tile);
        EXPECT_EQ(list->has({7, 5}), c.entered)
            << "mode " << c.mode << " any " << c.any_tile << " type " << c.neighbour_type;
    }
}

TEST_F(RangeFill, LandEdgeRuleOfTheTileLeftUnlessAnyTile) {
    tile({6, 6}).type_id = 3;
    // With bits 7 and 12 set on the tile being left, the step north is refused; the any-tile flag
    // skips this test.
    tile({6, 6}).edge_id = (1 << 7) | (1 << 12);
    EXPECT_FALSE(game->calculate_range_list_from_position({6, 6}, 1, 1, false, false)->has({6, 5}));
    EXPECT_TRUE(game->calculate_range_list_from_position({6, 6}, 1, 1, false, true)->has({6, 5}));
    // Bits 7 and 12 are still set, but together with 1, 9 and 15 the step is open again. The rule
    // must look at the whole value, not just at those two bits.
    tile({6, 6}).edge_id = (1 << 1) | (1 << 7) | (1 << 9) | (1 << 12) | (1 << 15);
    game->movement_state_changed();
    EXPECT_TRUE(game->calculate_range_list_from_position({6, 6}, 1, 1, false, false)->has({6, 5}));
}

TEST_F(RangeFill, NeverEntersTheFrameExceptRowZeroOfOddColumns) {
    // Columns run from 0 to 11 and rows from 0 to 8. Four steps from (2, 2) are enough to run into
    // the left column and the top row.
    surface_map(12, 9, 1);
    const auto list = game->calculate_range_list_from_position({2, 2}, 4, 1, false, false);
    for (const MapPosition& p : *list) {
        // Column 0, the last column and the last row stay out, and so does row 0 in even columns.
        // Odd columns keep row 0, as (3, 0) and (1, 0) show.
        EXPECT_TRUE(p.x != 0 && p.x != 11 && p.y != 8 && !(p.x % 2 == 0 && p.y == 0)) << p.x << ',' << p.y;
    }
    EXPECT_TRUE(list->has({3, 0}));
    EXPECT_TRUE(list->has({1, 0}));
}

TEST_F(RangeFill, WithinRangeTestAddsTerrainUnlessARoadLeadsBack) {
    // A position is in range of itself even with range 0 and the sea mode on a land map.
    EXPECT_TRUE(game->position_within_range_of_other_position({6, 6}, {6, 6}, 0, 2));
    terrain({6, 5}, 2);
    road({6, 5}, 1 << 4);  // the arm pointing south, back to (6, 6)
    EXPECT_TRUE(game->position_within_range_of_other_position({6, 6}, {6, 5}, 1, 1));
    // The road no longer points back, so terrain 2 is added: 1 + 2 = 3, which fails with range 2
    // and passes with 3.
    road({6, 5}, 1 << 0);
    EXPECT_FALSE(game->position_within_range_of_other_position({6, 6}, {6, 5}, 2, 1));
    EXPECT_TRUE(game->position_within_range_of_other_position({6, 6}, {6, 5}, 3, 1));
    EXPECT_TRUE(game->position_within_range_of_other_position({6, 6}, {10, 6}, 2, 1));
    EXPECT_FALSE(game->position_within_range_of_other_position({6, 6}, {12, 6}, 2, 1));
    // Two steps are enough by land, as shown above, but mode 2 can't cross land tiles.
    EXPECT_FALSE(game->position_within_range_of_other_position({6, 6}, {10, 6}, 2, 2));
}

TEST_F(RangeFill, AMissingTileFailsThroughBothGuards) {
    missing_tile({7, 5});
    EXPECT_ANY_THROW(game->calculate_range_list_from_position({6, 6}, 1, 2, false, false));
    // The inner guard logs first and passes the error on, then the outer one logs it, so the order
    // shows the call chain.
    EXPECT_EQ(log(),
              (std::vector<std::string>{"queueable_range_tile", "calculate_range_list_from_position"}));
}

}  // namespace
}  // namespace qz7::testing
