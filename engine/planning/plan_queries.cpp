// What the computer asks of its plans: active operations, kinds, units by kind, landing positions,
// the turn counter and the order by size.
#include <algorithm>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

namespace {

// The operation a build-up plan matures into, or -1 for a plan that is no build-up.
int32_t operation_of_build_up(int32_t plan_type) {
    switch (plan_type) {
        case Game::build_up_offensive_plan_id: return Game::offensive_plan_id;
        case Game::build_up_amphibious_plan_id: return Game::amphibious_plan_id;
        case Game::build_up_amphibious_minor_plan_id: return Game::amphibious_minor_plan_id;
        case Game::build_up_transport_plan_id: return Game::transport_plan_id;
        case Game::build_up_transport_minor_plan_id: return Game::transport_minor_plan_id;
        case Game::build_up_fleet_plan_id: return Game::fleet_plan_id;
        default: return -1;
    }
}

// The land unit a transport carries; a transport without one breaks the plans' bookkeeping.
const Unit& cargo_of(const Unit& transport) {
    const auto* t = dynamic_cast<const Transport*>(&transport);
    if (t == nullptr || !t->unit) throw RuntimeFailure("a transport of a plan carries no unit");
    return *t->unit;
}

// Walks the units of the plan: first those on tiles marked with it, column by column, then those
// travelling the sea loops for it. on_map(unit) and on_loop(unit) answer whether the walk may stop; they
// leave the map as it is. A marked tile counts only with a unit on it, so the walk goes over the units.
template <class OnMap, class OnLoop>
void walk_plan_units(Game& game, const PlanEvent& plan, OnMap&& on_map, OnLoop&& on_loop) {
    const Campaign& c = *game.campaign;
    const Map<Ref<PlanEvent>>& marks = *c.plan_map;
    const Map<Ref<Unit>>& units = *c.unit_map;
    for (const MapPosition& p : game.prepared_unit_index().units(game)) {
        const Ref<PlanEvent>& mark = marks.item(p);
        if (mark && mark->same_plan(plan) && on_map(*units.item(p))) return;
    }
    for (const Ref<LoopCircuit>& loop : *c.loop_list) {
        for (const Ref<LoopStruct>& s : *loop->unit_list) {
            if (s->plan && s->plan->same_plan(plan) && on_loop(*s->unit)) return;
        }
    }
}

}  // namespace

bool Game::has_active_plan(const Ref<PlanEvent>& plan) try {
    const int32_t operation = operation_of_build_up(plan->id);
    if (operation < 0) return false;
    for (const Ref<PlanEvent>& p : *campaign->plan_event_list) {
        if (p->country_id == plan->country_id && p->goal() == plan->goal() && p->id == operation) return true;
    }
    return false;
} QZ7_ENGINE_GUARD("has_active_plan")

bool Game::has_plan_type(int32_t plan_type, int32_t country_id) try {
    for (const Ref<PlanEvent>& p : *campaign->plan_event_list) {
        if (p->country_id == country_id && p->id == plan_type) return true;
    }
    return false;
} QZ7_ENGINE_GUARD("has_plan_type")

bool Game::plan_has_unit_type(const Ref<PlanEvent>& plan, int32_t unit_type) try {
    bool found = false;
    walk_plan_units(
        *this, *plan,
        [&](const Unit& u) {
            found = !is_transport_id(unit_type) && is_transport_id(u.id) ? cargo_of(u).id == unit_type
                                                                          : u.id == unit_type;
            return found;
        },
        // On a sea loop a transport stands for the unit it carries, never for its own kind.
        [&](const Unit& u) {
            found = dynamic_cast<const Transport*>(&u) != nullptr ? cargo_of(u).id == unit_type : u.id == unit_type;
            return found;
        });
    return found;
} QZ7_ENGINE_GUARD("plan_has_unit_type")

int32_t Game::plan_unit_type_count(const Ref<PlanEvent>& plan, int32_t unit_type, bool embarked_units_excluded) try {
    int32_t count = 0;
    walk_plan_units(
        *this, *plan,
        [&](const Unit& u) {
            if (!is_transport_id(unit_type) && is_transport_id(u.id)) {
                if (!embarked_units_excluded && cargo_of(u).id == unit_type) ++count;
            } else if (u.id == unit_type) {
                ++count;
            }
            return false;
        },
        [&](const Unit& u) {
            const bool aboard = !embarked_units_excluded && dynamic_cast<const Transport*>(&u) != nullptr &&
                                cargo_of(u).id == unit_type;
            if (aboard || u.id == unit_type) ++count;
            return false;
        });
    return count;
} QZ7_ENGINE_GUARD("plan_unit_type_count")

Ref<PositionList> Game::amphibious_plan_coastal_position_list(int32_t country_id) try {
    auto result = make_ref<PositionList>();
    result->compare_objects();
    const int32_t side = alignment_of(country_id);
    for (const Ref<PlanEvent>& p : *campaign->plan_event_list) {
        if (alignment_of(p->country_id) != side) continue;
        if (p->id == amphibious_plan_id || p->id == amphibious_minor_plan_id)
            result->extend(p->goal_position_list->last());
    }
    return result;
} QZ7_ENGINE_GUARD("amphibious_plan_coastal_position_list")

void Game::increment_plans() try {
    const int32_t side = campaign->axis_turn ? axis_alignment : allied_alignment;
    for (const Ref<PlanEvent>& p : *campaign->plan_event_list) {
        if (alignment_of(p->country_id) == side) p->turns_passed += 1;
    }
} QZ7_ENGINE_GUARD("increment_plans")

Ref<List<Ref<PlanEvent>>> Game::sorted_plan_list_by_size(const Ref<List<Ref<PlanEvent>>>& plans) try {
    std::vector<Ref<PlanEvent>> sorted;
    List<Ref<PlanEvent>>& given = *plans;
    for (given.start(); !given.after(); given.forth()) {
        const Ref<PlanEvent>& q = given.item();
        // Before the first smaller plan, so plans of one size keep their order.
        const auto at = std::find_if(sorted.begin(), sorted.end(),
                                     [&](const Ref<PlanEvent>& r) { return r->size < q->size; });
        sorted.insert(at, q);
    }
    auto result = make_ref<List<Ref<PlanEvent>>>();
    for (const Ref<PlanEvent>& p : sorted) result->extend(p);
    return result;
} QZ7_ENGINE_GUARD("sorted_plan_list_by_size")

}  // namespace qz7
