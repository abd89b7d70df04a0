// Writing and reading a campaign of the usual map size (120 x 60, a tile in every cell, every layer)
// with a few hundred units; reading includes the checks a read campaign must pass.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/store/reader.h"
#include "engine/store/writer.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 60;

Ref<Campaign> campaign(int32_t unit_count) {
    testing::CampaignBuilder builder(kWidth, kHeight);
    for (int32_t i = 0; i < unit_count; ++i) {
        const MapPosition at{1 + (i * 7) % (kWidth - 2), 1 + (i * 13) % (kHeight - 2)};
        builder.unit<LandUnit>(3, at.x < kWidth / 2 ? 1 : 2, at);
    }
    return builder.build();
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
    for (auto _ : state) {
        auto root = read_stored_graph(file);
        benchmark::DoNotOptimize(root.get());
    }
    state.counters["peak_rss_KiB"] = static_cast<double>(peak_rss_kib());
}
BENCHMARK(BM_ReadCampaign)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz7
