// The nearest town and port searches: the position itself, a neighbour by kind, then the map; the side
// and exclusion tests, the connection maps they read and the one they leave current.
#include "tests/engine/positions/position_fixture.h"

namespace qz7::testing {
namespace {

constexpr int32_t kVillage = 3;
constexpr int32_t kCapital = 5;
constexpr int32_t kFortress = 7;

// Around (6, 6), an even column, the neighbours are NE (7, 5), SE (7, 6), SW (5, 6), NW (5, 5), N (6, 5),
// E (8, 6), S (6, 7), W (4, 6). Every land variant and the naval map start as one region; each is its
// own object, so a test can tell which one a search read and which one it left current.
class NearestTownsAndPorts : public PositionGame {
  public:
    void SetUp() override {
        PositionGame::SetUp();
        const auto region_map = [&] {
            auto m = IntegerMap::make(game->map_width, game->map_height);
            m->fill(1);
            return m;
        };
        game->land_connection_map_without_neutral_tiles = region_map();
        game->land_connection_map_with_neutral_tiles = region_map();
        game->land_connection_map_with_full_mobilization = region_map();
        game->land_connection_map_without_enemy_tiles = region_map();
        game->land_connection_map = game->land_connection_map_without_neutral_tiles;
        game->naval_connection_map = region_map();
    }
    // An enemy town whose tile the Allied major also owns, so that its mobilization decides.
    void allied_town(int32_t kind, P at) {
        place_held(kind, at);
        tile(at).country_id = 2;
    }
    std::string enemy_town(bool full_mobilization = false, bool use_exclusion_list = false) {
        return text(
            game->calculate_nearest_city_position(kUnit, true, true, full_mobilization, use_exclusion_list));
    }
    float distance(P a, P b) { return game->calculate_distance_between_positions(a, b); }
};

TEST_F(NearestTownsAndPorts, ThePositionThenANeighbourByKindThenTheNearestOfTheMap) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, P>> enemy;  // kinds and tiles of the Allied major's resources
        const char* expected;
    };
    const Case cases[] = {
        {"no town", {{kPort, {7, 5}}, {1, {8, 6}}, {6, {6, 7}}}, "none"},
        {"on the town", {{kCity, kUnit}, {kVillage, {7, 5}}}, "6,6"},
        // The kind order decides among neighbours: the village before the capital.
        {"village before capital", {{kCapital, {7, 5}}, {kVillage, {4, 6}}}, "4,6"},
        // Of one kind, the last neighbour in walk order, though the map's first lies west of it.
        {"two villages", {{kVillage, {5, 5}}, {kVillage, {8, 6}}}, "8,6"},
        {"a neighbour before the map", {{kCity, {12, 6}}, {kFortress, {5, 5}}}, "5,5"},
        {"the map", {{kCity, {14, 6}}, {kCity, {11, 6}}}, "11,6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& [kind, at] : c.enemy) place_held(kind, at);
        EXPECT_EQ(enemy_town(), c.expected);
    }
    // A friendly village under the unit answers at once for the side's own towns.
    SetUp();
    resource(kVillage, kUnit)->type_id = 1;
    place_held(kCity, {7, 5});
    EXPECT_EQ(text(game->calculate_nearest_city_position(kUnit, true, false, false, false)), "6,6");
}

TEST_F(NearestTownsAndPorts, TiesOfTheMapGoToTheSmallerColumnThenTheSmallerRow) {
    allied_town(kCity, {10, 6});
    allied_town(kCity, {6, 8});
    allied_town(kCity, {6, 4});
    ASSERT_EQ(distance(kUnit, {10, 6}), 2.0f);
    ASSERT_EQ(distance(kUnit, {6, 8}), 2.0f);
    ASSERT_EQ(distance(kUnit, {6, 4}), 2.0f);
    EXPECT_EQ(enemy_town(), "6,4");
}

TEST_F(NearestTownsAndPorts, AnEnemyCapitalOfACountryNotFullyMobilizedCountsOnlyWithoutTheTest) {
    allied_town(kCapital, {7, 5});
    allied_town(kCity, {14, 6});
    country(2).mobilization = 99;
    EXPECT_EQ(enemy_town(true), "none") << "neither as a neighbour nor in the scan";
    EXPECT_EQ(enemy_town(false), "7,5");
    country(2).mobilization = 100;
    EXPECT_EQ(enemy_town(true), "7,5");
}

TEST_F(NearestTownsAndPorts, OnlyTheMovingSidesExclusionListAndOnlyWhenAsked) {
    place_held(kCity, {7, 5});
    place_held(kCity, {12, 6});
    game->campaign->axis_exclusion_position_list->extend({7, 5});
    EXPECT_EQ(enemy_town(false, true), "12,6");
    EXPECT_EQ(enemy_town(false, false), "7,5");
    game->campaign->axis_exclusion_position_list->wipe_out();
    game->campaign->allied_exclusion_position_list->extend({7, 5});
    EXPECT_EQ(enemy_town(false, true), "7,5") << "the other side's list";
    // The list form always applies the side's list.
    game->campaign->axis_exclusion_position_list->extend({12, 6});
    EXPECT_EQ(text(game->calculate_nearest_city_position_with_exclusion_list(kUnit, positions({{7, 5}}), true,
                                                                             true, false)),
              "none");
    // An excluded neighbour sends the search on to the next kind, not to another neighbour of its kind.
    SetUp();
    place_held(kVillage, {5, 5});
    place_held(kVillage, {8, 6});
    place_held(kCapital, {7, 5});
    game->campaign->axis_exclusion_position_list->extend({8, 6});
    EXPECT_EQ(enemy_town(false, true), "7,5");
    EXPECT_EQ(text(game->calculate_nearest_city_position_with_exclusion_list(kUnit, positions({{7, 5}}), true,
                                                                             true, false)),
              "5,5");
}

TEST_F(NearestTownsAndPorts, EachAnswerExcludedInTurnGivesTheNextNearestUntilNone) {
    for (const P at : {P{14, 6}, P{7, 5}, P{10, 6}, P{6, 12}}) allied_town(kCity, at);
    const auto excluded = positions({});
    std::vector<std::string> answers;
    for (int32_t i = 0; i < 6; ++i) {
        const std::optional<MapPosition> next =
            game->calculate_nearest_city_position_with_exclusion_list(kUnit, excluded, true, true, true);
        answers.push_back(text(next));
        if (!next) break;
        excluded->extend(*next);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"7,5", "10,6", "14,6", "6,12", "none"}));
}

TEST_F(NearestTownsAndPorts, TheConnectedSearchKeepsToTheUnitsRegionOfTheMapItReads) {
    place_held(kCity, {10, 6});
    place_held(kCity, {14, 6});
    game->land_connection_map_without_neutral_tiles->put(2, 10, 6);
    game->land_connection_map_with_full_mobilization->put(2, 14, 6);
    EXPECT_EQ(enemy_town(false), "14,6");
    EXPECT_EQ(enemy_town(true), "10,6") << "the map of full mobilization";
    EXPECT_EQ(text(game->calculate_nearest_city_position(kUnit, false, true, false, false)), "10,6");
}

TEST_F(NearestTownsAndPorts, TheDefensiveSearchGoesRoundTheEnemysGround) {
    resource(kCity, {10, 6})->type_id = 1;
    resource(kCity, {16, 6})->type_id = 1;
    // Enemy-held ground cuts the nearer city off; on the other maps it is still the unit's region.
    for (int32_t y = 0; y < game->map_height; ++y) held_by({8, y}, 2);
    for (int32_t x = 9; x < 14; ++x)
        for (int32_t y = 0; y < game->map_height; ++y)
            game->land_connection_map_without_enemy_tiles->put(2, x, y);
    EXPECT_EQ(text(game->calculate_nearest_city_position_for_defensive_assignment(kUnit, false)), "16,6");
    EXPECT_EQ(text(game->calculate_nearest_city_position(kUnit, true, false, false, false)), "10,6");
    game->land_connection_map_without_enemy_tiles->put(2, 16, 6);
    EXPECT_EQ(text(game->calculate_nearest_city_position_for_defensive_assignment(kUnit, false)), "none");
    // Its own towns only, of fully mobilized owners, and the side's list when asked.
    game->land_connection_map_without_enemy_tiles->fill(1);
    country(1).mobilization = 99;
    EXPECT_EQ(text(game->calculate_nearest_city_position_for_defensive_assignment(kUnit, false)), "none");
    country(1).mobilization = 100;
    game->campaign->axis_exclusion_position_list->extend({10, 6});
    EXPECT_EQ(text(game->calculate_nearest_city_position_for_defensive_assignment(kUnit, true)), "16,6");
    EXPECT_EQ(text(game->calculate_nearest_city_position_for_defensive_assignment(kUnit, false)), "10,6");
}

TEST_F(NearestTownsAndPorts, EveryTownSearchLeavesTheMapWithoutNeutralTilesCurrent) {
    place_held(kCity, {10, 6});
    resource(kCity, {3, 3})->type_id = 1;
    const auto searches = {
        +[](Game& g) { g.calculate_nearest_city_position(kUnit, true, true, true, true); },
        +[](Game& g) { g.calculate_nearest_city_position(kUnit, true, true, false, false); },
        +[](Game& g) {
            g.calculate_nearest_city_position_with_exclusion_list(kUnit, positions({}), true, true, true);
        },
        +[](Game& g) { g.calculate_nearest_city_position_for_defensive_assignment(kUnit, true); },
    };
    for (const auto& search : searches) {
        for (const Ref<IntegerMap>& before : {game->land_connection_map_with_neutral_tiles,
                                              game->land_connection_map_with_full_mobilization}) {
            game->land_connection_map = before;
            search(*game);
            EXPECT_EQ(game->land_connection_map.get(), game->land_connection_map_without_neutral_tiles.get());
        }
    }
}

TEST_F(NearestTownsAndPorts, AFailedTownSearchStillLeavesTheMapWithoutNeutralTiles) {
    place_held(kCity, {10, 6});
    // A town whose tile names no country fails the mobilization test in the scan.
    tile({10, 6}).country_id = 99;
    game->land_connection_map = game->land_connection_map_with_neutral_tiles;
    EXPECT_ANY_THROW(game->calculate_nearest_city_position(kUnit, true, true, true, false));
    EXPECT_EQ(game->land_connection_map.get(), game->land_connection_map_without_neutral_tiles.get());
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log().back(), "calculate_nearest_city_position");
}

TEST_F(NearestTownsAndPorts, PortsOfTheWantedSideOnTheNavalMapAsItStands) {
    // Any resource of the side under the position itself answers; a neighbour or the map must be a port.
    place_held(1, kUnit, 1);
    EXPECT_EQ(text(game->calculate_nearest_port_position(kUnit, true, false, false)), "6,6");
    SetUp();
    place_held(kPort, {7, 5}, 1);
    place_held(kPort, {5, 6}, 1);
    place_held(kPort, {8, 6});
    EXPECT_EQ(text(game->calculate_nearest_port_position(kUnit, true, false, false)), "5,6");
    EXPECT_EQ(text(game->calculate_nearest_port_position(kUnit, true, true, false)), "8,6");
    // A lake of its own on the naval map: only its ports in the scan.
    SetUp();
    place_held(kPort, {9, 6}, 1);
    place_held(kPort, {14, 6}, 1);
    for (const P at : {kUnit, P{14, 6}}) game->naval_connection_map->put(3, at);
    EXPECT_EQ(text(game->calculate_nearest_port_position(kUnit, true, false, false)), "14,6");
    EXPECT_EQ(text(game->calculate_nearest_port_position(kUnit, false, false, false)), "9,6");
    EXPECT_EQ(game->land_connection_map.get(), game->land_connection_map_without_neutral_tiles.get());
}

TEST_F(NearestTownsAndPorts, TheExcludingPortSearchPassesOverItsOwnTileAndWeakPorts) {
    place_held(kPort, kUnit, 1);
    place_held(kPort, {7, 5}, 1)->strength = 4;
    place_held(kPort, {11, 6}, 1)->strength = 4;
    place_held(kPort, {14, 6}, 1)->strength = 5;
    const auto port = [&](int32_t minimum) {
        return text(
            game->calculate_nearest_port_position_with_exclusion(kUnit, kUnit, minimum, true, false, true));
    };
    EXPECT_EQ(port(5), "14,6");
    EXPECT_EQ(port(4), "7,5");
    country(1).mobilization = 99;
    EXPECT_EQ(port(4), "none");
}

}  // namespace
}  // namespace qz7::testing
