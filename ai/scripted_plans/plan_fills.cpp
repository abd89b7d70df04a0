// The phases of a plan's fill; see plan_fills.h.
#include "ai/scripted_plans/plan_fills.h"

#include "engine/core/deep.h"
#include "engine/core/failure.h"
#include "engine/planning/plan_rules.h"

namespace qz7::plan_fills {

namespace {

bool joins(Game& g, const PlanEvent& plan, const Phase& phase, const Ref<Unit>& u) {
    switch (phase.joiner) {
        case Joiner::regular:
            return plan_rules::land_candidate(g, plan, u) && u->id != Game::garrison_id;
        case Joiner::engineers:
            return plan_rules::free_engineers(plan, u);
        case Joiner::transport_ships:
            return plan_rules::transport_ship(plan, u, phase.ship_kind, phase.strength_test);
        case Joiner::fleet_ships:
            return plan_rules::fleet_ship(plan, u, phase.fleet_unit_id);
    }
    return false;
}

bool may_take_from(Game& g, const PlanEvent& plan, const Phase& phase, const Ref<PlanEvent>& mark) {
    switch (phase.marks) {
        case Marks::unmarked:
            return !mark;
        case Marks::steal_permission:
            return plan_rules::steal_permitted(g, plan, mark);
        case Marks::all_but_fortify:
            return !mark || mark->id != Game::fortify_plan_id;
    }
    return false;
}

bool full(const PlanEvent& plan, const Phase& phase) {
    const int32_t target = phase.chosen_size ? *phase.chosen_size : plan.initial_size;
    const int32_t counted = phase.regular_stop ? plan.size - phase.special_count : plan.size;
    return counted >= target;
}

// A unit that boards for the goal goes by sea; one that marches must come to it over its side's ground.
bool linked(Game& g, const PlanEvent& plan, const Phase& phase, const MapPosition& q,
            plan_rules::OwnGroundReach& reach) {
    switch (phase.link) {
        case Link::land:
            return plan_rules::same_land_area(g, q, phase.link_to) && (phase.boarding_goal || reach.from(q));
        case Link::sea_or_loop:
            return plan_rules::sea_link(g, plan, q, phase.link_to);
        case Link::sea:
            return plan_rules::same_sea(g, q, phase.link_to);
    }
    return false;
}

// The tile passes from the plan that holds it, if any, to the plan. The loser wants one unit fewer
// (with special_kept, not for a special unit).
void take(Game& g, const MapPosition& q, const Ref<PlanEvent>& plan, bool special_kept) {
    if (const Ref<PlanEvent> loser = g.campaign->plan_map->item(q)) {
        if (!special_kept || !plan_rules::special_unit_type(g, g.unit_at(q)->id)) loser->want_one_fewer();
        g.remove_entry_from_plan(q);
    }
    g.add_entry_to_plan(q, plan);
}

// The list's own object of the plan: the fill reads its size as the entries raise it.
Ref<PlanEvent> in_force(Game& g, const Ref<PlanEvent>& plan) {
    const Ref<PlanEvent> own = g.retrieve_plan(plan);
    if (!own) throw RuntimeFailure("a plan not in force cannot gather units");
    return own;
}

}  // namespace

int32_t special_count(Game& game, const Ref<PlanEvent>& plan) {
    int32_t n = 0;
    for (int32_t kind = 0; kind < Game::unit_type_count; ++kind) {
        if (plan_rules::special_unit_type(game, kind)) n += game.plan_unit_type_count(plan, kind, true);
    }
    return n;
}

void fill(Game& game, const Ref<PlanEvent>& given, const Phase& phase) {
    const Ref<PlanEvent> plan = in_force(game, given);
    const PlanEvent& p = *plan;
    if (full(p, phase)) return;
    const Ref<PositionList> candidates = game.sorted_unit_distance_list_from_position(phase.origin, false);
    const Ref<PositionList> claimed = make_ref<PositionList>();
    const Map<Ref<PlanEvent>>& marks = *game.campaign->plan_map;
    plan_rules::OwnGroundReach reach(game, phase.link_to);
    for (const MapPosition& q : *candidates) {
        if (full(p, phase)) return;
        const Ref<Unit> u = game.unit_at(q);
        if (!joins(game, p, phase, u) || !may_take_from(game, p, phase, marks.item(q)) ||
            !linked(game, p, phase, q, reach))
            continue;
        if (phase.boarding_goal &&
            !plan_rules::boards(game, p, q, *u, *phase.boarding_goal, claimed, phase.commando_alternative))
            continue;
        take(game, q, plan, false);
        if (phase.boarding_goal) claimed->extend(q);
        if (phase.write_waypoints) game.campaign->waypoint_map->put(deep_copy(p.goal_position_list), q);
    }
}

void fill_garrison(Game& game, const Ref<PlanEvent>& given) {
    const Ref<PlanEvent> plan = in_force(game, given);
    // No unit moves in the plan pass, so the unit on a goal is the one the turn's list of units
    // shows there.
    for (const MapPosition& goal : *plan->goal_position_list) {
        const Ref<Unit> u = game.unit_at(goal);
        if (!u.as<LandUnit>() || !game.friendly_unit(u)) continue;
        if (const Ref<PlanEvent>& mark = game.campaign->plan_map->item(goal); mark) {
            const int32_t kind = mark->id;
            const bool kept =
                (kind >= Game::garrison_plan_id && kind <= Game::build_up_transport_minor_plan_id) ||
                (kind >= Game::amphibious_plan_id && kind <= Game::transport_minor_plan_id);
            if (kept) continue;
        }
        take(game, goal, plan, true);
    }
}

void remove_if_short(Game& game, const Ref<PlanEvent>& plan) {
    if (plan->size < plan->initial_size) game.remove_plan(plan);
}

}  // namespace qz7::plan_fills
