#include "engine/hex/hex_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace qz7 {
namespace {

std::vector<MapPosition> walk(const MapPosition& centre, int32_t w, int32_t h, Bounds bounds) {
    std::vector<MapPosition> seen;
    for_each_neighbour(centre, w, h, bounds, [&](Direction, const MapPosition& n) { seen.push_back(n); });
    return seen;
}

using P = MapPosition;

TEST(HexGrid, EightNeighboursInWalkOrderForBothParities) {
    struct Case {
        P centre;
        std::vector<P> expected;  // NE, SE, SW, NW, N, E, S, W
    };
    const Case cases[] = {
        {{10, 10}, {{11, 9}, {11, 10}, {9, 10}, {9, 9}, {10, 9}, {12, 10}, {10, 11}, {8, 10}}},
        {{11, 10}, {{12, 10}, {12, 11}, {10, 11}, {10, 10}, {11, 9}, {13, 10}, {11, 11}, {9, 10}}},
    };
    for (const Case& c : cases) {
        std::vector<P> got;
        for (Direction d : walk_order) got.push_back(neighbour(c.centre, d));
        EXPECT_EQ(got, c.expected) << c.centre.x;
        // Inside the map both schemes see all eight, in the same order.
        EXPECT_EQ(walk(c.centre, 40, 30, Bounds::map), c.expected);
        EXPECT_EQ(walk(c.centre, 40, 30, Bounds::inner_area), c.expected);
    }
}

TEST(HexGrid, DiagonalAndStraightSetsSplitTheWalk) {
    const P centre{6, 4};
    std::vector<P> diagonal;
    std::vector<P> straight;
    for_each_neighbour(centre, 20, 20, Bounds::map, diagonal_directions,
                       [&](Direction, const P& n) { diagonal.push_back(n); });
    for_each_neighbour(centre, 20, 20, Bounds::map, straight_directions,
                       [&](Direction, const P& n) { straight.push_back(n); });
    EXPECT_EQ(diagonal, (std::vector<P>{{7, 3}, {7, 4}, {5, 4}, {5, 3}}));
    EXPECT_EQ(straight, (std::vector<P>{{6, 3}, {8, 4}, {6, 5}, {4, 4}}));
}

TEST(HexGrid, StepDirectionIsTheInverseOfTheNeighbourTable) {
    for (const P centre : {P{10, 10}, P{11, 10}, P{0, 0}, P{1, 0}, P{-1, 4}, P{-2, 4}}) {
        for (Direction d : walk_order) {
            EXPECT_EQ(neighbour_direction(centre, neighbour(centre, d)), d);
            // Stepping back lands on the opposite direction whatever the parities.
            EXPECT_EQ(neighbour_direction(neighbour(centre, d), centre), opposite(d));
        }
        // Every other tile around is no neighbour.
        for (int32_t dx = -3; dx <= 3; ++dx) {
            for (int32_t dy = -3; dy <= 3; ++dy) {
                const P to{centre.x + dx, centre.y + dy};
                bool next_door = false;
                for (Direction d : walk_order) next_door = next_door || neighbour(centre, d) == to;
                EXPECT_EQ(neighbour_direction(centre, to).has_value(), next_door) << dx << "," << dy;
            }
        }
    }
    EXPECT_FALSE(neighbour_direction({10, 10}, {10, 10}));
    EXPECT_FALSE(neighbour_direction({10, 10}, {11, 11}));  // SE only from an odd column
    EXPECT_EQ(neighbour_direction({11, 10}, {12, 11}), Direction::se);
    EXPECT_FALSE(neighbour_direction({10, 10}, {10, 12}));
}

TEST(HexGrid, QuarterTurnsCycleWithinDiagonalsAndStraights) {
    EXPECT_EQ(clockwise(Direction::n), Direction::e);
    EXPECT_EQ(clockwise(Direction::ne), Direction::se);
    for (Direction d : walk_order) {
        EXPECT_EQ(clockwise(clockwise(d)), opposite(d));
        EXPECT_EQ(clockwise(clockwise(clockwise(clockwise(d)))), d);
    }
}

// Road, river and edge bits count clockwise from north; the far side of a step is four bits on.
TEST(HexGrid, CompassNumbersRunClockwiseFromNorth) {
    EXPECT_EQ(compass_of(Direction::n), 0);
    EXPECT_EQ(compass_of(Direction::se), 3);
    EXPECT_EQ(compass_of(Direction::w), 6);
    for (Direction d : walk_order) {
        EXPECT_EQ(direction_of_compass(compass_of(d)), d);
        EXPECT_EQ(compass_of(opposite(d)), (compass_of(d) + 4) % 8);
        EXPECT_EQ(compass_of(clockwise(d)), (compass_of(d) + 2) % 8);
    }
}

// Which walk steps (1 = NE .. 8 = W) survive at the edges of a 20 x 10 map.
std::vector<int> steps_examined(const P& centre, Bounds bounds) {
    std::vector<int> steps;
    for_each_neighbour(centre, 20, 10, bounds,
                       [&](Direction d, const P&) { steps.push_back(static_cast<int>(d) + 1); });
    return steps;
}

TEST(HexGrid, MapBoundsKeepEveryNeighbourOnTheMap) {
    struct Case {
        P centre;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {{0, 0}, {2, 6, 7}},               // even corner: no NE, SW, NW, N, W
        {{1, 0}, {1, 2, 3, 4, 6, 7}},      // odd row 0: NE and NW stay in row 0
        {{0, 5}, {1, 2, 5, 6, 7}},         // column 0 loses SW, NW, W
        {{1, 5}, {1, 2, 3, 4, 5, 6, 7}},   // column 1 loses only W
        {{19, 5}, {3, 4, 5, 7, 8}},        // last column loses NE, SE, E
        {{18, 5}, {1, 2, 3, 4, 5, 7, 8}},  // column w - 2 loses only E
        {{11, 9}, {1, 4, 5, 6, 8}},        // odd last row loses SE, SW, S
        {{10, 9}, {1, 2, 3, 4, 5, 6, 8}},  // even last row loses only S
        {{19, 9}, {4, 5, 8}},              // odd corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steps_examined(c.centre, Bounds::map), c.steps) << c.centre.x << "," << c.centre.y;
        for (Direction d : walk_order) {
            const P n = neighbour(c.centre, d);
            const bool on_map = n.x >= 0 && n.y >= 0 && n.x < 20 && n.y < 10;
            EXPECT_EQ(passes_bounds(Bounds::map, d, c.centre, n, 20, 10), on_map);
        }
    }
}

TEST(HexGrid, InnerAreaBoundsCompareExactlyAsWritten) {
    struct Case {
        P centre;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {{4, 1}, {1, 2, 3, 4, 6, 7, 8}},     // even row 1: N (row 0) is out, NE and NW (odd row 0) in
        {{5, 1}, {1, 2, 3, 4, 5, 6, 7, 8}},  // odd row 1: N is row 0 of an odd column, in
        {{3, 0}, {2, 3, 6, 7, 8}},           // odd row 0: NE and NW stay in row 0 of an even column, out
        {{1, 5}, {1, 2, 5, 6, 7}},           // column 1: W (-1) and the diagonals into column 0 are out
        {{18, 5}, {3, 4, 5, 7, 8}},          // column w - 2: NE, SE, E reach columns w - 1 and w
        {{17, 5}, {1, 2, 3, 4, 5, 7, 8}},    // column w - 3: E is column w - 1, out
        {{4, 8}, {1, 2, 3, 4, 5, 6, 8}},     // even row h - 2: S is the last row, out
        {{5, 8}, {1, 4, 5, 6, 8}},           // odd row h - 2: SE, SW, S reach the last row
        {{2, 1}, {1, 2, 3, 4, 6, 7}},        // W is column 0, out
        {{0, 0}, {2, 6, 7}},                 // a centre outside the area still reaches (2, 0)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steps_examined(c.centre, Bounds::inner_area), c.steps) << c.centre.x << "," << c.centre.y;
    }
}

TEST(HexGrid, QualifyingNeighboursVisitsAllAndKeepsWalkOrder) {
    std::vector<P> asked;
    const NeighbourHits hits = qualifying_neighbours(P{0, 5}, 20, 10, Bounds::map, [&](const P& n) {
        asked.push_back(n);
        return n.y == 5;
    });
    EXPECT_EQ(asked, (std::vector<P>{{1, 4}, {1, 5}, {0, 4}, {2, 5}, {0, 6}}));
    ASSERT_EQ(hits.count, 2);
    EXPECT_EQ(std::vector<P>(hits.positions().begin(), hits.positions().end()),
              (std::vector<P>{{1, 5}, {2, 5}}));
    EXPECT_EQ(hits.last(), (P{2, 5}));
    const NeighbourHits none =
        qualifying_neighbours(P{0, 5}, 20, 10, Bounds::map, [](const P&) { return false; });
    EXPECT_FALSE(none.any());
    EXPECT_FALSE(none.last());
}

}  // namespace
}  // namespace qz7
