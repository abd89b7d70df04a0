// The keys of the game screen that open a game-menu command: Ctrl+M for the map overview, on the
// conditions every such accelerator shares.
#include "app/main_window.h"

namespace qz7 {

namespace {

constexpr int kCtrlM = 'M' - 'A' + 1;
constexpr int32_t kMapButton = 4;
constexpr int kMapCommand = 19;
constexpr int32_t kDisabled = 4;

}  // namespace

bool MainWindow::game_menu_accelerator(int ch, int ctrl_char, int32_t button, int command) {
    if (ch != ctrl_char || !show_game || !game || show_splash_video || show_credits || show_demo_splash) return false;
    const bool moving = unit_position_selected && (selected_unit_is_moveable || unit_moved);
    const bool idle = !moving && !placing_new_unit && !operating_unit && !unloading_unit;
    if (game_menu_button_states.item(button) != kDisabled && idle && !temporarily_hiding_units && !playing_replay)
        on_menu_command(command);
    return true;
}

bool MainWindow::map_key(int ch) {
    return game_menu_accelerator(ch, kCtrlM, kMapButton, kMapCommand);
}

}  // namespace qz7
