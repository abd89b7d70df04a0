// Connection maps and path searches on a full-size 120 x 60 map: a northern sea with island chains,
// and a southern continent with lakes, hills, roads and rivers, split between the two sides.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/game.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;

Ref<Terrain> overlay(int32_t movement_cost, int32_t edge_id) {
    auto t = make_ref<Terrain>();
    t->movement_cost = movement_cost;
    t->edge_id = edge_id;
    return t;
}

// Returns a new game on each call, so a case may alter its map, as the land path case does by
// removing a unit, without disturbing the others. Callers build it before their timed loop.
Ref<Game> bench_game() {
    auto c = testing::CampaignBuilder(kWidth, kHeight).build();
    // One object of each kind is handed to all its tiles; a change to it would not be local to one
    // tile.
    const auto hills = overlay(1, 0);
    const auto road = overlay(0, 0xff);
    const auto river = overlay(0, 0x11);
    for (int32_t x = 0; x < kWidth; ++x) {
        for (int32_t y = 0; y < kHeight; ++y) {
            Tile& t = *c->tile_map->item(x, y);
            // Islands stand in columns x = 8, 24, up to 104. Rows 5 and 10 stay sea, which cuts
            // each column into the pieces y = 4, 6 to 9 and 11 to 14.
            const bool island = y >= 4 && y <= 14 && x % 16 == 8 && y % 5 != 0;
            const bool lake = y >= 24 && (x * 7 + y * 13) % 29 == 0;
            const bool sea = (y < 20 && !island) || lake;
            // Row 20 is type 3 over the whole width: the northern sea ends at row 19 and lakes
            // begin only at row 24.
            t.type_id = sea ? 2 : (y == 20 ? 3 : 1);
            t.country_id = sea ? 0 : (x < kWidth / 2 ? 1 : 2);
            t.control_id = t.country_id;
            t.movement_cost = 1;
            t.edge_id = 0;
            if (sea) continue;
            if ((x + y) % 7 == 0) c->terrain_map->put(hills, x, y);
            // Lakes were skipped above, so the road has gaps: at (21, 40), 147 + 520 = 667 = 23 *
            // 29 is a lake. The same happens at x = 50, 79 and 108.
            if (y == 40) c->road_map->put(road, x, y);
            if (x % 12 == 5) c->river_map->put(river, x, y);
            if ((x * 31 + y * 17) % 23 == 0) {
                auto u = testing::make_unit<LandUnit>(3, t.country_id);
                u->action_points = 3;
                c->unit_map->put(u, x, y);
            }
        }
    }
    for (const auto& country : *c->country_array) {
        if (country->id == 1) country->belligerence_list->extend(BelligerenceStruct::make(2, 100));
    }
    c->axis_turn = true;
    const std::string folder = (std::filesystem::temp_directory_path() / "qz7_paths_bench").string() + "/";
    auto options = make_ref<Options>();
    options->weather = true;
    auto game = Game::make_at(c, options, folder, Time{10, 0, 0});
    game->calculate_land_connection_map_without_neutral_tiles();
    game->calculate_naval_connection_map_with_blocking_tiles_and_ports();
    // The setters take the maps that the two calculations above leave in the game, so the
    // calculations must come first.
    game->set_land_connection_map(game->land_connection_map_without_neutral_tiles);
    game->set_naval_connection_map(game->naval_connection_map_with_blocking_tiles_and_ports);
    return game;
}

void BM_AllConnectionMapsForASide(benchmark::State& state) {
    const Ref<Game> game = bench_game();
    for (auto _ : state) {
        // One iteration computes seven maps, four for land and three naval, and the figure is for
        // the whole set. It includes again the two that the setup has already calculated.
        game->calculate_land_connection_map_without_neutral_tiles();
        game->calculate_land_connection_map_with_neutral_tiles();
        game->calculate_land_connection_map_with_full_mobilization();
        game->calculate_land_connection_map_without_enemy_tiles();
        game->calculate_naval_connection_map_without_blocking_tiles_and_ports();
        game->calculate_naval_connection_map_with_blocking_tiles();
        game->calculate_naval_connection_map_with_blocking_tiles_and_ports();
        benchmark::DoNotOptimize(game->naval_connection_map_with_blocking_tiles_and_ports->item(0, 0));
    }
}
BENCHMARK(BM_AllConnectionMapsForASide)->Unit(benchmark::kMillisecond);

// The computer's usual request for a land unit: river, terrain, adjacency and roads on.
void BM_LandPathAcrossTheMap(benchmark::State& state) {
    const Ref<Game> game = bench_game();
    const MapPosition start{3, 41};
    const MapPosition goal{115, 41};
    // The unit must be fetched before the tile is emptied below. With the present pattern the loop
    // puts none here, as 93 + 697 = 790 leaves 8 when divided by 23, so a new unit is made; the
    // other branch covers a changed pattern.
    const Ref<Unit> mover =
        game->unit_at(start).is_void() ? testing::make_unit<LandUnit>(3, 1) : game->unit_at(start);
    mover->action_points = 3;
    // The mover is passed to the search separately, so it should not also stand on its own start
    // tile.
    game->remove_unit(start);
    for (auto _ : state) {
        auto record =
            game->calculate_land_path_list(start, goal, mover, true, true, true, true, false, false);
        benchmark::DoNotOptimize(record->count());
    }
}
BENCHMARK(BM_LandPathAcrossTheMap)->Unit(benchmark::kMillisecond);

void BM_NavalPathAcrossTheMap(benchmark::State& state) {
    const Ref<Game> game = bench_game();
    // The ship is never put on the map; the search gets it only as an argument.
    const auto ship = testing::make_unit<Unit>(18, 1);
    ship->action_points = 3;
    for (auto _ : state) {
        // Row 10 is free of islands, so open sea joins the two ends along a straight line.
        auto record =
            game->calculate_naval_path_list({2, 10}, {117, 10}, ship, false, true, false, false, false);
        benchmark::DoNotOptimize(record->count());
    }
}
BENCHMARK(BM_NavalPathAcrossTheMap)->Unit(benchmark::kMillisecond);

void BM_ConvoyPathAcrossTheMap(benchmark::State& state) {
    const Ref<Game> game = bench_game();
    for (auto _ : state) {
        // Unlike the ship's route, the ends lie off row 10: (8, 9) and (8, 11) are both island
        // tiles, while (8, 10) between them is sea.
        auto record = game->calculate_naval_convoy_path_list({1, 9}, {118, 11});
        benchmark::DoNotOptimize(record->count());
    }
}
BENCHMARK(BM_ConvoyPathAcrossTheMap)->Unit(benchmark::kMillisecond);

void BM_GenericPathAcrossTheMap(benchmark::State& state) {
    const Ref<Game> game = bench_game();
    for (auto _ : state) {
        // Runs from land at (1, 58) to sea at (118, 1), so the ends differ in tile type as well as
        // in side. No unit is passed.
        auto record = game->calculate_generic_path_list({1, 58}, {118, 1});
        benchmark::DoNotOptimize(record->count());
    }
}
BENCHMARK(BM_GenericPathAcrossTheMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz7
