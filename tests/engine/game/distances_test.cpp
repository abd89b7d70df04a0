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

}  // namespace
}  // namespace qz7::testing
