// Range lists on a full-size 120 x 60 map: the lists the main window computes when a unit is
// selected (its strike range, and for air units the air range), and the range fills and scans the
// rules ask for most. Each figure is the time for one unit or one query.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "engine/game.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;

struct RangeBench {
    Ref<Game> game;
    std::vector<MapPosition> land_units;
    std::vector<MapPosition> air_units;
};

RangeBench& bench() {
    static RangeBench b = [] {
        RangeBench r;
        auto c = testing::CampaignBuilder(kWidth, kHeight).build();
        auto hills = make_ref<Terrain>();
        hills->movement_cost = 1;
        for (int32_t x = 0; x < kWidth; ++x) {
            for (int32_t y = 0; y < kHeight; ++y) {
                Tile& t = *c->tile_map->item(x, y);
                const bool sea = y < 12 || (x * 7 + y * 13) % 29 == 0;
                t.type_id = sea ? 2 : 1;
                t.country_id = sea ? 0 : (x < kWidth / 2 ? 1 : 2);
                t.control_id = t.country_id;
                t.movement_cost = 1;
                t.edge_id = 0;
                if (!sea && (x + y) % 7 == 0) c->terrain_map->put(hills, x, y);
                if (x < 2 || x > kWidth - 3 || y > kHeight - 3) continue;
                if (!sea && (x * 31 + y * 17) % 23 == 0) {
                    auto u = testing::make_unit<LandUnit>(3, t.country_id);
                    u->action_points = 3;
                    u->combat_target_info->sr = 1.0f;
                    c->unit_map->put(u, x, y);
                    r.land_units.push_back({x, y});
                } else if (!sea && (x * 13 + y * 7) % 97 == 0) {
                    auto u = testing::make_unit<AirFleet>(13, t.country_id);
                    u->action_points = 6;
                    u->combat_target_info->sr = 6.0f;
                    c->unit_map->put(u, x, y);
                    r.air_units.push_back({x, y});
                }
            }
        }
        r.game = bench::start_game_at_war(c, "ranges_bench");
        return r;
    }();
    return b;
}

// A land unit selected: its strike range, as the main window keeps it.
void BM_LandUnitSelection(benchmark::State& state) {
    RangeBench& b = bench();
    size_t i = 0;
    for (auto _ : state) {
        const MapPosition p = b.land_units[i++ % b.land_units.size()];
        benchmark::DoNotOptimize(b.game->calculate_unit_strike_range_list(p));
    }
}
BENCHMARK(BM_LandUnitSelection);

// An air unit selected: its strike range and its air range.
void BM_AirUnitSelection(benchmark::State& state) {
    RangeBench& b = bench();
    size_t i = 0;
    for (auto _ : state) {
        const MapPosition p = b.air_units[i++ % b.air_units.size()];
        benchmark::DoNotOptimize(b.game->calculate_unit_strike_range_list(p));
        benchmark::DoNotOptimize(b.game->calculate_air_fleet_range_list(p, false));
    }
}
BENCHMARK(BM_AirUnitSelection);

// The range fill the scripts and the computer ask for free tiles, land with terrain, range 5.
void BM_RangeListFromPosition(benchmark::State& state) {
    RangeBench& b = bench();
    size_t i = 0;
    for (auto _ : state) {
        const MapPosition p = b.land_units[i++ % b.land_units.size()];
        benchmark::DoNotOptimize(b.game->calculate_range_list_from_position(p, 5, 1, false, false));
    }
}
BENCHMARK(BM_RangeListFromPosition);

// A whole-map scan: enemy interceptors over one position.
void BM_EnemyInterceptorScan(benchmark::State& state) {
    RangeBench& b = bench();
    size_t i = 0;
    for (auto _ : state) {
        const MapPosition p = b.land_units[i++ % b.land_units.size()];
        benchmark::DoNotOptimize(b.game->enemy_air_fleet_within_range_of_position(p, 1, true, true, true, false, false));
    }
}
BENCHMARK(BM_EnemyInterceptorScan);

}  // namespace
}  // namespace qz7
