// The hand-off to the side that moves next: its interface, the recalculation of supply, entrenchment,
// action points, morale, strikes and fog of war, then the start of its turn; and the close of a game
// that has ended.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/supply/supply_grid.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::hand_turn_to_other_side() {
    TurnUi& ui = turn_ui();
    Game& g = *game;
    Campaign& c = *g.campaign;

    c.set_axis_turn(!c.axis_turn);
    g.movement_state_changed_beside_tiles();
    redraw_head_up_display();
    ui.initialize_game_menu_buttons_dc();
    ui.initialize_background_bitmap();
    ui.initialize_info_bar_dc();
    ui.initialize_unit_box_bitmap();
    ui.initialize_resource_box_bitmap();
    ui.initialize_date_mini_map_box_bitmap();
    ui.initialize_combat_box_bitmap();
    ui.initialize_flag_mpp_box_bitmap();

    ui.fill_game_rect_black_on_screen();
    ui.draw_supply_notice(localized_text("#CALCULATING_SUPPLY="));
    ui.wait_milliseconds(100);

    g.calculate_axis_resource_strength();
    g.calculate_allied_resource_strength();
    {
        // The three read the same tiles, which nothing changes between them: one copy serves all.
        SupplyRun run(g);
        g.calculate_map_supply(c.axis_turn);
        g.calculate_axis_supply();
        g.calculate_allied_supply();
    }
    // The side that has just moved digs in; the earlier era's trenches reverse whose turn that is.
    if (c.axis_turn == c.tuvo) g.calculate_axis_entrenchment();
    else g.calculate_allied_entrenchment();
    g.calculate_axis_action_points();
    g.calculate_allied_action_points();
    g.calculate_unit_morale();
    g.calculate_unit_strikes();
    g.calculate_fog_of_war(true);
    g.calculate_ai_fog_of_war(true);
    ui.verify_mirror_status_of_unit_map();
    ui.reset_war_map_surface();
    handle_loop_increments();

    ai_turn = (c.axis_turn && g.options->axis_ai) || (!c.axis_turn && !g.options->axis_ai) || debug_ai;
    playing_replay = ai_turn;
    ui.set_flag_tool_tips();

    if (ai_turn) start_computer_turn();
    else start_human_turn();
}

namespace {

// The fog of war of the side to move, for both kinds of player.
void refresh_fog_of_war(MainWindow& w) {
    w.game->calculate_fog_of_war(true);
    w.game->calculate_ai_fog_of_war(true);
    w.turn_ui().verify_mirror_status_of_unit_map();
}

// The whole game screen again; a player's screen gets its logo back too.
void repaint_game_screen(MainWindow& w, bool with_logo) {
    TurnUi& ui = w.turn_ui();
    ui.draw_map_layers_on_background();
    ui.draw_reset_buffer_dc();
    ui.draw_client_buffer_to_screen();
    ui.draw_all_game_menu_buttons_to_screen();
    if (with_logo) {
        w.logo_drawn_once = false;
        ui.draw_logo_to_screen();
    }
}

}  // namespace

void MainWindow::start_computer_turn() {
    refresh_fog_of_war(*this);
    repaint_game_screen(*this, false);
    handle_splash_summaries();
    fight_outcome_text.clear();
    keep_town_holders();
    handle_loop_arrivals();
    handle_unit_intelligence_reports();
    handle_beginning_of_turn_popup_scripts();
    handle_beginning_of_turn_decision_scripts();
    game->remove_inapplicable_activated_decision_events();
    animate_artificial_intelligence();
}

void MainWindow::start_human_turn() {
    TurnUi& ui = turn_ui();
    if (!ui.window_visible_and_focused()) ui.message_beep();
    refresh_fog_of_war(*this);
    handle_turns_remaining();
    // The side that moves second meets its first turn where the war opens, not where the computer's
    // last move played back left the view.
    const Campaign& c = *game->campaign;
    if (c.date == c.start_date && c.axis_turn != c.axis_started) ui.center_map_on_map_position(c.center_position, false);
    repaint_game_screen(*this, true);
    list_towns_changed_hands();
    handle_splash_summaries();
    handle_loop_arrivals();
    autosave_game();
    if (ui.window_visible_and_focused()) {
        run_turn_start_scripts();
    } else {
        // The player is away: the rest of the turn start waits for the next paint of the window.
        new_units_dialog_skipped = true;
    }
    ui.change_cursor_to_default();
}

void MainWindow::run_turn_start_scripts() {
    handle_unit_intelligence_reports();
    handle_beginning_of_turn_popup_scripts();
    handle_beginning_of_turn_decision_scripts();
    game->remove_inapplicable_activated_decision_events();
    turn_ui().new_units_command();
}

void MainWindow::close_finished_game() {
    TurnUi& ui = turn_ui();
    Game& g = *game;
    game_menu_button_states.put(4, 1);
    game_menu_button_states.put(4, 3);
    if (g.options->fog_of_war) g.options->set_fog_of_war(false);
    g.calculate_axis_action_points();
    g.calculate_allied_action_points();
    g.calculate_unit_strikes();
    ui.reset_war_map_surface();
    g.options->set_axis_password("");
    g.options->set_allied_password("");
    if (g.options->ai) {
        ai_turn = false;
        playing_replay = false;
        ui.set_flag_tool_tips();
        repaint_game_screen(*this, true);
    }
}

void MainWindow::handle_pending_end_of_turn() try {
    if (initialized && !die_error_raised && run_end_turn) {
        run_end_turn = false;
        handle_end_turn();
    }
} QZ7_TURN_GUARD("handle_pending_end_of_turn")

void MainWindow::handle_deferred_turn_start() try {
    // A window shown behind another program starts its turn too: the player sees it there.
    if (new_units_dialog_skipped && turn_ui().window_visible() && !die_error_raised && !lost_surfaces()) {
        new_units_dialog_skipped = false;
        run_turn_start_scripts();
    }
} QZ7_TURN_GUARD("handle_deferred_turn_start")

}  // namespace qz7
