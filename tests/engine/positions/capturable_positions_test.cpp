// What a unit can take or step aside to within its movement range, and the side place lists.
#include "tests/engine/positions/position_fixture.h"

namespace qz7::testing {
namespace {

class CapturablePositions : public PositionGame {
  public:
    std::string resource_in(const Ref<EdgeRecord>& edges) {
        return text(game->calculate_capturable_resource_position(edges));
    }
};

// Around (6, 6), an even column, the walk goes NE (7, 5), SE (7, 6), SW (5, 6), NW (5, 5), N (6, 5),
// E (8, 6), S (6, 7), W (4, 6).
TEST_F(CapturablePositions, AnOilFieldBeforeAMineAndOnlyTheLastOfEachKindInWalkOrder) {
    const struct {
        const char* name;
        std::vector<std::pair<int32_t, P>> resources;
        Ref<EdgeRecord> edges;
        const char* expected;
    } cases[] = {
        {"oil and mine in reach", {{2, {7, 5}}, {1, {8, 6}}}, range({{7, 5}, {8, 6}}), "8,6"},
        {"oil out of reach", {{2, {7, 5}}, {1, {8, 6}}}, range({{7, 5}}), "7,5"},
        {"the later oil out of reach", {{1, {7, 5}}, {1, {4, 6}}}, range({{7, 5}}), "none"},
        {"the later oil in reach", {{1, {7, 5}}, {1, {4, 6}}}, range({{7, 5}, {4, 6}}), "4,6"},
        {"two steps away", {{1, {6, 4}}}, range({{6, 5}, {6, 4}}), "none"},
        {"towns and ports", {{0, {7, 5}}, {4, {7, 6}}, {7, {5, 6}}}, range({{7, 5}, {7, 6}, {5, 6}}), "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& [kind, at] : c.resources) place_held(kind, at);
        EXPECT_EQ(resource_in(c.edges), c.expected);
    }
    SetUp();
    place_held(1, {7, 5}, 1);  // the side's own oil field
    EXPECT_EQ(resource_in(range({{7, 5}})), "none");
}

TEST_F(CapturablePositions, AnEmptyEnemyTownOrFortressIsCapturable) {
    place_held(6, {7, 5});   // fortification
    place_held(0, {7, 6});   // port
    place_held(1, {5, 6});   // oil
    place_held(2, {5, 5});   // mine
    resource(4, {6, 5});     // the side's own city
    place_held(4, {8, 6});   // an enemy city
    place<LandUnit>(3, 2, {8, 6});  // with its garrison
    place_held(7, {6, 7});   // an enemy fortress
    place_held(3, {4, 6});   // an enemy village
    const Ref<EdgeRecord> edges = range({{7, 5}, {7, 6}, {5, 6}, {5, 5}, {6, 5}, {8, 6}, {6, 7}, {4, 6}});
    EXPECT_EQ(text(game->calculate_capturable_city_position(edges)), "6,7");
    EXPECT_EQ(text(game->calculate_capturable_city_position(range({{7, 5}, {8, 6}}))), "none");
}

TEST_F(CapturablePositions, TheFirstEmptyGoalInRangeOfAPlanThatTakesGoals) {
    plan(9, {{7, 5}});                 // a defence takes nothing
    plan(8, {{7, 6}});                 // occupied
    place<LandUnit>(3, 2, {7, 6});
    plan(10, {{12, 12}, {5, 6}});      // only the first goal counts
    plan(12, {{6, 5}}, 2);             // the enemy's landing, all the same
    plan(3, {{8, 6}});
    const Ref<EdgeRecord> edges = range({{7, 5}, {7, 6}, {5, 6}, {6, 5}, {8, 6}});
    EXPECT_EQ(text(game->calculate_capturable_goal_position(edges)), "6,5");
    EXPECT_EQ(text(game->calculate_capturable_goal_position(range({{7, 5}, {8, 6}}))), "8,6");
    EXPECT_EQ(text(game->calculate_capturable_goal_position(range({{7, 5}}))), "none");
}

TEST_F(CapturablePositions, ABumpTileIsEmptyAndHoldsNoEnemyPortNorANeutralPlace) {
    place<LandUnit>(3, 1, kUnit);
    place<LandUnit>(3, 1, {7, 5});
    place_held(0, {7, 6});       // an enemy port
    place_held(4, {5, 6}, 9);    // a neutral city
    place_held(4, {5, 5});       // an enemy city
    resource(0, {6, 5});         // the side's own port
    EXPECT_EQ(text(game->calculate_nearest_unit_bump_position(kUnit, range({{7, 5}, {7, 6}, {5, 6}, {5, 5}}))),
              "5,5");
    EXPECT_EQ(text(game->calculate_nearest_unit_bump_position(kUnit, range({{7, 6}, {6, 5}}))), "6,5");
    EXPECT_EQ(text(game->calculate_nearest_unit_bump_position(kUnit, make_ref<EdgeRecord>())), "none");
}

TEST_F(CapturablePositions, PlaceListsRunColumnByColumnAndLeaveFortificationsOut) {
    place_held(4, {9, 2});
    place_held(7, {3, 8});
    place_held(6, {3, 2});       // a fortification is no town
    place_held(0, {5, 5});
    place_held(3, {3, 9});
    resource(5, {2, 7});
    resource(0, {8, 8});
    resource(1, {4, 4});
    EXPECT_EQ(text(game->enemy_city_position_list()), "3,8 3,9 9,2");
    EXPECT_EQ(text(game->friendly_city_position_list()), "2,7");
    EXPECT_EQ(text(game->enemy_port_position_list()), "5,5");
    EXPECT_EQ(text(game->friendly_port_position_list()), "8,8");
    game->campaign->axis_turn = false;  // the other side's view
    EXPECT_EQ(text(game->friendly_city_position_list()), "3,8 3,9 9,2");
}

}  // namespace
}  // namespace qz7::testing
