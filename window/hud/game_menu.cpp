// The game menu and the HUD under the mouse in a game: the six button sets with the command of every
// button, a left click on the mini map, the flag strip or a game-menu button, the wheel zoom, and the
// end of the active units' flashing.
#include "app/failure_handling.h"
#include "app/main_window.h"
#include "app/vorn_timer.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

using plat::gfx::Rect;

// The six sets of 14 buttons share 14 places, so buttons 1, 15 and 71 all get place 1. A button
// number counted over all the sets can therefore index this array directly.
RectArray MainWindow::game_menu_button_rectangles() const {
    RectArray places(84);
    for (int32_t k = 1; k <= 84; ++k) places.put(game_menu_button_rect((k - 1) % 14 + 1), k);
    return places;
}

// k counts through all the sets: button i of the set at offset n is 14 * n + i. Buttons 24 and 38
// stand on place 10 of their sets and give 25, as button 10 does; 51 repeats button 9, 67 button
// 11, and 70 and 84 button 14. A button without a command gives 0.
int32_t MainWindow::game_menu_command_id(int32_t k) {
    if (k >= 1 && k <= 10) return 15 + k;
    switch (k) {
        case 11: return 27;
        case 12: return 28;
        case 13: return 29;
        case 14: return 30;
        case 15: return 33;
        case 24: return 25;
        case 38: return 25;
        case 51: return 24;
        case 67: return 27;
        case 70: return 30;
        case 84: return 30;
        default: return 0;
    }
}

Rect MainWindow::game_menu_area_rect() const {
    return {game_menu_button_rect(1).left, game_menu_button_rect(1).top, game_menu_button_rect(14).right,
            game_menu_button_rect(14).bottom};
}

// The first state that holds decides, so a selected unit that can still move gets set 2 even when
// an undoable move is open. With none of these states the bar keeps last_game_menu_buttons_offset.
int32_t MainWindow::chosen_game_menu_buttons_offset() const {
    const bool undo = game->options->undo_moves;
    const bool open_move = unit_moved && !unit_permanently_moved;
    if ((unit_position_selected && selected_unit_is_moveable) || (open_move && !undo)) return 2;
    if (open_move && undo) return 1;
    if (temporarily_hiding_units) return 3;
    if (game->options->network && playing_replay) return 4;
    return last_game_menu_buttons_offset;
}

// With the timer already stopped nothing happens, not even the redraw that was asked for.
void MainWindow::stop_active_units_flashing(bool redraw) {
    if (unit_flash_timer.stopped()) return;
    unit_flash_timer.stop();
    active_units_flashing = false;
    if (redraw) {
        draw_map_layers_on_background();
        draw_map_to_screen();
    }
}

void MainWindow::game_left_button_down(int x, int y) {
    Game& g = *game;
    const bool network = g.options->network;
    if (network && !network_started) {
        // Waiting for the other player: the mini map still moves the view, and only quit takes a press.
        if (mouse_on_rect(hud_box_rect(), x, y)) {
            center_map_on_map_position(scaled_map_mouse_position(hud_box_rect(), x, y), true);
            return;
        }
        const RectArray places = game_menu_button_rectangles();
        for (int32_t i = 1; i <= 14; ++i) {
            const int32_t k = 14 * game_menu_buttons_offset + i;
            // Just place 14 of sets 4 and 5 gets through: 14 * 4 + 14 = 70 and 14 * 5 + 14 = 84.
            if (!mouse_on_rect(places[k], x, y) || game_menu_button_states.item(k) == 4 || (k != 70 && k != 84))
                continue;
            last_button_down = k;
            draw_game_menu_button_to_buffer_dc(i, 3);
            const Rect a = game_menu_area_rect();
            copy_buffer_area_to_screen(a.left, a.top, a.width(), a.height());
            if (sound_effects && sound) sound->play_button_click();
        }
        return;
    }
    // The whole-map zoom 4 fails this test, so that a click there reaches the zoom-in branch
    // below. While units are hidden, only the mini map passes.
    const bool gate = !dialog_popped_up && !track_menu_popped_up && !splash_summary_dialog_popup && zoom != 4 &&
                      (!temporarily_hiding_units || mouse_on_rect(hud_box_rect(), x, y));
    if (gate) {
        const std::optional<Rect> strip = flag_strip_rect();
        if (mouse_on_rect(hud_box_rect(), x, y) && (!playing_replay || network)) {
            center_map_on_map_position(scaled_map_mouse_position(hud_box_rect(), x, y), true);
        } else if (strip && mouse_on_rect(*strip, x, y) && !playing_replay) {
            const std::vector<int32_t> shown = flag_strip_countries();
            const std::vector<Rect> flags = flag_rect_array();
            // Rectangle n + 1 belongs to country n, and flags[0] is never tested. The second bound
            // keeps the index inside flags: with three countries and three rectangles only the
            // first two countries are tried.
            for (size_t n = 0; n < shown.size() && n + 1 < flags.size(); ++n) {
                if (!mouse_on_rect(flags[n + 1], x, y)) continue;
                if (sound_effects && sound) sound->play_menu_selection();
                const Country& c = *g.country(shown[n]);
                if (c.capitals_list && c.capitals_list->count() > 0)
                    center_map_on_map_position(c.capitals_list->first(), true);
            }
        } else {
            // Clicks on the map itself select and command units.
            map_left_button_down(0, x, y);
        }
    } else if (track_menu_popped_up) {
        close_context_menu();
    } else if (mouse_on_rect(game_rect, x, y) && zoom == 4) {
        // The position is read before on_mouse_wheel sets the rectangles anew. Setting zoom to 2
        // first makes the wheel step end at 0, so one click goes from the whole map straight to
        // the closest view, and the wheel handler rebuilds the surfaces and redraws.
        const MapPosition p = scaled_map_mouse_position(game_rect, x, y);
        center_map_on_map_position(p, false);
        zoom = 2;
        on_mouse_wheel(120, 0, x, y);
    }
    // The display modes that hide the units end with a click on the map once they can be switched on.

    game_menu_buttons_offset = chosen_game_menu_buttons_offset();
    // The click above may have changed the selection, so this follows the new choice of set; the
    // drawing reads that offset.
    set_game_menu_tool_tips();
    draw_all_game_menu_buttons_to_buffer_dc();
    const bool undoable = unit_moved && !unit_permanently_moved && g.options->undo_moves;
    // An undoable move keeps the buttons live by itself, whatever else is going on.
    const bool takes_presses = undoable || (!unit_permanently_moved && !placing_new_unit && !operating_unit &&
                                            !unloading_unit && (!playing_replay || network));
    const Rect area = game_menu_area_rect();
    if (takes_presses) {
        const RectArray places = game_menu_button_rectangles();
        for (int32_t i = 1; i <= 14; ++i) {
            const int32_t k = 14 * game_menu_buttons_offset + i;
            if (!mouse_on_rect(places[k], x, y) || game_menu_button_states.item(k) == 4) continue;
            last_button_down = k;
            if (k == 10 || k == 24 || k == 38) draw_all_game_menu_buttons_to_buffer_dc();
            // Buttons of the later sets use the frames of their place in the first set, except 15,
            // which has its own. Button 24 is drawn as 10, frame 3 + 4 * 10 = 43, but button 15
            // takes frame 63.
            draw_game_menu_button_to_buffer_dc(k == 15 ? 15 : i, 3);
            copy_buffer_area_to_screen(area.left, area.top, area.width(), area.height());
            if (sound_effects && sound) sound->play_button_click();
        }
    }
    copy_buffer_area_to_screen(area.left, area.top, area.width(), area.height());
}

void MainWindow::on_mouse_wheel(int delta, int, int, int) try {
    if (!initialized) return;
    bool changed = false;
    // Zoom moves in steps of 2 between 0, the closest view, and 4, the whole map. A delta of 0
    // counts as zooming in.
    if (delta < 0 && zoom < 4) {
        zoom += 2;
        changed = true;
    } else if (delta >= 0 && zoom > 0) {
        zoom -= 2;
        changed = true;
    }
    change_cursot_to_wait();
    set_game_rect();
    set_map_rect();
    if (changed && (zoom == 0 || zoom == 2)) {
        // Zooming out can leave the old offsets reaching past the map's edge, so they are
        // corrected before the layers are drawn.
        pull_view_onto_map();
        initialize_zoom_surfaces();
        draw_map_layers_on_background();
    } else {
        // The whole map, or no further step: the war map with its marks, held a moment.
        draw_war_map_to_buffer();
        draw_activation_sprites_to_buffer(false);
        VornDelay::wait_milliseconds(500);
    }
    draw_reset_buffer_dc();
    draw_client_buffer_to_screen();
    draw_mini_map_to_screen();
    draw_scroll_box_to_screen(map_offset_x, map_offset_y);
    paint_unit_box(false);
    change_cursor_to_default();
}
QZ7_WINDOW_GUARD("on_mouse_wheel")

void MainWindow::pull_view_onto_map() {
    const int32_t columns = max_visible_horizontal_tiles(), rows = max_visible_vertical_tiles();
    int32_t x = map_offset_x, y = map_offset_y;
    // The column offset is kept even. With 45 columns on the map, 20 visible and an offset of 30,
    // x becomes 25 and then 24. A map narrower than the view makes x negative here, so both
    // offsets pass through clamp_view_offsets before they are stored.
    if (map_width < columns + x) {
        x = map_width - columns;
        if (x % 2 != 0) --x;
    }
    if (map_height < rows + y) y = map_height - rows;
    const MapPosition kept = clamp_view_offsets(x, y);
    map_offset_x = kept.x;
    map_offset_y = kept.y;
}

void MainWindow::initialize_zoom_surfaces() {
    initialize_tile_outline_surface();
    initialize_national_tile_surface();
    initialize_light_tile_surface();
    if (!three_d_units) initialize_military_flag_surface();
    initialize_unit_surface();
    initialize_counter_surface();
    initialize_unit_silhouettes_surface();
    initialize_weather_surface();
    initialize_light_weather_surface();
    initialize_explosion_surface();
}

}  // namespace qz7
