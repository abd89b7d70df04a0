// The tiles the opponent of the side to move watches: the land list, and the sea list with its rule
// for submarines further out.
#include "tests/engine/fog/fog_fixture.h"

namespace qz7::testing {
namespace {

using SpottingRanges = FogGame;

TEST_F(SpottingRanges, RangeOneListsTheSpotterAndItsNeighboursByTheirSurface) {
    spotter(2, 2, {6, 6}, 1, 1);
    water({7, 5});
    // East and west neighbours lie two columns away, so 4,6 and 8,6 belong to a range of 1. The
    // spotter and seven of its eight neighbours are land; the eighth, 7,5, is left to the sea
    // list.
    EXPECT_EQ(text(game->calculate_spotting_range_land_list({6, 6}, false)),
              "6,6 7,6 5,6 5,5 6,5 8,6 6,7 4,6");
    EXPECT_EQ(text(game->calculate_spotting_range_naval_list({6, 6}, false)), "7,5");
    // The spotter's own tile goes by its surface as well: as type 3 it comes first in the sea
    // list.
    tile({6, 6}).type_id = 3;
    EXPECT_EQ(text(game->calculate_spotting_range_naval_list({6, 6}, false)), "6,6 7,5");
}

TEST_F(SpottingRanges, FarSeaTilesCountWhereASubmarineCouldBeMadeOut) {
    struct Case {
        const char* what;
        int32_t sub_country;  // 0: none
        int32_t sub_mode;
        int32_t spotter_kind;
        // Whether (6, 4), two steps out and inside the sea range of 3, is on the list.
        bool listed;
    };
    // The Axis side moves, so the Allied submarines are the enemy units.
    const Case cases[] = {
        {"no submarine", 0, 0, 17, false},
        {"a submarine of the side to move", 1, 0, 17, true},
        {"an enemy submarine hunting", 2, 0, 17, false},
        {"an enemy submarine running silent", 2, 1, 17, true},
        {"an enemy submarine running silent, a destroyer looks", 2, 1, 18, false},
    };
    for (const Case& c : cases) {
        surface_map(16, 12, 2);
        spotter(c.spotter_kind, 2, {6, 6}, 1, 3);
        if (c.sub_country != 0) spotter<Sub>(20, c.sub_country, {6, 4}, 1, 1)->mode = c.sub_mode;
        const auto list = game->calculate_spotting_range_naval_list({6, 6}, false);
        EXPECT_EQ(list->has({6, 4}), c.listed) << c.what;
        // (6, 3) is within the range too but empty, so it stays out, while the neighbour (6, 5) is
        // listed without any submarine.
        EXPECT_FALSE(list->has({6, 3})) << c.what;
        EXPECT_TRUE(list->has({6, 5})) << c.what;
    }
}

TEST_F(SpottingRanges, TheComputersBonusWidensTheLandListOnly) {
    surface_map(16, 12, 2);
    for (int32_t y = 0; y < 12; ++y) land({6, y});
    spotter(3, 2, {6, 7}, 3, 1);
    spotter<Sub>(20, 1, {8, 6}, 1, 1);  // two steps out at sea
    game->options->ai = true;
    game->options->difficulty = 2;
    // (6, 2) is five steps up the land column, so the range of 3 has to grow by at least 2. The
    // submarine at (8, 6) would show if the sea range of 1 grew likewise.
    EXPECT_TRUE(game->calculate_spotting_range_land_list({6, 7}, false)->has({6, 2}));
    EXPECT_FALSE(game->calculate_spotting_range_naval_list({6, 7}, false)->has({8, 6}));
    // Now the computer plays the Axis and not the spotter's side, so the range falls back to 3,
    // which ends at (6, 4).
    game->options->axis_ai = true;
    EXPECT_FALSE(game->calculate_spotting_range_land_list({6, 7}, false)->has({6, 2}));
    EXPECT_TRUE(game->calculate_spotting_range_land_list({6, 7}, false)->has({6, 4}));
}

TEST_F(SpottingRanges, AStormAtSeaBlindsACarrier) {
    surface_map(16, 12, 2);
    spotter<Carrier>(19, 2, {6, 6}, 3, 3);
    spotter<Sub>(20, 1, {6, 4}, 1, 1);
    game->options->weather = true;
    EXPECT_TRUE(game->calculate_spotting_range_naval_list({6, 6}, false)->has({6, 4}));
    zone().sea = 1;
    EXPECT_FALSE(game->calculate_spotting_range_naval_list({6, 6}, false)->has({6, 4}));
    // Calm returns before the strength goes, so the second loss of (6, 4) comes from the strength
    // alone.
    zone().sea = 0;
    game->campaign->unit_map->item({6, 6})->strength = 0;
    EXPECT_FALSE(game->calculate_spotting_range_naval_list({6, 6}, false)->has({6, 4}));
}

TEST_F(SpottingRanges, AResourceWatchesWithItsOwnersRangesAndTheFrameStaysOut) {
    resource(4, {2, 6});
    resource_ranges(1, 4, 4, 1);
    game->options->ai = true;
    game->options->axis_ai = true;
    game->options->difficulty = 3;
    const auto list = game->calculate_spotting_range_land_list({2, 6}, false);
    EXPECT_TRUE(list->has({2, 2}));
    // (2, 2) is four steps off, the full range; (2, 1) is the fifth and would come in with a bonus
    // of 1.
    EXPECT_FALSE(list->has({2, 1})) << "no bonus for a resource";
    // (0, 6) is the western neighbour of (2, 6), so it would be listed if column 0 counted.
    for (const MapPosition& p : *list) EXPECT_NE(p.x, 0);
}

}  // namespace
}  // namespace qz7::testing
