// The neighbour queries that paths, movement ranges and the computer's searches ask for every cell
// they touch: the step test alone, and the friendly and enemy unit counts around every cell.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/game.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {
namespace {

// A 120 x 60 map of land with a coast every seventh column, units of both sides on a fifth of the
// cells, and the three countries the side tests read.
Ref<Game> bench_game() {
    constexpr int32_t w = 120;
    constexpr int32_t h = 60;
    auto c = make_ref<Campaign>();
    c->country_array = Array<Ref<Country>>::make(0, 65);
    for (int32_t id = 0; id <= 65; ++id) {
        auto country = make_ref<Country>();
        country->id = id;
        country->alignment = id == 1 ? 1 : id == 2 ? 2 : 0;
        country->mobilization = 100;
        c->country_array->put(country, id);
    }
    c->tile_map = Map<Ref<Tile>>::make(w, h);
    c->unit_map = Map<Ref<Unit>>::make(w, h);
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            auto tile = make_ref<Tile>();
            tile->type_id = x % 7 == 0 ? 2 : 1;
            tile->edge_id = x % 7 == 1 ? 0x0281 : 0;
            tile->country_id = x < w / 2 ? 1 : 2;
            tile->control_id = tile->country_id;
            c->tile_map->put(tile, x, y);
            if ((x * 31 + y * 17) % 5 == 0) {
                auto unit = make_ref<Unit>();
                unit->type_id = tile->type_id;
                unit->country_id = (x + y) % 2 == 0 ? 1 : 2;
                unit->control_id = unit->country_id;
                c->unit_map->put(unit, x, y);
            }
        }
    }
    c->axis_turn = true;
    const std::string folder = (std::filesystem::temp_directory_path() / "qz7_hex_bench").string() + "/";
    return Game::make_at(c, make_ref<Options>(), folder, Time{10, 0, 0});
}

void BM_StepTestEveryNeighbour(benchmark::State& state) {
    const Ref<Game> game = bench_game();
    for (auto _ : state) {
        int64_t allowed = 0;
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                const MapPosition p{x, y};
                for_each_neighbour(p, game->map_width, game->map_height, Bounds::map,
                                   [&](Direction, const MapPosition& n) {
                                       allowed += game->valid_adjacent_tile(p, n, 1, 1);
                                   });
            }
        }
        benchmark::DoNotOptimize(allowed);
    }
}
BENCHMARK(BM_StepTestEveryNeighbour)->Unit(benchmark::kMillisecond);

void BM_AdjacentUnitsEveryCell(benchmark::State& state) {
    const Ref<Game> game = bench_game();
    for (auto _ : state) {
        int64_t found = 0;
        for (int32_t x = 0; x < game->map_width; ++x) {
            for (int32_t y = 0; y < game->map_height; ++y) {
                found += game->adjacent_units(1, {x, y}, 1, 1, 0, true, false, false);
                found += game->adjacent_unit_count({x, y}, 1, 1, 0, false, false, false);
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_AdjacentUnitsEveryCell)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz7
