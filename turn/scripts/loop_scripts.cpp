// Loop events: the units of a country on a loop's entry tiles leave the map together for a journey
// that the turn sequence brings to an end some turns later at the loop's exits.
#include <algorithm>

#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

// Takes the units of a loop event's country off the entry tiles and files them as one circuit in
// the campaign's loop_list. For each event the conditions come first, then the trigger roll, then
// the display, and only then are units removed. The same traveller test picks the units for the
// condition, the highlight and the removal, so the three agree.
void MainWindow::handle_loop_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_loop_scripts", decision_id);
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, script_parameters::kLoop, decision_id);

    walk_events(*c.loop_event_list, tests.parameters(), [&](LoopEvent& e) {
        const List<MapPosition>& entries = subject_list_of<List<MapPosition>>(e);
        // Goes by the controlling country; an empty tile or a unit under another control gives an
        // empty reference.
        const auto traveller = [&](const MapPosition& p) {
            const Ref<Unit> u = g.unit_at(p);
            return u && u->control_id == e.country_id ? u : Ref<Unit>();
        };
        const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
        if (!e.flag || g.alignment_of(e.country_id) != side || !tests.side_filter(e.ai)) return EventOutcome::held_back;
        const bool any = std::any_of(entries.begin(), entries.end(),
                                     [&](const MapPosition& p) { return static_cast<bool>(traveller(p)); });
        if (!any || !tests.level_variable_and_link(e)) return EventOutcome::held_back;
        if (e.map_position && !g.friendly_tile(g.tile_at(*e.map_position))) return EventOutcome::held_back;
        // Rolled last, so an event with no traveller or an unmet condition is held back without
        // using up a roll.
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;

        // The moves of the computer side are shown only when fog of war is off.
        if (!ai_turn || !g.options->fog_of_war) {
            ui.center_map_on_map_position(entries.first(), true);
            ui.wait_milliseconds(500);
            for (const MapPosition& p : entries) {
                if (!traveller(p)) continue;
                ui.draw_unit_selection_highlight_on_map_surface(p);
                ui.draw_map_to_screen();
                ui.wait_milliseconds(50);
            }
            if (!e.popup.empty()) {
                if (messages_shown(*this)) ui.splash_message(5000, e.popup, e.country_id, e.image, e.sound);
                ui.draw_map_layers_on_background();
                ui.draw_map_to_screen();
                ui.wait_milliseconds(250);
            }
            ui.change_cursot_to_wait();
        }

        const auto leaving = make_ref<List<Ref<LoopStruct>>>();
        for (const MapPosition& p : entries) {
            const Ref<Unit> u = traveller(p);
            if (!u) continue;
            auto s = make_ref<LoopStruct>();
            // This reference keeps the unit alive once it has left the map.
            s->unit = u;
            // Plan and waypoints are stored by tile, so they are read while the unit still stands
            // there.
            s->plan = c.plan_map->item(p);
            s->waypoint_list = c.waypoint_map->item(p);
            s->turns_passed = 0;
            leaving->extend(s);
            // A tile listed twice does no harm: the second time traveller finds nothing and the
            // unit is not filed again.
            g.remove_unit(p);
            ui.draw_map_layers_on_background();
            ui.draw_map_to_screen();
            ui.wait_milliseconds(50);
        }
        auto circuit = make_ref<LoopCircuit>();
        circuit->unit_list = leaving;
        // The circuit gets an event object of its own, so a later change to a plain field of the
        // listed event, such as its flag, does not reach it.
        circuit->loop_event = Ref<LoopEvent>(std::static_pointer_cast<LoopEvent>(shallow_copy_object(e)));
        circuit->start_list = e.list.as<List<MapPosition>>();
        circuit->finish_list = e.finish_list;
        circuit->delay = e.delay;
        circuit->failed_delay = e.failed_delay;
        c.loop_list->extend(circuit);
        return EventOutcome::fired;
    });
} QZ7_TURN_GUARD("handle_loop_scripts")

}  // namespace qz7
