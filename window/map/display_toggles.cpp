// The display modes that take the units off the map so that the player sees what lies beneath them:
// units hidden, the possible partisan positions, and the supply values. While one is on, the game
// menu shows the set in which only the hide/show units button works.
#include "app/failure_handling.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

// The menu set of a display mode.
constexpr int32_t hidden_units_buttons = 3;

}  // namespace

void MainWindow::open_display_toggle() {
    change_cursot_to_wait();
    reset_lists_and_flags();
    draw_unit_box_to_screen();
    draw_resource_box_to_screen();
}

void MainWindow::show_display_mode_on() {
    draw_map_layers_on_background();
    draw_map_to_screen();
    game_menu_buttons_offset = hidden_units_buttons;
    set_game_menu_tool_tips();
}

void MainWindow::close_display_toggle(bool switched_on) {
    if (!switched_on) {
        start_delay_timer();
        draw_map_layers_on_background();
        draw_map_to_screen();
        game_menu_buttons_offset = last_game_menu_buttons_offset;
        set_game_menu_tool_tips();
        draw_mpp_text_to_screen();
        draw_logo_to_screen();
    }
    change_cursor_to_default();
    draw_all_game_menu_buttons_to_screen();
}

void MainWindow::empty_partisan_lists() {
    partisan_position_list = make_ref<List<MapPosition>>();
    partisan_position_list->compare_objects();
    partisan_symbol_list = make_ref<List<int32_t>>();
}

void MainWindow::hide_show_units() try {
    last_button_highlighted = -1;
    temporarily_hiding_units = !temporarily_hiding_units;
    open_display_toggle();
    if (temporarily_hiding_units) {
        stop_active_units_flashing(false);
        show_display_mode_on();
    } else {
        // Showing the units again ends whichever mode hid them.
        showing_partisans = false;
        showing_supply = false;
        if (partisan_position_list) empty_partisan_lists();
    }
    close_display_toggle(temporarily_hiding_units);
}
QZ7_WINDOW_GUARD("hide_show_units")

void MainWindow::hide_show_supply() try {
    last_button_highlighted = -1;
    temporarily_hiding_units = !temporarily_hiding_units;
    showing_supply = !showing_supply;
    open_display_toggle();
    if (showing_supply) {
        stop_active_units_flashing(false);
        game->calculate_map_supply(game->campaign->axis_turn);
        show_display_mode_on();
    }
    close_display_toggle(showing_supply);
}
QZ7_WINDOW_GUARD("hide_show_supply")

void MainWindow::hide_show_partisans() try {
    last_button_highlighted = -1;
    temporarily_hiding_units = !temporarily_hiding_units;
    showing_partisans = !showing_partisans;
    empty_partisan_lists();
    open_display_toggle();
    if (showing_partisans) {
        stop_active_units_flashing(false);
        collect_partisan_positions();
        show_display_mode_on();
    } else {
        empty_partisan_lists();
    }
    close_display_toggle(showing_partisans);
}
QZ7_WINDOW_GUARD("hide_show_partisans")

void MainWindow::collect_partisan_positions() {
    Game& g = *game;
    Campaign& c = *g.campaign;
    // The partisan events test their side, level, variable and link as the scripts do at the end of a
    // turn, where no decision is being answered.
    const ScriptConditions conditions(g, script_parameters::kPopup, 0);
    for (const Ref<PartisanEvent>& e : *c.partisan_event_list) {
        if (!e->flag || !conditions.country_at_war_strength(e->country_id)) continue;
        if (!conditions.side_filter(e->ai) || !conditions.level_variable_and_link(*e)) continue;
        for (const MapPosition& p : subject_list_of<List<MapPosition>>(*e)) {
            partisan_position_list->extend(p);
            partisan_symbol_list->extend(e->add_unit ? 1 : 0);
        }
    }
}

void MainWindow::hide_show_units_command() {
    hide_show_units();
    draw_message_text_to_screen(localized_text("#GAME_MENU_TEXT_9="));
}

}  // namespace qz7
