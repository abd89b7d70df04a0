// The memory the map's sprite sheets cost: every sheet a game start loads from the generated program
// folder, one surface per sheet attribute in the order of the game's full refresh, each sheet read once
// for its size and corner colour and once into its surface. Reported: the resident memory the loaded
// surfaces keep (resident_MB), the peak while loading (peak_MB), both above the process before the
// load, and the pixel bytes the surfaces hold (held_MB). Arguments: sheets kept paletted (1) or
// expanded to 32-bit pixels (0); three-dimensional units (1) or military symbols (0); and whether the
// wheel then zooms out to zoom 2 (1), which reloads the sheets that follow the zoom. KeyedBlitFromSheet
// gives what each form costs a blit.
// Run it from an optimised build: the sanitizers of the test builds change every figure.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/once.h"
#include "bench/process_memory.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/ddraw.h"

namespace {

using namespace plat;

struct Load {
    std::string surface;  // the attribute the sheet is loaded into; a reload replaces it
    std::string file;
};

// The plain file at zoom 0 and 4, the "_zoom" file at zoom 2.
std::string by_zoom(const std::string& stem, int zoom) {
    return stem + (zoom == 2 ? "_zoom.bmp" : ".bmp");
}

// The sheets of a full refresh, in its order.
std::vector<Load> full_refresh(int zoom, bool three_d) {
    const std::string unit = three_d ? "unit_sprites_3d" : "unit_sprites_military";
    std::vector<Load> v = {
        {"tile_outline", by_zoom("tile_outline", zoom)},
        {"tile", "tile_sprites.bmp"},
        {"national_tile", by_zoom("national_tile_sprites", zoom)},
        {"unit", by_zoom(unit, zoom)},
    };
    if (three_d) v.push_back({"unit_mirrored", by_zoom("unit_sprites_3d_mirrored", zoom)});
    v.push_back({"unit_zoomless", unit + ".bmp"});
    v.push_back({"unit_zoomless_mirrored", "unit_sprites_3d_mirrored.bmp"});
    for (const char* s : {"river", "terrain", "road", "rail", "resource", "symbol"})
        v.push_back({s, std::string(s) + "_sprites.bmp"});
    v.push_back({"light_tile", by_zoom("light_tile_sprites", zoom)});
    for (const char* s :
         {"light_river", "light_terrain", "light_resource", "weather_border", "light_weather_border"})
        v.push_back({s, std::string(s) + "_sprites.bmp"});
    v.push_back({"weather", by_zoom("weather_sprites", zoom)});
    v.push_back({"light_weather", by_zoom("light_weather_sprites", zoom)});
    v.push_back({"storm", "storm_sprites.bmp"});
    v.push_back({"border", "border_sprites.bmp"});
    v.push_back({"resource_flag", "flag_sprites.bmp"});
    v.push_back({"three_d_flag", by_zoom("flag_sprites", zoom)});
    if (three_d) v.push_back({"three_d_flag_mirrored", by_zoom("flag_sprites_mirrored", zoom)});
    v.push_back({"three_d_flag_zoomless", "flag_sprites.bmp"});
    v.push_back({"three_d_flag_mirrored", by_zoom("flag_sprites_mirrored", zoom)});
    v.push_back({"military_flag", by_zoom("military_flag_sprites", zoom)});
    v.push_back({"military_flag_zoomless", "military_flag_sprites.bmp"});
    for (const char* s :
         {"resource_strength", "strength", "strength_values", "carrier_strength", "resource_level",
          "unit_level", "mode", "carrier_mode", "activation", "resource_silhouettes"})
        v.push_back({s, std::string(s) + "_sprites.bmp"});
    v.push_back({"unit_silhouettes", by_zoom("unit_silhouettes_sprites", zoom)});
    v.push_back({"counter", by_zoom("counter_sprites", zoom)});
    v.push_back({"counter_zoomless", "counter_sprites.bmp"});
    v.push_back({"selection", "selection_sprites.bmp"});
    v.push_back({"zoom_selection", "selection_sprites_zoom.bmp"});
    v.push_back({"explosion", by_zoom("explosion_sprites", zoom)});
    v.push_back({"national_morale", "national_morale_sprites.bmp"});
    v.push_back({"morale_flag", "morale_flag_sprites.bmp"});
    return v;
}

// What a turn of the wheel to `zoom` reloads.
std::vector<Load> zoom_change(int zoom, bool three_d) {
    std::vector<Load> v;
    for (const Load& l : full_refresh(zoom, three_d)) {
        static const std::set<std::string> following = {
            "tile_outline", "national_tile", "light_tile", "weather",          "light_weather",
            "unit",         "unit_mirrored", "counter",    "unit_silhouettes", "explosion"};
        if (following.count(l.surface) || (!three_d && l.surface == "military_flag")) v.push_back(l);
    }
    return v;
}

using qz7::bench::reset_peak;
using qz7::bench::status_kb;

class SheetLoader {
  public:
    SheetLoader(bool paletted) : paletted_(paletted) {}

    void load(const Load& l) {
        const std::string path = std::string(QZ7_GAME_DIR) + "/Bitmaps/" + l.file;
        surfaces_.erase(l.surface);  // the old surface goes first
        // The first read: the sheet's size and the colour of its corner pixel; nothing of it is kept.
        const auto bytes = gfx::read_image_bytes(path);
        int width = 0, height = 0;
        gfx::ColorRef corner = 0;
        if (auto picture = paletted_ ? gfx::decode_bmp_indexed(bytes) : std::nullopt) {
            width = picture->width(), height = picture->height(), corner = picture->pixel(0, 0);
        } else {
            const gfx::Bitmap b = gfx::decode_bmp(bytes);
            width = b.width(), height = b.height(), corner = gfx::rgb_part(b.pixel(0, 0));
        }
        const uint32_t flags =
            ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT | ddraw::DDSD_CKSRCBLT;
        auto surface = dd_.create_surface_from_file(
            path, {flags, height, width, ddraw::DDSCAPS_OFFSCREENPLAIN | ddraw::DDSCAPS_SYSTEMMEMORY, {}});
        if (!paletted_) surface->pixels();  // every surface its own 32-bit picture
        if (l.file != "morale_flag_sprites.bmp")
            surface->set_color_key(ddraw::DDCKEY_SRCBLT, {corner, corner});
        surfaces_[l.surface] = std::move(surface);
    }

    // Pixel bytes held, a picture shared by several surfaces counted once.
    double held_mb() const {
        std::set<const void*> seen;
        double bytes = 0;
        for (const auto& [name, s] : surfaces_) {
            const void* picture = s->paletted() ? static_cast<const void*>(s->paletted()) : &s->pixels();
            if (!seen.insert(picture).second) continue;
            bytes += static_cast<double>(s->width()) * s->height() * (s->paletted() ? 1 : 4);
        }
        return bytes / (1 << 20);
    }
    size_t count() const { return surfaces_.size(); }

  private:
    bool paletted_;
    ddraw::DirectDraw7 dd_;
    std::map<std::string, ddraw::SurfaceRef> surfaces_;
};

void SheetMemory(benchmark::State& state) {
    const bool paletted = state.range(0) != 0, three_d = state.range(1) != 0, zoom_out = state.range(2) != 0;
    double resident = 0, peak = 0, held = 0, surfaces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const long before = status_kb("VmRSS");
        reset_peak();
        state.ResumeTiming();
        {
            SheetLoader loader(paletted);
            for (const Load& l : full_refresh(0, three_d)) loader.load(l);
            if (zoom_out)
                for (const Load& l : zoom_change(2, three_d)) loader.load(l);
            state.PauseTiming();
            malloc_trim(0);
            resident = static_cast<double>(status_kb("VmRSS") - before) / 1024;
            peak = static_cast<double>(status_kb("VmHWM") - before) / 1024;
            held = loader.held_mb();
            surfaces = static_cast<double>(loader.count());
        }
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = resident;
    state.counters["peak_MB"] = peak;
    state.counters["held_MB"] = held;
    state.counters["surfaces"] = surfaces;
}
BENCHMARK(SheetMemory)
    ->ArgNames({"paletted", "three_d", "zoom_out"})
    ->ArgsProduct({{0, 1}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(qz7::bench::iterations(3));

// What the form costs the painters: keyed 128 x 64 frames of the national tile sheet, the largest, blitted
// to random places of a 1024 x 768 buffer (ns per blit), drawn from the whole sheet or from its first 24
// frames (a map shows few kinds of tile at once, and those stay in the cache).
void KeyedBlitFromSheet(benchmark::State& state) {
    const bool paletted = state.range(0) != 0, few = state.range(1) != 0;
    ddraw::DirectDraw7 dd;
    const std::string path = std::string(QZ7_GAME_DIR) + "/Bitmaps/national_tile_sprites.bmp";
    auto sheet =
        dd.create_surface_from_file(path, {ddraw::DDSD_CAPS, 0, 0, ddraw::DDSCAPS_OFFSCREENPLAIN, {}});
    if (!paletted) sheet->pixels();
    const gfx::ColorRef key = sheet->pixel(0, 0);
    sheet->set_color_key(ddraw::DDCKEY_SRCBLT, {key, key});
    const uint32_t flags = ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT;
    auto buffer = dd.create_surface({flags, 768, 1024, ddraw::DDSCAPS_OFFSCREENPLAIN, {}});
    const int columns = sheet->width() / 128, frames = few ? 24 : columns * (sheet->height() / 64);
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % n);
    };
    for (auto _ : state) {
        const int f = next(static_cast<uint32_t>(frames));
        const gfx::Rect frame = gfx::rect_from_size(f % columns * 128, f / columns * 64, 128, 64);
        benchmark::DoNotOptimize(buffer->blt_fast(next(1024 - 128), next(768 - 64), *sheet, frame,
                                                  ddraw::DDBLTFAST_WAIT | ddraw::DDBLTFAST_SRCCOLORKEY));
    }
}
BENCHMARK(KeyedBlitFromSheet)->ArgNames({"paletted", "few_frames"})->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
