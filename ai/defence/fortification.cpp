// The computer's engineers of fortification plans: on their goal they start the job, elsewhere they
// make for the goal, taking their plan's mark along, and start on arrival.
#include "ai/defence/defence_rules.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

MoveVariant engineer_move(MainWindow& w) {
    MoveVariant m;
    m.action_key = w.game->campaign->tuvo ? "#FORTIFICATION=" : "#FORTRESS=";
    m.step_label = " ";
    m.attacks = AttacksAfterMove::series;
    m.unit_spent = UnitSpent::all_strikes;
    m.morale_loss = MoraleLossArithmetic::loss_rounded_to_single;
    return m;
}

// An engineer without a job that a fortification plan marks, with that plan.
Ref<PlanEvent> idle_builder(Game& g, const MapPosition& q, Ref<Engineers>& e) {
    e = g.unit_at(q).as<Engineers>();
    if (!e || e->id != Game::engineers_id || e->fortification_start_date) return {};
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(q);
    return plan && plan->id == Game::fortify_plan_id ? plan : Ref<PlanEvent>();
}

// No work starts under the eyes of an enemy beside the tile while the country is at war in earnest.
bool may_start_work(Game& g, const Engineers& e, const MapPosition& at) {
    return g.country(e.country_id)->mobilization != Game::full_mobilization ||
           !g.adjacent_units(1, at, 1, 1, e.country_id, true, true, true);
}

void start_work(Game& g, Engineers& e, const PlanEvent& plan) {
    e.set_fortification_edge_id(plan.edge_id);
    e.set_fortification_start_date(g.campaign->date);
}

void send_to_work(MainWindow& w, const MapPosition& q, const Ref<Engineers>& e, const PlanEvent& plan) {
    Game& g = *w.game;
    const MapPosition goal = plan.goal_position_list->i_th(1);
    // In a town an enemy can reach it stays.
    if (!ai_unit_may_leave_guarded_resource(g, *e, q, false)) return;
    prepare_land_reach_lists(w, e, q);
    const std::optional<MapPosition> t = g.calculate_position_nearest_desired_destination_position(
        q, goal, w.unit_movement_list, w.unit_operate_list, 0, 10, 5, false, false, true);
    if (!t || !reachable_this_turn(w, *t)) return;
    const KernelMove m = move_computer_unit(w, engineer_move(w), q, *t, goal);
    if (m.end != goal || g.unit_at(goal) != e || !may_start_work(g, *e, goal)) return;
    const Ref<PlanEvent> at_goal = g.campaign->plan_map->item(goal);
    if (!at_goal) throw RuntimeFailure("an engineer arrived at its goal without its plan's mark");
    start_work(g, *e, *at_goal);
}

}  // namespace

void MainWindow::animate_fortification() try {
    Game& g = *game;
    PhaseProgress progress(*this, localized_text("#THINKING=") + " " +
                                      localized_text(g.campaign->tuvo ? "#FORTIFICATION=" : "#FORTRESS="));
    const Ref<PositionList> units = g.sorted_offensive_land_unit_list;
    for (int32_t i = 1; i <= units->count(); ++i) {
        const MapPosition q = units->i_th(i);
        Ref<Engineers> e;
        const Ref<PlanEvent> plan = idle_builder(g, q, e);
        if (!plan || plan->country_id != e->country_id || !may_start_work(g, *e, q)) continue;
        if (q != plan->goal_position_list->i_th(1)) continue;
        progress.unit_taken_up();
        start_work(g, *e, *plan);
    }
    for (int32_t i = 1; i <= units->count(); ++i) {
        const MapPosition q = units->i_th(i);
        Ref<Engineers> e;
        const Ref<PlanEvent> plan = idle_builder(g, q, e);
        if (!plan) continue;
        progress.unit_taken_up();
        send_to_work(*this, q, e, *plan);
    }
}
QZ7_TURN_GUARD("animate_fortification")

}  // namespace qz7
