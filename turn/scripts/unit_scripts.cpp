// Unit events: new units for a country at war, brought at the end of a turn or at once when a country
// joins a side. Both walks decide an event by the same tests and place its units the same way.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Whether the tiles of the event's position let the country's units in: held by its side, and in a
// country at war or its own.
bool usable_position(Game& g, const UnitEvent& e) {
    const Tile& tile = *g.tile_at(e.map_position);
    const int32_t side = g.country(e.country_id)->alignment;
    return g.country(tile.control_id)->alignment == side &&
           (g.country(tile.country_id)->mobilization == Game::full_mobilization ||
            tile.country_id == e.country_id);
}

// A country can receive units once it is in the war and still able to fight. A minor without a side
// has no units to take and waits.
bool country_receives_units(Game& g, int32_t id) {
    const Country& c = *g.country(id);
    const bool in_the_war = Game::is_major_country_id(id)
                                ? c.alignment != 0 || c.mobilization == Game::full_mobilization
                                : c.mobilization == Game::full_mobilization && c.alignment != 0;
    return in_the_war && !c.surrendered && !c.annexed && !c.capitals_list->is_empty();
}

// The tests of a unit event, in the order both walks take them; the room probe comes before the
// level, variable and link tests and keeps an event without room in its list.
EventOutcome decide_unit_event(MainWindow& w, const ScriptConditions& tests, UnitEvent& e) {
    Game& g = *w.game;
    if (!e.flag || g.campaign->date < e.date || !country_receives_units(g, e.country_id) ||
        !tests.side_filter(e.ai) || !tests.country_conditions(*e.variable_condition_list) ||
        !tests.condition_positions(subject_list_of<Mobilization2ConditionList>(e), e.failsafe_date) ||
        !usable_position(g, e) || !w.event_unit_room(e) || !tests.level_variable_and_link(e))
        return EventOutcome::held_back;
    return tests.trigger_roll(e.trigger) ? EventOutcome::fired : EventOutcome::missed;
}

}  // namespace

void MainWindow::handle_unit_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_unit_scripts", decision_id);
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, script_parameters::kUnit, decision_id);
    walk_events(*g.campaign->unit_event_list, tests.parameters(), [&](UnitEvent& e) {
        const EventOutcome outcome = decide_unit_event(*this, tests, e);
        if (outcome != EventOutcome::fired) return outcome;
        announce(*this, {.text = e.popup,
                         .country_id = e.country_id,
                         .image = e.image,
                         .sound = e.sound,
                         .centre = e.map_position});
        for (const Ref<Unit>& listed : *e.unit_list) {
            const std::optional<MapPosition> p = place_event_unit(e, make_event_unit(e, *listed));
            g.calculate_fog_of_war(false);
            g.calculate_ai_fog_of_war(true);
            ui.verify_mirror_status_of_unit_map();
            ui.draw_map_layers_on_background();
            const IntLayer& fog =
                g.options->ai && ai_turn ? *g.campaign->ai_fog_of_war_map : *g.campaign->fog_of_war_map;
            if (p && (!g.options->fog_of_war || fog.item(*p) != 1)) {
                ui.draw_unit_selection_highlight_on_map_surface(*p);
                ui.draw_map_to_screen();
                ui.wait_milliseconds(300);
            }
            ui.draw_map_layers_on_background();
            ui.draw_map_to_screen();
        }
        return EventOutcome::fired;
    });
    ui.draw_map_layers_on_background();
}
QZ7_TURN_GUARD("handle_unit_scripts")

void MainWindow::handle_unit_script_for_country_join(bool quiet) try {
    turn_ui().handler_called("handle_unit_script_for_country_join", quiet ? 1 : 0);
    Game& g = *game;
    const ScriptConditions tests(g, script_parameters::kUnitForCountryJoin, 0);
    walk_events(*g.campaign->unit_event_list, tests.parameters(), [&](UnitEvent& e) {
        const EventOutcome outcome = decide_unit_event(*this, tests, e);
        if (outcome != EventOutcome::fired) return outcome;
        if (!quiet)
            announce(*this, {.text = e.popup,
                             .country_id = e.country_id,
                             .image = e.image,
                             .sound = e.sound,
                             .centre = e.map_position});
        for (const Ref<Unit>& listed : *e.unit_list) place_event_unit(e, make_event_unit(e, *listed));
        return EventOutcome::fired;
    });
    turn_ui().draw_map_layers_on_background();
}
QZ7_TURN_GUARD("handle_unit_script_for_country_join")

}  // namespace qz7
