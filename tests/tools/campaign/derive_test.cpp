#include <gtest/gtest.h>

#include "tools/campaign/derive.h"

namespace qz7::campaign {
namespace {

TEST(Derive, DirectionsFollowTheColumnParity) {
    struct Case {
        MapPosition from;
        MapPosition to;
        std::optional<Direction> d;
    };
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

}  // namespace
}  // namespace qz7::campaign
