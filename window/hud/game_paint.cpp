// The paint of the game screen: the whole screen rebuilt from the client buffer when the window is
// ready for it, and otherwise the first turn-start dialog that had to wait for the player.
#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "engine/game.h"

namespace qz7 {

void MainWindow::paint_unit_box(bool reset_logo) {
    if (operating_unit || unloading_unit || placing_new_unit) {
        logo_drawn_once = false;
        draw_logo_to_screen();
        return;
    }
    if (!unit_position_selected) {
        if (reset_logo) logo_drawn_once = false;
        draw_logo_to_screen();
    } else {
        const MapPosition& p = unit_moved ? unit_moved_to_position : last_unit_position_selected;
        draw_unit_text_to_screen(p.x, p.y);
        draw_resource_box_to_screen();
    }
    if (resource_position_selected)
        draw_resource_text_to_screen(last_resource_position_selected.x, last_resource_position_selected.y);
}

void MainWindow::paint_game() {
    const bool box_up = (information_message_main_dialog_ && information_message_main_dialog_->exists()) ||
                        (question_message_main_dialog_ && question_message_main_dialog_->exists());
    const bool drawable = initialized && is_visible() && !die_error_raised && !lost_surfaces();
    const bool ready = drawable && !dialog_popped_up && !new_units_dialog_skipped &&
                       !hotseat_password_dialog_skipped && !email_save_game_dialog_skipped && !box_up;
    if (ready) {
        change_cursot_to_wait();
        draw_reset_buffer_dc();
        draw_client_buffer_to_screen();
        draw_mini_map_to_screen();
        draw_scroll_box_to_screen(map_offset_x, map_offset_y);
        paint_unit_box(true);
        const bool network = game->options->network;
        if (!(network && (playing_replay || !network_started))) change_cursor_to_default();
        return;
    }
    if (!drawable) return;
    if (new_units_dialog_skipped) {
        handle_deferred_turn_start();
    } else if (hotseat_password_dialog_skipped) {
        hotseat_password_dialog_skipped = false;
        on_menu_command(15);
        if (!initialized) return;
        handle_turns_remaining();
        change_cursot_to_wait();
        draw_reset_buffer_dc();
        draw_client_buffer_to_screen();
        draw_all_game_menu_buttons_to_screen();
        logo_drawn_once = false;
        draw_logo_to_screen();
        change_cursor_to_default();
        handle_splash_summaries();
        handle_loop_arrivals();
        handle_update_of_production_queue_items_flagged_for_max_research();
        handle_unit_intelligence_reports();
        handle_beginning_of_turn_popup_scripts();
        handle_beginning_of_turn_decision_scripts();
        game->remove_inapplicable_activated_decision_events();
        on_menu_command(18);
    } else if (email_save_game_dialog_skipped) {
        email_save_game_dialog_skipped = false;
        // The save of an e-mail game to send to the other player is no command of this program (the
        // player's own save is command 29): nothing was stored, so no notice follows.
        game_saved = false;
        on_menu_command(32);
    }
}

}  // namespace qz7
