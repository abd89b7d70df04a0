// The mouse over a game screen: the view dragged on the mini map, the feedback over the map when the
// mouse reaches another tile (the "no" cursor off the legal tiles, the path the selected unit would
// take, the tile's description in the info bar), the wait cursor while a network game waits for its
// turn, and the hover over the game menu and the flags.
#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/game.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::game_mouse_move(int keys, int x, int y) try {
    const bool box_up =
        (information_message_main_dialog_ && information_message_main_dialog_->is_visible()) ||
        (question_message_main_dialog_ && question_message_main_dialog_->is_visible());
    if (!is_visible() || die_error_raised || lost_surfaces() || dialog_popped_up ||
        splash_summary_dialog_popup || new_units_dialog_skipped || hotseat_password_dialog_skipped ||
        email_save_game_dialog_skipped || box_up)
        return;
    Game& g = *game;
    Campaign& c = *g.campaign;
    const bool network = g.options->network;
    const bool dragging = (keys & plat::ui::MK_LBUTTON) != 0 || plat::ui::key_state(plat::ui::VK_LBUTTON) < 0;
    if (mouse_on_rect(hud_box_rect(), x, y) && dragging && (!playing_replay || network) && zoom != 4) {
        center_map_on_map_position(scaled_map_mouse_position(hud_box_rect(), x, y), true);
    } else if (mouse_on_rect(game_rect, x, y) && !playing_replay && zoom != 4) {
        const std::optional<MapPosition> at = map_mouse_position(x, y);
        // Past the map's last column or row there is no tile to give feedback on; within one tile the
        // feedback stands.
        if (at && *at != last_map_position) {
            const MapPosition p = *at;
            hover_target_rule(p);
            const bool here = g.has_unit(p);
            const bool hidden = c.fog_of_war_map->item(p) == Game::hidden_fog;
            const bool fogged = g.options->fog_of_war && hidden;
            const bool reachable = g.edge_list_has_map_position(unit_movement_list, p);
            const bool no = (unit_position_selected && selected_unit_is_moveable && !target_cursor_set &&
                             (!here || hidden) && !reachable) ||
                            (operating_unit && !unit_operate_list->has(p)) ||
                            (unloading_unit && !target_cursor_set && !unit_unload_list->has(p)) ||
                            (placing_new_unit && !unit_purchase_placement_list->has(p));
            if (no)
                change_cursor_to_no();
            else
                change_cursor_to_default();
            draw_hovered_tile_info_bar(p);
            const Ref<Resource> r = g.resource_at(p);
            const bool enterable_resource =
                !r || g.friendly_resource(r, p) || (g.enemy_resource(r, p) && r->id != Game::port_id);
            if (!target_cursor_set && unit_position_selected && selected_unit_is_moveable && !unit_moved &&
                p != last_unit_position_selected && (!here || fogged) && reachable && enterable_resource &&
                !unit_controlled_movement_list->has(p)) {
                draw_map_surface_to_buffer();
                draw_weighted_unit_movement_path_to_buffer(p);
                draw_map_to_screen_from_buffer();
            }
            if (unit_position_selected && p != last_unit_position_selected && !here &&
                unit_unload_list->has(p)) {
                draw_map_surface_to_buffer();
                draw_weighted_unit_unload_path_to_buffer(p);
                draw_map_to_screen_from_buffer();
            }
            last_map_position = p;
            last_map_x_before_scroll = p.x - map_offset_x;
            last_map_y_before_scroll = p.y - map_offset_y;
        }
    } else if (!playing_replay && !(network && !network_started)) {
        change_cursor_to_default();
    }
    if (network) {
        const bool replay_button = last_button_highlighted == 67 || last_button_highlighted == 70;
        if (!network_started) {
            if ((playing_replay && replay_button) || last_button_highlighted == 84)
                change_cursor_to_default();
            else
                change_cursot_to_wait();
        } else if (playing_replay) {
            if (replay_button)
                change_cursor_to_default();
            else
                change_cursot_to_wait();
        }
    }
    hover_game_menu(x, y);
    hover_flag_strips(x, y);
}
QZ7_TURN_GUARD("game_mouse_move")

}  // namespace qz7
