// The primary surface, the map surface and the three buffers the map reaches the screen through.
// Each is made from a fixed description and the window size, with one second attempt.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "window/graphics/surface_flags.h"

namespace qz7 {

using namespace plat::ddraw;

namespace {
// The buffers' key: every bit set, whatever the pixel format.
constexpr ColorKey all_bits_key{0xFFFFFFFFu, 0xFFFFFFFFu};
}  // namespace

SurfaceDesc MainWindow::surface_desc(uint32_t flags, int32_t width, int32_t height) const {
    SurfaceDesc desc;
    desc.flags = flags;
    // System memory with acceleration on, video memory with it off: the setting's own meaning.
    desc.caps = video_acceleration ? system_memory_caps : video_memory_caps;
    desc.width = width;
    desc.height = height;
    return desc;
}

void MainWindow::create_view_surface(SurfaceRef MainWindow::*attribute, const char* routine,
                                     const SurfaceDesc& first, uint32_t second_caps, bool keyed) {
    if (this->*attribute) (this->*attribute).reset();
    SurfaceDesc desc = first;
    auto create = [&] {
        if (!dd) throw RuntimeFailure("No DirectDraw object");
        SurfaceRef surface = dd->create_surface(desc);
        this->*attribute = surface;
        if (keyed) surface->set_color_key(DDCKEY_SRCBLT, all_bits_key);
    };
    try {
        create();
    } catch (...) {
        try {
            desc.caps = second_caps;
            create();
        } catch (...) {
            handle_routine_failure(*this, routine, std::current_exception());
        }
    }
}

void MainWindow::initialize_primary_surface() {
    SurfaceDesc desc;
    desc.flags = DDSD_CAPS;
    desc.caps = video_acceleration ? DDSCAPS_PRIMARYSURFACE | DDSCAPS_SYSTEMMEMORY
                                   : DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    create_view_surface(&MainWindow::primary_surface, "initialize_primary_surface", desc, DDSCAPS_PRIMARYSURFACE,
                        false);
}

void MainWindow::initialize_map_surface() {
    create_view_surface(&MainWindow::map_surface, "initialize_map_surface",
                        surface_desc(offscreen_surface_flags, 2 * main_window_width + 128, 2 * main_window_height + 64),
                        system_memory_caps, true);
}

void MainWindow::initialize_map_buffer_surface() {
    create_view_surface(&MainWindow::map_buffer_surface, "initialize_map_buffer_surface",
                        surface_desc(offscreen_surface_flags, main_window_width + 128, main_window_height + 64),
                        system_memory_caps, true);
}

void MainWindow::initialize_zoom_buffer_surface() {
    create_view_surface(&MainWindow::zoom_buffer_surface, "initialize_zoom_buffer_surface",
                        surface_desc(offscreen_surface_flags, main_window_width + 128, main_window_height + 64),
                        system_memory_caps, true);
}

void MainWindow::initialize_war_map_buffer_surface() {
    // No source-key flag in its description, yet the same key as the other buffers.
    create_view_surface(&MainWindow::war_map_buffer_surface, "initialize_war_map_buffer_surface",
                        surface_desc(DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, main_window_width, main_window_height),
                        system_memory_caps, true);
}

}  // namespace qz7
