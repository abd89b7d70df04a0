// Writing and reading a campaign-sized stored graph: a 120 x 60 map with a record in every cell of
// the tile layer, twenty more layers, and a few hundred units shared between a grid and a list.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/core/class_registry.h"
#include "engine/core/grid.h"
#include "engine/records/game_list.h"
#include "engine/records/small_records.h"
#include "engine/store/reader.h"
#include "engine/store/writer.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;

class BenchCampaign : public Object {
    QZ7_OBJECT(BenchCampaign, "BENCH_CAMPAIGN")
public:
    Ref<Map<Ref<GameObject>>> object_layers[15];
    Ref<Map<int32_t>> integer_layers[6];
    Ref<GameList<Ref<GameObject>>> units;
    void visit_fields(FieldVisitor& v) override {
        static const char* const object_names[15] = {"tile_map", "unit_map", "raider_map", "resource_map", "trench_map",
                                                     "river_map", "terrain_map", "rail_map", "road_map", "symbol_map",
                                                     "naval_map", "intelligence_map", "fog_map", "plan_map", "label_map"};
        static const char* const integer_names[6] = {"weather_map", "control_map", "country_map",
                                                     "supply_map", "convoy_map", "region_map"};
        for (int i = 0; i < 15; ++i) visit_value(v, object_names[i], object_layers[i]);
        for (int i = 0; i < 6; ++i) visit_value(v, integer_names[i], integer_layers[i]);
        visit_value(v, "units", units);
    }
};

const ClassRegistry& bench_registry() {
    static const ClassRegistry r = [] {
        ClassRegistry r;
        register_engine_classes(r);
        r.add<BenchCampaign>();
        r.add<Map<Ref<GameObject>>>();
        return r;
    }();
    return r;
}

Ref<BenchCampaign> campaign(int32_t unit_count) {
    auto c = make_ref<BenchCampaign>();
    for (auto& layer : c->object_layers) layer = Map<Ref<GameObject>>::make(kWidth, kHeight);
    for (int i = 0; i < 6; ++i) {
        c->integer_layers[i] = Map<int32_t>::make(kWidth, kHeight);
        for (int32_t x = 0; x < kWidth; ++x)
            for (int32_t y = 0; y < kHeight; ++y) c->integer_layers[i]->put((x * 31 + y * 7 + i) % 66, x, y);
    }
    for (int32_t x = 0; x < kWidth; ++x) {
        for (int32_t y = 0; y < kHeight; ++y) {
            auto tile = make_ref<GameObject>();
            tile->type_id = (x + y) % 16;
            tile->index = x * kHeight + y;
            c->object_layers[0]->put(tile, x, y);
        }
    }
    c->units = make_ref<GameList<Ref<GameObject>>>();
    for (int32_t i = 0; i < unit_count; ++i) {
        auto unit = make_ref<Unit>();
        unit->type_id = 1 + i % 2;
        unit->index = i;
        c->units->extend(unit);
        c->object_layers[1]->put(unit, (i * 7) % kWidth, (i * 13) % kHeight);
    }
    return c;
}

long peak_rss_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_WriteCampaign(benchmark::State& state) {
    auto c = campaign(static_cast<int32_t>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        auto file = write_stored_graph(*c);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_KiB"] = static_cast<double>(peak_rss_kib());
}
BENCHMARK(BM_WriteCampaign)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_ReadCampaign(benchmark::State& state) {
    const auto file = write_stored_graph(*campaign(static_cast<int32_t>(state.range(0))));
    ReadOptions options;
    options.registry = &bench_registry();
    for (auto _ : state) {
        auto root = read_stored_graph(file, options);
        benchmark::DoNotOptimize(root.get());
    }
    state.counters["peak_rss_KiB"] = static_cast<double>(peak_rss_kib());
}
BENCHMARK(BM_ReadCampaign)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz7
