// The nearest qualifying unit among the caller's positions.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

// Runs the land query from (6, 6) with the flags a test doesn't care about held fixed, so that a
// changed answer can be traced to the list, the limit or one named flag.
class NearestUnits : public RangeGame {
  public:
    void SetUp() override {
        RangeGame::SetUp();
        one_region_each();
    }
    std::optional<MapPosition> land(const Ref<PositionList>& list, int32_t limit, bool same_area = true,
                                    bool other_side = true, bool at_war = false) {
        return game->calculate_nearest_land_unit_position({6, 6}, 1, list, same_area, other_side, false, at_war,
                                                          true, false, 0, limit);
    }
};

TEST_F(NearestUnits, NearestFirstInListOnTiesWithinTheLimit) {
    EXPECT_EQ(text(land(positions({}), 5)), "none");
    place(2, 2, {12, 6});
    // (6, 9) is three steps down and (12, 6) three steps along the row, which makes them tie. (10,
    // 6) is nearer at two.
    place(2, 2, {6, 9});
    place(2, 2, {10, 6});
    place(2, 1, {8, 6});
    place(17, 2, {6, 4});
    EXPECT_EQ(text(land(positions({{12, 6}, {6, 9}}), 5)), "12,6");
    EXPECT_EQ(text(land(positions({{6, 9}, {12, 6}}), 5)), "6,9");
    EXPECT_EQ(text(land(positions({{12, 6}, {6, 9}, {10, 6}}), 5)), "10,6");
    // The limit is inclusive: distance 3 passes with 3 and fails with 2.
    EXPECT_EQ(text(land(positions({{12, 6}}), 3)), "12,6");
    EXPECT_EQ(text(land(positions({{12, 6}}), 2)), "none");
    // The unit at (8, 6) is on the asking side and type 17 at (6, 4) is naval, so neither
    // qualifies for a land search of the other side.
    EXPECT_EQ(text(land(positions({{8, 6}, {6, 4}}), 5)), "none");
    EXPECT_EQ(text(land(positions({{8, 6}, {12, 6}}), 5, true, false)), "8,6");
    // The same two positions give the naval unit once the naval query is asked.
    EXPECT_EQ(text(game->calculate_nearest_naval_unit_position({6, 6}, 1, positions({{8, 6}, {6, 4}}), true, true,
                                                               false, false, true, 5)),
              "6,4");
}

TEST_F(NearestUnits, AreasWarAndMobilization) {
    place(2, 2, {10, 6});
    place(2, 2, {12, 6});
    // The nearer unit now stands in another region, so the farther one at (12, 6) is returned
    // until the area test is switched off.
    game->land_connection_map->put(2, {10, 6});
    EXPECT_EQ(text(land(positions({{10, 6}, {12, 6}}), 5)), "12,6");
    EXPECT_EQ(text(land(positions({{10, 6}, {12, 6}}), 5, false)), "10,6");
    EXPECT_EQ(text(land(positions({{12, 6}}), 5, true, true, true)), "none");
    at_war(1, 2);
    EXPECT_EQ(text(land(positions({{12, 6}}), 5, true, true, true)), "12,6");
    // This call differs from the plain land search only in its third flag, which makes the
    // half-mobilized country drop out.
    country(2).mobilization = 50;
    EXPECT_EQ(text(game->calculate_nearest_land_unit_position({6, 6}, 1, positions({{12, 6}}), true, true, true,
                                                               false, true, false, 0, 5)),
              "none");
}

TEST_F(NearestUnits, AMeasuredNeighbourEndsTheWalkEvenWhenNotTaken) {
    place(2, 2, {8, 6});
    place(2, 2, {7, 5});
    // Both units are one step away, so the first one measured is already as near as a neighbour
    // can be.
    auto list = positions({{8, 6}, {7, 5}});
    EXPECT_EQ(text(land(list, 0)), "none");
    // The cursor moved past the first entry only: the second was not visited, although the limit
    // of 0 had refused the first.
    EXPECT_EQ(list->index(), 2);
    // The list is passed on with its cursor at 2 and still yields its first entry, so a search
    // starts from the beginning by itself.
    EXPECT_EQ(text(land(list, 1)), "8,6");
}

}  // namespace
}  // namespace qz7::testing
