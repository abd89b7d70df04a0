// The strength, level and mode markers of units and resources on the map surface, and the short value
// texts written beside the level and mode markers.
#include <string>

#include "app/failure_handling.h"
#include "window/map/decoration_frames.h"

namespace qz7 {

// Draws the markers of one cell in two steps: a frame is picked from the state of the unit or
// resource there and put on the map surface, then the matching value is drawn, so that the value
// lies over its marker. The methods dereference the cell's object without a test, so the cell must
// be occupied.
void MainWindow::draw_unit_strength_on_map_surface(int32_t x, int32_t y) try {
    const MarkerFrame m = unit_strength_frame(*this, *campaign_of(*this).unit_map->item(x, y));
    draw_sheet_frame(*this, *m.surface, *m.frames, m.k, x, y);
    draw_strength_value_on_map_surface(x, y);
}
QZ7_WINDOW_GUARD("draw_unit_strength_on_map_surface")

void MainWindow::draw_resource_strength_on_map_surface(int32_t x, int32_t y) try {
    const std::optional<int32_t> k = resource_strength_frame(*this, x, y);
    // Without a frame the value is skipped too, so no number stands without its marker.
    if (!k) return;
    draw_sheet_frame(*this, resource_strength_surface, resource_strength_sprite_array, *k, x, y);
    draw_resource_strength_value_on_map_surface(x, y);
}
QZ7_WINDOW_GUARD("draw_resource_strength_on_map_surface")

void MainWindow::draw_resource_level_on_map_surface(int32_t x, int32_t y) try {
    Campaign& c = campaign_of(*this);
    const Resource& r = *c.resource_map->item(x, y);
    if (r.level <= 0) return;
    // The frame follows the tile's controller, not the level; the level itself appears only in the
    // text.
    draw_sheet_frame(*this, resource_level_surface, resource_level_sprite_array,
                     c.tile_map->item(x, y)->control_id, x, y);
    draw_resource_level_value_on_map_surface(x, y);
}
QZ7_WINDOW_GUARD("draw_resource_level_on_map_surface")

void MainWindow::draw_resource_level_value_on_map_surface(int32_t x, int32_t y) try {
    const Resource& r = *campaign_of(*this).resource_map->item(x, y);
    const TileCorner corner = map_surface_corner(*this, x, y);
    // The offsets count from the tile's corner: with the corner at (256, 128) the text goes to
    // (331, 175).
    write_map_marker_text(*this, std::to_string(r.level), corner.px + 75, corner.py + 47);
}
QZ7_WINDOW_GUARD("draw_resource_level_value_on_map_surface")

void MainWindow::draw_unit_mode_on_map_surface(int32_t x, int32_t y) try {
    for (const int32_t k : unit_mode_frames(*this, *campaign_of(*this).unit_map->item(x, y), true)) {
        draw_sheet_frame(*this, mode_surface, mode_sprite_array, k, x, y);
        // Runs once per frame, so a later frame cannot end up covering the texts, and a unit
        // without mode frames gets none.
        draw_mode_value_on_map_surface(x, y);
    }
}
QZ7_WINDOW_GUARD("draw_unit_mode_on_map_surface")

void MainWindow::draw_mode_value_on_map_surface(int32_t x, int32_t y) try {
    const TileCorner corner = map_surface_corner(*this, x, y);
    for (const MarkerText& t : mode_value_texts(*this, *campaign_of(*this).unit_map->item(x, y), true))
        write_map_marker_text(*this, t.text, corner.px + t.dx, corner.py + t.dy);
}
QZ7_WINDOW_GUARD("draw_mode_value_on_map_surface")

}  // namespace qz7
