// Whole-map control recalculation and resource strength on a full-size 120 x 60 map: eight majors in
// bands of columns, a minor under each in the south, cities on a grid, a few hundred units and some
// eighty pockets of enemy control that the recalculation has to hand back. The recalculation is also
// timed on 300 x 300 and 700 x 700 maps laid out the same way, with cities, units and pockets as
// dense, so its growth with the map's size shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/game.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;

// Eight bands of columns between the sea frames, one per major.
int32_t band_major(int32_t x, int32_t width) {
    return 1 + std::min(7, (x - 1) * 8 / (width - 2));
}

struct BenchMap {
    Ref<Game> game;
    std::vector<MapPosition> pockets;
    std::vector<int32_t> pocket_holders;

    // Puts the pockets back as the turn left them, so every run has the same work to do.
    void restore() {
        for (size_t i = 0; i < pockets.size(); ++i) {
            game->campaign->tile_map->item(pockets[i])->control_id = pocket_holders[i];
        }
    }
};

BenchMap bench_map(int32_t width = kWidth, int32_t height = kHeight) {
    auto c = testing::CampaignBuilder(width, height).build();
    BenchMap b;
    for (int32_t id = 1; id <= 17; ++id) {
        Country& country = *c->country_array->item(id);
        const int32_t major = id <= 8 ? id : id - 9;
        country.alignment = major % 2 == 1 ? 1 : 2;
        country.parent_id = major;
        country.mobilization = 100;
        country.max_occupational_efficiency = 50;
        country.capitals_list->wipe_out();
    }
    for (int32_t a = 1; a <= 8; ++a) {
        for (int32_t e = 1; e <= 8; ++e) {
            if (a % 2 != e % 2)
                c->country_array->item(a)->belligerence_list->extend(BelligerenceStruct::make(e, 100));
        }
    }
    for (auto& entry : *c->resource_list) {
        entry->value = 2;
        entry->max_strength = 10;
    }
    for (int32_t x = 1; x < width - 1; ++x) {
        for (int32_t y = 1; y < height - 1; ++y) {
            Tile& t = *c->tile_map->item(x, y);
            const int32_t major = band_major(x, width);
            t.country_id = y > height * 2 / 3 ? major + 9 : major;
            t.control_id = t.country_id;
            t.edge_id = 1;
            if (x % 6 == 3 && y % 6 == 3) {
                auto r = make_ref<Resource>();
                r->id = (x + y) % 5 + 1;
                r->strength = 7;
                c->resource_map->put(r, x, y);
                if (x % 15 == 9 && y == 15) c->country_array->item(major)->capitals_list->extend({x, y});
            }
            if ((x * 31 + y * 17) % 23 == 0) {
                auto u = testing::make_unit<LandUnit>(2, t.country_id);
                c->unit_map->put(u, x, y);
            }
        }
    }
    for (int32_t x = 5; x < width - 1; x += 10) {
        for (int32_t y = 4; y < height - 1; y += 8) {
            const int32_t enemy = band_major(x, width) % 8 + 1;
            c->tile_map->item(x, y)->control_id = enemy;
            b.pockets.push_back({x, y});
            b.pocket_holders.push_back(enemy);
        }
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "qz7_control_bench").string() + "/";
    b.game = Game::make_at(c, make_ref<Options>(), folder, Time{10, 0, 0});
    return b;
}

void BM_MapControlWholeMap(benchmark::State& state) {
    BenchMap b = bench_map(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        b.restore();
        b.game->calculate_and_clean_map_control();
        benchmark::DoNotOptimize(b.game->control_values_map);
    }
    // How many of the pockets the last run handed back: the work the figure stands for.
    int32_t returned = 0;
    for (size_t i = 0; i < b.pockets.size(); ++i) {
        returned += b.game->campaign->tile_map->item(b.pockets[i])->control_id != b.pocket_holders[i];
    }
    state.counters["pockets"] = static_cast<double>(b.pockets.size());
    state.counters["returned"] = returned;
}
BENCHMARK(BM_MapControlWholeMap)
    ->Args({kWidth, kHeight})
    ->Args({300, 300})
    ->Args({700, 700})
    ->Unit(benchmark::kMillisecond);

void BM_ResourceStrengthBothSides(benchmark::State& state) {
    BenchMap b = bench_map();
    for (auto _ : state) {
        b.game->calculate_axis_resource_strength();
        b.game->calculate_allied_resource_strength();
        benchmark::DoNotOptimize(b.game->connected_resource_map);
    }
}
BENCHMARK(BM_ResourceStrengthBothSides)->Unit(benchmark::kMillisecond);

void BM_MilitaryProductionBothSides(benchmark::State& state) {
    BenchMap b = bench_map();
    for (auto _ : state) {
        b.game->calculate_axis_military_production_points();
        b.game->calculate_allied_military_production_points();
    }
}
BENCHMARK(BM_MilitaryProductionBothSides)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz7
