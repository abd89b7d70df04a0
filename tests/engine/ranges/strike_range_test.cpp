// What a unit can attack from where it stands: the reach, the weather, the edge rule of units that
// strike next door, and the attackable positions with and without candidates.
#include "engine/hex/coastline.h"
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

using StrikeRange = RangeGame;

TEST_F(StrikeRange, WholeStepsOfTheStrikeRange) {
    // The fraction is dropped: 2.9 gives two steps, and 0.9 below gives none at all.
    auto u = striker(2, 1, {4, 6}, 2.9f);
    EXPECT_EQ(text(game->calculate_unit_strike_range_list({4, 6})), kTwoStepsFrom4_6);
    // The unit is moved by hand, so the old cell has to be emptied as well as the new one filled.
    game->campaign->unit_map->put(Ref<Unit>(), {4, 6});
    game->campaign->unit_map->put(u, {6, 6});
    u->combat_target_info->sr = 0.9f;
    EXPECT_TRUE(game->calculate_unit_strike_range_list({6, 6})->is_empty());
    EXPECT_TRUE(game->calculate_best_attack_unit_strike_range_list({6, 6}, {}, {})->is_empty());
}

TEST_F(StrikeRange, WeatherAndSpentCarriers) {
    auto fleet = striker<AirFleet>(13, 1, {6, 6}, 2.0f);
    // The same secondary weather value grounds the fleet only while the weather option is on; with
    // it off, the full 8 + 16 tiles return.
    weather(true, 2);
    EXPECT_TRUE(game->calculate_unit_strike_range_list({6, 6})->is_empty());
    weather(false, 2);
    EXPECT_EQ(game->calculate_unit_strike_range_list({6, 6})->count(), 24);

    auto carrier = striker<Carrier>(19, 1, {10, 10}, 3.0f);
    // A carrier without strength has no strike range, whatever its sr says.
    carrier->strength = 0;
    EXPECT_TRUE(game->calculate_unit_strike_range_list({10, 10})->is_empty());
    EXPECT_TRUE(game->calculate_best_attack_unit_strike_range_list({10, 10}, {}, {})->is_empty());
    // The candidates are judged by distance alone, whatever the carrier's strength.
    EXPECT_EQ(text(game->calculate_best_attack_unit_strike_range_list({10, 10}, {}, positions({{12, 10}}))),
              "12,10");
}

TEST_F(StrikeRange, NextDoorStrikersFollowTheCoastlineBits) {
    // A coastline in the tile left that cuts the step north for land units.
    const CoastlineRow row = coastline_row(CoastlineTable::land, Direction::n);
    // The first pair is read below, so an empty row has to end the test here.
    ASSERT_GT(row.pair_count, 0);
    tile({6, 6}).type_id = 3;
    tile({6, 6}).edge_id = static_cast<int32_t>(row.pairs[0]);
    tile({6, 5}).edge_id = static_cast<int32_t>(row.pairs[0]);
    // The test only means something if this pair really blocks the step; otherwise it is skipped
    // and not passed.
    if (game->valid_adjacent_tile({6, 6}, {6, 5}, 1, 1)) GTEST_SKIP() << "no blocking pair for this step";

    auto corps = striker(2, 1, {6, 6}, 1.0f);
    EXPECT_FALSE(game->calculate_unit_strike_range_list({6, 6})->has({6, 5}));
    EXPECT_TRUE(game->calculate_unit_strike_range_list({6, 6})->has({7, 5}));
    // From range 2 on the edge rule no longer applies, and the tile to the north comes back.
    corps->combat_target_info->sr = 2.0f;
    EXPECT_TRUE(game->calculate_unit_strike_range_list({6, 6})->has({6, 5}));
    for (int32_t type : {9, 11, 13, 14, 15}) {
        // Only the id changes while the object stays the same, so the exemption goes by unit type
        // and not by class.
        corps->id = type;
        // Back to 1, because the range of 2 set earlier would let every type pass and prove
        // nothing.
        corps->combat_target_info->sr = 1.0f;
        EXPECT_TRUE(game->calculate_unit_strike_range_list({6, 6})->has({6, 5})) << type;
    }
    // Standing at sea, a land unit strikes every neighbour.
    corps->id = 2;
    tile({6, 6}).type_id = 2;
    EXPECT_EQ(game->calculate_unit_strike_range_list({6, 6})->count(), 8);
}

TEST_F(StrikeRange, ShipsStrikeLandNextDoorWithoutTheEdgeTest) {
    surface_map(20, 16, 2);
    land({6, 5});
    // An edge value of -1 sets every bit, the hardest case for an edge test.
    tile({6, 6}).edge_id = -1;
    tile({6, 5}).edge_id = -1;
    tile({7, 5}).edge_id = -1;
    striker(17, 1, {6, 6}, 1.0f);
    const auto list = game->calculate_unit_strike_range_list({6, 6});
    EXPECT_TRUE(list->has({6, 5}));
    // Sea to sea still follows the edge rule. The expected value is asked of the game, so the test
    // holds whichever way the rule decides for this value.
    EXPECT_EQ(list->has({7, 5}), game->valid_adjacent_tile({6, 6}, {7, 5}, 2, 2));
}

TEST_F(StrikeRange, CandidatesWithinTheRangeInTheirOrder) {
    striker(9, 1, {6, 6}, 2.0f);
    // Of these, (12, 6) is three steps away and (8, 6) is on the excluded list. The duplicate (10,
    // 6) is kept twice and the unit's own tile counts at distance 0.
    auto candidates = positions({{10, 6}, {12, 6}, {8, 6}, {10, 6}, {6, 6}});
    EXPECT_EQ(
        text(game->calculate_best_attack_unit_strike_range_list({6, 6}, positions({{8, 6}}), candidates)),
        "10,6 10,6 6,6");
    // The walk uses the caller's own list and leaves its cursor behind the last entry.
    EXPECT_TRUE(candidates->after());
    game->unit_at({6, 6})->combat_target_info->sr = 0.5f;
    // The cursor is rewound so that the empty result comes from the range. With 0.5, no whole
    // step, even the unit's own tile is refused.
    candidates->go_i_th(0);
    EXPECT_TRUE(game->calculate_best_attack_unit_strike_range_list({6, 6}, {}, candidates)->is_empty());
}

TEST_F(StrikeRange, WithoutCandidatesEnemyResourcesInReachIncludingTheOwnTile) {
    at_war(1, 2);
    striker(9, 1, {6, 6}, 2.0f);
    // Three of these enemy tiles lie within two steps; (12, 6) is the one just outside.
    for (P p : {P{6, 6}, P{7, 5}, P{10, 6}, P{12, 6}}) {
        tile(p).country_id = 2;
        tile(p).control_id = 2;
        resource(4, p);
    }
    // This resource is next door, but its tile was not handed to country 2, so it must not show
    // up.
    resource(4, {5, 6});
    // The own tile leads, and the rest follow in the order of the range fill.
    EXPECT_EQ(text(game->calculate_best_attack_unit_strike_range_list({6, 6}, {}, {})), "6,6 7,5 10,6");
    EXPECT_EQ(text(game->calculate_best_attack_unit_strike_range_list({6, 6}, positions({{7, 5}}), {})),
              "6,6 10,6");
}

TEST_F(StrikeRange, NoUnitFailsThroughTheGuards) {
    EXPECT_ANY_THROW(game->calculate_unit_strike_range_list({6, 6}));
    // The names must match the logged text letter for letter, the inner guard before the outer.
    EXPECT_EQ(log(), (std::vector<std::string>{"queable_unit_strike_range_tile",
                                               "calculate_unit_strike_range_list"}));
    EXPECT_ANY_THROW(game->calculate_best_attack_unit_strike_range_list({6, 6}, {}, positions({{7, 5}})));
    // Entries of the first failure are still in the log, so only the newest one is checked.
    EXPECT_EQ(log().back(), "calculate_best_attack_unit_strike_range_list");
}

}  // namespace
}  // namespace qz7::testing
