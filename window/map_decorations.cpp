// Decorations of units and resources on the map surface: the grid, counters, flags, strength digits,
// level and carrier-mode markers and the marks of units that can still act.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {
// Draws frame k of a sheet at (x, y) when the sheet has it.
void place(MainWindow& w, const plat::ddraw::SurfaceRef& surface, const std::optional<SpriteArray>& frames, int32_t k,
           int32_t x, int32_t y) {
    if (const SpriteFrame* f = sheet_frame(frames, k)) w.draw_sprite_on_map_surface(surface, *f, x, y);
}

// Blits a strength digit where the caller computed it; the digit sheet is not placed by kind.
void blit_digit(MainWindow& w, int32_t k, int32_t px, int32_t py, const char* routine) {
    // Takes pixel positions on the map surface, unlike place, which takes a tile. A digit missing
    // from the sheet is passed over quietly, but a missing surface raises an error that ends the
    // calling painter.
    const SpriteFrame* f = sheet_frame(w.strength_values_sprite_array, k);
    if (!f) return;
    if (!w.strength_values_surface || !w.map_surface) raise_void_call();
    log_directx_failure(w, routine,
                        DrawingRoutines::draw_sprite_to_surface(*w.map_surface, px, py, *w.strength_values_surface, *f,
                                                                true, true));
}
}  // namespace

void MainWindow::draw_grid_on_map_surface() try {
    // Without an outline sprite there is no grid. The bounds of the visible range are inclusive,
    // and painted() still has to be asked for each tile inside it.
    if (!tile_outline_sprite) return;
    const VisibleTiles v = visible_tiles(*this);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x)
            if (v.painted(x, y)) draw_sprite_on_map_surface(tile_outline_surface, *tile_outline_sprite, x, y);
}
QZ7_WINDOW_GUARD("draw_grid_on_map_surface")

void MainWindow::draw_counter_on_map_surface(int32_t x, int32_t y) try {
    const Unit& u = *campaign_of(*this).unit_map->item(x, y);
    // Only type_id 1 and 2 have counters, each with its own style setting; a style above 1 means
    // no counter.
    int32_t style;
    if (u.type_id == 1 && land_counter_style <= 1)
        style = land_counter_style;
    else if (u.type_id == 2 && naval_counter_style <= 1)
        style = naval_counter_style;
    else
        return;
    // Each style is a block of nine frames indexed by control_id: control_id 4 is frame 4 in style
    // 0 and frame 13 in style 1.
    place(*this, counter_surface, counter_sprite_array, 9 * style + u.control_id, x, y);
}
QZ7_WINDOW_GUARD("draw_counter_on_map_surface")

void MainWindow::draw_resource_resource_flag_on_map_surface(int32_t x, int32_t y) try {
    Campaign& c = campaign_of(*this);
    const Tile& t = *c.tile_map->item(x, y);
    const Resource& r = *c.resource_map->item(x, y);
    // Occupied means held by a country of another alignment than the tile's own; control_id 9
    // never counts as an occupier.
    const bool occupied = t.control_id != 9 && country_of(*this, t.country_id).alignment !=
                                                   country_of(*this, t.control_id).alignment;
    auto draw = [&](bool controller) {
        place(*this, resource_flag_surface, resource_flag_sprite_array, controller ? t.control_id : t.country_id, x,
              y);
    };
    // Without objectives only resources of id 5 fly a flag, the controller's if occupied and the
    // tile country's otherwise. With objectives the resource id plays no part, and the capitals
    // list decides.
    if (!c.objectives) {
        if (r.id == 5) draw(occupied);
        return;
    }
    // An objective shows its occupier, or the ally holding a major country's own objective.
    const bool held_by_other = t.control_id != 9 && !occupied &&
                               CountryIdConstants::is_major_country_id(t.country_id) &&
                               t.control_id != t.country_id;
    // The list counts from 1, so the loop runs up to and including count(). A tile that is not in
    // its country's list gets no flag.
    const List<MapPosition>& capitals = *country_of(*this, t.country_id).capitals_list;
    for (int32_t i = 1; i <= capitals.count(); ++i)
        if (capitals.i_th(i) == MapPosition{x, y}) draw(occupied || held_by_other);
}
QZ7_WINDOW_GUARD("draw_resource_resource_flag_on_map_surface")

void MainWindow::draw_resource_strength_value_on_map_surface(int32_t x, int32_t y) try {
    const Resource& r = *campaign_of(*this).resource_map->item(x, y);
    const TileCorner corner = map_surface_corner(*this, x, y);
    // The digits for resources start at frame 38 for strength 0, so strength 5 is frame 43. The
    // extra 2 and 3 pixels set the digit in from the marker's offset.
    blit_digit(*this, r.strength + 38, corner.px + resource_strength_x_offset() + 2,
               corner.py + resource_strength_y_offset() + 3, "draw_resource_strength_value_on_map_surface");
}
QZ7_WINDOW_GUARD("draw_resource_strength_value_on_map_surface")

void MainWindow::draw_unit_flag_on_map_surface(int32_t x, int32_t y) try {
    const Unit& u = *campaign_of(*this).unit_map->item(x, y);
    // Only the three-dimensional flags have mirrored frames, so the unit's facing matters there
    // and is ignored for flat ones.
    if (!three_d_units)
        place(*this, military_flag_surface, military_flag_sprite_array, u.country_id, x, y);
    else
        place(*this, three_d_flag_surface, three_d_flag_sprite_array,
              faces_left(u) ? mirrored_flag_frame(u.country_id) : u.country_id, x, y);
}
QZ7_WINDOW_GUARD("draw_unit_flag_on_map_surface")

void MainWindow::draw_strength_value_on_map_surface(int32_t x, int32_t y) try {
    const Ref<Unit>& unit = campaign_of(*this).unit_map->item(x, y);
    const Unit& u = *unit;
    const TileCorner corner = map_surface_corner(*this, x, y);
    const int32_t px = corner.px + (u.id == 19 ? carrier_strength_x_offset() : strength_x_offset());
    // Flat units have their digit 6 pixels higher.
    const int32_t py = corner.py + strength_y_offset() - (three_d_units ? 0 : 6);
    const Options& o = *game->options;
    // A unit spotted from afar shows a blank digit, unless the developer watches the computer play.
    const bool hidden = !(o.ai && debug_ai) && o.fog_of_war && fog_view_map(*this).item(x, y) == 2;
    // Frame 1 is the blank. Morale of 5 or more takes the digits starting at frame 2, lower morale
    // those starting at 20: strength 7 is frame 9 at morale 5 and frame 27 at morale 4.
    auto digit = [&](int32_t v) { return hidden ? 1 : v + (10.0f * u.morale >= 50.0f ? 2 : 20); };
    const char* routine = "draw_strength_value_on_map_surface";
    // A carrier shows two digits, carrier_strength on the left and its own strength 16 pixels to
    // the right; both are blanked together when hidden.
    if (const auto* carrier = dynamic_cast<const Carrier*>(&u); carrier && u.id == 19) {
        blit_digit(*this, digit(carrier->carrier_strength), px, py, routine);
        blit_digit(*this, digit(u.strength), px + 16, py, routine);
    } else {
        blit_digit(*this, digit(u.strength), px, py, routine);
    }
}
QZ7_WINDOW_GUARD("draw_strength_value_on_map_surface")

void MainWindow::draw_unit_level_on_map_surface(int32_t x, int32_t y) try {
    const Unit& u = *campaign_of(*this).unit_map->item(x, y);
    const int32_t c = u.control_id;
    // A local copy, so the level borrowed below for id 23 never changes the unit.
    int32_t level_1 = u.level_1;
    if (level_1 < 1 && u.id == 23) {
        // Amphibious transports show their country's amphibious warfare level.
        const Array<int32_t>& levels = *country_of(*this, u.country_id).research->level_array;
        level_1 = levels.item(13);
    }
    // The sheet holds ten frames for each level, indexed by control_id. level_1 starts at the
    // first block, level_2 at frame 50 and level_3 at frame 100: for control_id 3, level 1 of each
    // is frame 3, 53 and 103. A level_1 above 5 would run into the frames of level_2.
    if (level_1 >= 1) place(*this, unit_level_surface, unit_level_sprite_array, c + 10 * level_1 - 10, x, y);
    if (u.level_2 > 0) place(*this, unit_level_surface, unit_level_sprite_array, c + 10 * (u.level_2 + 4), x, y);
    if (u.level_3 > 0) place(*this, unit_level_surface, unit_level_sprite_array, c + 10 * (u.level_3 + 9), x, y);
}
QZ7_WINDOW_GUARD("draw_unit_level_on_map_surface")

void MainWindow::draw_carrier_mode_on_map_surface(int32_t x, int32_t y) try {
    // The cast gives null for an empty tile as well as for any other kind of unit, so this method
    // may be called on any tile of the map.
    const auto* carrier = dynamic_cast<const Carrier*>(campaign_of(*this).unit_map->item(x, y).get());
    if (!carrier) return;
    // Modes 0 and 1 have frames 1 and 2; every other mode shares frame 3.
    place(*this, carrier_mode_surface, carrier_mode_sprite_array, carrier->mode == 0 ? 1 : carrier->mode == 1 ? 2 : 3,
          x, y);
}
QZ7_WINDOW_GUARD("draw_carrier_mode_on_map_surface")

void MainWindow::draw_unit_activation_on_map_surface() try {
    // The marks are for a player choosing what to move, so none are drawn during a replay or the
    // computer's turn, or while units are hidden.
    if (temporarily_hiding_units || playing_replay || ai_turn) return;
    const VisibleTiles v = visible_tiles(*this);
    Campaign& c = campaign_of(*this);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x) {
            if (!v.painted(x, y)) continue;
            const Ref<Unit>& unit = c.unit_map->item(x, y);
            if (!unit || !game->friendly_unit(unit)) continue;
            const Unit& u = *unit;
            // Strikes left are enough for most units, but ids 9 and 10 without action points need
            // combat_target_info->ap to be 0 as well. With no action points and one strike, id 9
            // is marked when that value is 0 and not when it is 2. The order of the tests means
            // combat_target_info is read only in that last case.
            bool can_act = u.action_points > 0 || (u.strikes != 0 && u.id != 9 && u.id != 10) ||
                           (u.strikes != 0 && u.combat_target_info->ap == 0);
            // Overrides the result above: engineers with a fortification under way are not marked
            // even with action points left.
            if (const auto* engineers = dynamic_cast<const Engineers*>(&u);
                engineers && engineers->fortification_start_date)
                can_act = false;
            if (!can_act) continue;
            const MapPosition here{x, y};
            // The selected unit and the unit just moved carry the selection instead.
            if (here == last_unit_position_selected &&
                (selected_unit_on_second_move || (unit_position_selected && selected_unit_is_moveable)))
                continue;
            if (unit_moved && here == unit_moved_to_position) continue;
            // The plain frame for the country; the war map's flashing marks use the same sheet 65
            // frames further on.
            place(*this, activation_surface, activation_sprite_array, u.country_id, x, y);
        }
}
QZ7_WINDOW_GUARD("draw_unit_activation_on_map_surface")

}  // namespace qz7
