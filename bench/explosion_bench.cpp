// An explosion on a tile of Europe 1914 at zoom 0, on the null backend (fake clock: the waits take no
// time) and on the SDL backend without a display (SDL's offscreen driver, real waits).
// - ExplosionFrame: one frame: the tile's box restored from the composed map, the explosion frame
//   drawn, the box shown (and, on SDL, the window presented). Target: under 1 ms.
// - Explosion: animate_explosion whole; the counter ratio is its real duration over its documented
//   waits, 20 ms a frame (on the null backend the drawing time plus the waits over the waits). Target:
//   near 1.
// Run it from an optimised build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/composing_window.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using namespace qz7;
using bench::ComposingWindow;

std::unique_ptr<ComposingWindow> explosion_window(bool sdl) {
    if (sdl) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!plat::sdl::use_sdl_backend()) return nullptr;
    }
    auto cw = std::make_unique<ComposingWindow>(bench::europe(), 1024, 768, false, !sdl);
    MainWindow& w = *cw->window;
    cw->initialize_hud();
    w.show(plat::ui::SW_SHOWNORMAL);
    w.sound_effects = false;
    w.draw_map_layers_on_background();
    w.draw_map_surface_to_buffer();
    return cw;
}

MapPosition middle(MainWindow& w) {
    return {w.map_offset_x + w.max_visible_horizontal_tiles() / 2, w.map_offset_y + w.max_visible_vertical_tiles() / 2};
}

void ExplosionFrame(benchmark::State& state) {
    const auto cw = explosion_window(state.range(0) != 0);
    if (!cw) {
        state.SkipWithError("no SDL video driver without a display");
        return;
    }
    MainWindow& w = *cw->window;
    const MapPosition p = middle(w);
    const int32_t frames = w.explosion_sprite_array->count();
    int32_t i = 0;
    for (auto _ : state) {
        w.draw_map_entry_to_buffer(p.x, p.y, 0, 0);
        w.draw_sprite_to_buffer(w.explosion_surface, w.explosion_sprite_array->item(i % frames + 1), p.x, p.y, 0, 0,
                                false);
        w.draw_map_entry_to_screen_from_buffer(p, 0, 0);
        plat::backend().busy_wait_until(plat::tick_count());
        ++i;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(ExplosionFrame)->ArgName("sdl")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Explosion(benchmark::State& state) {
    const bool sdl = state.range(0) != 0;
    const auto cw = explosion_window(sdl);
    if (!cw) {
        state.SkipWithError("no SDL video driver without a display");
        return;
    }
    MainWindow& w = *cw->window;
    const MapPosition p = middle(w);
    double total_ms = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.animate_explosion(p);
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
    }
    const double waits_ms = 20.0 * w.explosion_sprite_array->count();
    const double real_ms = total_ms / static_cast<double>(runs) + (sdl ? 0.0 : waits_ms);
    state.counters["waits_ms"] = waits_ms;
    state.counters["ratio"] = real_ms / waits_ms;
}
BENCHMARK(Explosion)->ArgName("sdl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
