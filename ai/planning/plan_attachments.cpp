// The units that follow the line: special land units and air units go to the nearest plan of their
// country that has troops of the line, then to the nearest Offensive, Defensive or build-up offensive;
// the largest plans each get the nearest free HQ. Equal distances keep the plan met first.
#include <optional>
#include <utility>
#include <vector>

#include "ai/planning/own_plans.h"
#include "engine/game.h"
#include "engine/planning/plan_rules.h"

namespace qz7::own_plans {

namespace {

// Whether the plan holds troops of the line; in the era of cavalry screens every plan counts as such.
bool holds_the_line(Game& g, const Ref<PlanEvent>& plan) {
    for (int32_t k = Game::garrison_id; k <= Game::cavalry_id; ++k)
        if (g.plan_has_unit_type(plan, k)) return true;
    return g.campaign->tuvo || g.plan_has_unit_type(plan, Game::tank_group_id);
}

// Special land units ride along on transports but cannot land from amphibious minor operations; air
// units fly to those but not to transport operations.
bool special_units_join(int32_t kind) {
    switch (kind) {
        case Game::offensive_plan_id:
        case Game::defensive_plan_id:
        case Game::build_up_offensive_plan_id:
        case Game::build_up_amphibious_plan_id:
        case Game::amphibious_plan_id:
        case Game::build_up_transport_plan_id:
        case Game::transport_plan_id:
            return true;
        default:
            return false;
    }
}

bool air_units_join(int32_t kind) {
    switch (kind) {
        case Game::offensive_plan_id:
        case Game::defensive_plan_id:
        case Game::build_up_offensive_plan_id:
        case Game::build_up_amphibious_plan_id:
        case Game::build_up_amphibious_minor_plan_id:
        case Game::amphibious_plan_id:
        case Game::amphibious_minor_plan_id:
            return true;
        default:
            return false;
    }
}

// The plans whose troops board at the first friendly position for a goal across the sea.
bool sea_borne(int32_t kind) {
    switch (kind) {
        case Game::build_up_amphibious_plan_id:
        case Game::amphibious_plan_id:
        case Game::build_up_transport_plan_id:
        case Game::transport_plan_id:
            return true;
        default:
            return false;
    }
}

// A sea-borne plan gathers its troops at its first friendly position, not at its goal across the sea.
MapPosition gathering_position(const PlanEvent& plan) {
    return sea_borne(plan.id) ? plan.friendly_position_list->first() : plan.goal();
}

// Whether the unit comes to the plan's goal over its side's ground, each plan's goal judged once for
// all the units one stage weighs.
class GoalReaches {
  public:
    explicit GoalReaches(Game& g) : g_(g) {}

    bool from(const PlanEvent& plan, const MapPosition& p) {
        for (auto& [judged, reach] : reaches_)
            if (judged == &plan) return reach.from(p);
        reaches_.emplace_back(&plan, plan_rules::OwnGroundReach(g_, plan.goal()));
        return reaches_.back().second.from(p);
    }

  private:
    Game& g_;
    std::vector<std::pair<const PlanEvent*, plan_rules::OwnGroundReach>> reaches_;
};

// A land unit joins a plan it can get to: on the land area where the plan gathers and, unless it
// boards there for the goal, over its side's ground.
bool can_join(Game& g, GoalReaches& reaches, const MapPosition& p, const PlanEvent& plan) {
    if (!plan_rules::same_land_area(g, p, gathering_position(plan))) return false;
    return sea_borne(plan.id) || reaches.from(plan, p);
}

// Each unit of the kind group that is the side to move's and in no plan yet joins the nearest plan of
// its country that holds units and that `admits`; `reference` gives the position a plan is measured
// to, or none when the unit cannot get there, and `tested` is asked only of a plan strictly nearer than
// the best so far. None beyond 1000 steps. With `neutral_goals`, a build-up offensive against a goal
// the neutral country holds is measured on the map with neutral tiles.
template <class Kind, class Admits, class Reference, class Tested>
void attach_units(Game& g, const PositionList& units, Kind&& of_kind, bool neutral_goals, Admits&& admits,
                  Reference&& reference, Tested&& tested) {
    for (const MapPosition& p : units) {
        const Ref<LandUnit> u = land_unit_at(g, p);
        if (!u || !g.friendly_unit(u) || !of_kind(u->id) || !free_tile(g, p)) continue;
        float best = 1000.0f;
        Ref<PlanEvent> chosen;
        for (const Ref<PlanEvent>& plan : *g.campaign->plan_event_list) {
            if (plan->country_id != u->country_id || plan->size == 0 || !admits(plan, *u)) continue;
            std::optional<LandConnectionWindow> window;
            if (neutral_goals) open_goal_window(g, *plan, window);
            const std::optional<MapPosition> at = reference(p, *plan);
            if (!at) continue;
            const float d = g.calculate_distance_between_positions(p, *at);
            if (d < best && tested(plan)) {
                best = d;
                chosen = plan;
            }
        }
        if (chosen) g.add_entry_to_plan(p, chosen);
    }
}

}  // namespace

void attach_special_units_to_the_line(Game& g, const PositionList& units) {
    GoalReaches reaches(g);
    attach_units(
        g, units, [&](int32_t id) { return special_kind(g, id); }, true,
        [&](const Ref<PlanEvent>& plan, const Unit& u) {
            return special_units_join(plan->id) && !g.plan_has_unit_type(plan, u.id);
        },
        [&](const MapPosition& p, const PlanEvent& plan) -> std::optional<MapPosition> {
            if (!can_join(g, reaches, p, plan)) return std::nullopt;
            return gathering_position(plan);
        },
        [&](const Ref<PlanEvent>& plan) { return holds_the_line(g, plan); });
}

void attach_air_units_to_the_line(Game& g, const PositionList& units) {
    attach_units(
        g, units, air_kind, false,
        [&](const Ref<PlanEvent>& plan, const Unit& u) {
            return air_units_join(plan->id) && !g.plan_has_unit_type(plan, u.id);
        },
        [](const MapPosition&, const PlanEvent& plan) -> std::optional<MapPosition> { return plan.goal(); },
        [&](const Ref<PlanEvent>& plan) { return holds_the_line(g, plan); });
}

void give_headquarters(Game& g) {
    const int32_t side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    const Ref<List<Ref<PlanEvent>>> by_size = g.sorted_plan_list_by_size(g.campaign->plan_event_list);
    for (const Ref<PlanEvent>& plan : *by_size) {
        if (g.alignment_of(plan->country_id) != side) continue;
        std::optional<LandConnectionWindow> window;
        open_goal_window(g, *plan, window);
        if (plan->size == 0 || !offensive_defensive_or_build_up(plan->id)) continue;
        const MapPosition goal = plan->goal();
        const Ref<PositionList> nearest_first = g.sorted_unit_distance_list_from_position(goal, false);
        plan_rules::OwnGroundReach reach(g, goal);
        for (const MapPosition& q : *nearest_first) {
            const Ref<LandUnit> v = land_unit_at(g, q);
            if (!v || !g.friendly_unit(v) || v->id != Game::hq_id || v->country_id != plan->country_id)
                continue;
            if (!plan_rules::same_land_area(g, q, goal) || !reach.from(q) || !free_tile(g, q)) continue;
            g.add_entry_to_plan(q, plan);
            break;
        }
    }
}

void attach_remaining_special_units(Game& g, const PositionList& units) {
    GoalReaches reaches(g);
    attach_units(
        g, units, [&](int32_t id) { return special_kind(g, id); }, true,
        [](const Ref<PlanEvent>& plan, const Unit&) { return offensive_defensive_or_build_up(plan->id); },
        [&](const MapPosition& p, const PlanEvent& plan) -> std::optional<MapPosition> {
            if (!can_join(g, reaches, p, plan)) return std::nullopt;
            return plan.goal();
        },
        [](const Ref<PlanEvent>&) { return true; });
}

void attach_remaining_air_units(Game& g, const PositionList& units) {
    attach_units(
        g, units, air_kind, false,
        [](const Ref<PlanEvent>& plan, const Unit&) { return offensive_defensive_or_build_up(plan->id); },
        [](const MapPosition&, const PlanEvent& plan) -> std::optional<MapPosition> { return plan.goal(); },
        [](const Ref<PlanEvent>&) { return true; });
}

}  // namespace qz7::own_plans
