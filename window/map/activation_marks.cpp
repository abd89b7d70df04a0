// The activation marks of the units that can still act: the first set in a composed map, and the two
// sets the blinking swaps over a fresh working copy of the view.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {
// An engineer building a fortification has given its turn to the work.
bool building_fortification(const Unit& u) {
    const auto* engineers = dynamic_cast<const Engineers*>(&u);
    return engineers && engineers->fortification_start_date;
}
}  // namespace

bool MainWindow::unit_can_still_act(const Ref<Unit>& unit) {
    if (!unit) return false;
    const bool own = game->campaign->axis_turn ? game->axis_unit(unit) : game->allied_unit(unit);
    const Unit& u = *unit;
    if (!own || u.asleep || building_fortification(u)) return false;
    return u.action_points != 0 || (u.combat_target_info->ap == 0 && u.strikes != 0);
}

bool MainWindow::activation_marked(const Ref<Unit>& unit, const MapPosition& position) {
    if (!unit || playing_replay || ai_turn || temporarily_hiding_units || !game->friendly_unit(unit)) return false;
    const Unit& u = *unit;
    // Artillery and rail guns strike only when their kind spends no action points on it.
    const bool can_act =
        u.action_points != 0 || (u.strikes != 0 && ((u.id != 9 && u.id != 10) || u.combat_target_info->ap == 0));
    if (!can_act || building_fortification(u)) return false;
    // The selected unit and the unit just moved carry the selection instead.
    if (position == last_unit_position_selected &&
        (selected_unit_on_second_move || (unit_position_selected && selected_unit_is_moveable)))
        return false;
    return !(unit_moved && position == unit_moved_to_position);
}

void MainWindow::draw_unit_activation_to_buffer() try {
    if (temporarily_hiding_units || playing_replay || ai_turn) return;
    const VisibleTiles v = visible_tiles(*this);
    Campaign& c = campaign_of(*this);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x) {
            if (!v.painted(x, y) || !activation_marked(c.unit_map->item(x, y), MapPosition::make(x, y))) continue;
            if (const SpriteFrame* f = sheet_frame(activation_sprite_array, c.unit_map->item(x, y)->country_id))
                draw_sprite_to_buffer(activation_surface, *f, x, y, 0, 0, false);
        }
}
QZ7_WINDOW_GUARD("draw_unit_activation_to_buffer")

void MainWindow::draw_unit_activation_sprite_to_buffer(int32_t x, int32_t y, int32_t set_offset) {
    const Ref<Unit>& unit = campaign_of(*this).unit_map->item(x, y);
    if (!unit) raise_void_call();
    const SpriteFrame* f = sheet_frame(activation_sprite_array, unit->country_id + set_offset);
    // The blinking draws over the working copy of the view: at full size the map buffer, zoomed out
    // the zoom buffer, whose base the marks must not reach.
    if (f) draw_sprite_to_buffer(activation_surface, *f, x, y, 0, 0, zoom != 0);
}

void MainWindow::draw_unit_activation_first_sprite_to_buffer(int32_t x, int32_t y) try {
    draw_unit_activation_sprite_to_buffer(x, y, 0);
}
QZ7_WINDOW_GUARD("draw_unit_activation_first_sprite_to_buffer")

void MainWindow::draw_unit_activation_second_sprite_to_buffer(int32_t x, int32_t y) try {
    draw_unit_activation_sprite_to_buffer(x, y, 65);
}
QZ7_WINDOW_GUARD("draw_unit_activation_second_sprite_to_buffer")

}  // namespace qz7
