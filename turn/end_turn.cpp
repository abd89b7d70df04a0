// The end of a turn: the phases of the side that ends its turn, in their fixed order, the calendar and
// the end of the campaign. The hand-off to the next side is in side_hand_off.cpp.
#include <memory>

#include "app/main_window.h"
#include "engine/game.h"
#include "engine/movement/movement_grids.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The progress text between the groups of phases: the text and one full stop per group.
void show_progress(MainWindow& w, int32_t dots) {
    w.turn_ui().draw_working_text_to_screen(w.localized_text("#PROCESSING_EVENTS=") + std::string(dots, '.'));
}

}  // namespace

void MainWindow::handle_end_turn() try {
    TurnUi& ui = turn_ui();
    Game& g = *game;
    Campaign& c = *g.campaign;
    // The phases change units, control, countries and weather all over the map.
    auto fresh = std::make_unique<FreshMovementAnswers>(g);
    // The decision scripts at the start of the new side's turn still read the surrenders of the last
    // end of turn; they are forgotten here, when the next one begins.
    if (!surrender_list.is_void()) surrender_list->wipe_out();

    ui.draw_reset_buffer_dc();
    ui.draw_logo_to_buffer_dc();
    ui.draw_client_buffer_to_screen();
    ui.kill_tray_icon_timer();
    ui.reset_tray_icon();

    // Without alternate turns only the side that moves second moves the calendar on.
    const int32_t turn_length = c.economy->turn_length_on(c.date);
    if (c.economy->alternate || (c.axis_started && !c.axis_turn) || (!c.axis_started && c.axis_turn))
        c.set_date(c.date.plus_days(turn_length));
    ui.draw_date_text_to_screen();

    unit_movement_list->wipe_out();
    unit_controlled_movement_list->wipe_out();
    unit_unload_list->wipe_out();
    unit_operate_list->wipe_out();
    reset_lists_and_flags();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();

    g.calculate_maximum_surrender_mpp();
    processing_events = true;
    ui.draw_unit_box_to_screen();

    show_progress(*this, 1);
    handle_control_update_of_ports_from_adjacent_friendly_units();
    handle_control_update_of_empty_tiles_around_resources();
    handle_control_update_of_abandoned_tiles();
    handle_resource_occupation_national_morale_increments();

    show_progress(*this, 2);
    if (!c.tuvo) handle_removal_of_empty_fortifications();
    end_of_turn_decision_events_run = make_ref<List<int32_t>>();
    end_of_turn_decision_events_run->compare_objects();
    if (!c.objectives) {
        handle_country_liberation(g.calculate_country_liberation_list());
        handle_country_surrender(g.calculate_country_surrender_list());
    }
    handle_end_of_turn_decision_scripts(false);
    g.remove_inapplicable_activated_decision_events();
    handle_surrender_2_scripts(0);
    handle_surrender_1_scripts(0);
    handle_surrender_status_update();

    show_progress(*this, 3);
    if (!c.objectives) handle_country_liberation(g.calculate_country_liberation_list());
    handle_mobilization_scripts(0);
    handle_war_entry_scripts(0);
    handle_belligerence_scripts(0);
    handle_annexation_scripts(0);
    handle_territory_scripts(0);
    handle_resource_scripts(0);
    handle_unit_scripts(0);
    handle_partisan_scripts(0);

    show_progress(*this, 4);
    handle_loop_scripts(0);
    handle_fortification_completions();
    handle_supply_scripts(0);
    handle_strength_scripts(0);

    show_progress(*this, 1);
    handle_national_morale_scripts(0);
    if (g.options->diplomacy) handle_diplomacy();
    c.update_season();
    handle_active_convoy_event_list(true);
    handle_inactive_convoy_event_list(true);

    show_progress(*this, 2);
    handle_convoy_scripts();
    handle_naval_damages_at_sea();
    handle_end_of_turn_popup_scripts();
    if (g.options->research) handle_research_development_levels();
    handle_update_of_production_queue_items_flagged_for_max_research();

    show_progress(*this, 3);
    const int32_t columns = ui.max_visible_horizontal_tiles();
    const int32_t rows = ui.max_visible_vertical_tiles();
    const int32_t before = g.dominant_visible_weather(map_offset_x, map_offset_y, columns, rows);
    handle_weather();
    int32_t weather = g.dominant_visible_weather(map_offset_x, map_offset_y, columns, rows);
    if (weather != before) {
        weather = g.dominant_visible_weather(map_offset_x, map_offset_y, columns, rows);
        if (weather >= 1 && weather <= 3 && sound_effects) {
            if (weather == 1) ui.play_rain();
            else if (weather == 2) ui.play_winter();
            else ui.play_sandstorm();
            ui.wait_milliseconds(250);
        }
    } else {
        weather = before;
    }
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.wait_milliseconds(500);
    if (weather != 0) ui.wait_milliseconds(1000);

    if (c.economy->collect) {
        show_progress(*this, 4);
        handle_mpp_collection();
    }
    handle_national_morale_increments();
    ui.draw_mpp_text_to_screen();
    if (ai_turn) handle_dynamic_convoy_adjustment();
    handle_victory_scripts();

    ui.change_cursot_to_wait();
    if (g.options->ai && ai_turn) ui.draw_working_text_to_screen("");
    processing_events = false;
    g.wipe_out_production_lists_for_surrendered_or_annexed_countries();
    g.reset_resource_strength_map();
    ui.start_tray_icon_timer();

    // A victory found in this end of turn has shown its own message: the end date adds none.
    if (c.date > c.end_date && !c.game_over) {
        c.set_game_over(true);
        const std::string text = localized_text("#STALEMATE=");
        victory_summary_list.push_back(text);
        victory_event_image.clear();
        victory_event_sound.clear();
        redraw_head_up_display();
        ui.splash_victory_summary(0, victory_summary_list.front(), victory_event_image, victory_event_sound);
        activity_summary_list.push_back({text, 0});
    }

    fresh.reset();
    if (!c.game_over && g.options->ai) {
        hand_turn_to_other_side();
        return;
    }
    if (c.game_over) close_finished_game();
} QZ7_TURN_GUARD("handle_end_turn")

void MainWindow::redraw_head_up_display() {
    TurnUi& ui = turn_ui();
    ui.draw_info_bar_to_screen();
    ui.draw_unit_box_to_screen();
    ui.draw_resource_box_to_screen();
    ui.draw_date_mini_map_box_to_screen();
    ui.draw_flag_mpp_box_to_screen();
    ui.draw_blank_game_menu_buttons_to_screen();
}

}  // namespace qz7
