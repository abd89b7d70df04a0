// The save and load commands of the main window and their two dialogs, each made on first use and kept.
#include "app/main_window.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/saved_games/load_game_dialog.h"
#include "dialogs/saved_games/save_game_dialog.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "platform/fs.h"

namespace qz7 {

SaveGameDialog& MainWindow::save_game_dialog() {
    if (!save_game_dialog_) save_game_dialog_ = std::make_shared<SaveGameDialog>(*this);
    return *save_game_dialog_;
}

LoadGameDialog& MainWindow::load_game_dialog() {
    if (!load_game_dialog_) load_game_dialog_ = std::make_shared<LoadGameDialog>(*this);
    return *load_game_dialog_;
}

bool MainWindow::players_half_of_turn() const {
    // The window takes messages between the steps of the computer's turn and of the end of turn: a
    // save then would catch the game between two of its phases.
    return game && show_game && !ai_turn && !ai_turn_running && !playing_replay && !run_end_turn &&
           !game->options->network;
}

void MainWindow::save_game_command() try {
    game_saved = false;
    if (!players_half_of_turn()) return;
    turn_ui().change_cursot_to_wait();
    stop_active_units_flashing(true);
    SaveGameDialog& prompt = save_game_dialog();
    if (prompt.activate_dialog(default_save_name()) == plat::ui::IDOK && !prompt.chosen_name.empty()) {
        turn_ui().change_cursot_to_wait();
        // Shown as the player's system writes a path.
        const std::string file = plat::fs::display_path(localized_text("#SAVE=") + "\\" + prompt.chosen_name + ".sav");
        std::string reason;
        try {
            save_game_as(prompt.chosen_name);
            game_saved = true;
        } catch (const RuntimeFailure& failure) {
            // A full disk or a folder that cannot be written loses the save, not the game.
            reason = failure.what();
        }
        // An autosave that has failed by now is told here too, without waiting for one still writing.
        if (autosave_writer.done()) finish_autosave();
        const std::string autosave_notice = take_autosave_failure_notice();
        if (game_saved)
            information_message_main_dialog().activate_dialog(*this, white, localized_text("#SAVED_GAME_TEXT_21="),
                                                              autosave_notice, "", file);
        else
            information_message_main_dialog().activate_dialog(*this, white, localized_text("#SAVE_GAME_FAILED="), file,
                                                              reason, autosave_notice);
    }
    turn_ui().change_cursor_to_default();
    // The game screen again, where there is one drawn (a game played without the window has none).
    if (!initialized) return;
    turn_ui().draw_logo_to_buffer_dc();
    turn_ui().draw_client_buffer_to_screen();
    turn_ui().draw_all_game_menu_buttons_to_screen();
    start_delay_timer();
}
QZ7_WINDOW_GUARD("save_game_command")

void MainWindow::load_game_command() try {
    // A button of the main screen: a game on the screen is never replaced from under the player.
    if (!show_main_screen || show_game) return;
    draw_main_menu_help_text("");
    change_cursot_to_wait();
    LoadGameDialog& list = load_game_dialog();
    const int answer = list.run();
    const Ref<SavedGame> saved = list.loaded;
    list.loaded = Ref<SavedGame>();
    if (answer != 1 || !saved) {
        change_cursor_to_default();
        invalidate(true);
        update();
        return;
    }
    start_game_from_saved(saved);
}
QZ7_WINDOW_GUARD("load_game_command")

}  // namespace qz7
