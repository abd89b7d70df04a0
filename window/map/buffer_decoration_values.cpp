// The strength digits of units and resources and the level and mode texts beside their markers, in
// the buffer of the current zoom.
#include <string>

#include "app/failure_handling.h"
#include "window/map/decoration_frames.h"

namespace qz7 {

using plat::ddraw::SurfaceRef;

// Strengths are copied as digit sprites through blit_strength_digit, while levels and modes are
// written as text through write_marker_text. Positions start at the tile's corner from
// buffer_corner, to which the marker's own offsets are added. Unit values go to the map buffer or
// the zoom buffer as to_zoom_buffer says; resource values go to the map buffer only. The plate or
// marker has to be in the buffer first, or it would cover its value.
void MainWindow::draw_strength_value_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    const TileCorner corner = buffer_corner(*this, x, y);
    const SurfaceRef& target = to_zoom_buffer ? zoom_buffer_surface : map_buffer_surface;
    // Only digits wholly inside the view's part of the buffer are drawn.
    const int32_t right = game_rect.width() + tile_width(), bottom = game_rect.height() + tile_height();
    for (const StrengthDigit& d : strength_digits(*this, x, y)) {
        const SpriteFrame* f = sheet_frame(strength_values_sprite_array, d.frame);
        if (!f) continue;
        const int32_t px = corner.px + dx + d.dx, py = corner.py + dy + d.dy;
        // The comparisons are strict, so a digit at px 0 is left out here although
        // blit_strength_digit would accept it.
        if (px > 0 && px + f->width < right && py > 0 && py + f->height < bottom)
            blit_strength_digit(*this, target, d.frame, px, py, "draw_strength_value_to_buffer");
    }
}
QZ7_WINDOW_GUARD("draw_strength_value_to_buffer")

void MainWindow::draw_resource_strength_value_to_buffer(int32_t x, int32_t y) try {
    const Resource& r = *campaign_of(*this).resource_map->item(x, y);
    const TileCorner corner = buffer_corner(*this, x, y);
    // Resource digits start at frame 38 of the sheet shared with the units: strength 7 is frame
    // 45.
    blit_strength_digit(*this, map_buffer_surface, r.strength + 38, corner.px + resource_strength_x_offset() + 2,
                        corner.py + resource_strength_y_offset() + 3, "draw_resource_strength_value_to_buffer");
}
QZ7_WINDOW_GUARD("draw_resource_strength_value_to_buffer")

void MainWindow::draw_resource_level_value_to_buffer(int32_t x, int32_t y) try {
    const Resource& r = *campaign_of(*this).resource_map->item(x, y);
    const TileCorner corner = buffer_corner(*this, x, y);
    if (!map_buffer_surface) raise_void_call();
    write_marker_text(*this, *map_buffer_surface, std::to_string(r.level), corner.px + 75, corner.py + 47);
}
QZ7_WINDOW_GUARD("draw_resource_level_value_to_buffer")

void MainWindow::draw_mode_value_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    const SurfaceRef& target = to_zoom_buffer ? zoom_buffer_surface : map_buffer_surface;
    if (!target) raise_void_call();
    const TileCorner corner = buffer_corner(*this, x, y);
    // With false, paratroops and engineers get no text here, just as unit_mode_frames gives them
    // no mode frame in the buffer.
    for (const MarkerText& t : mode_value_texts(*this, *campaign_of(*this).unit_map->item(x, y), false))
        write_marker_text(*this, *target, t.text, corner.px + t.dx + dx, corner.py + t.dy + dy);
}
QZ7_WINDOW_GUARD("draw_mode_value_to_buffer")

}  // namespace qz7
