// The main window's commands that open the research, diplomacy and reports dialogs over the game
// screen, and their keys Ctrl+R, Ctrl+D and Ctrl+I.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/diplomacy/diplomacy_dialog.h"
#include "dialogs/reports/reports_dialog.h"
#include "engine/game.h"

namespace qz7 {

namespace {

constexpr int32_t kDisabled = 4;

constexpr int ctrl(char letter) {
    return letter - 'A' + 1;
}

// The key, its game-menu button and the command both give.
struct DialogKey {
    int ch;
    int32_t button;
    int command;
};
constexpr DialogKey kDialogKeys[] = {{ctrl('R'), 5, 20}, {ctrl('D'), 6, 21}, {ctrl('I'), 7, 22}};

}  // namespace

DiplomacyDialog& MainWindow::diplomacy_dialog() {
    if (!diplomacy_dialog_) diplomacy_dialog_ = std::make_shared<DiplomacyDialog>(*this);
    return *diplomacy_dialog_;
}

ReportsDialog& MainWindow::reports_dialog() {
    if (!reports_dialog_) reports_dialog_ = std::make_shared<ReportsDialog>(*this);
    return *reports_dialog_;
}

void MainWindow::run_game_menu_dialog(GameDialog& dialog) {
    turn_ui().change_cursot_to_wait();
    stop_active_units_flashing(true);
    // The value the dialog ends with says nothing the window needs.
    dialog.run();
    turn_ui().change_cursor_to_default();
    turn_ui().change_cursot_to_wait();
    turn_ui().draw_flag_mpp_box_to_buffer_dc();
    turn_ui().draw_logo_to_buffer_dc();
    turn_ui().draw_client_buffer_to_screen();
    turn_ui().draw_all_game_menu_buttons_to_screen();
    start_delay_timer();
    turn_ui().change_cursor_to_default();
}

void MainWindow::diplomacy_command() try {
    run_game_menu_dialog(diplomacy_dialog());
}
QZ7_WINDOW_GUARD("diplomacy_command")

void MainWindow::reports_command() try {
    run_game_menu_dialog(reports_dialog());
}
QZ7_WINDOW_GUARD("reports_command")

bool MainWindow::game_menu_dialog_key(int ch) {
    const DialogKey* key = nullptr;
    for (const DialogKey& k : kDialogKeys)
        if (k.ch == ch) key = &k;
    if (!key || !show_game || !game || show_splash_video || show_credits || show_demo_splash) return false;
    const bool moving = unit_position_selected && (selected_unit_is_moveable || unit_moved);
    const bool idle = !moving && !placing_new_unit && !operating_unit && !unloading_unit;
    if (game_menu_button_states.item(key->button) != kDisabled && idle && !temporarily_hiding_units &&
        !playing_replay)
        on_menu_command(key->command);
    return true;
}

}  // namespace qz7
