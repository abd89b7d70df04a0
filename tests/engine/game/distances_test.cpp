#include "engine/core/shortcuts.h"
#include "engine/hex/coastline.h"
#include "engine/paths/land_distance_floor.h"
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class Distances : public ::testing::Test {
protected:
    void SetUp() override { game = make_game(CampaignBuilder(12, 10).build()); }
    Ref<List<Ref<MapEdge>>> edges(std::initializer_list<std::tuple<MapPosition, float>> list) {
        auto result = make_ref<List<Ref<MapEdge>>>();
        for (const auto& [node2, weight] : list) result->extend(MapEdge::make({0, 0}, node2, weight));
        return result;
    }
    Ref<Game> game;
};

TEST_F(Distances, GreedyWalk) {
    struct Case {
        MapPosition from, to;
        float steps;
    };
    for (const Case& c :
         {Case{{3, 3}, {3, 3}, 0}, Case{{0, 0}, {0, 3}, 3}, Case{{0, 0}, {4, 0}, 2}, Case{{0, 0}, {5, 0}, 3},
          Case{{0, 0}, {1, 0}, 1}, Case{{1, 0}, {0, 0}, 1}, Case{{0, 0}, {2, 1}, 2}, Case{{0, 0}, {1, 1}, 2},
          Case{{1, 0}, {2, 1}, 1}, Case{{0, 0}, {3, 3}, 5}, Case{{2, 2}, {0, 0}, 3},
          Case{{-3, 2}, {-1, 2}, 1}, Case{{5, 5}, {0, 0}, 8}}) {
        EXPECT_FLOAT_EQ(game->calculate_distance_between_positions(c.from, c.to), c.steps)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST_F(Distances, EdgeListLookupsCompareTheEndOfEachEdge) {
    auto list = edges({{{1, 1}, 1.5f}, {{2, 2}, 2.5f}, {{1, 1}, 9.0f}});
    EXPECT_EQ(game->return_edge_list_index(list, {1, 1}), 1);
    EXPECT_EQ(game->return_edge_list_index(list, {2, 2}), 2);
    EXPECT_FLOAT_EQ(game->return_edge_list_weight(list, {1, 1}), 1.5f);
    EXPECT_TRUE(game->edge_list_has_map_position(list, {2, 2}));
    EXPECT_FALSE(game->edge_list_has_map_position(list, {0, 0}));  // a start cell (node1) is not looked at
    auto empty = edges({});
    EXPECT_EQ(game->return_edge_list_index(empty, {1, 1}), 0);
    EXPECT_FALSE(game->edge_list_has_map_position(empty, {1, 1}));
    EXPECT_THROW(game->return_edge_list_weight(empty, {1, 1}), Failure);
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{"return_edge_list_weight"});
}

TEST_F(Distances, LandCellsInDifferentAreasGetTheGreedyDistance) {
    auto areas = IntegerMap::make(12, 10);
    areas->put(1, 2, 2);
    areas->put(2, 2, 5);
    game->set_land_connection_map(areas);
    EXPECT_FLOAT_EQ(game->calculate_distance_between_land_positions({2, 2}, {2, 5}, true, false), 3.0f);
}

TEST_F(Distances, LandCellsInOneAreaGetThePathCost) {
    // A wall of water in column 4 from row 1 to row 7 makes the walk from (2, 4) to (6, 4) go round.
    for (const Ref<Tile>& t : game->campaign->tile_map->cells()) t->movement_cost = 1;
    for (int32_t y = 1; y <= 7; ++y) game->campaign->tile_map->item(4, y)->type_id = 2;
    game->calculate_land_connection_map_without_neutral_tiles();
    game->set_land_connection_map(game->land_connection_map_without_neutral_tiles);
    // The water frame of the builder makes row 8 the last land row: the wall leaves row 8 open.
    EXPECT_FLOAT_EQ(game->calculate_distance_between_positions({2, 4}, {6, 4}), 2.0f);
    const float by_land = game->calculate_distance_between_land_positions({2, 4}, {6, 4}, true, false);
    EXPECT_GT(by_land, 2.0f);
    EXPECT_EQ(by_land, static_cast<float>(game->calculate_land_distance({2, 4}, {6, 4}, true, false)));
}

TEST_F(Distances, NavalCellsInOneSeaGetTheirStepCount) {
    auto campaign = CampaignBuilder(8, 6).build();
    for (int32_t x = 0; x < 8; ++x)
        for (int32_t y = 0; y < 6; ++y) {
            campaign->tile_map->item(x, y)->type_id = 2;
            campaign->tile_map->item(x, y)->country_id = 0;
        }
    auto sea = make_game(campaign);
    sea->calculate_naval_connection_map_with_blocking_tiles_and_ports();
    sea->set_naval_connection_map(sea->naval_connection_map_with_blocking_tiles_and_ports);
    struct Case {
        MapPosition from, to;
        float steps;
    };
    for (const Case& c : {Case{{0, 0}, {0, 0}, 0}, Case{{0, 0}, {0, 3}, 3}, Case{{0, 0}, {6, 0}, 3},
                          Case{{2, 2}, {3, 2}, 1}}) {
        EXPECT_FLOAT_EQ(sea->calculate_distance_between_naval_positions(c.from, c.to), c.steps);
    }
}

// A wall of water in columns 4 and 5 from row 1 to row 7 (a step east or west goes two columns): the
// land distance from (2, 4) to (6, 4), kept from one ask to the next, follows the ground it crosses when
// the gap in row 8 turns neutral and back, and the region map it is measured on, made afresh with the
// same regions or with others.
TEST_F(Distances, KeptLandDistancesFollowNeutralGroundAndRegionMaps) {
    for (const Ref<Tile>& t : game->campaign->tile_map->cells()) t->movement_cost = 1;
    for (int32_t x = 4; x <= 5; ++x)
        for (int32_t y = 1; y <= 7; ++y) game->campaign->tile_map->item(x, y)->type_id = 2;
    game->calculate_land_connection_map_without_neutral_tiles();
    const Ref<IntegerMap> regions = game->land_connection_map_without_neutral_tiles;
    game->set_land_connection_map(regions);
    const auto measured = [&] { return game->calculate_land_distance({2, 4}, {6, 4}, true, false); };
    const auto plain = [&] {
        const PlainWay plain_way;
        return measured();
    };
    const auto copy_of = [](const IntegerMap& map) {
        auto copy = IntegerMap::make(map.width(), map.height());
        for (int32_t y = 0; y < map.height(); ++y)
            for (int32_t x = 0; x < map.width(); ++x) copy->put(map.item(x, y), x, y);
        return copy;
    };
    const int32_t round = measured();
    EXPECT_EQ(round, plain());
    EXPECT_GT(round, 4);

    // The hand-over of the turn and the same regions made afresh change nothing it reads.
    game->movement_state_changed_beside_tiles();
    game->set_land_connection_map(copy_of(*regions));
    EXPECT_EQ(measured(), round);

    const int32_t west = game->tile_at({4, 8})->control_id;
    const int32_t east = game->tile_at({5, 8})->control_id;
    game->set_new_tile_control({4, 8}, Game::neutral_country_id);
    game->set_new_tile_control({5, 8}, Game::neutral_country_id);
    const int32_t shut = measured();
    EXPECT_EQ(shut, plain());
    EXPECT_NE(shut, round);
    game->set_new_tile_control({4, 8}, west);
    game->set_new_tile_control({5, 8}, east);
    EXPECT_EQ(measured(), round);

    // The east of the wall another region: the fill from the west never takes the goal.
    const Ref<IntegerMap> split = copy_of(*regions);
    for (int32_t y = 0; y < split->height(); ++y)
        for (int32_t x = 6; x < split->width(); ++x)
            if (split->item(x, y) != 0) split->put(split->item(x, y) + 1, x, y);
    game->set_land_connection_map(split);
    const int32_t apart = measured();
    EXPECT_EQ(apart, plain());
    EXPECT_NE(apart, round);
    game->set_land_connection_map(copy_of(*regions));
    EXPECT_EQ(measured(), round);
}

// A corridor down column 4 from row 2 to row 7, crossed from row 4 to row 5 one way only: (4, 6) reaches
// (4, 2), but the fill from (4, 2) never takes (4, 6). The floor under the distances to (4, 6) must not
// take the tiles that reach (4, 2) for its own; a goal both ways connected to (4, 2) may.
TEST_F(Distances, LandDistanceFloorTellsGoalsReachedOneWayApart) {
    int32_t south_shut = 0;  // an edge word that cuts the step south off a tile, not the step north
    for (int32_t e = 1; e < 0x10000 && south_shut == 0; ++e)
        if (coastline_blocks(CoastlineTable::land, Direction::s, e) &&
            !coastline_blocks(CoastlineTable::land, Direction::n, e))
            south_shut = e;
    ASSERT_NE(south_shut, 0);
    for (const Ref<Tile>& t : game->campaign->tile_map->cells()) {
        t->type_id = 2;
        t->movement_cost = 1;
    }
    for (int32_t y = 2; y <= 7; ++y) game->campaign->tile_map->item(4, y)->type_id = 1;
    game->campaign->tile_map->item(4, 4)->edge_id = south_shut;
    auto regions = IntegerMap::make(12, 10);
    regions->fill(1);
    game->set_land_connection_map(regions);
    // From (4, 2) the fill takes (4, 3) and (4, 4) and ends there, at the cost of the last.
    EXPECT_EQ(game->calculate_land_distance({4, 2}, {4, 6}, true, false), 2);
    EXPECT_EQ(game->calculate_land_distance({4, 6}, {4, 2}, true, false), 4);

    LandDistanceFloor to_top(*game, {4, 2}, true, false);
    EXPECT_TRUE(to_top.at_least({4, 6}, 4.0f));
    EXPECT_FALSE(to_top.at_least({4, 6}, 5.0f));
    LandDistanceFloor to_bottom(*game, {4, 6}, true, false);
    EXPECT_FALSE(to_bottom.at_least({4, 2}, 3.0f));
    EXPECT_TRUE(to_bottom.at_least({4, 7}, 1.0f));
    LandDistanceFloor to_second(*game, {4, 3}, true, false);
    EXPECT_TRUE(to_second.at_least({4, 7}, 4.0f));
    EXPECT_FALSE(to_second.at_least({4, 7}, 5.0f));
}

}  // namespace
}  // namespace qz7::testing
