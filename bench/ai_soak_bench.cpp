// Europe 1914 with the computer on both sides for 20 ends of turn, headless, every stage of its turns
// run (the developer's switch), the playback's waits on the fake clock: the long form of the soak the
// tests play for six. Counters: the ends played, the median and longest end of turn, the error-log
// lines, the ends after which a country's MPP were below 0 or a unit stood on two tiles, and whether a
// snapshot two ends before the last played those two ends alike (1) or not (0). Run it from an
// optimised build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "bench/once.h"
#include "engine/game.h"
#include "tests/fixtures/turn/headless_game.h"

namespace {

using namespace qz7;
using namespace qz7::testing;
using Clock = std::chrono::steady_clock;

constexpr int32_t kEnds = 20;

bool mpp_sound(HeadlessGame& g) {
    for (int32_t id = 1; id <= 65; ++id)
        if (g.game().country(id)->mpp < 0) return false;
    return true;
}

bool each_unit_once(HeadlessGame& g) {
    std::set<const Unit*> seen;
    Game& game = g.game();
    for (int32_t x = 0; x < game.map_width; ++x)
        for (int32_t y = 0; y < game.map_height; ++y)
            if (const Ref<Unit> u = game.unit_at({x, y}); u && !seen.insert(u.get()).second) return false;
    return true;
}

void ComputerAgainstComputer(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame g;
        HeadlessStart how;
        how.debug_ai = true;
        how.computer_plays = true;
        how.fake_clock = true;
        how.settings.weather = true;
        how.settings.research = true;
        how.settings.diplomacy = true;
        how.settings.fog_of_war = true;
        g.ui->keep_trace = false;
        g.start(europe_1914_campaign(), how);
        // A run that only shows the bench runs to its end (under the sanitizers, in CI) plays a few ends.
        const int32_t ends = bench::once() ? 2 : kEnds;
        std::vector<double> times;
        int32_t bad_mpp = 0;
        int32_t units_twice = 0;
        std::shared_ptr<const GameSnapshot> saved;
        for (int32_t e = 1; e <= ends && !g.campaign().game_over; ++e) {
            if (e == ends - 1) saved = g.snapshot();
            const Clock::time_point start = Clock::now();
            if (!g.tick()) {
                state.SkipWithError("the computer's turn did not ask for its end");
                return;
            }
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            bad_mpp += mpp_sound(g) ? 0 : 1;
            units_twice += each_unit_once(g) ? 0 : 1;
        }
        const uint64_t last = g.digest();
        bool same = true;
        if (saved) {
            g.restore(saved);
            for (int32_t e = 0; e < 2 && !g.campaign().game_over; ++e) g.tick();
            same = g.digest() == last;
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        state.counters["ends"] = double(times.size());
        state.counters["median_ms"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
        state.counters["max_ms"] = sorted.empty() ? 0.0 : sorted.back();
        state.counters["error_lines"] = double(g.error_log_lines().size());
        state.counters["ends_mpp_below_0"] = double(bad_mpp);
        state.counters["ends_unit_on_two_tiles"] = double(units_twice);
        state.counters["replay_same"] = same ? 1.0 : 0.0;
    }
}

}  // namespace

BENCHMARK(ComputerAgainstComputer)->Unit(benchmark::kMillisecond)->Iterations(1);
