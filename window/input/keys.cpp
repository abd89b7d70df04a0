// The keyboard of the main window: key-down messages for the developer switches, the Shift
// re-evaluation of the hover and the pause of a network game; characters for Esc, the screens between
// games, the letter commands, the Ctrl accelerators of the game menu, the zoom keys and the backquote.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "platform/ui/cursor.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "window/input/game_keys.h"

namespace qz7 {
namespace {

using plat::gfx::ColorRef;
using plat::gfx::rgb;

// Key-down messages carry virtual-key codes, so P is 0x50 whether or not Shift is held. The letter
// rows of kRows are matched against characters instead.
constexpr int kVkPause = 0x13;
constexpr int kVkP = 0x50;
constexpr ColorRef kSilver = rgb(220, 220, 220);
// The state that game_char_down looks for in game_menu_button_states. options_command writes the
// same 4 into items 5 and 6 when research or diplomacy is off, which also closes Ctrl+R and Ctrl+D
// here.
constexpr int32_t kDisabled = 4;

constexpr GameKeyRow kRows[] = {
    {'G', KeyGate::idle_shown, 0, 0},         {'H', KeyGate::idle_no_replay, 0, 0}, {'P', KeyGate::partisans, 0, 0},
    {'S', KeyGate::supply, 0, 0},             {'N', KeyGate::next_unit, 0, 0},      {'L', KeyGate::idle_shown, 0, 0},
    {5, KeyGate::idle_shown, 1, 16},          {16, KeyGate::idle_shown, 2, 17},     {14, KeyGate::idle_shown, 3, 18},
    {13, KeyGate::idle_shown, 4, 19},         {18, KeyGate::idle_shown, 5, 20},     {4, KeyGate::idle_shown, 6, 21},
    {9, KeyGate::idle_shown, 7, 22},          {'T', KeyGate::network_idle, 0, 26},  {15, KeyGate::idle_shown, 12, 28},
    {19, KeyGate::idle_shown, 13, 29},        {17, KeyGate::idle_shown_replay, 14, 30},
};

// The computer's analysis of both sides, for the developer's views; its own turn rebuilds it for its
// side before every stage.
void assess_every_side(Game& g) {
    g.calculate_offensive_power_map();
    g.calculate_defensive_power_map();
    g.calculate_tactical_land_maps(true);
    g.calculate_tactical_air_maps();
    g.calculate_tactical_naval_maps(true);
    g.calculate_sorted_threatened_city_by_land_list(true);
    g.calculate_sorted_threatened_city_by_air_list(true);
    g.calculate_sorted_threatened_city_by_naval_list();
    g.calculate_sorted_threatened_port_by_land_list();
    g.calculate_sorted_threatened_port_by_air_list(true);
    g.calculate_sorted_threatened_port_by_naval_list(true);
}

// Only rows holding a capital letter match both cases: 'G' (71) accepts 71 and 103. Control rows
// compare exactly, so Ctrl+P (16) is never mistaken for the letter P (80).
bool same_key(int row, int ch) {
    if (row >= 'A' && row <= 'Z') return ch == row || ch == row - 'A' + 'a';
    return ch == row;
}

}  // namespace

// The span points at a constant table with static lifetime, so callers may keep it.
std::span<const GameKeyRow> game_key_rows() { return kRows; }

// A selected unit blocks the keys only if it can still move or has a move pending. One that is
// merely selected, with selected_unit_is_moveable and unit_moved both false, still counts as idle.
bool MainWindow::idle_for_keys() const {
    const bool moving = unit_position_selected && (selected_unit_is_moveable || unit_moved);
    return !moving && !placing_new_unit && !operating_unit && !unloading_unit;
}

bool MainWindow::game_char_down(int ch) {
    const bool idle = idle_for_keys();
    for (const GameKeyRow& row : kRows) {
        if (!same_key(row.ch, ch)) continue;
        bool open = false;
        switch (row.gate) {
            case KeyGate::idle_shown: open = idle && !temporarily_hiding_units && !playing_replay; break;
            // Hidden units are not tested here, because H must also work while they are hidden in
            // order to bring them back.
            case KeyGate::idle_no_replay: open = idle && !playing_replay; break;
            case KeyGate::partisans:
                // P has to stay open while the partisans view is what hides the units, otherwise
                // the key could not switch that view off again. The supply gate below follows the
                // same pattern.
                open = idle && !playing_replay && (!temporarily_hiding_units || showing_partisans);
                break;
            case KeyGate::supply: open = idle && !playing_replay && (!temporarily_hiding_units || showing_supply); break;
            case KeyGate::next_unit:
                // This gate does not use idle: a selected unit that can still move must not stop N
                // from stepping on to the next one.
                open = !target_cursor_set && !placing_new_unit && !operating_unit && !temporarily_hiding_units &&
                       !playing_replay;
                break;
            case KeyGate::network_idle: open = game->options->network && idle && !temporarily_hiding_units; break;
            case KeyGate::idle_shown_replay: open = idle && !temporarily_hiding_units; break;
        }
        // Button 0 means the row has no button, and the test stops there without looking up a
        // state.
        if (row.button != 0 && game_menu_button_states.item(row.button) == kDisabled) open = false;
        // A closed gate does not end the search. A later row with the same character may still
        // act, and if none does, the key drops through to the zoom and backquote tests and finally
        // returns false.
        if (!open) continue;
        if (row.command != 0) {
            on_menu_command(row.command);
            return true;
        }
        switch (row.ch) {
            case 'G': toggle_grid(); break;
            case 'H': hide_show_units(); break;
            case 'P': hide_show_partisans(); break;
            case 'S': hide_show_supply(); break;
            case 'N': select_next_active_unit(); break;
            case 'L': handle_last_turn_splash_summaries(); break;
            default: break;
        }
        return true;
    }
    // "+" moves towards the whole-map view, "-" back towards full-size tiles.
    if (ch == kZoomOutChar || ch == kZoomInChar) {
        // Zooming goes through the mouse wheel handler, with 120 as one wheel notch. The zeros
        // stand for no keys held and position 0, 0. No gate applies at this point.
        on_mouse_wheel(ch == kZoomOutChar ? -120 : 120, 0, 0, 0);
        return true;
    }
    // The developer's views of the computer's plans: the selected unit's plan, or with nothing in hand
    // every plan. Only reading, they stay open while the computer's turn plays.
    if (ch == kBackquoteChar) {
        if (unit_position_selected) {
            display_position_plan_info();
            return true;
        }
        // With a unit selected the branch above has already returned, so this one is reached only
        // without a selection.
        if (idle && !temporarily_hiding_units) {
            display_unit_plan_info();
            return true;
        }
    }
    return false;
}

void MainWindow::on_char(int ch, int) try {
    // Esc is tested first so that it minimizes on the screens between games too, where any other
    // character tries to leave the screen.
    if (ch == kEscapeChar) {
        show(plat::ui::SW_MINIMIZE);
    } else if (show_splash_video || show_credits || show_demo_splash) {
        // A true result from leave_screen_between_games closes the window. Nothing may touch the
        // window's state after destroy.
        if (leave_screen_between_games()) destroy();
    } else if (show_game && game) {
        game_char_down(ch);
    }
}
QZ7_WINDOW_GUARD("on_char_down")

void MainWindow::show_switch(bool on, const std::string& label) {
    if (on) {
        if (initialized) {
            draw_chat_text_to_screen(label, kSilver);
            return;
        }
        // Before the window is initialized the label is only stored in chat_list, which is created
        // on first use, and shown through the debug list drawn at the end.
        if (!chat_list) chat_list.emplace();
        chat_list->push_back({label, kSilver});
    } else {
        // Lines are found by their text, so switching off must pass exactly the label used for
        // switching on. Every line with that text goes.
        if (chat_list) std::erase_if(*chat_list, [&](const ChatStruct& line) { return line.string == label; });
        if (initialized) {
            draw_map_layers_on_background();
            draw_map_to_screen();
            return;
        }
    }
    // The debug list can only be drawn once both buffers exist, and the credits screen is left
    // alone.
    if (show_credits || !client_buffer_dc || !debug_list_buffer_dc) return;
    draw_debug_list_to_buffer();
    invalidate(true);
}

// Stops the clocks of a network game and tells the other player. With 0 minutes and 0 seconds left
// it does nothing.
void MainWindow::network_pause_request() {
    const Time left = network_time_remaining();
    if (left.minute == 0 && left.second == 0) return;
    const std::string pause_text = localized_text("#NETWORK_TEXT_8=");
    // Echo is off because the sent text carries the {!PAUSE_REQUEST!} marker; the next line shows
    // the player the plain text instead.
    send_network_message(pause_text + "{!PAUSE_REQUEST!}", kSilver, false);
    draw_chat_text_to_screen(pause_text, kSilver);
    // The remaining time was read before the clocks are dropped and is kept in play_time.
    play_time = left;
    master_clock.reset();
    play_clock.reset();
    // While this is false, game_right_button_down ignores clicks and game_mouse_move keeps the
    // wait cursor outside a few buttons.
    network_started = false;
    if (!playing_replay) {
        game_menu_buttons_offset = 5;
        last_button_highlighted = -1;
        set_game_menu_tool_tips();
        draw_all_game_menu_buttons_to_screen();
    }
    draw_chat_text_to_screen(localized_text("#NETWORK_TEXT_9="), kSilver);
    change_cursot_to_wait();
}

// No guard of its own: a failure goes on to the window's dispatcher.
void MainWindow::on_key_down(int vk, int) {
    // master_clock is part of the test because network_pause_request resets it: a key held down
    // repeats its message, but the repeats find no clock and send no second request.
    if (game && game->options->network && (vk == kVkPause || vk == kVkP || vk == plat::ui::VK_F1) &&
        idle_for_keys() && !temporarily_hiding_units && master_clock)
        network_pause_request();
    switch (vk) {
        case kScrollKeys[0]:
        case kScrollKeys[1]:
        case kScrollKeys[2]:
        case kScrollKeys[3]:
            arrow_key_pressed = vk;
            break;
        case kTargetRuleKey:
            // The target rules of carriers, artillery, rail guns and airships look at Shift.
            if (unit_position_selected && selected_unit_is_moveable) {
                // game_mouse_move gives feedback only when the tile differs from
                // last_map_position. With the pointer resting on tile 12, 7 nothing would change
                // on Shift, so the remembered tile is overwritten first.
                last_map_position = MapPosition::make(0, 0);
                // The cursor position comes in screen coordinates, while on_mouse_move expects
                // client coordinates.
                const plat::gfx::Point p = screen_to_client(plat::ui::cursor_pos());
                on_mouse_move(0, p.x, p.y);
            }
            break;
        case plat::ui::VK_F1:
            debug_save = !debug_save;
            show_switch(debug_save, "F1 - DEBUGSAVE");
            break;
        case plat::ui::VK_F1 + 1:
            debug_logs = !debug_logs;
            show_switch(debug_logs, "F2 - DEBUGLOGS");
            break;
        case plat::ui::VK_F1 + 2:
            debug_ai = !debug_ai;
            // The game keeps its own copy of the switch, so both have to change together.
            if (game) game->debug_ai = debug_ai;
            show_switch(debug_ai, "F3 - DEBUGAI");
            break;
        case plat::ui::VK_F1 + 8:
            change_cursot_to_wait();
            // F9 is refused during the computer's turn, which rebuilds this analysis itself before
            // every stage.
            if (game && game->options->ai && !ai_turn) assess_every_side(*game);
            change_cursor_to_default();
            break;
        default:
            break;
    }
}

}  // namespace qz7
