// Units put on and taken off the map with the fog entry of their tile kept right at once, and the
// selection of the window dropped.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::add_unit_and_update_fog_of_war_map(const Ref<Unit>& a_unit, const MapPosition& position) try {
    Game& g = *game;
    g.add_unit(a_unit, position);
    IntLayer& fog = *g.campaign->fog_of_war_map;
    if (g.friendly_unit(a_unit)) {
        fog.put(3, position);
        g.movement_state_changed_at(position);
        return;
    }
    // An enemy unit is seen at once only when a unit of the side to move stands beside it.
    fog.put(1, position);
    g.movement_state_changed_at(position);
    constexpr int32_t land = Game::land_type_id;
    constexpr int32_t naval = Game::naval_type_id;
    for (const auto& [step, kind] : {std::pair{1, land}, {2, naval}, {1, naval}, {2, land}}) {
        if (g.adjacent_units(1, position, step, kind, 0, false, false, false)) {
            fog.put(3, position);
            g.movement_state_changed_at(position);
            return;
        }
    }
} QZ7_TURN_GUARD("add_unit_and_update_fog_of_war_map")

void MainWindow::remove_unit_and_update_fog_of_war_map(const MapPosition& position) try {
    game->remove_unit(position);
    game->campaign->fog_of_war_map->put(0, position);
    game->movement_state_changed_at(position);
} QZ7_TURN_GUARD("remove_unit_and_update_fog_of_war_map")

void MainWindow::reset_lists_and_flags() try {
    if (unit_position_selected) {
        unit_position_selected = false;
        // A unit that has moved keeps its shown range and path.
        if (!unit_moved && selected_unit_is_moveable) {
            unit_movement_list->wipe_out();
            selected_unit_is_moveable = false;
            unit_controlled_movement_list->wipe_out();
            unit_controlled_movement_weight = 0;
        }
    }
    terrain_position_selected = false;
    resource_position_selected = false;
    if (placing_new_unit) {
        unit_purchase_placement_list->wipe_out();
        placing_new_unit = false;
    }
    if (operating_unit) {
        unit_operate_list->wipe_out();
        operating_unit = false;
    }
    if (unloading_unit) {
        unit_unload_list->wipe_out();
        unloading_unit = false;
    }
    game_menu_buttons_offset = last_game_menu_buttons_offset;
    turn_ui().set_game_menu_tool_tips();
    turn_ui().set_flag_tool_tips();
} QZ7_TURN_GUARD("reset_lists_and_flags")

}  // namespace qz7
