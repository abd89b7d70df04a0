// The state steps of starting a game, in the phases the start command runs between its dialogs and
// window steps; a headless game runs them back to back.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/supply/supply_grid.h"
#include "engine/records/history_steps.h"
#include "turn/kept_game_state.h"
#include "turn/turn_guard.h"

namespace qz7 {

// Builds the game object that the later start phases work on, so it has to run first. The options
// exist before the game because both factories take them, and the computer player is switched on
// in them. With a time_of_day the game is made by make_at for that time, without one by plain
// make.
void MainWindow::start_game_create(const Ref<Campaign>& a_campaign, const std::optional<Time>& time_of_day) try {
    auto options = make_ref<Options>();
    options->set_ai(true);
    game = time_of_day ? Game::make_at(a_campaign, options, execution_path(), *time_of_day)
                       : Game::make(a_campaign, options, execution_path());
    Game& g = *game;
    Campaign& c = *g.campaign;
    auto globals = Array<int32_t>::make(1, 10);
    // Ten random values from 1 to 100, in an array indexed from 1 to 10.
    for (int32_t i = 1; i <= 10; ++i) globals->put(g.random_integer(1, 100), i);
    c.set_global_variables_array(globals);
    c.set_decision_variables_array(Array<int32_t>::make(1, 1000));
    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
        history::open_step(*g.country(m)->losses->national_morale_list, 100);
    g.set_debug_ai(debug_ai);
    g.set_quick_logic(quick_logic);
    for (Ref<List<Ref<PlanEvent>>>* list :
         {&c.master_garrison_event_list, &c.master_fortification_event_list, &c.master_offensive_event_list,
          &c.master_amphibious_event_list, &c.master_transport_event_list, &c.master_amphibious_minor_event_list,
          &c.master_transport_minor_event_list, &c.master_fleet_event_list}) {
        // The eight lists go into the master list in the order written here, garrison events first
        // and fleet events last. The array holds the addresses of the campaign's own references,
        // so both loops work on its lists and not on copies of the references.
        c.master_plan_event_list->append(**list);
    }
    for (Ref<List<Ref<PlanEvent>>>* list :
         {&c.master_garrison_event_list, &c.master_fortification_event_list, &c.master_offensive_event_list,
          &c.master_amphibious_event_list, &c.master_transport_event_list, &c.master_amphibious_minor_event_list,
          &c.master_transport_minor_event_list, &c.master_fleet_event_list}) {
        (*list)->wipe_out();
    }
    options->set_difficulty(0);
    options->set_computer_experience_bonus(0.0f);
} QZ7_TURN_GUARD("start_game_create")

void MainWindow::start_game_after_side() try {
    const Campaign& c = *game->campaign;
    // A campaign without a side choice gives the player the side that moves first.
    if (c.t) game->options->set_axis_ai(!c.axis_started);
    // Under debug_ai the computer takes the turn of either side, and no AI-flagged event is
    // removed here.
    if (!debug_ai) game->remove_inapplicable_ai_flagged_events();
} QZ7_TURN_GUARD("start_game_after_side")

void MainWindow::start_game_connections_and_settings(const GameStartSettings& s) try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    g.calculate_every_connection_map();

    last_turn_summary = s.last_turn_summary;
    messages_popups = s.messages_popups;
    quick_animation = s.quick_animation;
    quick_logic = s.quick_logic;
    messages_ai_turn = s.messages_ai_turn;
    Options& o = *g.options;
    o.set_fog_of_war(s.fog_of_war);
    o.set_weather(s.weather);
    o.set_undo_moves(s.undo_moves);
    o.set_retreats(s.retreats);
    o.set_allow_changes(s.allow_changes);
    o.set_production_delay(s.production_delay);
    o.set_soft_build_limits(s.soft_build_limits);
    // Both have to agree: a campaign without research keeps it off even when the setting is on,
    // and start_game_first_computations then disables button 5. Diplomacy works the same way with
    // button 6.
    o.set_research(c.research && s.research);
    o.set_diplomacy(c.diplomacy && s.diplomacy);
    // Has to stay after the fog setting is copied above, since it overrides it: with c.t set the
    // game has no fog whatever the settings say.
    if (c.t) o.set_fog_of_war(false);
} QZ7_TURN_GUARD("start_game_connections_and_settings")

void MainWindow::start_game_preparation() try {
    Game& g = *game;
    turn_ui().draw_map_on_mini_map_dc();
    map_offset_x = 0;
    map_offset_y = 0;
    g.reset_maximum_surrender_mpp();
    g.calculate_maximum_surrender_mpp();
    g.remove_neutral_units_from_unit_map();
    g.wipe_out_production_lists_for_surrendered_or_annexed_countries();
    g.verify_integrity_of_unit_cost_values();
    // Last, so that the fog is worked out on a unit map from which the neutral units are already
    // gone.
    g.calculate_fog_of_war(true);
} QZ7_TURN_GUARD("start_game_preparation")

void MainWindow::start_game_first_computations() try {
    Game& g = *game;
    const Campaign& c = *g.campaign;
    g.set_annexed_countries_to_proper_control();
    handle_weather();
    handle_active_convoy_event_list(true);
    handle_inactive_convoy_event_list(true);
    g.calculate_axis_resource_strength();
    g.calculate_allied_resource_strength();
    {
        // The three read the same tiles, which nothing changes between them: one copy serves all.
        SupplyRun run(g);
        // A step added to this block must not change tiles: the calculations after it would still
        // read the copy made before the change.
        g.calculate_map_supply(c.axis_turn);
        g.calculate_axis_supply();
        g.calculate_allied_supply();
    }
    g.set_unsupplied_naval_units_to_partial_supply();
    // With tuvo set this picks the side to move, without it the other side. For example, on an
    // axis turn tuvo true gives the axis entrenchment and tuvo false the allied one.
    if (c.axis_turn == c.tuvo) g.calculate_axis_entrenchment();
    else g.calculate_allied_entrenchment();
    g.calculate_allied_action_points();
    g.calculate_axis_action_points();
    g.calculate_initial_unit_morale();
    g.calculate_initial_unit_strikes();

    // While this is null, handle_unit_intelligence_reports skips its copy of the intelligence map.
    last_campaign = Ref<Campaign>();
    turn_ui().verify_mirror_status_of_unit_map();
    turn_ui().center_map_on_map_position(c.center_position, false);

    // Nothing of a game played or loaded before in this window: its turn lists as a load starts them.
    fresh_window_lists(*this);
    unit_flash_timer = VornTimer::make(500);
    reset_lists_and_flags();
    game_menu_buttons_offset = 0;
    last_game_menu_buttons_offset = 0;

    // Entries that the campaign's or the game's options leave without a use, and the buttons that
    // only a running command shows.
    game_menu_button_states.fill(0);
    // Sets state 4 on the buttons from first to last, both included, so disable(2, 2) touches one
    // button. It must follow the fill with 0, which would wipe these states out.
    const auto disable = [&](int32_t first, int32_t last) {
        for (int32_t i = first; i <= last; ++i) game_menu_button_states.put(4, i);
    };
    if (!c.purchases) disable(2, 2);
    if (!g.new_units_available()) disable(3, 3);
    // Reads the game's options rather than the campaign, so start_game_connections_and_settings
    // must have combined the two before.
    if (!g.options->research) disable(5, 5);
    if (!g.options->diplomacy) disable(6, 6);
    // These four ranges leave gaps: buttons 24, 38 and 51 are in none of them and keep state 0.
    disable(16, 23);
    disable(25, 37);
    disable(39, 50);
    disable(52, 56);
} QZ7_TURN_GUARD("start_game_first_computations")

void MainWindow::start_game_first_side() try {
    Game& g = *game;
    const bool axis_turn = g.campaign->axis_turn;
    // axis_ai alone tells which side the computer plays: true means the axis, false the allies.
    // With axis_ai false, an axis turn is the player's and an allied turn the computer's. debug_ai
    // makes it the computer's turn in either case.
    ai_turn = (axis_turn && g.options->axis_ai) || (!axis_turn && !g.options->axis_ai) || debug_ai;
    playing_replay = ai_turn;
    if (ai_turn) {
        g.calculate_fog_of_war(true);
        g.calculate_ai_fog_of_war(true);
        turn_ui().verify_mirror_status_of_unit_map();
        turn_ui().draw_map_layers_on_background();
    } else {
        handle_turns_remaining();
    }
} QZ7_TURN_GUARD("start_game_first_side")

void MainWindow::start_game_first_turn() try {
    TurnUi& ui = turn_ui();
    // The queue's research refresh comes last before the computer's turn but first in the player's.
    if (ai_turn) {
        // Needs ai_turn from start_game_first_side. The reports and scripts run before the
        // computer moves, and the decision events are pruned only after the decision scripts have
        // run.
        handle_unit_intelligence_reports();
        handle_beginning_of_turn_popup_scripts();
        handle_beginning_of_turn_decision_scripts();
        game->remove_inapplicable_activated_decision_events();
        handle_update_of_production_queue_items_flagged_for_max_research();
        animate_artificial_intelligence();
    } else {
        handle_update_of_production_queue_items_flagged_for_max_research();
        // Saved ahead of the turn start scripts, so the autosave holds the state before they
        // change anything.
        autosave_game();
        // The scripts run only while the window is visible and has the focus; otherwise the flag
        // records that they were passed over.
        if (ui.window_visible_and_focused()) run_turn_start_scripts();
        else new_units_dialog_skipped = true;
    }
    ui.change_cursor_to_default();
} QZ7_TURN_GUARD("start_game_first_turn")

}  // namespace qz7
