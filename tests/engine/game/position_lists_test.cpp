/*
 * Checks the position lists a game collects from its map: units, cities, ports, the units of
 * either side, and the enemy targets within a unit's reach. Each test describes a campaign with
 * the builder, makes a game from it and compares whole lists, so order matters as much as content:
 * by column first, then by row. Friendly and enemy depend on the side to move, so axis_turn is set
 * before such a list is compared with expected positions.
 */
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

std::vector<MapPosition> positions(const Ref<PositionList>& list) {
    return list->items();
}

TEST(PositionLists, UnitsInColumnOrder) {
    // The unit at (3, 0) is added first but listed second, because column 2 comes before column 3.
    auto game = make_game(CampaignBuilder(10, 8).unit<Unit>(2, 1, {3, 0}).unit<Unit>(2, 2, {2, 5}).build());
    EXPECT_EQ(positions(game->unit_position_list()), (std::vector<MapPosition>{{2, 5}, {3, 0}}));
    game->campaign->axis_turn = true;
    EXPECT_EQ(positions(game->friendly_unit_position_list()), (std::vector<MapPosition>{{3, 0}}));
    EXPECT_EQ(positions(game->enemy_unit_position_list()), (std::vector<MapPosition>{{2, 5}}));
}

TEST(PositionLists, CitiesAndPorts) {
    CampaignBuilder builder(10, 8);
    // Resource id n stands in column n + 1, so the column in a result tells the id. Ids 3, 4, 5
    // and 7 are listed as cities and id 0 as a port, while 1, 2 and 6 are in neither list.
    for (int32_t id = 0; id <= 7; ++id) builder.resource(id, {1 + id, 2});
    auto game = make_game(builder.build());
    EXPECT_EQ(positions(game->city_position_list()),
              (std::vector<MapPosition>{{4, 2}, {5, 2}, {6, 2}, {8, 2}}));
    EXPECT_EQ(positions(game->port_position_list()), (std::vector<MapPosition>{{1, 2}}));
}

TEST(PositionLists, EmptyMapGivesEmptyLists) {
    auto game = make_game(CampaignBuilder(6, 6).build());
    for (const auto& list : {game->unit_position_list(), game->city_position_list(),
                             game->port_position_list(), game->enemy_unit_position_list(),
                             game->enemy_resource_position_list(), game->friendly_unit_position_list()}) {
        // With nothing to list the caller still gets a list, so it can be used without a test for
        // void.
        ASSERT_FALSE(list.is_void());
        EXPECT_TRUE(list->is_empty());
    }
}

TEST(PositionLists, EnemyTargetsWithinStrikeRangeAndActionPoints) {
    // Allied (2) hold the east half from column 7; the attacker stands at (4, 3).
    auto game = make_game(CampaignBuilder(14, 8)
                              .unit<Unit>(2, 2, {7, 3})
                              .unit<Unit>(2, 2, {8, 3})
                              .resource(4, {8, 3})
                              .resource(4, {10, 3})
                              .build());
    game->campaign->axis_turn = true;
    // The attacker is never put on the map; its position is passed to the query separately.
    auto attacker = make_unit<Unit>(9, 1);
    // Distances from (4, 3): (7, 3) 2, (8, 3) 2, (10, 3) 3. The city under an enemy unit comes once.
    struct Case {
        int32_t action_points;
        float strike_range;
        std::vector<MapPosition> targets;
    };
    // Reach is action points plus strike range, and a target exactly at that distance counts. So 0
    // + 2.0 takes the two targets at distance 2, 1 + 1.5 = 2.5 still stops short of the city at 3,
    // and 0 + 3.0 includes it.
    for (const Case& c :
         {Case{3, 2.0f, {{7, 3}, {8, 3}, {10, 3}}}, Case{0, 3.0f, {{7, 3}, {8, 3}, {10, 3}}},
          Case{0, 2.0f, {{7, 3}, {8, 3}}}, Case{1, 1.5f, {{7, 3}, {8, 3}}}, Case{0, 1.0f, {}}}) {
        attacker->action_points = c.action_points;
        attacker->combat_target_info->sr = c.strike_range;
        EXPECT_EQ(positions(game->enemy_position_list_within_range(attacker, {4, 3})), c.targets)
            << c.action_points << " " << c.strike_range;
    }
}

TEST(PositionLists, EnemyTargetsWithinReachFoundOverTheWholeMap) {
    // An enemy city on every land cell of the Allied east half (inside the sea frame); the reach is
    // searched from cells of both column parities, on the edges and in the middle, and must give every
    // city within it in scan order.
    constexpr int32_t width = 24;
    constexpr int32_t height = 12;
    // With a width of 24 and a height of 12 this accepts columns 12 to 22 and rows 1 to 10, which
    // makes 110 cities.
    const auto enemy_land = [](int32_t x, int32_t y) {
        return x >= width / 2 && x < width - 1 && y > 0 && y < height - 1;
    };
    CampaignBuilder builder(width, height);
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
            if (enemy_land(x, y)) builder.resource(4, {x, y});
    auto game = make_game(builder.build());
    game->campaign->axis_turn = true;
    auto attacker = make_unit<Unit>(9, 1);
    for (const MapPosition from : {MapPosition{12, 0}, MapPosition{13, 11}, MapPosition{17, 6}, MapPosition{18, 5},
                                   MapPosition{23, 0}, MapPosition{8, 6}, MapPosition{0, 11}}) {
        for (const float reach : {0.0f, 1.0f, 2.5f, 4.0f, 7.0f, 30.0f}) {
            // Without action points the strike range alone is the reach.
            attacker->action_points = 0;
            attacker->combat_target_info->sr = reach;
            // The expected list comes from testing each cell with the game's own distance. The
            // test therefore checks which cells the search visits and in what order, and not the
            // distance itself.
            std::vector<MapPosition> expected;
            for (int32_t x = 0; x < width; ++x)
                for (int32_t y = 0; y < height; ++y)
                    if (enemy_land(x, y) && game->calculate_distance_between_positions({x, y}, from) <= reach)
                        expected.push_back({x, y});
            EXPECT_EQ(positions(game->enemy_position_list_within_range(attacker, from)), expected)
                << from.x << "," << from.y << " reach " << reach;
        }
    }
}

}  // namespace
}  // namespace qz7::testing
