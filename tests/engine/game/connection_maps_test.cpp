/*
 * Checks how the game divides a map into connected regions of land and sea, and how it measures
 * land distances. The first tests pin the ground rules, which edges a word cuts and which
 * neighbour lies in which direction. The region tests then build small maps, calculate a
 * connection map and compare its region numbers. The distance tests calculate a connection map,
 * make it the current one and only then ask for distances. The last of them holds the field made
 * from one start against a separate search for each goal.
 */
#include <random>

#include "engine/paths/edge_rules.h"
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

// A campaign whose every cell is of one kind, owned and held by major 1 (fully mobilized).
Ref<Game> uniform_game(int32_t width, int32_t height, int32_t tile_type) {
    auto campaign = CampaignBuilder(width, height).build();
    for (const Ref<Tile>& t : campaign->tile_map->cells()) {
        t->type_id = tile_type;
        // Sea, type 2, is the exception: country 0 owns and holds it.
        t->country_id = tile_type == 2 ? 0 : 1;
        t->control_id = t->country_id;
        t->movement_cost = 1;
    }
    return make_game(campaign);
}

// An 8 x 4 sea with a land strip in columns 1 to 6 of rows 1 and 2; owner (x) owns and holds column x.
template <class Owner>
Ref<Game> land_strip(Owner owner) {
    auto game = uniform_game(8, 4, 2);
    auto& tiles = *game->campaign->tile_map;
    for (int32_t x = 1; x <= 6; ++x)
        for (int32_t y = 1; y <= 2; ++y) {
            tiles.item(x, y)->type_id = 1;
            tiles.item(x, y)->country_id = owner(x);
            tiles.item(x, y)->control_id = owner(x);
        }
    return game;
}

// Writes one digit per cell and one line per row. This is readable for region numbers up to 9; a
// 10 would come out as the character after '9'.
std::string rows(const IntegerMap& map) {
    std::string text;
    for (int32_t y = 0; y < map.height(); ++y) {
        for (int32_t x = 0; x < map.width(); ++x) text += static_cast<char>('0' + map.item(x, y));
        text += '\n';
    }
    return text;
}

TEST(LandEdgeRule, WordsAndTheDirectionsTheyCut) {
    struct Case {
        int32_t word;
        const char* cut;  // one letter per direction N, NE, E, SE, S, SW, W, NW
    };
    auto bits = [](std::initializer_list<int32_t> list) {
        int32_t w = 0;
        for (int32_t b : list) w |= 1 << b;
        return w;
    };
    // The bits {2, 12} cut N, {0, 6} E, {4, 10} S and {8, 14} W. A word counts as a whole and not
    // as a set of such pairs: 0xffff contains all four and cuts nothing. 4224 is bits 7 and 12 and
    // cuts N, NE and E.
    for (const Case& c : {Case{4224, "xxx....."}, Case{33410, "..x...x."}, Case{10280, "xxxxxxxx"},
                          Case{bits({2, 12}), "x......."}, Case{bits({0, 6}), "..x....."},
                          Case{bits({4, 10}), "....x..."}, Case{bits({8, 14}), "......x."},
                          Case{0, "........"}, Case{0xffff, "........"}, Case{bits({3}), "........"}}) {
        for (int32_t d = 0; d < 8; ++d) {
            EXPECT_EQ(land_edge_rule_cuts(c.word, d), c.cut[d] == 'x') << c.word << " direction " << d;
        }
    }
}

TEST(NavalEdgeRule, PairsOfTheEnteredTile) {
    // This is the word 4224 of the land test, and it closes the same three directions at sea.
    const int32_t word = (1 << 7) | (1 << 12);
    const char* closed = "xxx.....";  // N, NE, E
    for (int32_t d = 0; d < 8; ++d) EXPECT_EQ(naval_edge_rule_closes(word, d), closed[d] == 'x') << d;
}

TEST(StepDirection, NeighboursOfEvenAndOddColumns) {
    struct Case {
        MapPosition from, to;
        int32_t direction;
    };
    // The diagonal neighbours depend on the column. From an even column NE is one row up and SE in
    // the same row; from an odd column NE is in the same row and SE one row down. E and W are two
    // columns away in the same row.
    for (const Case& c : {Case{{2, 2}, {3, 1}, 1}, Case{{2, 2}, {3, 2}, 3}, Case{{2, 2}, {1, 2}, 5},
                          Case{{2, 2}, {1, 1}, 7}, Case{{3, 2}, {4, 2}, 1}, Case{{3, 2}, {4, 3}, 3},
                          Case{{3, 2}, {2, 3}, 5}, Case{{3, 2}, {2, 2}, 7}, Case{{3, 2}, {3, 1}, 0},
                          Case{{3, 2}, {5, 2}, 2}, Case{{3, 2}, {3, 3}, 4}, Case{{3, 2}, {1, 2}, 6}}) {
        EXPECT_EQ(step_direction(c.from, c.to), c.direction);
    }
    // Two rows down is more than one step, so there is no direction and the result is empty.
    EXPECT_FALSE(step_direction({2, 2}, {2, 4}).has_value());
}

TEST(LandConnectionMaps, AllLandIsOneRegionInsideTheInnerArea) {
    auto game = uniform_game(7, 6, 1);
    game->calculate_land_connection_map_without_neutral_tiles();
    // The outer columns and the last row stay 0 although they are land, and on row 0 only the odd
    // columns are numbered.
    EXPECT_EQ(rows(*game->land_connection_map_without_neutral_tiles),
              "0101010\n"
              "0111110\n"
              "0111110\n"
              "0111110\n"
              "0111110\n"
              "0000000\n");
}

TEST(LandConnectionMaps, NeutralTilesSplitTheLandExceptWhereAllowed) {
    // Country 9 gets columns 3 and 4. A gap of two columns is the narrowest that splits the strip:
    // an E step moves two columns, so it would pass over a single one from land to land.
    auto game = land_strip([](int32_t x) { return x <= 2 || x >= 5 ? 1 : 9; });
    game->calculate_land_connection_map_without_neutral_tiles();
    game->calculate_land_connection_map_with_neutral_tiles();
    game->calculate_land_connection_map_with_full_mobilization();
    game->campaign->axis_turn = true;
    game->calculate_land_connection_map_without_enemy_tiles();
    // The western part is region 1 and the eastern part region 2; tiles of country 9 may not be
    // entered and stay 0.
    const std::string split = "00000000\n01100220\n01100220\n00000000\n";
    EXPECT_EQ(rows(*game->land_connection_map_without_neutral_tiles), split);
    EXPECT_EQ(rows(*game->land_connection_map_with_full_mobilization), split);
    EXPECT_EQ(rows(*game->land_connection_map_without_enemy_tiles), split);
    EXPECT_EQ(rows(*game->land_connection_map_with_neutral_tiles),
              "00000000\n01111110\n01111110\n00000000\n");
}

TEST(LandConnectionMaps, AClosedTileKeepsItsOwnNumber) {
    auto game = land_strip([](int32_t) { return 1; });
    // 10280 cuts all eight directions, so no neighbour joins (1, 1). The tile still counts as a
    // region and takes number 1, which makes the rest of the strip region 2.
    game->campaign->tile_map->item(1, 1)->edge_id = 10280;
    game->calculate_land_connection_map_without_neutral_tiles();
    EXPECT_EQ(rows(*game->land_connection_map_without_neutral_tiles),
              "00000000\n01222220\n02222220\n00000000\n");
}

TEST(NavalConnectionMaps, AllWaterIsOneRegionButTheOddLastRows) {
    auto game = uniform_game(7, 6, 2);
    game->calculate_naval_connection_map_without_blocking_tiles_and_ports();
    // Unlike the land map, this one numbers the outer columns and the whole of row 0; only the odd
    // columns of the last row stay 0.
    EXPECT_EQ(rows(*game->naval_connection_map_without_blocking_tiles_and_ports),
              "1111111\n1111111\n1111111\n1111111\n1111111\n1010101\n");
}

TEST(NavalConnectionMaps, EnemyCoastBlocksOnlyWhereBlockingCounts) {
    // Two seas joined only by a coast cell held by the side not to move.
    auto game = uniform_game(5, 4, 1);
    auto& tiles = *game->campaign->tile_map;
    for (int32_t y = 0; y <= 2; ++y) {
        tiles.item(0, y)->type_id = 2;
        tiles.item(0, y)->country_id = 0;
        tiles.item(4, y)->type_id = 2;
        tiles.item(4, y)->country_id = 0;
    }
    // Straight E steps lead from (0, 1) over (2, 1) to (4, 1), passing the land in columns 1 and
    // 3.
    tiles.item(2, 1)->type_id = 3;
    tiles.item(2, 1)->control_id = 2;
    // Country 2 is the side not to move only while the Axis moves, so the turn is set before the
    // maps are made.
    game->campaign->axis_turn = true;
    game->calculate_naval_connection_map_without_blocking_tiles_and_ports();
    game->calculate_naval_connection_map_with_blocking_tiles();
    // The two seas are compared with each other and not with fixed numbers, since what counts is
    // whether they are joined.
    EXPECT_EQ(game->naval_connection_map_without_blocking_tiles_and_ports->item(0, 1),
              game->naval_connection_map_without_blocking_tiles_and_ports->item(4, 1));
    EXPECT_NE(game->naval_connection_map_with_blocking_tiles->item(0, 1),
              game->naval_connection_map_with_blocking_tiles->item(4, 1));
    EXPECT_EQ(game->naval_connection_map_with_blocking_tiles->item(2, 1), 0);
}

// Land only on the even columns 2 to 10 of row 2, so the one way east is the straight E steps.
Ref<Game> land_row() {
    auto game = uniform_game(12, 5, 2);
    for (int32_t x = 2; x <= 10; x += 2) {
        Tile& t = *game->campaign->tile_map->item(x, 2);
        t.type_id = 1;
        t.country_id = 1;
        t.control_id = 1;
    }
    // Calculating a map does not yet make it the current one; the call after it does. The distance
    // tests do both before they ask for a distance.
    game->calculate_land_connection_map_with_neutral_tiles();
    game->set_land_connection_map(game->land_connection_map_with_neutral_tiles);
    return game;
}

TEST(LandDistance, RoadsAndTerrainOnTheEnteredTiles) {
    // An E step enters a tile whose road arm 6 (west) points back at the tile left.
    constexpr int32_t back_arm = 1 << 6;
    constexpr int32_t far_arm = 1 << 2;
    struct Case {
        const char* what;
        int32_t road_edges;  // 0: no road
        int32_t terrain_cost;
        bool add_terrain_cost;
        int32_t distance;
    };
    // The way from (2, 2) to (8, 2) enters three tiles. Plain ones cost 1 each, 3 in all; hills
    // cost 1 + 4 each, 15 in all. A road pointing back replaces both with 0.99, and 2.97 is
    // rounded to 3, not cut down to 2. The feature of -1 brings each tile to 1 - 1 = 0, so the
    // total is 0.
    for (const Case& c : {Case{"plain", 0, 0, true, 3}, Case{"hills", 0, 4, true, 15},
                          Case{"hills not counted", 0, 4, false, 3},
                          Case{"road through the hills", back_arm, 4, true, 3},  // 3 x 0.99
                          Case{"road arm pointing away", far_arm, 4, true, 15},
                          Case{"impassable feature on cost 1", 0, -1, true, 0}}) {
        auto game = land_row();
        // These are the tiles entered on the way; the start at (2, 2) carries neither road nor
        // feature.
        for (int32_t x : {4, 6, 8}) {
            if (c.road_edges != 0) {
                auto road = make_ref<Terrain>();
                road->edge_id = c.road_edges;
                game->campaign->road_map->put(road, x, 2);
            }
            if (c.terrain_cost != 0) {
                auto feature = make_ref<Terrain>();
                feature->movement_cost = c.terrain_cost;
                game->campaign->terrain_map->put(feature, x, 2);
            }
        }
        EXPECT_EQ(game->calculate_land_distance({2, 2}, {8, 2}, c.add_terrain_cost, false), c.distance) << c.what;
        // The start is not entered, so the distance to itself is 0 whatever the tiles cost.
        EXPECT_EQ(game->calculate_land_distance({2, 2}, {2, 2}, c.add_terrain_cost, false), 0) << c.what;
    }
}

TEST(LandDistance, NeutralTilesAreEnteredOnlyWhenAllowed) {
    auto game = land_row();
    // Only the holder becomes the neutral country 9 while country 1 stays the owner, so entry goes
    // by control_id.
    game->campaign->tile_map->item(6, 2)->control_id = 9;
    EXPECT_EQ(game->calculate_land_distance({2, 2}, {8, 2}, false, true), 3);
    // Unreachable: the cost of the last tile taken, (4, 2).
    EXPECT_EQ(game->calculate_land_distance({2, 2}, {8, 2}, false, false), 1);
}

TEST(LandDistance, ANegativeTerrainLoopEnds) {
    auto game = uniform_game(8, 6, 1);
    for (const Ref<Tile>& t : game->campaign->tile_map->cells()) t->movement_cost = 0;
    auto sink = make_ref<Terrain>();
    sink->movement_cost = -5;
    // The two sinks are neighbours and cost 0 - 5 = -5 to enter, so going back and forth between
    // them would lower the total without end. The search has to stop all the same, and the result
    // expected is 0.
    game->campaign->terrain_map->put(sink, 3, 2);
    game->campaign->terrain_map->put(sink, 4, 2);
    game->calculate_land_connection_map_with_neutral_tiles();
    game->set_land_connection_map(game->land_connection_map_with_neutral_tiles);
    EXPECT_EQ(game->calculate_land_distance({2, 2}, {6, 3}, true, false), 0);
}

// The field of every goal from one flood gives, goal by goal, what the search for that goal alone gives:
// over maps of mixed costs, roads, features, neutral tiles and sea, reached or not, with and without the
// terrain's cost and neutral tiles.
TEST(LandDistance, TheFieldOfOneStartIsEverySearchFromIt) {
    // The standard fixes the sequence of mt19937 for a given seed, and plain remainders are taken
    // instead of a library distribution, so each run and each standard library gets the same maps.
    std::mt19937 draw(1914);
    for (int32_t map = 0; map < 6; ++map) {
        SCOPED_TRACE(map);
        auto game = uniform_game(11, 9, 1);
        Campaign& c = *game->campaign;
        for (int32_t x = 0; x < 11; ++x)
            for (int32_t y = 0; y < 9; ++y) {
                Tile& t = *c.tile_map->item(x, y);
                t.movement_cost = static_cast<int32_t>(draw() % 3) + 1;
                const uint32_t kind = draw() % 10;
                // About one tile in ten turns to sea and another one in ten is held by the neutral
                // country 9, which can cut goals off from the start.
                if (kind == 0) t.type_id = 2, t.country_id = t.control_id = 0;
                if (kind == 1) t.control_id = 9;
                if (draw() % 4 == 0) {
                    auto road = make_ref<Terrain>();
                    road->edge_id = static_cast<int32_t>(draw() % 256);
                    c.road_map->put(road, x, y);
                }
                if (draw() % 5 == 0) {
                    auto feature = make_ref<Terrain>();
                    // The cost lies between -1 and 3. On a tile that costs at least 1 the sum
                    // never falls below 0, so a negative loop cannot arise here, though free tiles
                    // can.
                    feature->movement_cost = static_cast<int32_t>(draw() % 5) - 1;
                    c.terrain_map->put(feature, x, y);
                }
            }
        game->calculate_land_connection_map_with_neutral_tiles();
        game->set_land_connection_map(game->land_connection_map_with_neutral_tiles);
        // The start may fall on sea or on the edge of the map, and the two ways have to agree
        // there too. Values in braces are evaluated in order, so x is drawn before y.
        const MapPosition start{static_cast<int32_t>(draw() % 11), static_cast<int32_t>(draw() % 9)};
        for (const bool terrain : {true, false})
            for (const bool neutral : {true, false}) {
                // One field serves all 99 goals, but only for its own pair of flags, as these
                // change what a tile costs and whether it may be entered.
                const LandDistanceField field = game->calculate_land_distance_field(start, terrain, neutral);
                for (int32_t x = 0; x < 11; ++x)
                    for (int32_t y = 0; y < 9; ++y) {
                        const int32_t alone = game->calculate_land_distance(start, {x, y}, terrain, neutral);
                        ASSERT_EQ(field.to({x, y}), alone)
                            << "(" << x << ", " << y << ") from (" << start.x << ", " << start.y
                            << "), terrain " << terrain << ", neutral " << neutral;
                    }
            }
    }
}

}  // namespace
}  // namespace qz7::testing
