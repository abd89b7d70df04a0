/*
 * Checks the state a newly made game starts in: the size of its maps and arrays, its missing
 * sprite lists, its random stream and its plain setters. The last two tests cover failures, which
 * surface as a thrown Failure and, once a game exists, as lines in the error log of its program
 * folder. Each game gets a fresh folder from the fixture, so the log read back holds that game's
 * lines alone.
 */
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

TEST(GameMake, GridsArraysAndListsTakeTheCampaignMapSize) {
    // Width and height differ on purpose: a grid made with the two swapped would fail here, which
    // a square map would hide.
    auto game = make_game(CampaignBuilder(120, 60).build());
    EXPECT_EQ(game->map_width, 120);
    EXPECT_EQ(game->map_height, 60);
    for (const auto& grid :
         {game->combat_map, game->supply_map, game->resource_strength_map, game->naval_map_snapshot_old,
          game->naval_map_snapshot_new, game->transport_map_snapshot_old, game->transport_map_snapshot_new}) {
        EXPECT_EQ(grid->width(), 120);
        EXPECT_EQ(grid->height(), 60);
    }
    for (const auto& grid : {game->offensive_power_map, game->tactical_naval_defence_map}) {
        EXPECT_EQ(grid->width(), 120);
        EXPECT_EQ(grid->height(), 60);
    }
    EXPECT_EQ(game->resource_info_array->lower(), 1);
    EXPECT_EQ(game->resource_info_array->upper(), 65);
    // The slot at the upper bound exists but starts void, so code that reads these entries has to
    // expect an empty reference until one is stored.
    EXPECT_TRUE(game->resource_info_array->item(65).is_void());
    EXPECT_EQ(game->military_strength_info_array->upper(), 65);
    EXPECT_EQ(game->total_offensive_power_info_array->lower(), 1);
    EXPECT_EQ(game->total_defensive_power_info_array->upper(), 8);
    // Position lists find positions by their coordinates; convoy lists by identity.
    EXPECT_TRUE(game->sorted_naval_fleet_list->object_comparison());
    EXPECT_TRUE(game->active_convoy_event_path_list->object_comparison());
    EXPECT_FALSE(game->active_convoy_event_list->object_comparison());
    EXPECT_TRUE(game->land_connection_map.is_void());
    EXPECT_TRUE(game->naval_connection_map_with_blocking_tiles.is_void());
    EXPECT_FALSE(game->debug_ai);
    EXPECT_EQ(game->zoom, 0);
}

// The program folder is new and empty, so none of the sprite files can be found. That does not
// stop the game from being made, and it is reported through the list of missing names rather than
// the error log.
TEST(GameMake, MissingSpriteListsLeaveEmptyReferencesAndAreNamed) {
    auto game = make_game(CampaignBuilder().build());
    EXPECT_TRUE(game->road_sprite_data_list.is_void());
    EXPECT_TRUE(game->unit_sprite_data_list.is_void());
    EXPECT_EQ(
        game->missing_sprite_data_files(),
        (std::vector<std::string>{"Snf\\road.snf", "Snf\\rail.snf", "Snf\\resource.snf", "Snf\\unit.snf"}));
    EXPECT_TRUE(error_log_routines(*game).empty());
}

// The seed packs the time as hour * 65536 + minute * 256 + second, so 10:20:30 gives 660510.
// Midnight would give 0, from which a multiplicative generator never moves, so it becomes 1 and
// shares its stream with 0:00:01.
TEST(GameMake, RandomStreamIsSeededFromTheTimeOfDayAndAdvancedOnce) {
    struct Case {
        Time time;
        int32_t seed;
    };
    for (const Case& c : {Case{{0, 0, 0}, 1}, Case{{10, 20, 30}, 10 * 65536 + 20 * 256 + 30},
                          Case{{0, 0, 1}, 1}, Case{{23, 59, 59}, 23 * 65536 + 59 * 256 + 59}}) {
        auto game = make_game(CampaignBuilder().build(), c.time);
        // The product needs 64 bits: 16807 * 1522491 for the latest time is far beyond the range
        // of int32_t.
        const int64_t x1 = (16807LL * c.seed) % 2147483647LL;
        EXPECT_EQ(game->rnd.steps(), 1);
        EXPECT_EQ(game->rnd.item(), x1);
        // The first draw of the game uses x(2).
        const int64_t x2 = (16807LL * x1) % 2147483647LL;
        // Seeding the second generator with x(1) puts it at the point the game has reached, so the
        // first draw of both uses x(2).
        RandomGenerator expected(static_cast<int32_t>(x1));
        EXPECT_EQ(game->random_integer(1, 100), expected.random_integer(1, 100));
        EXPECT_EQ(game->rnd.item(), x2);
        EXPECT_EQ(game->rnd.steps(), 2);
    }
}

TEST(GameMake, SeedOneGivesTheKnownFirstDraws) {
    auto game = make_game(CampaignBuilder().build(), Time{0, 0, 0});
    // x(2) = 282475249: r * 99 + 1 = 14.02
    EXPECT_EQ(game->random_integer(1, 100), 14);
    EXPECT_EQ(game->random_integer(5, 5), 5);
    EXPECT_FALSE(game->random_boolean(0));
    EXPECT_TRUE(game->random_boolean(100));
    // One step from making the game plus four draws. Draws with a settled outcome, such as 5 to 5
    // or a chance of 0 or 100, still advance the stream; skipping them would shift every later
    // result.
    EXPECT_EQ(game->rnd.steps(), 5);
}

TEST(GameMake, SettersStoreTheirArgument) {
    auto game = make_game(CampaignBuilder().build());
    auto land = IntegerMap::make(game->map_width, game->map_height);
    game->set_land_connection_map(land);
    game->set_naval_connection_map(land);
    game->set_debug_ai(true);
    game->set_quick_logic(true);
    EXPECT_TRUE(game->land_connection_map == land);
    EXPECT_TRUE(game->naval_connection_map == land);
    EXPECT_TRUE(game->debug_ai);
    EXPECT_TRUE(game->quick_logic);
}

TEST(GameMake, CampaignWithoutTileMapFailsWithoutALogLine) {
    auto campaign = CampaignBuilder().build();
    campaign->tile_map.reset();
    // No Game comes out of the failing call to ask for its path, and each call of
    // fresh_program_folder names another folder, so the name is kept here for the check below.
    const std::string folder = fresh_program_folder();
    EXPECT_THROW(Game::make(campaign, make_ref<Options>(), folder), Failure);
    EXPECT_FALSE(std::filesystem::exists(folder + "ERROR/errorlog.txt"));
}

TEST(GameMake, AFailureThreeCallsDeepLeavesThreeLogLines) {
    auto game = make_game(CampaignBuilder().build());
    // The connection map is void after making, so one is set first. Nothing is put in it, which
    // leaves both cells in the same region and sends the call on to the path search, where the
    // void tile at (3, 3) is met.
    game->set_land_connection_map(IntegerMap::make(game->map_width, game->map_height));
    game->campaign->tile_map->put(Ref<Tile>(), 3, 3);
    EXPECT_THROW(game->calculate_distance_between_land_positions({3, 3}, {4, 4}, true, false), Failure);
    // Each routine logs its own name as the failure passes through it, so the lines run from the
    // innermost call outwards.
    EXPECT_EQ(error_log_routines(*game),
              (std::vector<std::string>{"queueable_land_distance_tile", "calculate_land_distance",
                                        "calculate_distance_between_land_positions"}));
}

}  // namespace
}  // namespace qz7::testing
