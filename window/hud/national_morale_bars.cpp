// The national morale bars along the top of the map, one per major country at war, and the highlight of
// a single resource tile that the computer's upgrades and a surrender point out.
#include <algorithm>
#include <vector>

#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

// Assembles each country's morale bar from narrow frames of one sprite sheet, side by side, on a
// surface given by the caller. draw_national_morale_on_map_surface and
// draw_national_morale_to_buffer differ in that surface, while national_morale_bars_rect repeats
// the same placing to tell the area covered. The sums with x0, o and row therefore have to change
// in both places. The tile highlight at the end stands apart and depends on the visible map range.
void MainWindow::draw_national_morale_bars(const plat::ddraw::SurfaceRef& target, const char* routine) {
    Game& g = *game;
    if (!target || !national_morale_surface) raise_void_call();
    // The Allies first, then the Axis; with objectives a country that surrendered has no bar.
    const std::vector<int32_t> shown = major_country_list();
    const RectArray places = morale_flag_rect_array();
    const bool narrow = main_window_width <= 1024 && shown.size() == 8;
    // The flag block takes the 22 columns from x0 + 2 to x0 + 23; without it the rest moves left
    // by as much, from 21 to -1.
    const int32_t o = narrow ? -1 : 21;
    const int32_t row = half_tile_height() + 1;
    // A piece that would reach past the target is left out rather than copied outside it.
    auto copy = [&](plat::ddraw::Surface& sheet, const SpriteFrame& f, int32_t x, int32_t y, bool keyed) {
        if (x < 0 || y < 0 || x + f.width > target->width() || y + f.height > target->height()) return;
        log_directx_failure(*this, routine,
                            DrawingRoutines::draw_sprite_to_surface(*target, x, y, sheet, f, keyed, !keyed));
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        const int32_t id = shown[i];
        const Country& country = *g.country(id);
        const int32_t x0 = places[static_cast<int32_t>(i) + 1].left + half_tile_width() - width_padding - 7;
        auto piece = [&](int32_t k, int32_t x, bool keyed = false) {
            if (const SpriteFrame* f = sheet_frame(national_morale_sprite_array, k))
                copy(*national_morale_surface, *f, x, row, keyed);
        };
        // Morale above its initial value is held at 100, as the scale below has 100 steps: 75
        // percent draws steps 1 to 75 from id + 24 and 76 to 100 from id + 32.
        const int32_t filled =
            country.morale == 0 ? 0 : std::clamp(morale_percentage(country.morale, country.initial_morale), 0, 100);
        piece(1, x0, true);
        piece(2, x0 + 1);
        if (!narrow) {
            for (int32_t x = x0 + 2; x <= x0 + 21; ++x) piece(id + 8, x);
            // The flag comes after the filler columns, which would otherwise cover it.
            if (const SpriteFrame* flag = sheet_frame(morale_flag_sprite_array, id); flag && morale_flag_surface)
                copy(*morale_flag_surface, *flag, x0 + 3, row + 4, false);
            piece(3, x0 + 22);
            piece(4, x0 + 23);
        }
        piece(country.morale == 0 ? id + 16 : id + 8, x0 + o + 3);
        for (int32_t k = 1; k <= 100; ++k) piece(k <= filled ? id + 24 : id + 32, x0 + o + 3 + k);
        // The end column changes frame as soon as morale is below its initial value, the one at
        // the start only at zero.
        piece(country.morale < country.initial_morale ? id + 16 : id + 8, x0 + o + 104);
        piece(5, x0 + o + 105);
        piece(1, x0 + o + 106, true);
    }
}

plat::gfx::Rect MainWindow::national_morale_bars_rect() {
    const std::vector<int32_t> shown = major_country_list();
    // An empty list must leave here, since shown.size() - 1 would wrap around below.
    if (shown.empty()) return {};
    const RectArray places = morale_flag_rect_array();
    const bool narrow = main_window_width <= 1024 && shown.size() == 8;
    const int32_t o = narrow ? -1 : 21;
    const int32_t row = half_tile_height() + 1;
    const auto x0 = [&](size_t i) {
        return places[static_cast<int32_t>(i) + 1].left + half_tile_width() - width_padding - 7;
    };
    const SpriteFrame* piece = sheet_frame(national_morale_sprite_array, 1);
    const int32_t height = piece ? piece->height : 0;
    // The last piece stands at x0 + o + 106, so the right edge is one past it. The gaps between
    // bars are included.
    return {x0(0), row, x0(shown.size() - 1) + o + 107, row + height};
}

void MainWindow::draw_national_morale_on_map_surface() try {
    draw_national_morale_bars(map_surface, "draw_national_morale_on_map_surface");
}
QZ7_WINDOW_GUARD("draw_national_morale_on_map_surface")

void MainWindow::draw_national_morale_to_buffer() try {
    draw_national_morale_bars(map_buffer_surface, "draw_national_morale_to_buffer");
}
QZ7_WINDOW_GUARD("draw_national_morale_to_buffer")

void MainWindow::draw_resource_selection_highlight_on_map_surface(const MapPosition& position) try {
    const int32_t left = map_offset_x, right = left + max_visible_horizontal_tiles() - 1;
    const int32_t top = map_offset_y, bottom = top + max_visible_vertical_tiles() - 1;
    const int32_t x = position.x, y = position.y;
    // Both ranges are inclusive: an offset of 10 with 20 columns covers 10 to 29. An odd column is
    // also refused on the bottom row, although it is within range.
    if (x < left || x > right || y < top || y > bottom || (x % 2 != 0 && y == bottom)) return;
    if (const SpriteFrame* f = sheet_frame(selection_sprite_array, 3)) draw_sprite_on_map_surface(selection_surface, *f, x, y);
}
QZ7_WINDOW_GUARD("draw_resource_selection_highlight_on_map_surface")

}  // namespace qz7
