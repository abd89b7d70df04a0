/*
 * Paints the war map into a dialog's map area and computes where markers go on it. The picture
 * comes from the campaign's bitmap when there is one, and otherwise from the war-map surface,
 * shrunk first into a corner of the map surface and copied from there. For markers, hex_steps is
 * worked out once for an area and its result passed to marker_corner for each position.
 */
#include "dialogs/kit/war_map_picture.h"

#include <algorithm>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "platform/gfx/text.h"
#include "window/raider_mark.h"

namespace qz7 {

using plat::gfx::Rect;

void draw_war_map_picture(MainWindow& main, plat::gfx::Dc& buffer, const Rect& area,
                          const std::optional<WarMapView>& view) {
    const int32_t w = area.width(), h = area.height();
    const int32_t uw = main.war_map_undrawable_width, uh = main.war_map_undrawable_height;
    const int32_t z = view ? view->zoom : 1;
    const int32_t ox = view ? view->offset.x : 0, oy = view ? view->offset.y : 0;
    if (main.map_bitmap && main.map_dc) {
        // The source shrinks as the zoom grows: with w 1000, uw 200 and zoom 2, 400 picture pixels
        // are stretched over 1000.
        if (view)
            plat::gfx::stretch_blt(buffer, area.left, area.top, w, h, *main.map_dc, ox, oy, (w - uw) / z,
                                   (h - uh) / z, plat::gfx::SRCCOPY);
        else
            plat::gfx::bit_blt(buffer, area.left, area.top, w, h, main.map_dc.get(), 0, 0, plat::gfx::SRCCOPY);
        return;
    }
    if (!main.map_surface || !main.war_map_buffer_surface) return;
    // The corner of the map surface is only scratch space: the main window composes it again when the
    // dialogs have closed.
    const Rect source{0, 0, main.main_window_width - uw, main.main_window_height - uh};
    const Rect target{0, 0, w, h};
    if (!main.lost_surfaces()) {
        const plat::HResult result =
            main.map_surface->blt(&target, *main.war_map_buffer_surface, &source, plat::ddraw::DDBLT_WAIT);
        log_directx_failure(main, "draw_map_to_buffer", result);
    }
    // Asked a second time because surfaces can be lost while the blit runs; the scratch corner
    // would then hold nothing worth copying.
    if (main.lost_surfaces()) return;
    const Rect shown = view ? Rect{ox, oy, ox + (w - uw) / z, oy + (h - uh) / z} : target;
    main.map_surface->blt_to_dc(buffer, &shown, area);
}

Rect map_dialog_area(int32_t x0, int32_t y0) {
    const Rect view = MainWindow::map_dialog_view_rect();
    return {x0 + 10, y0 + 10, x0 + 10 + view.width(), y0 + 10 + view.height()};
}

void keep_turn_clock(MainWindow& main, plat::gfx::Dc& buffer, int32_t width) {
    if (!main.game || !main.game->options->network || !main.master_clock || !main.client_dc) return;
    const Rect strip = main.info_bar_left_text_rect();
    // Source and target positions are the same, so the strip lands in the buffer where it stands
    // in the main window.
    plat::gfx::bit_blt(buffer, strip.left, strip.top, width, strip.height(), main.client_dc.get(), strip.left,
                       strip.top, plat::gfx::SRCCOPY);
}

HexSteps hex_steps(const Rect& area, int32_t map_width, int32_t map_height) {
    // A map of one column or one row puts everything on the left or top edge.
    const double w = area.width(), h = area.height();
    // sx spans two columns, sy one row. An area of 600 x 400 with 101 columns and 81 rows gives sx
    // = 600 / 50 = 12 and sy = 400 / 80 = 5, so neighbouring columns lie 6 pixels apart.
    return {static_cast<float>(w / (std::max(1, map_width - 1) * 0.5)),
            static_cast<float>(h / std::max(1, map_height - 1))};
}

plat::gfx::Point marker_corner(const Rect& area, const HexSteps& steps, int32_t x, int32_t y, float w, float h) {
    const float sx = steps.sx, sy = steps.sy;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Together with the next line this comes to x * sx / 2, less half the marker. With steps 12
    // and 5, an area at (0, 0) and an 8 x 9 marker, position (3, 4) gives px = 36 - 12 - 4 - 6 =
    // 14 and py = 20 - 4.5 + 2.5 = 18, the last 2.5 being the half row of an odd column.
    float px = fx * sx - (fx - 1.0f) * sx / 2.0f;
    px = static_cast<float>(area.left) + px - w * 0.5f - sx / 2.0f;
    float py = static_cast<float>(area.top) + fy * sy - h * 0.5f;
    if (x % 2 != 0) py += sy / 2.0f;
    return {round_half_away(px), round_half_away(py)};
}

void draw_raider_mark(plat::gfx::Dc& buffer, plat::gfx::Point at) {
    DrawingRoutines::draw_outlined_text(buffer, nullptr, "?", raider_mark_box(buffer, at), TEXT_CENTRED,
                                        Fonts::arial_14_semibold_font(), dark_grey_font_color, white, false, false,
                                        true);
}

}  // namespace qz7
