// The main window's commands that open the research, diplomacy and reports dialogs over the game
// screen.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/diplomacy/diplomacy_dialog.h"
#include "dialogs/reports/reports_dialog.h"
#include "engine/game.h"

namespace qz7 {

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
    // The dialog may have spent production points: the table shows what is left.
    if (mpp_table_showing()) turn_ui().draw_mpp_text_to_screen();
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

}  // namespace qz7
