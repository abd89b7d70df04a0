/*
 * Checks which steps a coast closes. An edge word carries 16 bits, and a table's row for a
 * direction lists pairs of them; a step is closed when both bits of a pair are set, unless an
 * exception pattern applies. The first tests check the tables by rotation, by chosen words and
 * against the rules of the path searches. The later ones go through step_allowed, which combines
 * mode, kind and surface with those tables.
 */
#include "engine/hex/coastline.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/failure.h"
#include "engine/core/ref.h"
#include "engine/paths/edge_rules.h"

namespace qz7 {
namespace {

// Turns a row's masks into pairs of bit numbers, lower bit first because the scan runs upwards.
// The set makes two rows compare equal whatever order their pairs are listed in.
std::set<std::pair<int, int>> pairs_of(CoastlineTable table, Direction d) {
    std::set<std::pair<int, int>> out;
    const CoastlineRow row = coastline_row(table, d);
    for (int32_t i = 0; i < row.pair_count; ++i) {
        int bits[2];
        int k = 0;
        for (int b = 0; b < 16; ++b) {
            if (row.pairs[i] & (1u << b)) bits[k++] = b;
        }
        EXPECT_EQ(k, 2);
        out.insert({bits[0], bits[1]});
    }
    return out;
}

// The tables are typed in row by row; a quarter turn clockwise must add 4 to every bit of every pair.
TEST(Coastline, EveryTableRotatesByFourBitsPerQuarterTurn) {
    for (CoastlineTable table : {CoastlineTable::water_entry, CoastlineTable::land, CoastlineTable::sea}) {
        for (Direction d : walk_order) {
            std::set<std::pair<int, int>> rotated;
            for (auto [a, b] : pairs_of(table, d)) {
                // The pair 4-10 of N in the water entry table must appear as 8-14 for E. One turn
                // further, 14 wraps round to 2, giving 12 and 2, which min and max put back in the
                // lower-first order of pairs_of.
                const int ra = (a + 4) % 16;
                const int rb = (b + 4) % 16;
                rotated.insert({std::min(ra, rb), std::max(ra, rb)});
            }
            EXPECT_EQ(rotated, pairs_of(table, clockwise(d)))
                << "table " << static_cast<int>(table) << " direction " << static_cast<int>(d);
        }
    }
}

TEST(Coastline, BlockingPairsAndExceptionPatterns) {
    struct Case {
        CoastlineTable table;
        Direction d;
        int32_t edge_id;
        bool blocks;
    };
    // 1040 is 16 + 1024, 640 is 128 + 512, and 33410 adds bits 1 and 15 to 640. The last word is
    // negative as an int32_t but still holds bits 0 and 6, so it blocks.
    const Case cases[] = {
        {CoastlineTable::water_entry, Direction::n, 1040, true},  // bits 4 and 10
        {CoastlineTable::water_entry, Direction::se, 1040, false},
        {CoastlineTable::water_entry, Direction::n, 1 << 4, false},  // one bit of a pair is not enough
        {CoastlineTable::land, Direction::n, 640, true},             // bits 7 and 9
        {CoastlineTable::land, Direction::n, 33410, false},          // 1, 7, 9, 15: an exception
        {CoastlineTable::land, Direction::s, 33410, false},  // 1-15 blocks S; the exception rescues it
        {CoastlineTable::land, Direction::w, 33410, true},   // W has no 1-7-9-15 exception
        {CoastlineTable::sea, Direction::n, (1 << 0) | (1 << 6), true},
        {CoastlineTable::sea, Direction::se, (1 << 2) | (1 << 12), false},
        {CoastlineTable::sea, Direction::n, 0, false},
        // Only bits 0 to 15 count: bit 16 upwards never completes a pair.
        {CoastlineTable::sea, Direction::n, (1 << 16) | (1 << 22), false},
        {CoastlineTable::sea, Direction::n, static_cast<int32_t>(0xffff0041u), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coastline_blocks(c.table, c.d, c.edge_id), c.blocks)
            << static_cast<int>(c.table) << " " << static_cast<int>(c.d) << " " << c.edge_id;
    }
}

TEST(Coastline, LandExceptionsHoldOnlyWhenAllFourBitsAreSet) {
    // 1-15 blocks S; the S exception 1-7-9-15 needs all four of its bits.
    EXPECT_FALSE(
        coastline_blocks(CoastlineTable::land, Direction::s, (1 << 1) | (1 << 15) | (1 << 7) | (1 << 9)));
    EXPECT_TRUE(coastline_blocks(CoastlineTable::land, Direction::s, (1 << 1) | (1 << 15) | (1 << 7)));
}

// The path searches read the land and sea rows by compass number; the numbering must pick the same
// row for every direction, so both faces close exactly the same steps.
TEST(Coastline, AgreesWithThePathRulesOnEveryEdgeWord) {
    // Direction values follow the walk order, which starts with NE, so a cast would not give the
    // compass number.
    auto compass = [](Direction d) {
        switch (d) {
            case Direction::n:
                return 0;
            case Direction::ne:
                return 1;
            case Direction::e:
                return 2;
            case Direction::se:
                return 3;
            case Direction::s:
                return 4;
            case Direction::sw:
                return 5;
            case Direction::w:
                return 6;
            case Direction::nw:
                return 7;
        }
        return -1;
    };
    // Mismatches are counted, not reported singly, because the loops compare 8 x 65536 cases for
    // each table.
    int32_t land_mismatches = 0;
    int32_t sea_mismatches = 0;
    for (Direction d : walk_order) {
        for (int32_t edge = 0; edge <= 0xffff; ++edge) {
            land_mismatches +=
                coastline_blocks(CoastlineTable::land, d, edge) != land_edge_rule_cuts(edge, compass(d));
            sea_mismatches +=
                coastline_blocks(CoastlineTable::sea, d, edge) != naval_edge_rule_closes(edge, compass(d));
        }
    }
    EXPECT_EQ(land_mismatches, 0);
    EXPECT_EQ(sea_mismatches, 0);
}

// Carries the three tile fields these tests vary, so step_allowed can run without a campaign.
struct FakeTile {
    int32_t type_id = 0;
    int32_t country_id = 0;
    int32_t edge_id = 0;
};
using TileRef = Ref<FakeTile>;

// By default a tile has a country and no edge bits, so no pair is complete and the surface
// decides.
TileRef tile(int32_t type_id, int32_t country_id = 1, int32_t edge_id = 0) {
    return make_ref<FakeTile>(FakeTile{type_id, country_id, edge_id});
}

const MapPosition centre{10, 10};

// Derives the direction from two positions, so the cases also rely on neighbour_direction undoing
// neighbour.
bool step(Direction d, int32_t mode, int32_t kind, const TileRef& source, const TileRef& adjacent) {
    return step_allowed(neighbour_direction(centre, neighbour(centre, d)), mode, kind, source, adjacent);
}

TEST(StepTest, UnknownModesAndKindsNeverAllowAStep) {
    // Type 3 suits the three valid kinds in both modes, so a refusal here can come only from the
    // mode or kind.
    const TileRef both = tile(3);
    for (int32_t mode : {0, 3, -1}) {
        for (int32_t kind : {1, 2, 3}) EXPECT_FALSE(step(Direction::n, mode, kind, both, both));
    }
    for (int32_t kind : {0, 4}) {
        for (int32_t mode : {1, 2}) EXPECT_FALSE(step(Direction::n, mode, kind, both, both));
    }
}

TEST(StepTest, TheSurfaceOfTheAdjacentTileMustMatchTheKind) {
    struct Case {
        int32_t mode, kind, adjacent_type;
        bool allowed;
    };
    // Kind 1 takes types 1 and 3, kind 2 takes 2 and 3, and kind 3 takes type 3 alone. Neither
    // tile has edge bits, so the answer must be the same in the eight directions.
    const Case cases[] = {
        {1, 1, 1, true},  {1, 1, 2, false}, {1, 1, 3, true},  {1, 2, 1, false}, {1, 2, 2, true},
        {1, 2, 3, true},  {1, 3, 1, false}, {1, 3, 2, false}, {1, 3, 3, true},  {2, 1, 1, true},
        {2, 1, 2, false}, {2, 1, 3, true},  {2, 2, 1, false}, {2, 2, 2, true},  {2, 2, 3, true},
        {2, 3, 2, false}, {2, 3, 3, true},  {1, 2, 7, false},
    };
    for (const Case& c : cases) {
        for (Direction d : walk_order) {
            EXPECT_EQ(step(d, c.mode, c.kind, tile(3), tile(c.adjacent_type)), c.allowed)
                << c.mode << " " << c.kind << " " << c.adjacent_type << " d" << static_cast<int>(d);
        }
    }
}

TEST(StepTest, CoastlineRulesByModeAndKind) {
    const int32_t bits_4_10 = 1040;
    // 3-5 is a pair of S but not of E in the land table, which is why the N and W landings below
    // differ.
    const int32_t bits_3_5 = (1 << 3) | (1 << 5);
    struct Case {
        const char* what;
        Direction d;
        int32_t mode, kind;
        TileRef source, adjacent;
        bool allowed;
    };
    // A, B and C in the names are the water entry, land and sea tables. A landing tests the
    // adjacent tile in the opposite direction, provided the source has both a country and an edge
    // bit: from (2, 5, 1) a step N looks up S, finds 3-5 and is refused, while (2, 0, 0xffff) and
    // (2, 5, 0) pass. With kind 3 at sea the later sea test decides, so the same 3-5 no longer
    // closes the step.
    const Case cases[] = {
        {"water entry reads the adjacent tile", Direction::n, 1, 2, tile(1), tile(2, 0, bits_4_10), false},
        {"no 4-10 pair for SE", Direction::se, 1, 2, tile(1), tile(2, 0, bits_4_10), true},
        {"water entry ignores the source", Direction::se, 1, 2, tile(1, 1, 0xffff), tile(2), true},
        {"land exit reads the source", Direction::n, 1, 1, tile(1, 1, 640), tile(1), false},
        {"land exit exception pattern", Direction::n, 1, 1, tile(1, 1, 33410), tile(1), true},
        {"land exit ignores the adjacent edges", Direction::n, 1, 1, tile(1), tile(1, 1, 640), true},
        {"landing from open sea tests nothing", Direction::n, 2, 1, tile(2, 0, 0xffff), tile(1, 1, bits_3_5),
         true},
        {"landing from a plain source tests nothing", Direction::n, 2, 1, tile(2, 5, 0), tile(1, 1, bits_3_5),
         true},
        {"landing from a coast tests the opposite on the adjacent", Direction::n, 2, 1, tile(2, 5, 1),
         tile(1, 1, bits_3_5), false},
        {"W looks up E on the adjacent, which has no 3-5", Direction::w, 2, 1, tile(2, 5, 1),
         tile(1, 1, bits_3_5), true},
        {"sea step reads the adjacent", Direction::n, 2, 2, tile(2), tile(2, 0, 1 | (1 << 6)), false},
        {"sea step, other direction", Direction::ne, 2, 2, tile(2), tile(2, 0, (1 << 2) | (1 << 8)), true},
        // Kind 3 from land: water entry runs, but the land exit sets the result afresh.
        {"kind 3 from land ignores table A", Direction::n, 1, 3, tile(1), tile(3, 1, bits_4_10), true},
        {"kind 3 from land uses the source", Direction::n, 1, 3, tile(1, 1, 640), tile(3), false},
        // Kind 3 at sea: the landing block, then the sea block on whichever tile the landing left current.
        {"kind 3 at sea from a coast: adjacent under C", Direction::n, 2, 3, tile(1, 5, 1),
         tile(3, 1, 1 | (1 << 6)), false},
        {"kind 3 at sea from a coast: B opposite is overridden", Direction::n, 2, 3, tile(1, 5, 1),
         tile(3, 1, bits_3_5), true},
        {"kind 3 at sea from plain type 3: source under C", Direction::n, 2, 3, tile(3, 0, 1 | (1 << 6)),
         tile(3), false},
        {"kind 3 at sea from plain water: allowed", Direction::n, 2, 3, tile(2, 0, 1 | (1 << 6)), tile(3),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step(c.d, c.mode, c.kind, c.source, c.adjacent), c.allowed) << c.what;
}

TEST(StepTest, PositionsThatAreNotNeighboursTestNoCoastline) {
    // With every bit set, any row looked up by mistake would find its pairs complete; type 3
    // satisfies the surface test.
    const TileRef walled = tile(3, 1, 0xffff);
    for (int32_t mode : {1, 2}) {
        for (int32_t kind : {1, 2, 3}) {
            EXPECT_TRUE(step_allowed(neighbour_direction(centre, centre), mode, kind, walled, walled));
            // From the even column 10 the SE neighbour is (11, 10), so (11, 11) does not touch the
            // centre.
            EXPECT_TRUE(step_allowed(neighbour_direction(centre, {11, 11}), mode, kind, walled, walled));
        }
    }
}

TEST(StepTest, AMissingTileFailsOnlyWhereItIsRead) {
    const TileRef none;
    EXPECT_THROW(step(Direction::n, 1, 2, tile(1), none), RuntimeFailure);
    // A landing must read the source to tell whether it is a coast, although the pairs are looked
    // up on the adjacent tile.
    EXPECT_THROW(step(Direction::n, 2, 1, none, tile(1)), RuntimeFailure);
    EXPECT_THROW(step(Direction::n, 1, 1, none, tile(1)), RuntimeFailure);
    // Water entry never looks at the source; unknown modes look at nothing.
    EXPECT_TRUE(step(Direction::n, 1, 2, none, tile(2)));
    EXPECT_FALSE(step(Direction::n, 3, 1, none, none));
    EXPECT_FALSE(step(Direction::n, 1, 4, none, none));
}

}  // namespace
}  // namespace qz7
