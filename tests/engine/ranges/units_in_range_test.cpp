// Units of a side or a country within steps of a position.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

using UnitsInRange = RangeGame;

// The first argument is the least number of units wanted, so 0 is met on a map with no axis unit
// in reach and 1 is not.
TEST_F(UnitsInRange, CountsUnitsTheFillReaches) {
    EXPECT_TRUE(game->any_axis_units_within_range_of_position(0, {6, 6}, 1, 3));
    EXPECT_FALSE(game->any_axis_units_within_range_of_position(1, {6, 6}, 1, 3));
    place(2, 1, {10, 6});
    place(2, 1, {6, 8});
    place(2, 2, {7, 6});
    EXPECT_TRUE(game->any_axis_units_within_range_of_position(2, {6, 6}, 1, 2));
    EXPECT_FALSE(game->any_axis_units_within_range_of_position(3, {6, 6}, 1, 2));
    EXPECT_FALSE(game->any_axis_units_within_range_of_position(2, {6, 6}, 1, 1));
    EXPECT_TRUE(game->any_allied_units_within_range_of_position(1, {6, 6}, 1, 1));
    // Range 0 covers the start tile alone, so the allied unit one step away at {7, 6} no longer
    // counts.
    EXPECT_FALSE(game->any_allied_units_within_range_of_position(1, {6, 6}, 1, 0));
}

TEST_F(UnitsInRange, TheStartTileCountsWhateverItsKind) {
    water({6, 6});
    place(17, 1, {6, 6});
    EXPECT_TRUE(game->any_axis_units_within_range_of_position(1, {6, 6}, 1, 0));
    // A ship one tile out at sea is not reached by a land fill.
    place(17, 1, {6, 4});
    water({6, 4});
    water({6, 5});
    // The ship on the start tile already counts, so both queries ask for 2 to show whether the
    // second ship, two steps off, is reached.
    EXPECT_FALSE(game->any_axis_units_within_range_of_position(2, {6, 6}, 1, 2));
    EXPECT_TRUE(game->any_axis_units_within_range_of_position(2, {6, 6}, 2, 2));
}

TEST_F(UnitsInRange, FrameUnitsAreNeverCountedFromInside) {
    surface_map(12, 9, 1);
    place(2, 1, {0, 4});
    place(2, 1, {4, 0});
    place(2, 1, {4, 8});
    // On a 12 by 9 map these units stand on the outermost column and rows. {0, 4} is well within 8
    // steps of {2, 4}, so distance is not what keeps it out.
    EXPECT_FALSE(game->any_axis_units_within_range_of_position(1, {2, 4}, 1, 8));
    // Starting on the frame tile itself finds its unit, by the rule that the start tile counts.
    EXPECT_TRUE(game->any_axis_units_within_range_of_position(1, {0, 4}, 1, 8));
}

TEST_F(UnitsInRange, CountryQueryGoesByOwner) {
    auto owned = place(2, 3, {7, 6});
    owned->control_id = 1;
    auto held = place(2, 1, {5, 6});
    held->control_id = 3;
    EXPECT_TRUE(game->any_country_units_within_range_of_position(1, {6, 6}, 1, 1, 3));
    // Exactly one of the two neighbours may count. A match on either owner or control_id would
    // find both and meet 2.
    EXPECT_FALSE(game->any_country_units_within_range_of_position(2, {6, 6}, 1, 1, 3));
}

TEST_F(UnitsInRange, ABlockedTileStopsTheFill) {
    place(2, 1, {6, 4});
    terrain({6, 5}, -1);
    EXPECT_FALSE(game->any_axis_units_within_range_of_position(1, {6, 6}, 1, 2));
    // The straight way to {6, 4} takes two steps through {6, 5}; with that tile closed the way
    // round needs a third.
    EXPECT_TRUE(game->any_axis_units_within_range_of_position(1, {6, 6}, 1, 3));
}

}  // namespace
}  // namespace qz7::testing
