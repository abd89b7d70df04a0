/*
 * Opens the map overview with its key, compares the screen with the skin file to see that a map is
 * drawn, then clicks into it and checks the position picked. Each call handles one tick and
 * returns the next step, and ok holds only if both the picture and the pick pass.
 */
#include "tests/smoke/map_overview_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/map_overview/map_dialog.h"
#include "engine/game.h"
#include "platform/ui/window_system.h"

namespace qz7::smoke {

using plat::gfx::Rect;

int MapOverviewSteps::step(qz7::MainWindow& w, int current, const DriverHooks& hooks) {
    plat::ui::Window* modal = plat::ui::windows().modal();
    auto* d = dynamic_cast<qz7::MapDialog*>(modal);
    const bool players_screen = w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn;
    if (current == kFirstStep) {
        started = true;
        hooks.ctrl_key(SDLK_m, SDL_SCANCODE_M);
        return kFirstStep + 1;
    }
    if (current == kFirstStep + 1) {
        // A dialog that is not painted within 100 ticks ends the run with ok still false.
        if (!d || !d->painted || !d->client_dc || d->client_width() <= 1) {
            if (++ticks_ > 100) {
                std::fprintf(stderr, "map overview: Ctrl+M opened no overview\n");
                return kDone;
            }
            return current;
        }
        // A second of flashing before the picture.
        if (++ticks_ < 10) return current;
        const plat::gfx::Bitmap shot = hooks.screenshot();
        const plat::gfx::Bitmap skin = plat::gfx::load_image_file(w.side_interface_file("map_dialog.bmp"));
        const bool skin_shown = same_colour(shot.pixel(d->x0() + 4, d->y0() + 4), skin.pixel(4, 4));
        // The map area holds the map, not the skin beneath it.
        const Rect area = d->map_rect();
        int map_pixels = 0;
        // Samples a coarse grid and counts the points that differ from the skin. Skin pixels are
        // counted from the dialog's corner, hence x0 and y0 are taken off.
        for (int y = area.top + 20; y < area.bottom; y += 53)
            for (int x = area.left + 20; x < area.right; x += 61)
                map_pixels += !same_colour(shot.pixel(x, y), skin.pixel(x - d->x0(), y - d->y0()));
        if (!skin_shown) std::fprintf(stderr, "map overview: the skin is not on the screen\n");
        if (map_pixels < 20) std::fprintf(stderr, "map overview: the map area shows no map (%d)\n", map_pixels);
        ok = skin_shown && map_pixels >= 20;
        hooks.save_png(screenshot_path, shot);
        // Pick a position three quarters across and half down.
        const int x = area.left + area.width() * 3 / 4, y = area.top + area.height() / 2;
        // Scales the click to map tiles: on a map 200 wide in an area of 800, a click 600 across
        // gives 200 * 600 / 800 = 150. The result is compared exactly later, so the integer
        // rounding matters.
        picked_x_ = w.map_width * (x - area.left) / area.width();
        picked_y_ = w.map_height * (y - area.top) / area.height();
        hooks.click(x, y);
        ticks_ = 0;
        return kFirstStep + 2;
    }
    if (current == kFirstStep + 2) {
        // The click has to close the dialog first; until then the step repeats.
        if (!players_screen) return current;
        const qz7::MapDialog& overview = w.map_dialog();
        // center_position may be unset, so it is tested before it is read.
        const bool picked = overview.center_position && overview.center_position->x == picked_x_ &&
                            overview.center_position->y == picked_y_;
        if (!picked) std::fprintf(stderr, "map overview: the click did not pick (%d, %d)\n", picked_x_, picked_y_);
        ok = ok && picked;
        return kDone;
    }
    return kDone;
}

}  // namespace qz7::smoke
