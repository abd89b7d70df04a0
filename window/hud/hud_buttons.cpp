// The game-menu buttons right of the map: one button in one of its looks, the blank bar, and the
// buttons that the window's state shows, on the screen and in the client buffer.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

}  // namespace

void MainWindow::draw_game_menu_button_to_screen(int32_t index, int32_t state) try {
    // The sheet is dereferenced below, so a missing one has to fail here. The frame drawn is state
    // + 4 * index: button 10 in state 3 takes frame 43.
    if (!game_menu_buttons_sprite_array) throw RuntimeFailure("The game-menu buttons are not cut");
    DrawingRoutines::draw_button_sprite_to_dc(existing_dc(client_dc, "client_dc"), game_menu_button_rectangles(),
                                              existing_dc(game_menu_buttons_dc, "game_menu_buttons_dc"),
                                              *game_menu_buttons_sprite_array, index, state, false);
    // Needed here because the drawing went straight to client_dc; the buffer version below leaves
    // this call out.
    backing_changed();
} QZ7_TURN_GUARD("draw_game_menu_button_to_screen")

void MainWindow::draw_game_menu_button_to_buffer_dc(int32_t index, int32_t state) try {
    // Nothing shows on the screen until the buffer is copied there, as game_left_button_down does
    // with copy_buffer_area_to_screen.
    if (!game_menu_buttons_sprite_array) throw RuntimeFailure("The game-menu buttons are not cut");
    DrawingRoutines::draw_button_sprite_to_dc(existing_dc(client_buffer_dc, "client_buffer_dc"), game_menu_button_rectangles(),
                                              existing_dc(game_menu_buttons_dc, "game_menu_buttons_dc"),
                                              *game_menu_buttons_sprite_array, index, state, false);
} QZ7_TURN_GUARD("draw_game_menu_button_to_buffer_dc")

void MainWindow::draw_blank_game_menu_buttons_to_screen() try {
    if (!game_menu_buttons_sprite_array) throw RuntimeFailure("The game-menu buttons are not cut");
    const RectArray places = game_menu_button_rectangles();
    // With the last argument true, 1 is the frame itself and not a state. Button 1 in state 1
    // would be frame 5, so the blank look lies before the frames of the buttons. The sets share
    // their places, so 14 draws cover the bar.
    for (int32_t i = 1; i <= 14; ++i)
        DrawingRoutines::draw_button_sprite_to_dc(existing_dc(client_dc, "client_dc"), places,
                                                  existing_dc(game_menu_buttons_dc, "game_menu_buttons_dc"),
                                                  *game_menu_buttons_sprite_array, i, 1, true);
    backing_changed();
} QZ7_TURN_GUARD("draw_blank_game_menu_buttons_to_screen")

void MainWindow::draw_blank_game_menu_button_to_buffer_dc() try {
    if (!game_menu_buttons_sprite_array) throw RuntimeFailure("The game-menu buttons are not cut");
    const RectArray places = game_menu_button_rectangles();
    for (int32_t i = 1; i <= 14; ++i)
        DrawingRoutines::draw_button_sprite_to_dc(existing_dc(client_buffer_dc, "client_buffer_dc"), places,
                                                  existing_dc(game_menu_buttons_dc, "game_menu_buttons_dc"),
                                                  *game_menu_buttons_sprite_array, i, 1, true);
} QZ7_TURN_GUARD("draw_blank_game_menu_button_to_buffer_dc")

// The first rule that holds decides which buttons show; each restricting state leaves the one or two
// buttons that still work in it.
void MainWindow::draw_all_game_menu_buttons(bool to_screen) {
    const Options& options = *game->options;
    const auto button = [&](int32_t index, int32_t state) {
        if (to_screen) draw_game_menu_button_to_screen(index, state);
        else draw_game_menu_button_to_buffer_dc(index, state);
    };
    const auto blank = [&] {
        if (to_screen) draw_blank_game_menu_buttons_to_screen();
        else draw_blank_game_menu_button_to_buffer_dc();
    };
    const bool network_waiting = options.network && !network_started;
    // Placing, operating or unloading a unit, or a replay outside a network game, has no branch of
    // its own below. If no other rule holds, the bar stays blank.
    const bool restricted = (unit_position_selected && selected_unit_is_moveable) ||
                            (unit_position_selected && unit_moved) || placing_new_unit || operating_unit ||
                            unloading_unit || temporarily_hiding_units || playing_replay || network_waiting;
    if (!restricted) {
        for (int32_t i = 1; i <= 14; ++i) {
            // The state is looked up by k, the button's number over all sets, but the picture is
            // drawn by place i. At offset 5, place 14 reads the state of button 84 and shows the
            // frames of button 14.
            const int32_t k = game_menu_buttons_offset * 14 + i;
            // State 4 is tested first, so it wins over the look that button 15 has while the grid
            // is on.
            if (game_menu_button_states.item(k) == 4) button(i, 4);
            else if (k == 15 && grid) button(15, 3);
            else button(i, 1);
        }
        return;
    }
    // The branches below draw at most two buttons, so the bar is cleared first; otherwise buttons
    // from the earlier look would stay visible.
    blank();
    // Tested before the selected unit, since both can hold at once and only this branch adds
    // button 15. That button lies on place 1, clear of button 10.
    if (unit_moved && !unit_permanently_moved && options.undo_moves) {
        button(15, 1);
        button(10, 1);
    } else if ((unit_position_selected && selected_unit_is_moveable) || (unit_moved && !unit_permanently_moved)) {
        button(10, 1);
    } else if (temporarily_hiding_units) {
        // Button 9 lies on the same place as 51, the one button of set 3 that has a command.
        button(9, 1);
    } else if (options.network && playing_replay) {
        // Places 11 and 14 match buttons 67 and 70, the two of set 4 that have commands.
        button(11, 1);
        button(14, 1);
    } else if (network_waiting) {
        button(14, 1);
    }
}

void MainWindow::draw_all_game_menu_buttons_to_screen() try {
    draw_all_game_menu_buttons(true);
} QZ7_TURN_GUARD("draw_all_game_menu_buttons_to_screen")

void MainWindow::draw_all_game_menu_buttons_to_buffer_dc() try {
    // This changes the client buffer alone, so a caller that wants the result seen must copy the
    // area to the screen afterwards.
    draw_all_game_menu_buttons(false);
} QZ7_TURN_GUARD("draw_all_game_menu_buttons_to_buffer_dc")

}  // namespace qz7
