// The hot path of map painting: one keyed 128 x 64 frame from a sheet onto a map-sized surface.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/gfx/ddraw.h"
#include "platform/null/null_backend.h"
#include "window/graphics_services.h"

// Every allocation of the program is counted, so the blit can show it makes none.
namespace {
std::atomic<int64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes the free of a replaced operator new's block for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace plat::ddraw;

void sprite_blit(benchmark::State& state) {
    plat::test::use_null_backend();
    DirectDraw7 dd;
    SurfaceDesc desc;
    desc.flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.width = 1024;
    desc.height = 640;
    const SurfaceRef sheet = dd.create_surface(desc);
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1024; ++x) sheet->pixels().set_pixel(x, y, (x + y) % 7 == 0 ? 0xFF00FFu : 0x102030u + x);
    sheet->set_color_key(DDCKEY_SRCBLT, {0xFF00FFu, 0xFF00FFu});
    desc.width = 2176;
    desc.height = 1600;
    const SurfaceRef map = dd.create_surface(desc);
    const qz7::SpriteFrame frame{128, 64, 256, 128};
    int i = 0;
    const int64_t before = allocations.load();
    for (auto _ : state) {
        const int x = (i % 16) * 64, y = (i / 16 % 20) * 64;
        benchmark::DoNotOptimize(qz7::DrawingRoutines::draw_sprite_to_surface(*map, x, y, *sheet, frame, true, true));
        ++i;
    }
    state.counters["allocations_per_blit"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(sprite_blit);

}  // namespace
