// The main window's research command: the dialog made once, its run over the game screen and the
// redraws after it.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/research/research_dialog.h"
#include "engine/game.h"

namespace qz7 {

namespace {

constexpr int kCtrlR = 'R' - 'A' + 1;
constexpr int32_t kResearchButton = 5;
constexpr int32_t kDisabled = 4;
constexpr int kResearchCommand = 20;

}  // namespace

ResearchDialog& MainWindow::research_dialog() {
    if (!research_dialog_) research_dialog_ = std::make_shared<ResearchDialog>(*this);
    return *research_dialog_;
}

void MainWindow::research_command() try {
    turn_ui().change_cursot_to_wait();
    stop_active_units_flashing(true);
    research_dialog().run();
    turn_ui().change_cursor_to_default();
    turn_ui().change_cursot_to_wait();
    turn_ui().draw_flag_mpp_box_to_buffer_dc();
    turn_ui().draw_logo_to_buffer_dc();
    turn_ui().draw_client_buffer_to_screen();
    turn_ui().draw_all_game_menu_buttons_to_screen();
    start_delay_timer();
    turn_ui().change_cursor_to_default();
}
QZ7_WINDOW_GUARD("research_command")

bool MainWindow::research_key(int ch) {
    if (ch != kCtrlR || !show_game || !game || show_splash_video || show_credits || show_demo_splash) return false;
    const bool moving = unit_position_selected && (selected_unit_is_moveable || unit_moved);
    const bool idle = !moving && !placing_new_unit && !operating_unit && !unloading_unit;
    if (game_menu_button_states.item(kResearchButton) != kDisabled && idle && !temporarily_hiding_units &&
        !playing_replay)
        on_menu_command(kResearchCommand);
    return true;
}

}  // namespace qz7
