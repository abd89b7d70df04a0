// The rule sets of the connection maps one by one, and the naval distance inside a sea region.
#include "tests/engine/paths/path_fixture.h"

namespace qz7::testing {
namespace {

// Lays out small maps of land (type 1), water (type 2) and cells that are both (type 3), has the
// game work out its connection maps and compares them with pictures made of digits. In a picture 0
// is a cell of no region and any other digit is the number of the connected region the cell
// belongs to. The calculations leave their results in members of the game, so a test that changes
// tiles or countries calculates again before it reads a map. The last test hands one of these maps
// back to the game as the ground for its distance search.
std::string rows(const IntegerMap& map) {
    std::string text;
    for (int32_t y = 0; y < map.height(); ++y) {
        // One character for each cell holds only up to region 9; a higher number would come out as
        // some other character.
        for (int32_t x = 0; x < map.width(); ++x) text += static_cast<char>('0' + map.item(x, y));
        text += '\n';
    }
    return text;
}

class LandVariants : public PathGame {
  protected:
    // An 8 x 4 sea with a land strip in columns 1 to 6 of rows 1 and 2; owner (x) owns and holds column x.
    template <class Owner>
    void strip(Owner owner) {
        surface_map(8, 4, 2);
        for (int32_t x = 1; x <= 6; ++x)
            for (int32_t y = 1; y <= 2; ++y) {
                land({x, y});
                tile({x, y}).country_id = owner(x);
                tile({x, y}).control_id = owner(x);
            }
    }
    // Changes the type alone, so the owners and holders set by strip stay; call it after strip,
    // which lays the map anew.
    void surface_columns(int32_t first, int32_t last, int32_t type_id) {
        for (int32_t x = first; x <= last; ++x)
            for (int32_t y = 1; y <= 2; ++y) tile({x, y}).type_id = type_id;
    }
};

TEST_F(LandVariants, FullMobilizationSplitsTheLand) {
    // The gap is two columns wide because an E or W step spans two columns: across a gap of column
    // 3 alone, (2, 1) would still reach (4, 1).
    strip([](int32_t x) { return x == 3 || x == 4 ? 10 : 1; });
    country(10).mobilization = 50;
    game->calculate_land_connection_map_with_full_mobilization();
    EXPECT_EQ(rows(*game->land_connection_map_with_full_mobilization),
              "00000000\n01100220\n01100220\n00000000\n");
    // 99 is already too little, and with both countries there no cell is left to start a region.
    country(10).mobilization = 99;
    country(1).mobilization = 99;
    game->calculate_land_connection_map_with_full_mobilization();
    EXPECT_EQ(rows(*game->land_connection_map_with_full_mobilization),
              "00000000\n00000000\n00000000\n00000000\n");
}

TEST_F(LandVariants, EnemyTilesDependOnTheSideToMove) {
    strip([](int32_t x) { return x == 3 || x == 4 ? 2 : 1; });
    game->calculate_land_connection_map_without_enemy_tiles();
    EXPECT_EQ(rows(*game->land_connection_map_without_enemy_tiles),
              "00000000\n01100220\n01100220\n00000000\n");
    // With the turn passed on, the tiles of country 1 are the enemy's, so just columns 3 and 4
    // remain. They are numbered 1, as numbering starts afresh with each calculation.
    game->campaign->axis_turn = false;
    game->calculate_land_connection_map_without_enemy_tiles();
    EXPECT_EQ(rows(*game->land_connection_map_without_enemy_tiles),
              "00000000\n00011000\n00011000\n00000000\n");
}

TEST_F(LandVariants, HeldByTheNeutralCountryOrOwnedByIt) {
    // Left block held by 9 but owned by 1, right block owned by 1; columns 3 and 4 are sea.
    strip([](int32_t) { return 1; });
    for (int32_t x : {3, 4})
        for (int32_t y : {1, 2}) water({x, y});
    for (int32_t x : {1, 2})
        for (int32_t y : {1, 2}) held_by({x, y}, 9);
    game->calculate_land_connection_map_with_neutral_tiles();
    game->calculate_land_connection_map_without_neutral_tiles();
    EXPECT_EQ(rows(*game->land_connection_map_with_neutral_tiles),
              "00000000\n01100220\n01100220\n00000000\n");
    // The right block is region 1 here but region 2 in the map above, since the left block no
    // longer takes a number. Region numbers of two different maps therefore cannot be compared.
    EXPECT_EQ(rows(*game->land_connection_map_without_neutral_tiles),
              "00000000\n00000110\n00000110\n00000000\n");
    // An island owned by 9 has no seed in the map with neutral tiles.
    for (int32_t x : {1, 2})
        for (int32_t y : {1, 2}) tile({x, y}).country_id = 9;
    game->calculate_land_connection_map_with_neutral_tiles();
    EXPECT_EQ(rows(*game->land_connection_map_with_neutral_tiles),
              "00000000\n00000110\n00000110\n00000000\n");
}

TEST_F(LandVariants, LandAndWaterCellsJoinButNeverSeed) {
    strip([](int32_t) { return 1; });
    surface_columns(3, 4, 3);
    game->calculate_land_connection_map_without_neutral_tiles();
    EXPECT_EQ(rows(*game->land_connection_map_without_neutral_tiles),
              "00000000\n01111110\n01111110\n00000000\n");
    // No cell of type 1 is left to start a fill, so even the columns that joined a moment ago stay
    // 0.
    surface_columns(1, 6, 3);
    game->calculate_land_connection_map_without_neutral_tiles();
    EXPECT_EQ(rows(*game->land_connection_map_without_neutral_tiles),
              "00000000\n00000000\n00000000\n00000000\n");
}

class NavalVariants : public PathGame {
  protected:
    void SetUp() override { surface_map(7, 6, 2); }
    void all_three() {
        game->calculate_naval_connection_map_with_blocking_tiles_and_ports();
        game->calculate_naval_connection_map_without_blocking_tiles_and_ports();
        game->calculate_naval_connection_map_with_blocking_tiles();
    }
};

TEST_F(NavalVariants, SingleWaterCellsAreRegionsOfTheirOwn) {
    surface_map(6, 5, 1);
    for (P p : {P{0, 3}, P{2, 0}, P{3, 4}, P{4, 4}, P{5, 1}}) water(p);
    // Numbers are given by column from the left, not by row: (0, 3) gets 1, (2, 0) gets 2, (4, 4)
    // gets 3 and (5, 1) gets 4. (3, 4) is water too but stays 0, because the bottom row of an odd
    // column belongs to no region.
    game->calculate_naval_connection_map_without_blocking_tiles_and_ports();
    EXPECT_EQ(rows(*game->naval_connection_map_without_blocking_tiles_and_ports),
              "002000\n000004\n000000\n100000\n000030\n");
}

TEST_F(NavalVariants, EnemyPortsCloseOnlyTheirOwnCell) {
    tile({3, 2}).control_id = 2;
    // The cell stays water. The fill from column 0 has taken number 1 before the port in column 3
    // is looked at, so the port's own region becomes 2.
    game->campaign->resource_map->put(make_ref<Resource>(), P{3, 2});
    all_three();
    const std::string open = "1111111\n1111111\n1111111\n1111111\n1111111\n1010101\n";
    EXPECT_EQ(rows(*game->naval_connection_map_with_blocking_tiles), open);
    EXPECT_EQ(rows(*game->naval_connection_map_without_blocking_tiles_and_ports), open);
    // The port cell is refused to every fill but still seeds a region of its own.
    EXPECT_EQ(rows(*game->naval_connection_map_with_blocking_tiles_and_ports),
              "1111111\n1111111\n1112111\n1111111\n1111111\n1010101\n");
}

TEST_F(NavalVariants, CoastHeldByTheNeutralCountryIsNeverEntered) {
    tile({2, 2}).type_id = 3;
    tile({2, 2}).control_id = 9;
    all_three();
    for (const auto& map : {game->naval_connection_map_with_blocking_tiles_and_ports,
                            game->naval_connection_map_without_blocking_tiles_and_ports,
                            game->naval_connection_map_with_blocking_tiles}) {
        EXPECT_EQ(map->item(2, 2), 0);
        // The open sea must still be region 1, which shows that the 0 on the coast is a refusal
        // and not a map left empty.
        EXPECT_EQ(map->item(0, 0), 1);
    }
    // Held by our own side, the same coast is open in every variant.
    tile({2, 2}).control_id = 1;
    all_three();
    EXPECT_EQ(game->naval_connection_map_with_blocking_tiles_and_ports->item(2, 2), 1);
}

TEST_F(NavalVariants, TheNavalEdgeRuleReadsTheCellEntered) {
    const P to{4, 3};
    tile(to).edge_id = (1 << 7) | (1 << 12);
    const P from[8] = {{4, 4}, {3, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {5, 3}};  // N .. NW steps
    // The marks follow the order of the cells above: the steps N from (4, 4), NE from (3, 3) and E
    // from (2, 3) are closed, the other five open.
    const char* closed = "xxx.....";
    for (int32_t d = 0; d < 8; ++d) {
        // A new map for each direction keeps one answer from depending on cells marked by the one
        // before.
        auto visited = IntegerMap::make(7, 6);
        EXPECT_EQ(game->queueable_naval_connection_tile(from[d], to, visited, true, true), closed[d] != 'x')
            << d;
        // Leaving a land-and-water cell, even the three closed steps are allowed, though the edge
        // word of the cell entered is unchanged.
        tile(from[d]).type_id = 3;
        EXPECT_TRUE(game->queueable_naval_connection_tile(from[d], to, visited, true, true)) << d;
        tile(from[d]).type_id = 2;
    }
}

TEST_F(NavalVariants, NavalDistanceInsideTheDesignatedRegion) {
    game->calculate_naval_connection_map_without_blocking_tiles_and_ports();
    // The distance search keeps to the regions of the map set here, so the map is set before the
    // first question and again after it is recalculated below.
    game->set_naval_connection_map(game->naval_connection_map_without_blocking_tiles_and_ports);
    EXPECT_EQ(game->calculate_naval_distance({2, 2}, {2, 2}), 0);
    EXPECT_EQ(game->calculate_naval_distance({2, 2}, {3, 2}), 1);
    EXPECT_EQ(game->calculate_naval_distance({0, 0}, {0, 3}), 3);
    // Six columns along a row are three steps, each E step covering two.
    EXPECT_EQ(game->calculate_naval_distance({0, 0}, {6, 0}), 3);
    EXPECT_EQ(game->calculate_distance_between_naval_positions({0, 0}, {6, 0}), 3.0f);
    // Two land columns part the sea: the search runs out at the farthest cell of its own region.
    for (int32_t y = 0; y < 6; ++y) {
        tile({3, y}).type_id = 1;
        tile({4, y}).type_id = 1;
    }
    game->calculate_naval_connection_map_without_blocking_tiles_and_ports();
    game->set_naval_connection_map(game->naval_connection_map_without_blocking_tiles_and_ports);
    // The 6 counts the steps to (2, 5), one east and five south, and not to the goal, which lies
    // beyond the land. The number alone does not tell a caller that the goal was never reached.
    EXPECT_EQ(game->calculate_naval_distance({0, 0}, {6, 0}), 6);
    // The plain distance takes no notice of land and stays at 3.
    EXPECT_EQ(game->calculate_distance_between_naval_positions({0, 0}, {6, 0}), 3.0f);
}

}  // namespace
}  // namespace qz7::testing
