// The playback of the computer's moves on Europe 1914 in a large view, on the null backend (its clock
// is fake: the waits take no time). Each iteration plays 200 records of mixed kinds (relocations,
// flights, drops, path moves, unloadings, defensive fire, interceptions, escorts, combats,
// reinforcements, placements, arrivals, unit updates) from the same start.
// - replay_hidden: the computer's moves hidden (show_moves off). Counters: ms per record, and the
//   block transfers per record. The records lie away from the view's edge, so none centres the map
//   (the one drawing a hidden record may do): every transfer counted is painting that should not
//   happen, and the count is 0. Target: well under 1 ms a record.
// - replay_shown: the same list shown with quick animation; the time is the drawing alone, the waits
//   are not waited. Counter: ms of work per record.
// Run it from an optimised build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "bench/composing_window.h"
#include "bench/once.h"
#include "platform/gfx/ddraw.h"
#include "tests/fixtures/replay_lists.h"

namespace {

using namespace qz7;

constexpr int32_t kRecords = 200;

// Fills the list up to the records wanted, round by round over fresh tiles; a run only to show the
// bench runs to its end plays one round.
int32_t fill(MainWindow& w) {
    testing::ReplayListMaker m(w);
    do {
        m.moves();
        m.fire();
        m.units();
    } while (!bench::once() && w.replay_list->count() < kRecords);
    while (w.replay_list->count() > kRecords) w.replay_list->remove_i_th(w.replay_list->count());
    // A main record cut from its companion would play without it; a trailing companion would be
    // skipped as a combat without positions: both cost as much as any record.
    for (const Ref<ReplayStruct>& r : *w.replay_list)
        for (const auto& p : {r->start_position, r->end_position})
            if (p && w.position_near_map_edge(*p)) throw std::runtime_error("a record would centre the map");
    return w.replay_list->count();
}

void play(benchmark::State& state, bool shown) {
    bench::ComposingWindow cw(bench::europe(), 2048, 1536, true);
    MainWindow& w = *cw.window;
    cw.initialize_hud();
    w.ai_turn = w.playing_replay = true;
    w.show_moves = shown;
    w.quick_animation = true;
    w.messages_ai_turn = w.messages_popups = false;
    const Ref<Campaign> start = deep_copy(w.game->campaign);
    int64_t blits = 0, records = 0;
    double ms = 0;
    plat::ddraw::set_blit_observer([&](const plat::ddraw::BlitRecord&) { ++blits; });
    for (auto _ : state) {
        state.PauseTiming();
        w.game->campaign = deep_copy(start);
        w.replay_list->wipe_out();
        int32_t n = 0;
        try {
            n = fill(w);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        w.animate_replay_list();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        records += n;
    }
    plat::ddraw::set_blit_observer(nullptr);
    if (records == 0) return;
    state.counters["ms_per_record"] = ms / static_cast<double>(records);
    state.counters["blits_per_record"] = static_cast<double>(blits) / static_cast<double>(records);
}

void replay_hidden(benchmark::State& state) {
    play(state, false);
}
void replay_shown(benchmark::State& state) {
    play(state, true);
}

}  // namespace

BENCHMARK(replay_hidden)->Unit(benchmark::kMillisecond);
BENCHMARK(replay_shown)->Unit(benchmark::kMillisecond);
