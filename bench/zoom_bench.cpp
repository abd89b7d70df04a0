// The zoomed-out views of Europe 1914: the map composed at zoom 2 (the full-size layers in four groups
// shrunk into the buffer, with the small layers painted between them), the seven fills and shrinking
// copies of that composition alone, whose time over the whole is their share, and the war map of the
// whole-map view repainted piece by piece. At 1024 x 768 and 1600 x 1200; run from an optimised build.
#include <benchmark/benchmark.h>

#include "bench/composing_window.h"

namespace {

using namespace qz7;
using bench::ComposingWindow;
using bench::europe;

// The window at zoom 2 with its small sheets, as the wheel leaves it.
void zoom_out(MainWindow& w) {
    w.zoom = 2;
    w.set_game_rect();
    w.set_map_rect();
    w.pull_view_onto_map();
    w.initialize_zoom_surfaces();
}

void compose_zoom2(benchmark::State& state) {
    ComposingWindow cw(europe(), static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), true);
    MainWindow& w = *cw.window;
    zoom_out(w);
    int64_t blits = 0;
    plat::ddraw::set_blit_observer([&](const plat::ddraw::BlitRecord&) { ++blits; });
    w.draw_map_layers_on_background();
    plat::ddraw::set_blit_observer(nullptr);
    if (w.zoom != 2) state.SkipWithError("the composition fell back to full size");
    for (auto _ : state) w.draw_map_layers_on_background();
    state.counters["blits"] = static_cast<double>(blits);
}
BENCHMARK(compose_zoom2)->ArgNames({"width", "height"})->Args({1024, 768})->Args({1600, 1200})->Unit(benchmark::kMillisecond);

// The four shrinking copies and three fills of one composition, over the rectangles it uses.
void compose_zoom2_stages(benchmark::State& state) {
    ComposingWindow cw(europe(), static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), true);
    MainWindow& w = *cw.window;
    zoom_out(w);
    std::vector<plat::ddraw::BlitRecord> stages;
    plat::ddraw::set_blit_observer([&](const plat::ddraw::BlitRecord& b) {
        const bool copy = b.target == w.map_buffer_surface.get() && b.source == w.map_surface.get();
        const bool fill = b.target == w.map_surface.get() && b.kind == plat::ddraw::BlitRecord::Kind::color_fill;
        if (copy || fill) stages.push_back(b);
    });
    w.draw_map_layers_on_background();
    plat::ddraw::set_blit_observer(nullptr);
    for (auto _ : state)
        for (const plat::ddraw::BlitRecord& b : stages) {
            if (b.source)
                w.map_buffer_surface->blt(&b.dest, *w.map_surface, &b.source_rect, b.flags);
            else
                w.map_surface->blt_color_fill(&b.dest, b.flags);
        }
    state.counters["stages"] = static_cast<double>(stages.size());
}
BENCHMARK(compose_zoom2_stages)
    ->ArgNames({"width", "height"})
    ->Args({1024, 768})
    ->Args({1600, 1200})
    ->Unit(benchmark::kMillisecond);

void war_map(benchmark::State& state) {
    ComposingWindow cw(europe(), static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)), true);
    MainWindow& w = *cw.window;
    w.borders = true;
    for (auto _ : state) w.reset_war_map_surface();
}
BENCHMARK(war_map)->ArgNames({"width", "height"})->Args({1024, 768})->Args({1600, 1200})->Unit(benchmark::kMillisecond);

}  // namespace
