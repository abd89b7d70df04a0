// Scripted surrenders and armistices: a country leaves the war in favour of another, by surrender on
// the turn of the taking-over side or by armistice on either side's turn.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/script_conditions.h"
#include "turn/surrender/surrender_common.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr ScriptParameters kSurrender2{"surrender 2", FailsafeField::none, LinkForm::with_argument};

// The country taken over changes sides: a minor goes to the other side's parent with all its units, a
// major only changes its alignment.
void change_sides(MainWindow& w, Country& c, int32_t country_id, int32_t taker_side) {
    // The country ends up on the side opposed to its taker: an Axis taker sends it to the Allies,
    // any other to the Axis. Free units rely on this, as they go only to receivers of the
    // country's new alignment.
    Game& g = *w.game;
    const bool to_allies = taker_side == Game::axis_alignment;
    if (Game::is_minor_country_id(country_id)) {
        // The parent is set before the walk because each unit takes its control from it. Units are
        // picked by country, so those standing abroad change as well.
        c.set_parent_id(to_allies ? c.allied_parent_id : c.axis_parent_id);
        for_each_position(w.map_width, w.map_height, [&](const MapPosition& p) {
            const Ref<Unit> u = g.unit_at(p);
            if (u && u->country_id == country_id) u->set_control_id(c.parent_id);
        });
    }
    c.set_alignment(to_allies ? Game::allied_alignment : Game::axis_alignment);
}

}  // namespace

void MainWindow::handle_surrender_2_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_surrender_2_scripts", decision_id);
    Game& g = *game;
    Campaign& campaign = *g.campaign;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, kSurrender2, decision_id);

    // Later events see what earlier ones did in the same walk. Once a country is marked as
    // surrendered, further events for it are held back.
    walk_events(*campaign.surrender_2_event_list, tests.parameters(), [&](Surrender2Event& e) {
        Country& c = *g.country(e.country_id);
        const Country& t = *g.country(e.transfer_id);
        const int32_t moving_side = campaign.axis_turn ? Game::axis_alignment : Game::allied_alignment;
        // A surrender waits for the taker's side to be on the move, while an armistice passes on
        // either side's turn. The taker must be fully mobilized in both cases, and the country
        // must still have a capital, which is read further down without another check.
        if (!e.flag || campaign.date < e.date || (t.alignment != moving_side && !e.armistice) ||
            t.mobilization != Game::full_mobilization || c.surrendered || c.annexed || c.capitals_list->is_empty() ||
            !tests.side_filter(e.ai) || !tests.country_conditions(*e.variable_condition_list) ||
            !tests.every_condition_position(subject_list_of<Mobilization2ConditionList>(e)) ||
            !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;

        // Worked out before the surrender overwrites both values it depends on. Read any later,
        // the country would always look aligned and fully mobilized.
        const bool weak = c.alignment == 0 ||
                          (Game::is_minor_country_id(e.country_id) && c.mobilization != Game::full_mobilization);
        const MapPosition capital = c.capitals_list->first();
        ui.center_map_on_map_position(capital, true);
        ui.wait_milliseconds(500);
        if (!e.popup.empty()) {
            if (messages_shown(*this)) {
                ui.splash_message(5000, e.popup, e.transfer_id, e.image, e.sound);
                ui.draw_map_to_screen();
                ui.wait_milliseconds(500);
            }
            ui.change_cursot_to_wait();
            activity_summary_list.push_back({e.popup, e.country_id});
        }
        // An armistice is left entirely to its own handler: the country does not enter the
        // surrender list here, and none of the steps in the other branch apply.
        if (e.armistice) {
            handle_armistice(e.country_id, e.transfer_id);
        } else {
            c.set_mobilization(Game::full_mobilization);
            c.set_prepared_for_war(true);
            // Clears what each major has placed on this country. The country's own chits are
            // cleared separately below.
            for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m) {
                Array<int32_t>& chits = *g.country(m)->diplomacy->chit_array;
                if (chits.item(e.country_id) != 0) chits.put(0, e.country_id);
            }
            // Must come before the free units are rolled, since their test compares the receiver's
            // side with the alignment set here.
            change_sides(*this, c, e.country_id, t.alignment);
            if (surrender_list.is_void()) surrender_list = make_ref<List<int32_t>>();
            // This entry is what makes handle_surrender_1_scripts hand out the country's
            // territory. That handler walks by index, so an entry added during its walk is still
            // reached.
            surrender_list->extend(e.country_id);
            // The unit in the capital is spared from the roll. The positions returned go straight
            // to the next call, so that it can tell the units that changed command from the rest.
            const Ref<List<MapPosition>> freed = handle_free_unit_scripts(e.country_id, decision_id, true);
            animate_and_update_unit_map_for_a_country_when_removing_their_units(e.country_id, *freed);
            ui.verify_mirror_status_of_unit_map();
            // Looked up again after the removal, as the position may be empty by now. Only a unit
            // that counts as an enemy surrenders, and in the form that adds nothing to the losses.
            if (const Ref<Unit> defender = g.unit_at(capital); defender && g.enemy_unit(defender))
                surrender_unit(*this, capital, UnitSurrender::at_capital);
            animate_and_update_control_id_for_a_surrendered_country(e.country_id, e.transfer_id);
            animate_and_update_auxilary_control_id_for_a_surrendered_country(e.country_id);
            c.set_surrendered(true);
            c.set_occupier_id(e.transfer_id);
            c.set_mpp(0);
            c.production_list->wipe_out();
            c.diplomacy->chit_array->fill(0);
            if (g.options->ai) g.remove_all_plans(e.country_id);
            // Applies to resources on tiles the country owns, whoever holds them, and only if it
            // was unaligned or a minor not fully mobilized before the event.
            if (weak) {
                for_each_position(map_width, map_height, [&](const MapPosition& p) {
                    const Ref<Resource> r = g.resource_at(p);
                    if (r && g.tile_at(p)->country_id == e.country_id) r->set_strength(5);
                });
            }
            award_battle_honours(*this, e.country_id);
            c.set_surrendered_once(true);
        }
        update_connection_maps();
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
        ui.draw_map_on_mini_map_dc();
        ui.draw_mini_map_to_screen();
        ui.draw_scroll_box_to_screen(map_offset_x, map_offset_y);
        ui.wait_milliseconds(500);
        return EventOutcome::fired;
    });
    ui.set_flag_tool_tips();
}
QZ7_TURN_GUARD("handle_surrender_2_scripts")

}  // namespace qz7
