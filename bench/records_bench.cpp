// Deep copy and deep equality of a campaign of the usual map size (saved games and the surrender
// scripts copy whole graphs).
#include <benchmark/benchmark.h>

#include "engine/core/deep.h"
#include "tests/fixtures/campaign_builder.h"

namespace qz7 {
namespace {

Ref<Campaign> full_size_campaign() {
    testing::CampaignBuilder builder(120, 60);
    for (int32_t x = 2; x < 118; x += 3) {
        for (int32_t y = 2; y < 58; y += 4) builder.unit<LandUnit>(3, x < 60 ? 1 : 2, {x, y});
    }
    return builder.build();
}

void BM_DeepCopyCampaign(benchmark::State& state) {
    auto campaign = full_size_campaign();
    for (auto _ : state) benchmark::DoNotOptimize(deep_copy(campaign));
}
BENCHMARK(BM_DeepCopyCampaign)->Unit(benchmark::kMillisecond);

void BM_DeepEqualCampaign(benchmark::State& state) {
    auto campaign = full_size_campaign();
    auto copy = deep_copy(campaign);
    for (auto _ : state) benchmark::DoNotOptimize(deep_equal(*campaign, *copy));
}
BENCHMARK(BM_DeepEqualCampaign)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qz7
