// One full-screen frame of the map view: keyed sprite blits into a 1024x768 buffer, the buffer shown in a
// window device context, then text. The frame must stay well under 4 ms in the release build. The
// keyed copies run by spans of solid pixels, or pixel by pixel (runs 0) to compare.
#include <benchmark/benchmark.h>

#include "platform/gfx/ddraw.h"
#include "platform/gfx/freetype_fonts.h"
#include "platform/gfx/key_runs.h"
#include "platform/gfx/text.h"

namespace {

using namespace plat;

void BM_FullScreenComposition(benchmark::State& state) {
    const bool real_fonts = state.range(0) != 0;
    gfx::use_key_runs(state.range(1) != 0);
    auto engine = real_fonts ? gfx::make_freetype_font_engine() : nullptr;
    gfx::set_font_engine(engine);
    ddraw::DirectDraw7 dd;
    const uint32_t caps = ddraw::DDSCAPS_OFFSCREENPLAIN | ddraw::DDSCAPS_SYSTEMMEMORY;
    const uint32_t flags = ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT;
    auto buffer = dd.create_surface({flags, 768, 1024, caps, {}});
    auto sheet = dd.create_surface({flags, 512, 512, caps, {}});
    const uint32_t key = gfx::rgb(255, 0, 255);
    sheet->blt_color_fill(nullptr, key);
    for (int i = 0; i < 64; ++i) {
        const gfx::Rect frame = gfx::rect_from_size((i % 8) * 64 + 8, (i / 8) * 64 + 8, 48, 48);
        sheet->blt_color_fill(&frame, gfx::rgb(i * 4, 255 - i * 4, 128));
    }
    sheet->set_color_key(ddraw::DDCKEY_SRCBLT, {key, key});
    auto window = gfx::Dc::on_bitmap(std::make_shared<gfx::Bitmap>(1024, 768));
    window->select(gfx::create_font({14, 0, gfx::FW_SEMIBOLD, false, false, 1, 0, "Arial"}));
    window->set_bk_mode(gfx::TRANSPARENT);
    window->set_text_color(gfx::rgb(235, 195, 0));
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (auto _ : state) {
        buffer->blt_color_fill(nullptr, 0);
        for (int i = 0; i < 2000; ++i) {
            const int f = static_cast<int>(next(64));
            const gfx::Rect src = gfx::rect_from_size((f % 8) * 64, (f / 8) * 64, 64, 64);
            buffer->blt_fast(static_cast<int>(next(1024 - 64)), static_cast<int>(next(768 - 64)), *sheet, src,
                             ddraw::DDBLTFAST_WAIT | ddraw::DDBLTFAST_SRCCOLORKEY);
        }
        buffer->blt_to_dc(*window, nullptr, {0, 0, 1024, 768});
        for (int i = 0; i < 200; ++i) {
            gfx::Rect r = gfx::rect_from_size((i % 8) * 128, (i / 8) * 30, 128, 30);
            gfx::draw_text(*window, "Infantry Corps 12", r,
                           gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_CENTER);
        }
        benchmark::DoNotOptimize(window->target().pixels().data());
    }
    gfx::set_font_engine(nullptr);
    gfx::use_key_runs(true);
}
BENCHMARK(BM_FullScreenComposition)
    ->ArgNames({"fonts", "runs"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
