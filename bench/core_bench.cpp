// Comb sort of the replay and sprite lists, and grid access of the rules' working maps.
#include <benchmark/benchmark.h>

#include "engine/core/grid.h"
#include "engine/core/random.h"
#include "engine/records/game_list.h"
#include "engine/records/small_records.h"

namespace qz7 {
namespace {

void BM_CombSortPathPositions(benchmark::State& state) {
    RandomGenerator g(42);
    GameList<Ref<MapPathPosition>> original;
    for (int64_t i = 0; i < state.range(0); ++i) {
        original.extend(MapPathPosition::make(0, 0, static_cast<float>(g.random_integer(0, 10000))));
    }
    for (auto _ : state) {
        // Each pass sorts its own copy, because sorting `original` directly would hand every later
        // pass an already sorted list; the copying therefore counts in the measured time.
        GameList<Ref<MapPathPosition>> l = original;
        l.sort();
        benchmark::DoNotOptimize(l.first());
    }
    state.SetComplexityN(state.range(0));
}
// The sizes run 16, 64, 256, 1024, 4096, and the growth is fitted over them from the N each run
// reports.
BENCHMARK(BM_CombSortPathPositions)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

void BM_GridScan(benchmark::State& state) {
    Map<int32_t> m(120, 60);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t x = 0; x < m.width(); ++x) {
            for (int32_t y = 0; y < m.height(); ++y) sum += m.item(x, y);
        }
        // Using the sum keeps the compiler from dropping the 7200 reads of a pass as dead code.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GridScan);

}  // namespace
}  // namespace qz7
