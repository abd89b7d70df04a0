// Countries entering the war: the war entry events that bring a country in on a side, and the
// belligerence events that open a war between two countries already fighting on opposite sides.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

// Events that pass make their country join before its unit events are walked. The join must come
// first, because a unit event is held back for a country not yet in the war.
void MainWindow::handle_war_entry_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_war_entry_scripts", decision_id);
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, script_parameters::kWarEntry, decision_id);
    walk_events(*g.campaign->war_entry_event_list, tests.parameters(), [&](WarEntryEvent& e) {
        if (!e.flag || g.campaign->date < e.date) return EventOutcome::held_back;
        const Country& c = *g.country(e.country_id);
        // A country already at full mobilization has nothing to enter. The test for an empty
        // capitals list also protects the first() call that centres the view below.
        if (c.mobilization == Game::full_mobilization || c.annexed || c.capitals_list->is_empty() ||
            !tests.side_filter(e.ai))
            return EventOutcome::held_back;
        // The country conditions come from the event's subject list here, whereas the belligerence
        // events read theirs from variable_condition_list.
        if (!tests.country_conditions(subject_list_of<VariableConditionList>(e)) ||
            !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        ui.center_map_on_map_position(c.capitals_list->first(), true);
        ui.wait_milliseconds(500);
        announce(*this, {.text = e.popup, .country_id = e.country_id, .image = e.image, .sound = e.sound});
        handle_country_join(e.country_id, e.alignment);
        // A computer turn sets playing_replay together with ai_turn, so testing playing_replay
        // alone would leave out the unit events there. The false argument lets those events make
        // their announcements.
        if (!playing_replay || ai_turn) handle_unit_script_for_country_join(false);
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
        ui.wait_milliseconds(500);
        return EventOutcome::fired;
    });
}
QZ7_TURN_GUARD("handle_war_entry_scripts")

void MainWindow::handle_belligerence_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_belligerence_scripts", decision_id);
    Game& g = *game;
    const ScriptConditions tests(g, script_parameters::kBelligerence, decision_id);
    // Surrender is left out of this test because it counts against the declaring country only,
    // which is checked separately below.
    auto fighting = [&](const Country& c) {
        return c.alignment != 0 && c.mobilization == Game::full_mobilization && !c.annexed &&
               !c.capitals_list->is_empty();
    };
    walk_events(*g.campaign->belligerence_event_list, tests.parameters(), [&](BelligerenceEvent& e) {
        if (!e.flag || g.campaign->date < e.date) return EventOutcome::held_back;
        const Country& a = *g.country(e.country_id);
        const Country& b = *g.country(e.belligerence_id);
        // The target's surrender is no bar: war may be declared on a beaten country.
        if (!fighting(a) || a.surrendered || !fighting(b) || a.alignment == b.alignment ||
            !g.has_belligerence_entry(e.country_id, e.belligerence_id) ||
            g.at_full_belligerence(e.country_id, e.belligerence_id) || !tests.side_filter(e.ai) ||
            !tests.country_conditions(*e.variable_condition_list))
            return EventOutcome::held_back;
        // Each entry is a pair of country ids stored as x and y, not a map position. A pair (3, 7)
        // holds the event until countries 3 and 7 are at full belligerence; (0, 0) is an empty
        // slot and is skipped.
        for (const MapPosition& pair : *e.belligerence_condition_list)
            if ((pair.x != 0 || pair.y != 0) && !g.at_full_belligerence(pair.x, pair.y))
                return EventOutcome::held_back;
        if (!tests.condition_positions(subject_list_of<Mobilization2ConditionList>(e), e.failsafe_date) ||
            !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        announce(*this, {.text = e.popup,
                         .country_id = e.country_id,
                         .image = e.image,
                         .sound = e.sound,
                         .held_back_when_hidden = true});
        // The target comes first and the declaring country second, the reverse of the order in the
        // tests above. Those tests have already ruled out a pair at full belligerence, so a
        // running war is not declared again.
        handle_declaration_of_war(e.belligerence_id, e.country_id, true, true, true, true);
        return EventOutcome::fired;
    });
}
QZ7_TURN_GUARD("handle_belligerence_scripts")

}  // namespace qz7
