// National morale events, and the victory events that end the game.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/history_steps.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

// Runs two lists of events, one that changes national morale and one that ends the game. In both,
// an event that is not live, not yet due or short of a condition is held back before the trigger
// roll, and a lost roll counts as missed. A morale event acts on its country's morale at once or
// files a change with a number of turns; a victory event stores its message and sets the game
// over.
void MainWindow::handle_national_morale_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_national_morale_scripts", decision_id);
    Game& g = *game;
    const ScriptConditions tests(g, script_parameters::kNationalMorale, decision_id);
    walk_events(*g.campaign->morale_event_list, tests.parameters(), [&](MoraleEvent& e) {
        if (!e.flag || g.campaign->date < e.date || !tests.side_filter(e.ai)) return EventOutcome::held_back;
        if (!tests.controlled_by(e.alignment_position->map_position, e.alignment_position->alignment) ||
            !tests.country_conditions(*e.variable_condition_list) ||
            !tests.condition_positions(subject_list_of<Mobilization2ConditionList>(e), std::nullopt) ||
            !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        announce(*this, {.text = e.popup, .country_id = e.country_id, .image = e.image, .sound = e.sound,
                         .redraw_after_message = false, .cursor_before_summary = false});
        Country& c = *g.country(e.country_id);
        // With a number of turns the change is only filed and morale stays as it is for now;
        // without one it applies at once. An nm of 0 leaves just the message.
        if (e.nm != 0 && e.nm_turns != 0) {
            c.nm_turns_list->extend(NmTurnsStruct::make("", e.nm, e.nm_turns));
        } else if (e.nm != 0) {
            c.change_morale(e.nm);
            // Has to follow change_morale, since the percentage is worked out from the morale just
            // changed.
            history::set_last(*c.losses->national_morale_list, morale_percentage(c.morale, c.initial_morale));
            turn_ui().draw_mpp_text_to_screen();
        }
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_national_morale_scripts")

void MainWindow::handle_victory_scripts() try {
    turn_ui().handler_called("handle_victory_scripts", 0);
    Game& g = *game;
    const ScriptConditions tests(g, script_parameters::kVictory, 0);
    walk_events(*g.campaign->victory_event_list, tests.parameters(), [&](VictoryEvent& e) {
        if (!e.flag || g.campaign->date < e.date || !tests.side_filter(e.ai)) return EventOutcome::held_back;
        // Starts from the morale triggers, then every listed position must be under the event's
        // alignment. The first failure ends the search, and with no positions listed the triggers
        // alone decide.
        bool held = tests.morale_triggers(*e.national_morale_trigger_list);
        for (const MapPosition& p : subject_list_of<List<MapPosition>>(e)) {
            if (!held) break;
            held = tests.controlled_by(p, e.alignment);
        }
        if (!held || !tests.level_variable_and_link(e)) return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        // Only the display depends on a message; an event without one still ends the game.
        if (!e.popup.empty()) {
            victory_summary_list.push_back(e.popup);
            victory_event_image = e.image;
            victory_event_sound = e.sound;
            TurnUi& ui = turn_ui();
            ui.draw_info_bar_to_screen();
            ui.draw_unit_box_to_screen();
            ui.draw_resource_box_to_screen();
            ui.draw_date_mini_map_box_to_screen();
            ui.draw_flag_mpp_box_to_screen();
            ui.draw_blank_game_menu_buttons_to_screen();
            // In a network game the splash is left out here, but message, image and sound stay
            // stored in the window.
            if (!g.options->network)
                ui.splash_victory_summary(0, victory_summary_list.front(), victory_event_image, victory_event_sound);
        }
        g.campaign->set_game_over(true);
        g.campaign->victory_event_list->wipe_out();
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_victory_scripts")

}  // namespace qz7
