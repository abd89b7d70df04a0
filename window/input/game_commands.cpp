// The game commands of the game menu: End turn, new units, the map with the missed pop-up messages,
// and the three ways back to the main screen (quit, after a failed network send, after a save).
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/vorn_timer.h"
#include "dialogs/map_overview/map_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "engine/game.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace qz7 {

void MainWindow::end_turn_command() {
    QuestionMessageMainDialog& box = question_message_main_dialog();
    box.activate_dialog(*this, white, localized_text("#DONE_TEXT_1="), "", "", localized_text("#DONE_TEXT_2="));
    if (box.result_id() != plat::ui::IDYES) {
        draw_client_buffer_to_screen();
        draw_all_game_menu_buttons_to_screen();
        if (!(game->options->network && playing_replay)) start_delay_timer();
        return;
    }
    // Zoom 2 and one notch back: the view returns to zoom 0 with its surfaces made again.
    zoom = 2;
    on_mouse_wheel(120, 0, 0, 0);
    last_button_down = -1;
    last_button_highlighted = -1;
    stop_active_units_flashing(true);
    if (sound_effects && sound) sound->stop_all_sounds();
    VornDelay::wait_milliseconds(250);
    change_cursot_to_wait();
    if (game->options->network && master_clock) master_clock.reset();
    handle_end_turn();
    if (game && !(game->options->network && (playing_replay || !network_started))) change_cursor_to_default();
}

void MainWindow::new_units_command() {
    if (!game->new_units_available()) {
        game_menu_button_states.put(4, 3);
        draw_all_game_menu_buttons_to_screen();
        start_delay_timer();
        return;
    }
    VornDelay::wait_milliseconds(250);
    game_menu_button_states.put(0, 3);
    draw_all_game_menu_buttons_to_screen();
    stop_active_units_flashing(true);
    new_units_dialog_command();
}

void MainWindow::map_command() {
    change_cursot_to_wait();
    stop_active_units_flashing(true);
    MapDialog& overview = map_dialog();
    overview.run();
    change_cursor_to_default();
    change_cursot_to_wait();
    verify_mirror_status_of_unit_map();
    if (overview.center_position) {
        center_map_on_map_position(*overview.center_position, false);
        draw_map_layers_on_background();
        draw_reset_buffer_dc();
    }
    draw_logo_to_buffer_dc();
    draw_client_buffer_to_screen();
    draw_all_game_menu_buttons_to_screen();
    center_map_on_map_position(MapPosition::make(map_offset_x + max_visible_horizontal_tiles() / 2,
                                                 map_offset_y + max_visible_vertical_tiles() / 2),
                               true);
    const bool wanted = ai_turn ? messages_ai_turn : messages_popups;
    for (const SummaryEntry& missed : missed_splash_list) {
        if (!wanted) continue;
        splash_message_dialog().activate_dialog(3000, missed.text, missed.country_id, "", "");
        draw_map_to_screen();
        VornDelay::wait_milliseconds(500);
    }
    missed_splash_list.clear();
    start_delay_timer();
    change_cursor_to_default();
}

void MainWindow::manual_command() {
    const std::string manual = execution_path() + "Manuals\\Manual.pdf";
    if (!plat::fs::exists(manual)) {
        report_manual_not_opened();
        return;
    }
    plat::open_document(manual);
}

void MainWindow::report_manual_not_opened() {
    const std::string where = plat::fs::native(execution_path() + "Manuals\\Manual.pdf");
    if (show_game && initialized) {
        information_message_main_dialog().activate_dialog(*this, white, localized_text("#MANUAL_NOT_OPENED="),
                                                          "", "", where);
        // The box took the button's release: the button is drawn up again, and lit anew when the
        // mouse comes back over it.
        last_button_down = -1;
        last_button_highlighted = -1;
        draw_client_buffer_to_screen();
        draw_all_game_menu_buttons_to_screen();
    }
}

void MainWindow::return_to_main_screen() {
    initialized = false;
    show_game = false;
    show_main_screen = true;
    release_graphics_resources();
    initialize_support_file_path_lists();
    initialize_main_menu_buttons_dc();
    initialize_main_screen_buttons_dc();
    initialize_debug_list_buffer_dc();
    initialize_credits_buffer_dc();
    initialize_main_screen_image();
    initialize_small_popup_message_bitmap();
    initialize_tool_logo_bitmap();
    initialize_credits_image();
    initialize_demo_splash_bitmap();
}

void MainWindow::quit_command() {
    // The computer's turn is running: quitting now would take the game from under its phase, so the
    // driver asks the question itself between two of its steps.
    if (ai_turn && ai_turn_running) {
        ai_quit_requested = true;
        return;
    }
    if (ask_quit_question()) quit_game();
}

bool MainWindow::ask_quit_question() {
    QuestionMessageMainDialog& box = question_message_main_dialog();
    box.activate_dialog(*this, white, localized_text("#QUIT_TEXT_1="), "", "", localized_text("#QUIT_TEXT_2="));
    draw_reset_buffer_dc();
    if (box.result_id() == plat::ui::IDYES) return true;
    draw_logo_to_buffer_dc();
    draw_client_buffer_to_screen();
    draw_all_game_menu_buttons_to_screen();
    start_delay_timer();
    return false;
}

void MainWindow::quit_game() {
    if (game->options->network) {
        const std::string name = profile_name.value_or("");
        send_network_message(name + "{!TERMINATE!}", silver_font_color, false);
        // A failed send has already left the game for the main screen; quitting goes on.
        if (initialized)
            draw_chat_text_to_screen(name.empty() ? localized_text("#NETWORK_TEXT_16=")
                                              : name + " " + localized_text("#NETWORK_TEXT_5="),
                                 silver_font_color);
        VornDelay::wait_milliseconds(500);
    }
    change_cursot_to_wait();
    stop_active_units_flashing(true);
    if (sound_effects && sound) sound->stop_all_sounds();
    last_button_down = -1;
    last_button_highlighted = -1;
    if (playing_replay) user_terminated = true;
    return_to_main_screen();
    game = Ref<Game>();
    change_cursor_to_default();
    invalidate(true);
    update();
}

void MainWindow::quit_after_computer_turn() try {
    // The computer's turn stopped for the quit and has returned; no replay is playing any more, so the
    // quit is the player's own.
    if (!game) return;
    playing_replay = false;
    quit_game();
}
QZ7_WINDOW_GUARD("quit_command")

void MainWindow::main_screen_command() {
    change_cursot_to_wait();
    stop_active_units_flashing(true);
    if (sound_effects && sound) sound->stop_all_sounds();
    last_button_down = -1;
    last_button_highlighted = -1;
    return_to_main_screen();
    change_cursor_to_default();
}

void MainWindow::saved_game_notice_command() {
    change_cursot_to_wait();
    const std::string title = localized_text("#SAVED_GAME_TEXT_21=");
    const std::string first = localized_text("#SAVED_GAME_TEXT_22=");
    const std::string second = localized_text("#SAVED_GAME_TEXT_23=");
    return_to_main_screen();
    // Only a game that was stored is announced as saved.
    if (game_saved) information_message_main_dialog().activate_dialog(*this, white, title, first, second, "");
    change_cursor_to_default();
}

}  // namespace qz7
