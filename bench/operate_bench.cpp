// Operate lists on a full-size 120 x 60 map: what the context menu computes for the selected unit and
// what the computer asks for every unit it regroups. Each figure is the time for one list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/game.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;

// The vectors hold tiles rather than units, so they match the map only while the cases leave the
// units where they were put.
struct OperateBench {
    Ref<Game> game;
    std::vector<MapPosition> land_units;
    std::vector<MapPosition> air_units;
};

// Built on the first call and kept: the library may enter a case function several times while it
// settles the iteration count. Each case calls this before its loop, so the setup is not timed.
OperateBench& bench() {
    static OperateBench b = [] {
        OperateBench r;
        auto c = testing::CampaignBuilder(kWidth, kHeight).build();
        auto hills = make_ref<Terrain>();
        hills->movement_cost = 1;
        auto peaks = make_ref<Terrain>();
        peaks->movement_cost = -1;
        for (int32_t x = 0; x < kWidth; ++x) {
            for (int32_t y = 0; y < kHeight; ++y) {
                Tile& t = *c->tile_map->item(x, y);
                // Besides rows 0 to 7, single sea tiles dot the land: at (3, 14), 21 + 182 = 203 =
                // 7 * 29.
                const bool sea = y < 8 || (x * 7 + y * 13) % 29 == 0;
                t.type_id = sea ? 2 : 1;
                t.country_id = sea ? 0 : (x < kWidth / 2 ? 1 : 2);
                t.control_id = t.country_id;
                t.movement_cost = 1;
                t.edge_id = 0;
                if (sea) continue;
                if ((x + y) % 7 == 0) c->terrain_map->put(hills, x, y);
                // Put after the hills, so on a tile that matches both patterns the peaks come
                // last.
                if ((x * 5 + y * 3) % 41 == 0) c->terrain_map->put(peaks, x, y);
                if ((x * 11 + y * 5) % 37 == 0) {
                    auto town = make_ref<Resource>();
                    // Ids run from 3 to 5 and strengths from 4 to 10: the town at (10, 15) gets id
                    // 3 + 25 % 3 = 4 and strength 4 + 150 % 7 = 7.
                    town->id = 3 + (x + y) % 3;
                    town->strength = 4 + (x * y) % 7;
                    c->resource_map->put(town, x, y);
                }
                // Units go only to x 2 to 59 and y 8 to 57, all on country 1's side. Terrain and
                // towns are placed before this test, so they reach the margins and the eastern
                // half too.
                if (x < 2 || x > kWidth - 3 || y > kHeight - 3 || x >= kWidth / 2) continue;
                if ((x * 31 + y * 17) % 23 == 0) {
                    c->unit_map->put(testing::make_unit<LandUnit>(3, 1), x, y);
                    r.land_units.push_back({x, y});
                } else if ((x * 13 + y * 7) % 97 == 0) {
                    c->unit_map->put(testing::make_unit<AirFleet>(13, 1), x, y);
                    r.air_units.push_back({x, y});
                }
            }
        }
        c->min_land_connection_operational_supply = 5;
        c->min_air_connection_operational_supply = 5;
        const std::string folder = (std::filesystem::temp_directory_path() / "qz7_operate_bench").string() + "/";
        auto options = make_ref<Options>();
        c->axis_turn = true;
        r.game = Game::make_at(c, options, folder, Time{10, 0, 0});
        return r;
    }();
    return b;
}

void BM_LandUnitOperateList(benchmark::State& state) {
    OperateBench& b = bench();
    size_t i = 0;
    for (auto _ : state) {
        // Takes the units in turn and wraps, so the figure averages over many positions. The
        // modulo needs a filled list; the pattern gives at least (2, 18), where 62 + 306 = 368 =
        // 16 * 23.
        const MapPosition p = b.land_units[i++ % b.land_units.size()];
        benchmark::DoNotOptimize(b.game->calculate_unit_operate_list(p));
    }
}
BENCHMARK(BM_LandUnitOperateList);

void BM_AirUnitOperateList(benchmark::State& state) {
    OperateBench& b = bench();
    size_t i = 0;
    for (auto _ : state) {
        // The air list is filled too: at (2, 24), 26 + 168 = 194 = 2 * 97, and the land pattern
        // does not claim that tile first.
        const MapPosition p = b.air_units[i++ % b.air_units.size()];
        benchmark::DoNotOptimize(b.game->calculate_unit_operate_list(p));
    }
}
BENCHMARK(BM_AirUnitOperateList);

void BM_LandUnitEventOperateList(benchmark::State& state) {
    OperateBench& b = bench();
    size_t i = 0;
    for (auto _ : state) {
        // Same tiles in the same order as the plain land case, so the two figures can be compared.
        const MapPosition p = b.land_units[i++ % b.land_units.size()];
        benchmark::DoNotOptimize(b.game->calculate_unit_event_operate_list(p));
    }
}
BENCHMARK(BM_LandUnitEventOperateList);

}  // namespace
}  // namespace qz7
