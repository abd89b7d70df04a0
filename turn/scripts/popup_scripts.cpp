// Scripted messages shown when a side's turn begins or when it ends.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/movement/movement_grids.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Both turn handlers walk the same list, and display_first picks the events that belong to the
// caller. The others come back as held_back, so they stay in the list whatever their type until
// the matching handler reaches them.
void run_popup_events(MainWindow& window, bool display_first) {
    Game& g = *window.game;
    const ScriptConditions tests(g, script_parameters::kPopup, 0);
    walk_events(*g.campaign->popup_event_list, tests.parameters(), [&](PopupEvent& e) {
        // The date is a plain gate here, with no failsafe passed, so a position record must hold
        // by its units. Flag, date and side stop an event before the position test draws random
        // numbers.
        if (!e.flag || g.campaign->date < e.date || e.display_first != display_first || !tests.side_filter(e.ai) ||
            !tests.country_conditions(*e.variable_condition_list) ||
            !tests.condition_positions(subject_list_of<Mobilization2ConditionList>(e), std::nullopt) ||
            !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        // An event with an empty text still counts as fired, so with type 0 or 1 it leaves the
        // list unseen.
        announce(window, {.text = e.popup, .country_id = e.country_id, .image = e.image, .sound = e.sound,
                          .delay = 20000});
        return EventOutcome::fired;
    });
}

}  // namespace

void MainWindow::handle_beginning_of_turn_popup_scripts() try {
    const FreshMovementAnswers fresh(*game);
    turn_ui().handler_called("handle_beginning_of_turn_popup_scripts", 0);
    run_popup_events(*this, true);
} QZ7_TURN_GUARD("handle_beginning_of_turn_popup_scripts")

void MainWindow::handle_end_of_turn_popup_scripts() try {
    turn_ui().handler_called("handle_end_of_turn_popup_scripts", 0);
    run_popup_events(*this, false);
} QZ7_TURN_GUARD("handle_end_of_turn_popup_scripts")

}  // namespace qz7
