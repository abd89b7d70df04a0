// Decorations of units and resources on the map surface: the grid, counters, flags, strength digits,
// level and carrier-mode markers and the marks of units that can still act.
#include "app/failure_handling.h"
#include "window/map/decoration_frames.h"

namespace qz7 {

// Puts grid lines, flags, markers and digits on the map surface. The sheet-based decorations of a
// cell get a frame number from the object there and pass through this function, which draws
// nothing when the sheet yields no frame for that number. Strength digits bypass it and are
// blitted at pixel offsets from the tile's corner. The grid and the activation marks walk the
// visible tiles themselves, while the other methods handle the one cell they are given.
void draw_sheet_frame(MainWindow& w, const plat::ddraw::SurfaceRef& surface,
                      const std::optional<SpriteArray>& frames, int32_t k, int32_t x, int32_t y) {
    if (const SpriteFrame* f = sheet_frame(frames, k)) w.draw_sprite_on_map_surface(surface, *f, x, y);
}

void MainWindow::draw_grid_on_map_surface() try {
    if (!tile_outline_sprite) return;
    const VisibleTiles v = visible_tiles(*this);
    // Both bounds are inclusive, and painted() still decides for each tile inside them.
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x)
            if (v.painted(x, y)) draw_sprite_on_map_surface(tile_outline_surface, *tile_outline_sprite, x, y);
}
QZ7_WINDOW_GUARD("draw_grid_on_map_surface")

void MainWindow::draw_counter_on_map_surface(int32_t x, int32_t y) try {
    if (const auto m = counter_frame(*this, *campaign_of(*this).unit_map->item(x, y)))
        draw_sheet_frame(*this, *m, x, y);
}
QZ7_WINDOW_GUARD("draw_counter_on_map_surface")

void MainWindow::draw_resource_resource_flag_on_map_surface(int32_t x, int32_t y) try {
    Campaign& c = campaign_of(*this);
    const Tile& t = *c.tile_map->item(x, y);
    const Resource& r = *c.resource_map->item(x, y);
    // Alignments are compared, not countries, so a tile held by an ally of its country is not
    // occupied. Controller 9 never counts as an occupier.
    const bool occupied = t.control_id != 9 && country_of(*this, t.country_id).alignment !=
                                                   country_of(*this, t.control_id).alignment;
    auto draw = [&](bool controller) {
        draw_sheet_frame(*this, resource_flag_surface, resource_flag_sprite_array,
                         controller ? t.control_id : t.country_id, x, y);
    };
    // Without objectives only a resource with id 5 gets a flag, and the capitals are not
    // consulted.
    if (!c.objectives) {
        if (r.id == 5) draw(occupied);
        return;
    }
    // An objective shows its occupier, or the ally holding a major country's own objective.
    const bool held_by_other = t.control_id != 9 && !occupied &&
                               CountryIdConstants::is_major_country_id(t.country_id) &&
                               t.control_id != t.country_id;
    // The list belongs to the tile's country, not its controller, and is indexed from 1. For a
    // listed tile of major country 2 held by country 3 of the same alignment, occupied is false
    // but held_by_other is true, so frame 3 is drawn; were country 2 not major, it would be frame
    // 2.
    const List<MapPosition>& capitals = *country_of(*this, t.country_id).capitals_list;
    for (int32_t i = 1; i <= capitals.count(); ++i)
        if (capitals.i_th(i) == MapPosition{x, y}) draw(occupied || held_by_other);
}
QZ7_WINDOW_GUARD("draw_resource_resource_flag_on_map_surface")

void MainWindow::draw_resource_strength_value_on_map_surface(int32_t x, int32_t y) try {
    const Resource& r = *campaign_of(*this).resource_map->item(x, y);
    const TileCorner corner = map_surface_corner(*this, x, y);
    // Digit frames for resources start from an offset of 38: strength 10 takes frame 48.
    blit_strength_digit(*this, map_surface, r.strength + 38, corner.px + resource_strength_x_offset() + 2,
               corner.py + resource_strength_y_offset() + 3, "draw_resource_strength_value_on_map_surface");
}
QZ7_WINDOW_GUARD("draw_resource_strength_value_on_map_surface")

void MainWindow::draw_unit_flag_on_map_surface(int32_t x, int32_t y) try {
    draw_sheet_frame(*this, unit_flag_frame(*this, *campaign_of(*this).unit_map->item(x, y)), x, y);
}
QZ7_WINDOW_GUARD("draw_unit_flag_on_map_surface")

void MainWindow::draw_strength_value_on_map_surface(int32_t x, int32_t y) try {
    const TileCorner corner = map_surface_corner(*this, x, y);
    for (const StrengthDigit& d : strength_digits(*this, x, y))
        blit_strength_digit(*this, map_surface, d.frame, corner.px + d.dx, corner.py + d.dy, "draw_strength_value_on_map_surface");
}
QZ7_WINDOW_GUARD("draw_strength_value_on_map_surface")

void MainWindow::draw_unit_level_on_map_surface(int32_t x, int32_t y) try {
    // A unit may have several level frames; they are drawn in the order returned, later ones on
    // top.
    for (const int32_t k : unit_level_frames(*this, *campaign_of(*this).unit_map->item(x, y)))
        draw_sheet_frame(*this, unit_level_surface, unit_level_sprite_array, k, x, y);
}
QZ7_WINDOW_GUARD("draw_unit_level_on_map_surface")

void MainWindow::draw_carrier_mode_on_map_surface(int32_t x, int32_t y) try {
    if (const auto k = carrier_mode_frame(*campaign_of(*this).unit_map->item(x, y)))
        draw_sheet_frame(*this, carrier_mode_surface, carrier_mode_sprite_array, *k, x, y);
}
QZ7_WINDOW_GUARD("draw_carrier_mode_on_map_surface")

void MainWindow::draw_unit_activation_on_map_surface() try {
    // No marks appear while units are hidden, during a replay or in the AI's turn.
    if (temporarily_hiding_units || playing_replay || ai_turn) return;
    const VisibleTiles v = visible_tiles(*this);
    Campaign& c = campaign_of(*this);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x) {
            const Ref<Unit>& unit = c.unit_map->item(x, y);
            // The order of the tests matters: the cell may be empty, and unit->country_id is read
            // only after activation_marked has accepted the unit, so that function must answer
            // false for a null one.
            if (v.painted(x, y) && activation_marked(unit, MapPosition::make(x, y)))
                draw_sheet_frame(*this, activation_surface, activation_sprite_array, unit->country_id, x, y);
        }
}
QZ7_WINDOW_GUARD("draw_unit_activation_on_map_surface")

}  // namespace qz7
