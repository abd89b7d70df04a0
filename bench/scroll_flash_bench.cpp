// The two steps of the game's 50 ms scroll timer on Europe 1914 after a real game start: one scroll
// (the map composed again at the new offset and shown, the position text, the mini map and its
// scroll box) at 1024 x 768 and 1600 x 1200, and one swap of the active units' blinking marks
// (a fresh working copy of the view, the marks, the morale bars, the copy shown) at the view's
// zoom. Run it from an optimised build.
#include <benchmark/benchmark.h>

#include "bench/started_game.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace {

using namespace qz7;

// A started game whose window takes the timer's work as a focused player's window would.
bench::GameWindow& ready(bench::GameWindow& gw, benchmark::State& state) {
    MainWindow& w = *gw.window;
    if (!w.initialized) state.SkipWithError("the game did not start");
    gw.backend->cursor = {w.main_window_width / 2, w.main_window_height / 2};
    return gw;
}

void ScrollTick(benchmark::State& state) {
    bench::GameWindow gw(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    MainWindow& w = *ready(gw, state).window;
    if (!w.initialized) return;
    // Back and forth across the map: a held arrow scrolls until the view meets an edge.
    int vk = plat::ui::VK_RIGHT;
    int64_t moves = 0;
    for (auto _ : state) {
        const int32_t before = w.map_offset_x;
        plat::ui::windows().set_key_down(vk, true);
        w.animate_scroll(true);
        plat::ui::windows().set_key_down(vk, false);
        if (w.map_offset_x == before)
            vk = vk == plat::ui::VK_RIGHT ? plat::ui::VK_LEFT : plat::ui::VK_RIGHT;
        else
            ++moves;
    }
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(ScrollTick)
    ->Name("scroll_tick")
    ->ArgNames({"width", "height"})
    ->Args({1024, 768})
    ->Args({1600, 1200})
    ->Unit(benchmark::kMillisecond);

void FlashTick(benchmark::State& state) {
    bench::GameWindow gw(1024, 768);
    MainWindow& w = *ready(gw, state).window;
    if (!w.initialized) return;
    const int32_t zoom = static_cast<int32_t>(state.range(0));
    if (zoom != w.zoom) w.on_mouse_wheel(-120 * zoom / 2, 0, 0, 0);
    if (w.zoom != zoom) {
        state.SkipWithError("the zoom was not reached");
        return;
    }
    w.start_delay_timer();
    for (auto _ : state) {
        // Past the flash timer's delay, so every call swaps the marks.
        gw.backend->advance(500);
        w.animate_unit_flashing();
    }
}
BENCHMARK(FlashTick)->Name("flash_tick")->ArgNames({"zoom"})->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
