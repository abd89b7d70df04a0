#pragma once
// The main window of a game on the null backend: the dialogs' program folder and start-up, then a
// campaign of the builder with the view geometry, the filled-tile mask and (on request) every surface
// and sheet a game start makes.
#include "tests/fixtures/campaign_builder.h"
#include "tests/fixtures/dialogs/dialog_fixture.h"

namespace qz7::test {

class WindowTest : public DialogTest {
  protected:
    // A game on a map of the size given, in a window of the size given, at zoom 0.
    void start_map(int32_t map_width, int32_t map_height, int32_t window_width = 1024, int32_t window_height = 768);
    // The surfaces and sheets of a game start, in their order.
    void make_game_surfaces();
    // Sets the zoom and the view rectangles for it.
    void set_zoom(int32_t zoom);
    // The client point at the centre of a visible tile.
    plat::gfx::Point tile_client_point(int32_t x, int32_t y) const;
    plat::gfx::ColorRef client_pixel(int32_t x, int32_t y) const;
};

}  // namespace qz7::test
