// Places a unit of the side to move could take or step aside to, read off the movement range just
// computed for it: an empty plan goal, an empty enemy town, an enemy oil field or mine next to it, a
// free tile out of the way. Each answers the first fitting tile in range order, or none.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"

namespace qz7 {

namespace {

using EdgeList = List<Ref<MapEdge>>;

// The plan kinds whose goal a landing or an offensive takes: build-ups of offensives and landings,
// offensives and landings.
bool capturing_plan_kind(int32_t id) {
    return id == Game::build_up_offensive_plan_id || id == Game::build_up_amphibious_plan_id ||
           id == Game::build_up_amphibious_minor_plan_id || id == Game::offensive_plan_id ||
           id == Game::amphibious_plan_id || id == Game::amphibious_minor_plan_id;
}

}  // namespace

std::optional<MapPosition> Game::calculate_capturable_goal_position(const Ref<EdgeList>& edge_list) try {
    const List<Ref<PlanEvent>>& plans = *campaign->plan_event_list;
    for (int32_t i = 1; i <= plans.count(); ++i) {
        const PlanEvent& plan = *plans.i_th(i);
        if (!capturing_plan_kind(plan.id)) continue;
        const MapPosition goal = plan.goal();
        if (!has_unit(goal) && edge_list_has_map_position(edge_list, goal)) return goal;
    }
    return std::nullopt;
} QZ7_ENGINE_GUARD("calculate_capturable_goal_position")

std::optional<MapPosition> Game::calculate_capturable_city_position(const Ref<EdgeList>& edge_list) try {
    for (const Ref<MapEdge>& edge : *edge_list) {
        const MapPosition& p = edge->node2;
        if (!has_resource(p) || has_unit(p)) continue;
        const Ref<Resource> r = resource_at(p);
        if (enemy_resource(r, p) && r->id > mine_id && r->id != fortification_id) return p;
    }
    return std::nullopt;
} QZ7_ENGINE_GUARD("calculate_capturable_city_position")

// Only the neighbour of each kind that comes last in walk order is tried: a field out of reach hides
// another one of its kind, and the search goes on with mines.
std::optional<MapPosition> Game::calculate_capturable_resource_position(const Ref<EdgeList>& edge_list) try {
    const MapPosition origin = edge_list->first()->node2;
    for (int32_t kind : {oil_id, mine_id}) {
        if (!adjacent_resource_type(origin, 1, kind, 0, true)) continue;
        const std::optional<MapPosition> candidate = adjacent_resource_type_position(origin, 1, kind, 0, true);
        if (candidate && edge_list_has_map_position(edge_list, *candidate)) return candidate;
    }
    return std::nullopt;
} QZ7_ENGINE_GUARD("calculate_capturable_resource_position")

// A resource that is neither the side's nor its enemy's (a neutral one) refuses the tile.
std::optional<MapPosition> Game::calculate_nearest_unit_bump_position(const MapPosition& position,
                                                                      const Ref<EdgeList>& edge_list) try {
    QZ7_COUNT_QUERY("calculate_nearest_unit_bump_position");
    (void)position;
    for (const Ref<MapEdge>& edge : *edge_list) {
        const MapPosition& p = edge->node2;
        if (open_stop(p)) return p;
    }
    return std::nullopt;
} QZ7_ENGINE_GUARD("calculate_nearest_unit_bump_position")

}  // namespace qz7
