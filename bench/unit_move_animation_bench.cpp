// A corps moved across Europe 1914 at zoom 0, on the null backend (its clock is fake: the waits take
// no time) and on the SDL backend without a display (SDL's offscreen driver, real waits).
// - SlideStep: one frame of a slide: the unit's box restored from the composed map, the unit drawn
//   with its decorations, the 128 x 192 box shown (and, on SDL, the window presented). Target: under
//   1 ms.
// - UnitMovement: animate_unit_movement along an 8-tile path; the counter step_us is the time of the
//   move less its one composition of the map, per slide step.
// - EightStepSlide: one slide two columns across, 8 steps whose documented waits are 24 ms; the
//   counter ratio is its real duration over those waits (on the null backend the drawing time plus
//   24 ms over 24 ms). Target: near 1.
// Run it from an optimised build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/composing_window.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_backend.h"
#include "tools/campaign/campaign_defaults.h"

namespace {

using namespace qz7;
using bench::ComposingWindow;

// The corps starts in the middle of the view and goes eight tiles to the right, two columns a step.
constexpr int32_t kPathTiles = 8;

class MovingWindow {
  public:
    explicit MovingWindow(bool sdl) {
        if (sdl) {
            // A window without a display: the drawing and the texture upload of a real present.
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (!plat::sdl::use_sdl_backend()) return;
        }
        cw = std::make_unique<ComposingWindow>(bench::europe(), 1024, 768, false, !sdl);
        MainWindow& w = *cw->window;
        cw->initialize_hud();
        w.show(plat::ui::SW_SHOWNORMAL);
        start = {w.map_offset_x + 2, w.map_offset_y + w.max_visible_vertical_tiles() / 2};
        corps = new_corps();
        w.game->campaign->unit_map->put(Ref<Unit>(), start);
        w.add_unit_and_update_fog_of_war_map(corps, start);
        w.draw_map_layers_on_background();
        w.draw_map_surface_to_buffer();
    }
    bool ready() const { return cw != nullptr; }
    MainWindow& window() { return *cw->window; }

    // A path of neighbours from the start, two columns at a time, there or back.
    Ref<List<MapPosition>> path(bool back) {
        const auto p = make_ref<List<MapPosition>>();
        for (int32_t i = 0; i < kPathTiles; ++i) {
            const int32_t step = back ? kPathTiles - 1 - i : i;
            p->extend({start.x + 2 * step, start.y});
        }
        return p;
    }

    MapPosition start;
    Ref<Unit> corps;

  private:
    static Ref<Unit> new_corps() {
        const Ref<Unit> u = campaign::make_unit(2);
        u->country_id = u->control_id = 1;
        u->index = 2;
        u->strength = 8;
        u->morale = 80.0f;
        u->combat_target_info = make_ref<CombatTargetStruct>();
        return u;
    }
    std::unique_ptr<ComposingWindow> cw;
};

void SlideStep(benchmark::State& state) {
    MovingWindow mw(state.range(0) != 0);
    if (!mw.ready()) {
        state.SkipWithError("no SDL video driver without a display");
        return;
    }
    MainWindow& w = mw.window();
    w.unit_strength_values = true;
    w.research_values = true;
    const MapPosition from = mw.start;
    int32_t dx = 0;
    for (auto _ : state) {
        w.draw_map_entry_to_buffer(from.x, from.y, dx, 0);
        dx = (dx + 16) % 128;
        w.draw_moving_unit_to_buffer(MainWindow::MovingUnitForm::slide, from, dx, 0);
        w.draw_map_entry_to_screen_from_buffer(from, dx, 0);
        // The wait of the step, without its time: the SDL backend presents the window there.
        plat::backend().busy_wait_until(plat::tick_count());
    }
}
BENCHMARK(SlideStep)->ArgName("sdl")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void UnitMovement(benchmark::State& state) {
    const bool sdl = state.range(0) != 0;
    MovingWindow mw(sdl);
    if (!mw.ready()) {
        state.SkipWithError("no SDL video driver without a display");
        return;
    }
    MainWindow& w = mw.window();
    w.unit_strength_values = true;
    bool back = false;
    double total_us = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.animate_unit_movement(mw.path(back));
        total_us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        back = !back;
        ++moves;
    }
    // One composition of the map belongs to each move; the rest is the slides' drawing (and, on SDL,
    // their waits).
    const auto t0 = std::chrono::steady_clock::now();
    w.draw_map_layers_on_background();
    w.draw_map_surface_to_buffer();
    const double compose_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const int32_t steps = (kPathTiles - 1) * 8;
    state.counters["compose_us"] = compose_us;
    state.counters["step_us"] = (total_us / static_cast<double>(moves) - compose_us) / steps;
    // The documented waits of the move: 3 ms a step.
    state.counters["ratio"] = (total_us / static_cast<double>(moves) + (sdl ? 0.0 : 3000.0 * steps)) / (3000.0 * steps);
}
BENCHMARK(UnitMovement)->ArgName("sdl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void EightStepSlide(benchmark::State& state) {
    const bool sdl = state.range(0) != 0;
    MovingWindow mw(sdl);
    if (!mw.ready()) {
        state.SkipWithError("no SDL video driver without a display");
        return;
    }
    MainWindow& w = mw.window();
    w.unit_strength_values = true;
    const MapPosition from = mw.start, to{from.x + 2, from.y};
    w.game->campaign->unit_map->put(Ref<Unit>(), from);
    double total_ms = 0;
    int64_t slides = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.animate_slide(mw.corps, from, to, 0);
        total_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++slides;
    }
    const double waits_ms = 8 * 3;
    const double real_ms = total_ms / static_cast<double>(slides) + (sdl ? 0.0 : waits_ms);
    state.counters["ratio"] = real_ms / waits_ms;
}
BENCHMARK(EightStepSlide)->ArgName("sdl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
