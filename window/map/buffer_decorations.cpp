// Decorations of units and resources in the buffer of the current zoom: the grid, counters, flags,
// strength plates, level, carrier-mode and mode markers, and the strength and level markers of
// resources. The frame rules are those of the map surface (decoration_frames).
#include "app/failure_handling.h"
#include "window/map/decoration_frames.h"

namespace qz7 {

namespace {
// Turns the frames chosen by the rules in decoration_frames into sprites on a tile. The painters
// pass a frame index or a MarkerFrame to place, which looks it up in its sheet and hands it to
// draw_sprite_to_buffer; an index without a frame draws nothing. Where a marker carries a number
// or text, the value painter is called after the marker so that it lands on top. The unit painters
// expect a unit on the tile, and the resource painters a resource.
void place(MainWindow& w, const plat::ddraw::SurfaceRef& surface, const std::optional<SpriteArray>& frames, int32_t k,
           int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) {
    if (const SpriteFrame* f = sheet_frame(frames, k)) w.draw_sprite_to_buffer(surface, *f, x, y, dx, dy, to_zoom_buffer);
}
void place(MainWindow& w, const MarkerFrame& m, int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) {
    place(w, *m.surface, *m.frames, m.k, x, y, dx, dy, to_zoom_buffer);
}
const Unit& unit_on(MainWindow& w, int32_t x, int32_t y) { return *campaign_of(w).unit_map->item(x, y); }
}  // namespace

void MainWindow::draw_grid_to_buffer() try {
    // The outline sprite is optional; without it there is no grid.
    if (!tile_outline_sprite) return;
    const VisibleTiles v = visible_tiles(*this);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x)
            if (v.painted(x, y)) draw_sprite_to_buffer(tile_outline_surface, *tile_outline_sprite, x, y, 0, 0, false);
}
QZ7_WINDOW_GUARD("draw_grid_to_buffer")

void MainWindow::draw_counter_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    // No frame comes back for a counter style above 1 or a unit type other than 1 and 2, and the
    // counter is then left out.
    if (const auto m = counter_frame(*this, unit_on(*this, x, y))) place(*this, *m, x, y, dx, dy, to_zoom_buffer);
}
QZ7_WINDOW_GUARD("draw_counter_to_buffer")

void MainWindow::draw_unit_flag_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    place(*this, unit_flag_frame(*this, unit_on(*this, x, y)), x, y, dx, dy, to_zoom_buffer);
}
QZ7_WINDOW_GUARD("draw_unit_flag_to_buffer")

void MainWindow::draw_unit_strength_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    place(*this, unit_strength_frame(*this, unit_on(*this, x, y)), x, y, dx, dy, to_zoom_buffer);
    // The digits follow the plate with the same offset and target, so both move together when a
    // unit is drawn away from its tile's corner.
    draw_strength_value_to_buffer(x, y, dx, dy, to_zoom_buffer);
}
QZ7_WINDOW_GUARD("draw_unit_strength_to_buffer")

void MainWindow::draw_unit_level_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    // A unit can have up to three level frames, one for each of its level values.
    for (const int32_t k : unit_level_frames(*this, unit_on(*this, x, y)))
        place(*this, unit_level_surface, unit_level_sprite_array, k, x, y, dx, dy, to_zoom_buffer);
}
QZ7_WINDOW_GUARD("draw_unit_level_to_buffer")

void MainWindow::draw_carrier_mode_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    if (const auto k = carrier_mode_frame(unit_on(*this, x, y)))
        place(*this, carrier_mode_surface, carrier_mode_sprite_array, *k, x, y, dx, dy, to_zoom_buffer);
}
QZ7_WINDOW_GUARD("draw_carrier_mode_to_buffer")

void MainWindow::draw_unit_mode_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    for (const int32_t k : unit_mode_frames(*this, unit_on(*this, x, y), false)) {
        // The texts are written only where a frame was chosen. mode_value_texts alone would not do
        // as a test: it returns a text for a submarine even when its mode shows no marker.
        place(*this, mode_surface, mode_sprite_array, k, x, y, dx, dy, to_zoom_buffer);
        draw_mode_value_to_buffer(x, y, dx, dy, to_zoom_buffer);
    }
}
QZ7_WINDOW_GUARD("draw_unit_mode_to_buffer")

void MainWindow::draw_resource_strength_to_buffer(int32_t x, int32_t y) try {
    const std::optional<int32_t> k = resource_strength_frame(*this, x, y);
    // Without a plate the digit is left out too.
    if (!k) return;
    place(*this, resource_strength_surface, resource_strength_sprite_array, *k, x, y, 0, 0, false);
    draw_resource_strength_value_to_buffer(x, y);
}
QZ7_WINDOW_GUARD("draw_resource_strength_to_buffer")

void MainWindow::draw_resource_level_to_buffer(int32_t x, int32_t y) try {
    Campaign& c = campaign_of(*this);
    // Under a unit the level marker would cover the unit's own markers.
    if (c.unit_map->item(x, y)) return;
    const Resource& r = *c.resource_map->item(x, y);
    if (r.level <= 0) return;
    // The frame follows the tile's control_id, so the marker changes when control of the tile
    // does.
    place(*this, resource_level_surface, resource_level_sprite_array, c.tile_map->item(x, y)->control_id, x, y, 0, 0,
          false);
    draw_resource_level_value_to_buffer(x, y);
}
QZ7_WINDOW_GUARD("draw_resource_level_to_buffer")

}  // namespace qz7
