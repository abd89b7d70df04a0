// How the computer's turn grows with the map: Europe 1914 as shipped (120 x 60) and padded with open
// sea to the east and the south to 240 x 120, 480 x 240 and 700 x 700 cells. Every place, unit and
// script stands where it stood, so each size plays the same war; only the empty sea grows. Each size
// runs in a process of its own, so that its peak resident size is its own, and plays the first 10
// ends of turn (QZ7_BIG_MAP_ENDS sets another count) with the computer on both sides and the fog of
// war, on the fake clock. Counters: the time of the game's start, the median and mean wall time of a
// computer end, the median of its processor time, the peak resident size, and the ratios of the median
// end and the peak to the shipped map's when that ran in the same run (the goals: 480 x 240 at most 2x
// the end and 2.5x the peak; 700 x 700 an end under 400 ms and a peak under 400 MB).
// Run it from an optimised build.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

#include "bench/once.h"
#include "bench/process_memory.h"
#include "bench/turn_timing.h"
#include "tests/fixtures/turn/headless_game.h"
#include "tools/campaign/compiler.h"
#include "tools/campaign/source_loader.h"
#include "tools/campaign/source_parser.h"

namespace {

using namespace qz7;
using Clock = std::chrono::steady_clock;

constexpr int32_t kEnds = 10;
constexpr int32_t kShippedWidth = 120;
constexpr int32_t kSea = 2;  // the surface kind of a sea cell

int32_t ends_asked() {
    const char* asked = std::getenv("QZ7_BIG_MAP_ENDS");
    const int32_t n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : kEnds;
}

// One grid of the map source widened to width x height, the new cells given by fill(x, y) from the
// old grid (a grid the source leaves out stays empty).
template <class Fill>
void widen(std::vector<int32_t>& grid, const campaign::MapSource& m, int32_t width, int32_t height, Fill fill) {
    if (grid.empty()) return;
    std::vector<int32_t> out(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            out[size_t(y) * size_t(width) + size_t(x)] =
                x < m.width && y < m.height ? grid[size_t(m.cell(x, y))] : fill(x, y);
    grid = std::move(out);
}

// Europe 1914 with open sea to the east and the south up to width x height: owned by the sea country
// (0), no terrain, no region; the weather of the nearest cell of the shipped map, so that the sea's
// storms fall as near it.
Ref<Campaign> padded_europe(int32_t width, int32_t height) {
    campaign::CampaignSource source =
        campaign::parse_campaign(campaign::load_source_file(QZ7_DATA_DIR "/campaigns/europe1914/main.toml"));
    campaign::MapSource& m = source.map;
    if (width > m.width || height > m.height) {
        const campaign::MapSource shipped = m;
        widen(m.surface, shipped, width, height, [](int32_t, int32_t) { return kSea; });
        widen(m.owner, shipped, width, height, [](int32_t, int32_t) { return 0; });
        widen(m.terrain, shipped, width, height, [](int32_t, int32_t) { return -1; });
        widen(m.regions, shipped, width, height, [](int32_t, int32_t) { return 0; });
        widen(m.weather, shipped, width, height, [&](int32_t x, int32_t y) {
            const int32_t nearest = shipped.cell(std::min(x, shipped.width - 1), std::min(y, shipped.height - 1));
            return shipped.weather[size_t(nearest)];
        });
        m.width = width;
        m.height = height;
    }
    return campaign::compile_campaign(source);
}

using bench::median;
using bench::ms;
using bench::thread_cpu_ms;

// What a child reports: fixed-size, through a pipe.
struct Figures {
    int32_t ends = 0;
    double start_ms = 0;
    double median_ms = 0;
    double mean_ms = 0;
    double median_cpu_ms = 0;
    double peak_mb = 0;
    char error[200] = {};
};

Figures play(int32_t width, int32_t height) {
    Figures f;
    const Clock::time_point compile_start = Clock::now();
    testing::HeadlessGame g;
    g.ui->keep_trace = false;
    g.start(padded_europe(width, height), testing::computer_against_computer());
    f.start_ms = ms(Clock::now() - compile_start);
    std::vector<double> wall, cpu;
    const int32_t ends = bench::once() ? 1 : ends_asked();
    for (int32_t e = 0; e < ends && !g.campaign().game_over; ++e) {
        const Clock::time_point start = Clock::now();
        const double cpu_start = thread_cpu_ms();
        if (!g.tick()) {
            std::snprintf(f.error, sizeof f.error, "the computer's turn did not ask for its end");
            return f;
        }
        wall.push_back(ms(Clock::now() - start));
        cpu.push_back(thread_cpu_ms() - cpu_start);
    }
    if (!g.error_log_lines().empty()) std::snprintf(f.error, sizeof f.error, "%s", g.error_log_lines().front().c_str());
    f.ends = int32_t(wall.size());
    f.median_ms = median(wall);
    for (double w : wall) f.mean_ms += w / double(std::max<size_t>(1, wall.size()));
    f.median_cpu_ms = median(cpu);
    f.peak_mb = double(bench::status_kb("VmHWM")) / 1024.0;
    return f;
}

// Runs play() in a child process and returns what it reported.
Figures play_apart(int32_t width, int32_t height) {
    int fds[2];
    if (::pipe(fds) != 0) {
        Figures f;
        std::snprintf(f.error, sizeof f.error, "no pipe");
        return f;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        Figures f;
        try {
            f = play(width, height);
        } catch (const std::exception& e) {
            std::snprintf(f.error, sizeof f.error, "%s", e.what());
        }
        const bool written = ::write(fds[1], &f, sizeof f) == ssize_t(sizeof f);
        std::fflush(nullptr);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    Figures f;
    const bool read = child > 0 && ::read(fds[0], &f, sizeof f) == ssize_t(sizeof f);
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::snprintf(f.error, sizeof f.error, "the game's process ended without its figures");
    return f;
}

// The shipped map's figures of this run, when it ran first.
Figures* shipped_figures() {
    static Figures figures;
    return &figures;
}

void BigMap(benchmark::State& state) {
    const auto width = int32_t(state.range(0));
    const auto height = int32_t(state.range(1));
    for (auto _ : state) {
        const Figures f = play_apart(width, height);
        if (f.error[0] != '\0') {
            state.SkipWithError(f.error);
            return;
        }
        if (width == kShippedWidth) *shipped_figures() = f;
        state.counters["ends"] = f.ends;
        state.counters["start_ms"] = f.start_ms;
        state.counters["median_end_ms"] = f.median_ms;
        state.counters["mean_end_ms"] = f.mean_ms;
        state.counters["median_end_cpu_ms"] = f.median_cpu_ms;
        state.counters["peak_MB"] = f.peak_mb;
        const Figures& shipped = *shipped_figures();
        if (width != kShippedWidth && shipped.ends > 0) {
            state.counters["end_vs_shipped"] = f.median_ms / shipped.median_ms;
            state.counters["peak_vs_shipped"] = f.peak_mb / shipped.peak_mb;
        }
    }
}

}  // namespace

BENCHMARK(BigMap)
    ->ArgNames({"width", "height"})
    ->Args({120, 60})
    ->Args({240, 120})
    ->Args({480, 240})
    ->Args({700, 700})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
