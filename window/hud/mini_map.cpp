// The mini map: one 4 x 2 tile per map cell in the colour of the country that controls it, kept in
// its own device context at two pixels a column and a row, stretched into the date box to show it;
// and the white scroll box over it that marks the part of the map in view.
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

}  // namespace

// Paints map cells into mini_map_dc as small sprites and stretches that context over the HUD box,
// on the screen or in the client buffer. The whole map is drawn by looping over
// draw_sprite_on_mini_map_dc, and draw_update_mini_map_dc repaints one cell; neither shows
// anything until a stretch follows. The scroll box goes straight onto the target, not into
// mini_map_dc, so it has to be drawn after the stretched map and again whenever that is redrawn.
void MainWindow::draw_sprite_on_mini_map_dc(int32_t x, int32_t y) try {
    if (!mini_tile_sprite_array) throw RuntimeFailure("The mini tiles are not cut");
    // Multiplying before the integer division keeps the precision: a mini width of 200, a column
    // step of 128 - 80 = 48 and a map of 4800 pixels put column 3 at 28800 / 4800 = 6.
    const int32_t px = mini_map_pixel_width() * (128 - map_surface_tile_width) * x / map_pixel_width();
    const int32_t py = x % 2 == 0
                           ? mini_map_pixel_height() * 64 * y / map_pixel_height()
                           : mini_map_pixel_height() * ((y + 1) * 64 - map_surface_tile_height) / map_pixel_height();
    const Tile& tile = *game->campaign->tile_map->item(x, y);
    const SpriteArray& tiles = *mini_tile_sprite_array;
    // Types 1 and 3 take the controlling country's frame; the others share the one at count().
    const SpriteFrame& frame =
        tile.type_id == 1 || tile.type_id == 3 ? tiles.item(tile.control_id) : tiles.item(tiles.count());
    Dc& target = existing_dc(mini_map_dc, "mini_map_dc");
    Dc& source = existing_dc(mini_tile_dc, "mini_tile_dc");
    DrawingRoutines::draw_sprite_to_dc(target, px, py, source, frame, false);
    // The right edge's half rows above the first and below the last whole tile take the nearest tile.
    if (x == map_width - 1) {
        if (y == 0) DrawingRoutines::draw_sprite_to_dc(target, px, py - 1, source, frame, false);
        // Odd columns end at row map_height - 2, as draw_map_on_mini_map_dc skips their last row.
        if (y == map_height - 2) DrawingRoutines::draw_sprite_to_dc(target, px, py + 1, source, frame, false);
    }
} QZ7_TURN_GUARD("draw_sprite_on_mini_map_dc")

void MainWindow::draw_map_on_mini_map_dc() try {
    for (int32_t y = 0; y < map_height; ++y)
        for (int32_t x = 0; x < map_width; ++x)
            if (!(y == map_height - 1 && x % 2 != 0)) draw_sprite_on_mini_map_dc(x, y);
} QZ7_TURN_GUARD("draw_map_on_mini_map_dc")

void MainWindow::draw_update_mini_map_dc(const MapPosition& position) try {
    draw_sprite_on_mini_map_dc(position.x, position.y);
} QZ7_TURN_GUARD("draw_update_mini_map_dc")

void MainWindow::draw_mini_map_to_screen() try {
    const Rect r = hud_box_rect();
    stretch_blt(existing_dc(client_dc, "client_dc"), r.left, r.top, r.width(), r.height(), existing_dc(mini_map_dc, "mini_map_dc"), 0,
                0, mini_map_pixel_width(), mini_map_pixel_height(), SRCCOPY);
    backing_changed();
} QZ7_TURN_GUARD("draw_mini_map_to_screen")

void MainWindow::draw_mini_map_to_buffer_dc() try {
    const Rect r = hud_box_rect();
    stretch_blt(existing_dc(client_buffer_dc, "client_buffer_dc"), r.left, r.top, r.width(), r.height(),
                existing_dc(mini_map_dc, "mini_map_dc"), 0, 0, mini_map_pixel_width(), mini_map_pixel_height(), SRCCOPY);
} QZ7_TURN_GUARD("draw_mini_map_to_buffer_dc")

void MainWindow::draw_scroll_box(Dc& target, int32_t offset_x, int32_t offset_y) {
    // Mind the names: v counts columns and h counts rows.
    const int32_t v = max_visible_horizontal_tiles(), h = max_visible_vertical_tiles();
    const int32_t left = offset_x == 0 ? 0 : 2 * offset_x + 2;
    const int32_t top = 2 * offset_y;
    // The edges are inclusive: offset 5 gives a left of 12, and 20 columns then end at 12 + 40 - 1
    // = 51.
    const int32_t right = left + 2 * v - 1;
    const int32_t bottom = top + 2 * h - 1;
    const Rect r = hud_box_rect();
    const auto scale = [](int32_t extent, int32_t value, int32_t whole) {
        // A value of 51 out of 200 in a box 150 wide is 38.25 and lands on 38.
        return round_half_away(static_cast<double>(extent * value) / static_cast<double>(whole));
    };
    const int32_t l = scale(r.width(), left, mini_map_pixel_width()) + r.left;
    const int32_t rr = scale(r.width(), right, mini_map_pixel_width()) + r.left;
    const int32_t t = scale(r.height(), top, mini_map_pixel_height()) + r.top;
    const int32_t b = scale(r.height(), bottom, mini_map_pixel_height()) + r.top;
    const PenRef old = target.select(create_pen(PS_SOLID, 1, white));
    target.move_to(l, t), target.line_to(rr, t);
    target.move_to(l, t), target.line_to(l, b);
    // line_to stops short of its end point, so the bottom line runs to rr + 1 to fill the corner
    // the right side leaves open.
    target.move_to(l, b), target.line_to(rr + 1, b);
    target.move_to(rr, t), target.line_to(rr, b);
    // The old pen goes back so that the target does not keep the white one selected.
    target.select(old);
}

void MainWindow::draw_scroll_box_to_screen(int32_t offset_x, int32_t offset_y) try {
    draw_scroll_box(existing_dc(client_dc, "client_dc"), offset_x, offset_y);
    backing_changed();
} QZ7_TURN_GUARD("draw_scroll_box_to_screen")

void MainWindow::draw_scroll_box_to_buffer_dc(int32_t offset_x, int32_t offset_y) try {
    draw_scroll_box(existing_dc(client_buffer_dc, "client_buffer_dc"), offset_x, offset_y);
} QZ7_TURN_GUARD("draw_scroll_box_to_buffer_dc")

}  // namespace qz7
