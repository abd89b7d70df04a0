/*
 * Checks three pure rules of the campaign tools on tables of cases: the direction between two
 * cells, the ids that control a country's tiles and units, and the coastline bits that close
 * chosen sides of a cell. Each test loops over its own table and names the current row in a trace,
 * so a failure points to its case. The coastline test does not compare bit patterns; it asks the
 * engine's coastline_blocks what the result does.
 */
#include <gtest/gtest.h>

#include "tools/campaign/derive.h"

#include "engine/hex/coastline.h"
#include "engine/hex/hex_grid.h"

namespace qz7::campaign {
namespace {

TEST(Derive, DirectionsFollowTheColumnParity) {
    struct Case {
        MapPosition from;
        MapPosition to;
        std::optional<Direction> d;
    };
    // East and west step two columns in the same row, since the column between is shifted by half
    // a row. The same offset can change meaning with parity: (+1, 0) is south-east from column 10
    // but north-east from column 11.
    const std::vector<Case> cases = {
        // Even column 10.
        {{10, 10}, {10, 9}, kNorth},      {{10, 10}, {11, 9}, kNorthEast},  {{10, 10}, {12, 10}, kEast},
        {{10, 10}, {11, 10}, kSouthEast}, {{10, 10}, {10, 11}, kSouth},     {{10, 10}, {9, 10}, kSouthWest},
        {{10, 10}, {8, 10}, kWest},       {{10, 10}, {9, 9}, kNorthWest},
        // Odd column 11: its diagonal neighbours are half a row lower.
        {{11, 10}, {11, 9}, kNorth},      {{11, 10}, {12, 10}, kNorthEast}, {{11, 10}, {13, 10}, kEast},
        {{11, 10}, {12, 11}, kSouthEast}, {{11, 10}, {11, 11}, kSouth},     {{11, 10}, {10, 11}, kSouthWest},
        {{11, 10}, {9, 10}, kWest},       {{11, 10}, {10, 10}, kNorthWest},
        // Not neighbours.
        {{10, 10}, {11, 11}, std::nullopt}, {{10, 10}, {10, 10}, std::nullopt}, {{10, 10}, {10, 12}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        EXPECT_EQ(direction_between(c.from, c.to), c.d);
        // Every step read backwards is the opposite direction.
        if (c.d) {
            // For example, (10,10) to (11,9) is north-east, and back from odd column 11 the offset
            // (-1, +1) reads as south-west. Rows that expect no direction skip this check.
            EXPECT_EQ(direction_between(c.to, c.from), opposite(*c.d));
        }
    }
}

TEST(Derive, ControlOfTilesAndUnits) {
    struct Case {
        const char* what;
        CountryFacts owner;
        int32_t tile;
        int32_t unit;
    };
    // The active minor shows where the ids come from: 15 is run by 2, so both results are 2. In
    // the last three rows the tile id is 9 whatever the country, while the unit id stays the
    // country's own first number, even for 50, whose second number is 4.
    const std::vector<Case> cases = {
        {"sea", {0, 0, 0, 0}, 0, 0},
        {"major at war", {6, 6, 1, 100}, 6, 6},
        {"active minor", {15, 2, 2, 100}, 2, 2},
        {"neutral minor", {29, 29, 0, 0}, 9, 29},
        {"minor leaning to a side, not mobilized", {50, 4, 2, 60}, 9, 50},
        {"neutral major", {5, 5, 0, 20}, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tile_control_id(c.owner), c.tile);
        EXPECT_EQ(unit_control_id(c.owner), c.unit);
    }
}

// A coast drawn in a cell closes exactly the land steps asked for and keeps the other land sides; on a
// coast cell ships and embarking units still pass every side. Some shapes no coastline makes.
TEST(Derive, CoastlinesCloseExactlyTheSidesAsked) {
    // The bit number is the direction's compass number, which the loop below relies on when it
    // shifts the masks by 0 to 7.
    constexpr auto bit = [](Direction d) { return static_cast<uint8_t>(1u << d); };
    struct Case {
        const char* what;
        // A side in neither mask is left free: the first row says nothing about land steps to the
        // north, for instance.
        uint8_t closed, open;
        bool coast, found;
    };
    const std::vector<Case> cases = {
        {"a corner over open sea, on a port", bit(kEast), static_cast<uint8_t>(bit(kWest) | bit(kSouthWest)), true,
         true},
        {"an island's whole shore side",
         static_cast<uint8_t>(bit(kNorth) | bit(kNorthEast) | bit(kEast) | bit(kSouthEast) | bit(kSouth)), 0, false,
         true},
        {"one side of a shore cell, the rest kept",
         bit(kSouthWest),
         static_cast<uint8_t>(bit(kNorth) | bit(kNorthEast) | bit(kEast) | bit(kSouthEast) | bit(kSouth)), false,
         true},
        {"the shore closed but the corner between kept",
         static_cast<uint8_t>(bit(kNorth) | bit(kNorthEast) | bit(kEast) | bit(kSouthEast)), bit(kSouth), false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<int32_t> bits = coastline_closing(c.closed, c.open, c.coast);
        // A shape that cannot be drawn must give no value; such a row ends here, with no bits to
        // test.
        ASSERT_EQ(bits.has_value(), c.found);
        if (!bits) continue;
        // The result may use only the low 16 bits.
        EXPECT_EQ(*bits & ~0xFFFF, 0);
        for (int32_t compass = 0; compass < 8; ++compass) {
            SCOPED_TRACE(compass);
            const qz7::Direction d = direction_of_compass(compass);
            const bool blocks = coastline_blocks(CoastlineTable::land, d, *bits);
            if ((c.closed >> compass) & 1) {
                EXPECT_TRUE(blocks);
            }
            if ((c.open >> compass) & 1) {
                EXPECT_FALSE(blocks);
            }
            if (c.coast) {
                // Unlike the land checks, these cover all eight sides, including those in the
                // closed mask.
                EXPECT_FALSE(coastline_blocks(CoastlineTable::water_entry, d, *bits));
                EXPECT_FALSE(coastline_blocks(CoastlineTable::sea, d, *bits));
            }
        }
    }
}

}  // namespace
}  // namespace qz7::campaign
