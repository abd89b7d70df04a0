#include "tests/window/window_fixture.h"

#include "engine/game.h"
#include "platform/gfx/window_dc.h"

namespace qz7::test {

void WindowTest::start_map(int32_t map_width, int32_t map_height, int32_t window_width, int32_t window_height) {
    start_game(qz7::testing::CampaignBuilder(map_width, map_height).build(), true);
    MainWindow& w = main();
    w.main_window_width = window_width;
    w.main_window_height = window_height;
    w.map_width = map_width;
    w.map_height = map_height;
    w.zoom = 0;
    w.map_offset_x = w.map_offset_y = 0;
    w.set_game_rect();
    w.set_map_rect();
    w.initialize_filled_tile_dc();
}

void WindowTest::make_game_surfaces() {
    MainWindow& w = main();
    w.initialize_primary_surface();
    w.initialize_map_surface();
    w.initialize_map_buffer_surface();
    w.refresh_surfaces();
    w.initialize_zoom_buffer_surface();
    w.initialize_war_map_buffer_surface();
    w.initialized = true;
}

void WindowTest::set_zoom(int32_t zoom) {
    main().zoom = zoom;
    main().set_game_rect();
    main().set_map_rect();
}

plat::gfx::Point WindowTest::tile_client_point(int32_t x, int32_t y) const {
    const MainWindow& w = *window;
    const int32_t c = x - w.map_offset_x, r = y - w.map_offset_y;
    const int32_t view_x = c * (w.tile_width() - w.half_tile_width()) + w.half_tile_width();
    const int32_t view_y = r * w.tile_height() + w.half_tile_height() + (x % 2 != 0 ? w.half_tile_height() : 0);
    return {w.map_rect.left + view_x - w.half_tile_width(), w.map_rect.top + view_y - w.half_tile_height()};
}

plat::gfx::ColorRef WindowTest::client_pixel(int32_t x, int32_t y) const { return window->client_dc->get_pixel(x, y); }

}  // namespace qz7::test
