// Decision events: yes-or-no questions put to the side to move, answered by the player in the decision
// box or by the computer at the event's odds. The answer is kept for the events linked to it, a Yes
// brings its MPP, and the scripts that can depend on a decision run again for it at once. A question
// kept after it is asked (type 2 and up) comes again while its conditions hold, until it is answered Yes.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/movement/movement_grids.h"
#include "turn/log_text.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr ScriptParameters kDecision{"decision", FailsafeField::none, LinkForm::end_of_turn};
constexpr int32_t kNo = 1;
constexpr int32_t kYes = 2;

// Every national morale entry naming a country asks its morale to be at most the percentage.
bool morale_low_enough(Game& g, const NationalMoraleTriggerList& list) {
    for (const Ref<NationalMoraleTriggerStruct>& t : list) {
        if (t->country_id == 0) continue;
        const Country& c = *g.country(t->country_id);
        if (morale_percentage(c.morale, c.initial_morale) > t->percentage) return false;
    }
    return true;
}

}  // namespace

void MainWindow::handle_beginning_of_turn_decision_scripts() try {
    const FreshMovementAnswers fresh(*game);
    turn_ui().handler_called("handle_beginning_of_turn_decision_scripts", 0);
    run_decision_pass(DecisionPass::beginning_of_turn);
}
QZ7_TURN_GUARD("handle_beginning_of_turn_decision_scripts")

void MainWindow::handle_end_of_turn_decision_scripts(bool during_country_surrender) try {
    turn_ui().handler_called("handle_end_of_turn_decision_scripts", during_country_surrender ? 1 : 0);
    run_decision_pass(during_country_surrender ? DecisionPass::country_surrender : DecisionPass::end_of_turn);
}
QZ7_TURN_GUARD("handle_end_of_turn_decision_scripts")

void MainWindow::run_decision_pass(DecisionPass pass) {
    Game& g = *game;
    Campaign& campaign = *g.campaign;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, kDecision, 0);
    const bool beginning = pass == DecisionPass::beginning_of_turn;
    const bool logging = debug_logs && g.options->ai;
    std::string log;
    if (logging) set_decision_log_header();

    walk_events(*campaign.decision_event_list, tests.parameters(), [&](DecisionEvent& e) {
        const Country& deciding = *g.country(e.country_id);
        const int32_t moving_side = campaign.axis_turn ? Game::axis_alignment : Game::allied_alignment;
        // A question kept for asking again is settled by a Yes; a No leaves it to come again.
        const bool settled = e.type >= 2 && campaign.decision_variables_array->item(e.decision) == kYes;
        if (!e.flag || settled || campaign.date < e.date || e.display_first != beginning ||
            deciding.alignment != moving_side || !tests.side_filter(e.ai) ||
            (!beginning && end_of_turn_decision_events_run->has(e.decision)))
            return EventOutcome::held_back;
        if (!g.friendly_tile(g.tile_at(e.map_position)) || !morale_low_enough(g, *e.national_morale_trigger_list) ||
            !tests.country_conditions(*e.variable_condition_list) ||
            !tests.condition_positions(subject_list_of<Mobilization2ConditionList>(e), std::nullopt) ||
            !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;

        const bool human = !debug_ai && (!g.options->ai || (g.options->axis_ai && deciding.alignment == 2) ||
                                         (!g.options->axis_ai && deciding.alignment == 1));
        auto splash_yes = [&] {
            if (messages_shown(*this)) {
                ui.splash_message(5000, e.ai_response_popup, e.country_id, "", "");
                ui.draw_map_to_screen();
            }
            ui.change_cursot_to_wait();
        };
        bool yes;
        if (human) {
            const bool silent = e.popup.empty() && e.image.empty();
            int32_t answer = decision_yes;
            if (!silent) {
                ui.draw_client_to_buffer_dc();
                answer = ui.decision_box(e.popup, e.image, e.sound, e.country_id, static_cast<uint32_t>(e.text_rgb),
                                         static_cast<uint32_t>(e.shadow_rgb));
            }
            yes = answer == decision_yes;
            if (yes && e.popup.empty() && !e.ai_response_popup.empty()) splash_yes();
        } else {
            yes = g.random_boolean(e.ai_response);
            if (yes && !e.ai_response_popup.empty()) splash_yes();
            if (logging) {
                if (log.empty()) log = "\n" + log_date(campaign.date) + "\n";
                log += "|" + std::to_string(e.decision) + "| " + country_names().item(e.country_id) +
                       (yes ? ":  True\n" : ":  False\n");
            }
        }
        campaign.decision_variables_array->put(yes ? kYes : kNo, e.decision);
        if (yes && e.mpp != 0) {
            Country& c = *g.country(e.country_id);
            if (e.mpp_turns == 0) {
                c.set_mpp(c.mpp + e.mpp);
                if (c.mpp < 0) c.set_mpp(0);
                ui.draw_mpp_text_to_screen();
            } else {
                c.mpp_turns_list->extend(MppTurnsStruct::make(e.mpp_text, e.mpp, e.mpp_turns));
            }
        }
        if (yes && !e.ai_response_popup.empty()) activity_summary_list.push_back({e.ai_response_popup, e.country_id});
        ui.draw_map_to_screen();
        if (pass == DecisionPass::country_surrender) {
            // Asked while a country falls: not asked again in this end of turn.
            if (e.type >= 2) end_of_turn_decision_events_run->extend(e.decision);
        } else {
            rerun_decision_scripts(e.decision);
        }
        ui.wait_milliseconds(500);
        return EventOutcome::fired;
    });
    ui.change_cursot_to_wait();
    if (!log.empty()) append_debug_log("decision.log", log);
}

void MainWindow::rerun_decision_scripts(int32_t decision) {
    handle_surrender_2_scripts(decision);
    handle_surrender_1_scripts(decision);
    handle_surrender_status_update();
    handle_mobilization_scripts(decision);
    handle_war_entry_scripts(decision);
    handle_belligerence_scripts(decision);
    handle_annexation_scripts(decision);
    handle_territory_scripts(decision);
    handle_resource_scripts(decision);
    handle_unit_scripts(decision);
    handle_partisan_scripts(decision);
    handle_loop_scripts(decision);
    handle_supply_scripts(decision);
    handle_strength_scripts(decision);
    handle_national_morale_scripts(decision);
}

}  // namespace qz7
