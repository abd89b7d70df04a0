// One full-screen frame of the map view at 1024 x 768 as the platform makes it: colour-keyed sprite
// blits into a buffer surface, the buffer copied into the window, 200 labels written over it, and the
// window's picture composed into the texture the screen shows (the SDL presenter's copy, here into
// memory of the texture's layout).
// The sprites come in two forms (argument "view"):
// - 0, as the frame was first measured: 2000 frames of 48 x 48 solid pixels in 64 x 64 from a 32-bit
//   sheet over a cleared buffer, 4.6 M pixels written, six times the screen;
// - 1, as the map view of Europe 1914 paints it (map_composition_bench, EuropeView at 1024 x 768):
//   hexagonal tiles of 128 x 64 from a paletted sheet, as many as write the pixels that view writes.
// The keyed copies run by spans of solid pixels, or pixel by pixel (runs 0) to compare.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/gfx/ddraw.h"
#include "platform/gfx/freetype_fonts.h"
#include "platform/gfx/key_runs.h"
#include "platform/gfx/text.h"
#include "platform/gfx/window_dc.h"
#include "platform/null/null_backend.h"
#include "platform/ui/window_system.h"

namespace {

using namespace plat;

constexpr int screen_width = 1024, screen_height = 768;
const uint32_t key = gfx::rgb(255, 0, 255);
// The pixels the sprites of Europe 1914's view write at this size (written_Mpx of EuropeView).
constexpr int64_t europe_view_written = 1'200'000;

// 64 frames of 48 x 48 solid pixels inside 64 x 64, in the common format.
ddraw::SurfaceRef square_sheet(ddraw::DirectDraw7& dd) {
    const uint32_t flags = ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT;
    auto sheet = dd.create_surface({flags, 512, 512, ddraw::DDSCAPS_OFFSCREENPLAIN | ddraw::DDSCAPS_SYSTEMMEMORY, {}});
    sheet->blt_color_fill(nullptr, key);
    for (int i = 0; i < 64; ++i) {
        const gfx::Rect frame = gfx::rect_from_size((i % 8) * 64 + 8, (i / 8) * 64 + 8, 48, 48);
        sheet->blt_color_fill(&frame, gfx::rgb(i * 4, 255 - i * 4, 128));
    }
    return sheet;
}

// 64 hexagons of 128 x 64 (the corners outside them keyed), paletted as the map's sheets are; the
// number of solid pixels of one frame goes to `solid`.
ddraw::SurfaceRef hex_sheet(int64_t& solid) {
    auto picture = std::make_shared<gfx::IndexedBitmap>(1024, 512);
    picture->palette()[0] = key;
    for (int i = 1; i < 256; ++i) picture->palette()[static_cast<size_t>(i)] = gfx::rgb(i, 255 - i, (i * 7) & 255);
    solid = 0;
    for (int y = 0; y < 512; ++y) {
        uint8_t* row = picture->row(y);
        const int fy = y % 64, inset = std::abs(2 * fy - 63) / 2;  // 0 in the middle rows, 31 at the top and bottom
        for (int x = 0; x < 1024; ++x) {
            const int fx = x % 128;
            const bool inside = fx >= inset && fx < 128 - inset;
            row[x] = inside ? static_cast<uint8_t>(1 + (x * 3 + y * 5) % 255) : 0;
            if (inside && x < 128 && y < 64) ++solid;
        }
    }
    return std::make_shared<ddraw::Surface>(ddraw::SurfaceDesc{0, 512, 1024, 0, {}},
                                            std::shared_ptr<const gfx::IndexedBitmap>(picture));
}

void BM_FullScreenComposition(benchmark::State& state) {
    const bool real_fonts = state.range(0) != 0;
    const bool program_view = state.range(2) != 0;
    gfx::use_key_runs(state.range(1) != 0);
    test::use_null_backend();
    // The null backend keeps a record of every text and shape drawn for the tests to read; the program's
    // own backend keeps none, and neither does the frame measured here.
    gfx::set_draw_text_observer(nullptr);
    gfx::set_shape_observer(nullptr);
    auto engine = real_fonts ? gfx::make_freetype_font_engine() : nullptr;
    gfx::set_font_engine(engine);
    ddraw::DirectDraw7 dd;
    const uint32_t caps = ddraw::DDSCAPS_OFFSCREENPLAIN | ddraw::DDSCAPS_SYSTEMMEMORY;
    const uint32_t flags = ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT;
    auto buffer = dd.create_surface({flags, screen_height, screen_width, caps, {}});
    int64_t hex_solid = 0;
    auto sheet = program_view ? hex_sheet(hex_solid) : square_sheet(dd);
    sheet->set_color_key(ddraw::DDCKEY_SRCBLT, {key, key});
    const int frame_width = program_view ? 128 : 64, frame_height = 64;
    const int sprites = program_view ? static_cast<int>(europe_view_written / hex_solid) : 2000;

    ui::Window main;
    if (!main.create({"screen", 0, 0, 32512}, "", nullptr, ui::WS_POPUP, 0, {0, 0, screen_width, screen_height})) {
        state.SkipWithError("no window");
        return;
    }
    main.show(ui::SW_SHOW);
    const gfx::DcRef window = gfx::get_dc(main);
    window->select(gfx::create_font({14, 0, gfx::FW_SEMIBOLD, false, false, 1, 0, "Arial"}));
    window->set_bk_mode(gfx::TRANSPARENT);
    window->set_text_color(gfx::rgb(235, 195, 0));
    ui::WindowSystem& ws = ui::windows();
    std::vector<uint32_t> texture(static_cast<size_t>(screen_width) * screen_height);
    ws.take_changes({screen_width, screen_height}, {0, 0}, true);

    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (auto _ : state) {
        if (!program_view) buffer->blt_color_fill(nullptr, 0);
        for (int i = 0; i < sprites; ++i) {
            const int f = static_cast<int>(next(64));
            const gfx::Rect src = gfx::rect_from_size((f % 8) * frame_width, (f / 8) * frame_height, frame_width,
                                                      frame_height);
            buffer->blt_fast(static_cast<int>(next(screen_width - frame_width)),
                             static_cast<int>(next(screen_height - frame_height)), *sheet, src,
                             ddraw::DDBLTFAST_WAIT | ddraw::DDBLTFAST_SRCCOLORKEY);
        }
        buffer->blt_to_dc(*window, nullptr, {0, 0, screen_width, screen_height});
        for (int i = 0; i < 200; ++i) {
            gfx::Rect r = gfx::rect_from_size((i % 8) * 128, (i / 8) * 30, 128, 30);
            gfx::draw_text(*window, "Infantry Corps 12", r, gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_CENTER);
        }
        const gfx::Rect area = ws.take_changes({screen_width, screen_height}, {0, 0}, false);
        ws.compose_area(area, texture.data() + area.top * screen_width + area.left, screen_width, {0, 0});
        benchmark::DoNotOptimize(texture.data());
    }
    state.counters["sprites"] = sprites;
    ws.reset();
    gfx::set_font_engine(nullptr);
    gfx::use_key_runs(true);
}
BENCHMARK(BM_FullScreenComposition)
    ->ArgNames({"fonts", "runs", "view"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
