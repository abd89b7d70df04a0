// Movement ranges on a full-size 120 x 60 map: the range and the path of one land unit with many
// action points, and the ranges of every unit of a side as the computer asks for them. Each figure is
// the time for one unit. The floods as first written run beside the game's own, in the same process,
// so a run gives the ratio of the two on the same loaded machine.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "engine/game.h"
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/reference_movement_floods.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;

struct MovementBench {
    Ref<Game> game;
    std::vector<MapPosition> axis_units;
    MapPosition runner{60, 30};
};

// Land split between the two sides at war, with hills, roads, rivers and some sea; units of both
// sides scattered over it, so zones of control and units in the way are met.
MovementBench& bench() {
    static MovementBench b = [] {
        MovementBench r;
        auto c = testing::CampaignBuilder(kWidth, kHeight).build();
        auto hills = make_ref<Terrain>();
        hills->movement_cost = 1;
        auto road = make_ref<Terrain>();
        road->edge_id = 0x44;  // east and west
        auto river = make_ref<Terrain>();
        river->edge_id = 0x11;  // north and south
        for (int32_t x = 0; x < kWidth; ++x) {
            for (int32_t y = 0; y < kHeight; ++y) {
                Tile& t = *c->tile_map->item(x, y);
                const bool sea = y < 6 || (x * 7 + y * 13) % 29 == 0;
                t.type_id = sea ? 2 : 1;
                t.country_id = sea ? 0 : (x < kWidth * 2 / 3 ? 1 : 2);
                t.control_id = t.country_id;
                t.movement_cost = 1;
                t.edge_id = 0;
                if (sea) continue;
                if ((x + y) % 7 == 0) c->terrain_map->put(hills, x, y);
                if (y % 10 == 0) c->road_map->put(road, x, y);
                if (x % 15 == 0) c->river_map->put(river, x, y);
                if (x < 2 || x > kWidth - 3 || y > kHeight - 3 || MapPosition{x, y} == r.runner) continue;
                if ((x * 31 + y * 17) % 23 == 0) {
                    auto u = testing::make_unit<LandUnit>(3, t.country_id);
                    u->action_points = 4;
                    u->combat_target_info->ap = 4;
                    c->unit_map->put(u, x, y);
                    if (t.country_id == 1) r.axis_units.push_back({x, y});
                }
            }
        }
        auto runner = testing::make_unit<LandUnit>(12, 1);
        runner->action_points = 20;
        runner->combat_target_info->ap = 20;
        c->unit_map->put(runner, r.runner.x, r.runner.y);
        r.game = bench::start_game_at_war(c, "movement_bench");
        return r;
    }();
    return b;
}

// The selected unit's range, as the main window computes it on a click.
void BM_FastUnitRange(benchmark::State& state) {
    MovementBench& b = bench();
    const Ref<Unit> u = b.game->unit_at(b.runner);
    int64_t edges = 0;
    for (auto _ : state) {
        const auto range = b.game->calculate_unit_movement_range_list(u, b.runner, make_ref<PositionList>());
        edges = range->count();
        benchmark::DoNotOptimize(range);
    }
    state.counters["edges"] = static_cast<double>(edges);
}
BENCHMARK(BM_FastUnitRange)->Unit(benchmark::kMicrosecond);

// Its range and the path to the far edge of it, as a move commits.
void BM_FastUnitRangeAndPath(benchmark::State& state) {
    MovementBench& b = bench();
    const Ref<Unit> u = b.game->unit_at(b.runner);
    const MapPosition goal{b.runner.x + 30, b.runner.y};
    for (auto _ : state) {
        const auto range = b.game->calculate_unit_movement_range_list(u, b.runner, make_ref<PositionList>());
        benchmark::DoNotOptimize(b.game->calculate_shortest_unit_movement_path_restricted_by_action_points(
            u, b.runner, goal, range, true, false));
    }
}
BENCHMARK(BM_FastUnitRangeAndPath)->Unit(benchmark::kMicrosecond);

void BM_FastUnitRangeAndPathFirstFloods(benchmark::State& state) {
    MovementBench& b = bench();
    const Ref<Unit> u = b.game->unit_at(b.runner);
    const MapPosition goal{b.runner.x + 30, b.runner.y};
    for (auto _ : state) {
        const auto range = testing::reference::land_range(*b.game, u, b.runner, make_ref<PositionList>());
        benchmark::DoNotOptimize(b.game->calculate_shortest_unit_movement_path_restricted_by_action_points(
            u, b.runner, goal, range, true, false));
    }
}
BENCHMARK(BM_FastUnitRangeAndPathFirstFloods)->Unit(benchmark::kMicrosecond);

// Every unit of the Axis side ranged once; the figure is per unit.
void BM_SideRanges(benchmark::State& state) {
    MovementBench& b = bench();
    for (auto _ : state) {
        for (const MapPosition& p : b.axis_units) {
            benchmark::DoNotOptimize(
                b.game->calculate_unit_movement_range_list(b.game->unit_at(p), p, make_ref<PositionList>()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.axis_units.size()));
    state.counters["per_unit_us"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<int64_t>(b.axis_units.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SideRanges)->Unit(benchmark::kMillisecond);

void BM_SideRangesFirstFloods(benchmark::State& state) {
    MovementBench& b = bench();
    for (auto _ : state) {
        for (const MapPosition& p : b.axis_units) {
            benchmark::DoNotOptimize(
                testing::reference::land_range(*b.game, b.game->unit_at(p), p, make_ref<PositionList>()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.axis_units.size()));
}
BENCHMARK(BM_SideRangesFirstFloods)->Unit(benchmark::kMillisecond);

// The computer's estimate of the same units as enemies, and its naval range of a ship at sea.
void BM_SideEstimates(benchmark::State& state) {
    MovementBench& b = bench();
    for (auto _ : state) {
        for (const MapPosition& p : b.axis_units) {
            benchmark::DoNotOptimize(b.game->calculate_unit_movement_range_list_for_ai_enemy_units(
                b.game->unit_at(p), p, make_ref<PositionList>()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.axis_units.size()));
}
BENCHMARK(BM_SideEstimates)->Unit(benchmark::kMillisecond);

void BM_SideEstimatesFirstFloods(benchmark::State& state) {
    MovementBench& b = bench();
    for (auto _ : state) {
        for (const MapPosition& p : b.axis_units) {
            benchmark::DoNotOptimize(
                testing::reference::estimate_range(*b.game, b.game->unit_at(p), p, make_ref<PositionList>()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(b.axis_units.size()));
}
BENCHMARK(BM_SideEstimatesFirstFloods)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz7
