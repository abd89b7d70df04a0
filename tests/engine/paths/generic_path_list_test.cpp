#include "tests/engine/paths/path_fixture.h"

namespace qz7::testing {
namespace {

using GenericPathList = PathGame;

TEST_F(GenericPathList, StartIsGoalAndOneStep) {
    EXPECT_EQ(text(game->calculate_generic_path_list({4, 4}, {4, 4})), "4,4>4,4:0");
    // Two columns east in the same row is one step; every other neighbour stays on the fallback list.
    EXPECT_EQ(text(game->calculate_generic_path_list({4, 4}, {6, 4})), "4,4>4,4:0 4,4>6,4:1");
    EXPECT_EQ(text(game->calculate_generic_path_list({4, 4}, {5, 4})), "4,4>4,4:0 4,4>5,4:1");
}

TEST_F(GenericPathList, NoNorthStepIntoRowZeroOfAnEvenColumn) {
    surface_map(5, 3, 1);
    EXPECT_EQ(text(game->calculate_generic_path_list({2, 1}, {2, 0})), "2,1>2,1:0 2,1>3,0:1 3,0>2,0:2");
}

TEST_F(GenericPathList, TerrainAndUnitsMeanNothing) {
    water({5, 3});
    terrain({5, 4}, -1);
    place(army, 2, {4, 3});
    EXPECT_EQ(text(game->calculate_generic_path_list({4, 4}, {4, 2})), "4,4>4,4:0 4,4>4,3:1 4,3>4,2:2");
}

TEST_F(GenericPathList, AGoalOffTheMapTakesUpEveryCell) {
    surface_map(6, 4, 1);
    const auto record = game->calculate_generic_path_list({2, 2}, {20, 20});
    EXPECT_EQ(taken_up(record).size(), 24u);
    EXPECT_EQ(first_edge_of(record, {20, 20}), nullptr);
    EXPECT_EQ(text(record).substr(0, 9), "2,2>2,2:0");
}

// The search's record for a start and goal is kept and handed out again: what a caller does to its
// copy reaches no later answer, and a map of another size has records of its own.
TEST_F(GenericPathList, AskedAgainTheSameRecordWhateverTheCallerDidToItsCopy) {
    surface_map(6, 4, 1);
    const auto first = game->calculate_generic_path_list({2, 2}, {20, 20});
    const std::string plain = text(first);
    first->i_th(2)->set_weight(99.0f);
    first->extend(MapEdge::make({0, 0}, {1, 0}, 7.0f));
    EXPECT_EQ(text(game->calculate_generic_path_list({2, 2}, {20, 20})), plain);
    surface_map(8, 5, 1);
    EXPECT_EQ(taken_up(game->calculate_generic_path_list({2, 2}, {20, 20})).size(), 40u);
    surface_map(6, 4, 1);
    EXPECT_EQ(text(game->calculate_generic_path_list({2, 2}, {20, 20})), plain);
}

TEST_F(GenericPathList, AStartOffTheMapIsAFailure) {
    EXPECT_ANY_THROW(game->calculate_generic_path_list({-1, 2}, {4, 4}));
    EXPECT_EQ(log(), std::vector<std::string>{"calculate_generic_path_list"});
}

class ConvoyPathList : public PathGame {
  protected:
    void SetUp() override { surface_map(12, 9, 2); }
};

TEST_F(ConvoyPathList, StartIsGoalAndOneStep) {
    EXPECT_EQ(text(game->calculate_naval_convoy_path_list({4, 4}, {4, 4})), "4,4>4,4:0");
    EXPECT_EQ(text(game->calculate_naval_convoy_path_list({4, 4}, {3, 4})), "4,4>4,4:0 4,4>3,4:1");
}

TEST_F(ConvoyPathList, RoundAHeadlandWhateverStandsAlongTheWay) {
    land({4, 4});
    const std::string expected = "2,4>2,4:0 2,4>3,3:1 3,3>5,3:2 5,3>6,4:3";
    EXPECT_EQ(text(game->calculate_naval_convoy_path_list({2, 4}, {6, 4})), expected);
    // Enemy and friendly ships and ports on and beside the route change nothing.
    place(destroyer, 2, {3, 3});
    place(destroyer, 1, {5, 3});
    place(destroyer, 2, {4, 3});
    auto port = make_ref<Resource>();
    port->type_id = 1;
    held_by({4, 4}, 2);
    game->campaign->resource_map->put(port, P{4, 4});
    EXPECT_EQ(text(game->calculate_naval_convoy_path_list({2, 4}, {6, 4})), expected);
}

TEST_F(ConvoyPathList, TheBorderIsOpenButLandIsNot) {
    EXPECT_EQ(text(game->calculate_naval_convoy_path_list({0, 0}, {0, 3})),
              "0,0>0,0:0 0,0>0,1:1 0,1>0,2:2 0,2>0,3:3");
    land({6, 4});
    const auto record = game->calculate_naval_convoy_path_list({2, 4}, {6, 4});
    EXPECT_EQ(first_edge_of(record, {6, 4}), nullptr);
    EXPECT_EQ(taken_up(record).size(), 12u * 9u - 1u);  // every water cell, the border included
}

}  // namespace
}  // namespace qz7::testing
