// The routes units travel: walked back through a flood's edge list from the goal, stopped where the
// fog of war hides a unit next to the way, and kept off occupied tiles at their end.
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"

namespace qz7 {

namespace {

using EdgeList = List<Ref<MapEdge>>;
using Route = std::vector<MapPosition>;

// The first edge that reaches the position, or the list's first edge when none does.
const MapEdge& edge_of(const EdgeList& edges, const MapPosition& p) {
    for (const Ref<MapEdge>& e : edges) {
        if (e->node2 == p) return *e;
    }
    if (edges.is_empty()) throw RuntimeFailure("no edge to walk back through: the edge list is empty");
    return *edges.first();
}

const MapEdge* exact_edge_of(const EdgeList& edges, const MapPosition& p) {
    for (const Ref<MapEdge>& e : edges) {
        if (e->node2 == p) return &*e;
    }
    return nullptr;
}

Route walk_back(const EdgeList& edges, const MapPosition& start, const MapPosition& goal) {
    Route reversed{goal};
    const MapEdge* e = &edge_of(edges, goal);
    // A list whose predecessors never lead to the start would walk for ever; a flood's list always
    // gets there within its own length.
    int32_t steps = 0;
    while (!(e->node1 == start)) {
        if (++steps > edges.count()) throw RuntimeFailure("the edge list does not lead back to the start");
        reversed.push_back(e->node1);
        e = &edge_of(edges, e->node1);
    }
    reversed.push_back(start);
    return Route(reversed.rbegin(), reversed.rend());
}

Ref<PositionList> to_list(const Route& route) {
    auto list = make_ref<PositionList>();
    for (const MapPosition& p : route) list->extend(p);
    return list;
}

void cut_after(Route& route, size_t keep) {
    if (route.size() > keep) route.resize(keep);
}

bool silent_regime(const Unit& u, bool fog_of_war, bool silent_submarine) {
    if (!fog_of_war || u.id != Game::sub_id) return false;
    const auto* sub = dynamic_cast<const Sub*>(&u);
    return silent_submarine || (sub != nullptr && sub->mode == Game::silent_sub_mode);
}

int32_t sub_mode_of(const Unit& u) {
    const auto* sub = dynamic_cast<const Sub*>(&u);
    return sub != nullptr ? sub->mode : Game::hunt_sub_mode;
}

// A ship is stopped next to a hidden enemy ship at sea that would catch it: any surface ship, or a
// hunting submarine, or for a destroyer any submarine at all. A submarine is caught by no submarine.
bool ship_stopped_at(Game& game, const Ref<Unit>& a_unit, const MapPosition& p) {
    if (!game.adjacent_hidden_unit(p, Game::naval_type_id, Game::hidden_fog)) return false;
    const Unit& mover = *a_unit;
    const Ref<PositionList> around = game.adjacent_unit_position_list(p, Game::naval_type_id, Game::naval_type_id,
                                                                      mover.country_id, true, true, true);
    for (const MapPosition& q : *around) {
        if (game.has_resource(q)) continue;
        const Ref<Unit> other = game.unit_at(q);
        if (other.as<Sub>().is_void()) return true;
        if (mover.id != Game::sub_id && (sub_mode_of(*other) == Game::hunt_sub_mode || mover.id == Game::destroyer_id))
            return true;
    }
    return false;
}

// A silent submarine is stopped only next to an enemy destroyer at sea.
bool silent_sub_stopped_at(Game& game, const Ref<Unit>& a_unit, const MapPosition& p) {
    if (!game.adjacent_hidden_unit(p, Game::naval_type_id, Game::hidden_fog)) return false;
    const Ref<PositionList> around = game.adjacent_unit_position_list(p, Game::naval_type_id, Game::naval_type_id,
                                                                      a_unit->country_id, true, true, true);
    for (const MapPosition& q : *around) {
        if (game.unit_at(q)->id == Game::destroyer_id && !game.has_resource(q)) return true;
    }
    return false;
}

// The stops of the fog of war, then the end trim. goal_stop ends a route laid out by hand at its goal
// when the fog of war is off.
Route with_stops(Game& game, const Ref<Unit>& a_unit, const Route& travel, bool fog_of_war, bool silent_submarine,
                 const MapPosition* goal_stop) {
    Route result;
    if (silent_regime(*a_unit, fog_of_war, silent_submarine)) {
        result = travel;
        for (size_t i = 0; i < result.size(); ++i) {
            if (silent_sub_stopped_at(game, a_unit, result[i])) {
                cut_after(result, i + 1);
                break;
            }
        }
    } else {
        for (const MapPosition& p : travel) {
            result.push_back(p);
            if (fog_of_war) {
                const bool stopped = a_unit->type_id == Game::land_type_id
                                         ? game.adjacent_hidden_unit(p, Game::land_type_id, Game::hidden_fog)
                                         : a_unit->type_id == Game::naval_type_id && ship_stopped_at(game, a_unit, p);
                if (stopped) break;
            } else if (goal_stop != nullptr && p == *goal_stop) {
                break;
            }
        }
    }
    if (fog_of_war) {
        // A move may pass over other units but must not end on one.
        for (size_t i = result.size(); i-- > 0;) {
            if (!game.has_unit(result[i])) {
                cut_after(result, i + 1);
                break;
            }
        }
    }
    return result;
}

// The first position whose edge does not come from the position before it in the route, or the
// route's size.
size_t first_broken_link(const EdgeList& edges, const Route& route) {
    for (size_t i = 1; i < route.size(); ++i) {
        const MapEdge* e = exact_edge_of(edges, route[i]);
        if (e == nullptr || !(e->node1 == route[i - 1])) return i;
    }
    return route.size();
}

// The first position that costs more than the unit's action points, or the route's size.
size_t first_beyond_action_points(const Unit& u, const EdgeList& edges, const Route& route) {
    for (size_t i = 0; i < route.size(); ++i) {
        if (static_cast<float>(u.action_points) < edge_of(edges, route[i]).weight) return i;
    }
    return route.size();
}

size_t first_hostile_ground(Game& game, const Ref<Unit>& a_unit, const Route& route) {
    const Unit& u = *a_unit;
    if (u.type_id != Game::land_type_id) return route.size();
    for (size_t i = 0; i < route.size(); ++i) {
        const Ref<Tile> t = game.tile_at(route[i]);
        if (t->control_id == Game::neutral_country_id) return i;
        if (t->control_id != Game::sea_country_id && !game.unit_tile_alignment_match(a_unit, t) &&
            !game.at_full_belligerence(t->control_id, u.control_id) &&
            !game.valid_minor_belligerence(t->country_id, u.country_id)) {
            return i;
        }
    }
    return route.size();
}

}  // namespace

Ref<PositionList> Game::calculate_shortest_path(const MapPosition& start, const MapPosition& goal,
                                                const Ref<List<Ref<MapEdge>>>& edge_list) try {
    return to_list(walk_back(*edge_list, start, goal));
}
QZ7_ENGINE_GUARD("calculate_shortest_path")

Ref<PositionList> Game::calculate_shortest_unit_movement_path(const Ref<Unit>& a_unit, const MapPosition& start,
                                                              const MapPosition& goal,
                                                              const Ref<List<Ref<MapEdge>>>& edge_list,
                                                              bool fog_of_war, bool silent_submarine) try {
    const Route travel = walk_back(*edge_list, start, goal);
    return to_list(with_stops(*this, a_unit, travel, fog_of_war, silent_submarine, nullptr));
}
QZ7_ENGINE_GUARD("calculate_shortest_unit_movement_path")

Ref<PositionList> Game::calculate_shortest_unit_controlled_movement_path(const Ref<Unit>& a_unit,
                                                                         const MapPosition&, const MapPosition& goal,
                                                                         const Ref<PositionList>& route,
                                                                         bool fog_of_war, bool silent_submarine) try {
    const Route travel(route->begin(), route->end());
    return to_list(with_stops(*this, a_unit, travel, fog_of_war, silent_submarine, &goal));
}
QZ7_ENGINE_GUARD("calculate_shortest_unit_controlled_movement_path")

Ref<PositionList> Game::calculate_shortest_unit_movement_path_restricted_by_action_points(
    const Ref<Unit>& a_unit, const MapPosition& start, const MapPosition& goal,
    const Ref<List<Ref<MapEdge>>>& edge_list, bool fog_of_war, bool silent_submarine) try {
    QZ7_COUNT_QUERY("calculate_shortest_unit_movement_path_restricted_by_action_points");
    const EdgeList& edges = *edge_list;
    const MapPosition* nearest = nullptr;
    float best = 1000.0f;
    for (const Ref<MapEdge>& e : edges) {
        const float d = calculate_distance_between_positions(goal, e->node2);
        if (d < best) {
            best = d;
            nearest = &e->node2;
        }
    }
    if (nearest == nullptr) throw RuntimeFailure("no reached position lies within 1000 steps of the goal");
    Route route = with_stops(*this, a_unit, walk_back(edges, start, *nearest), fog_of_war, silent_submarine, nullptr);
    cut_after(route, first_broken_link(edges, route));
    cut_after(route, first_beyond_action_points(*a_unit, edges, route));
    cut_after(route, first_hostile_ground(*this, a_unit, route));
    for (size_t i = 1; i < route.size(); ++i) {
        if (has_unit(route[i]) && enemy_unit(unit_at(route[i]))) {
            cut_after(route, i);
            break;
        }
    }
    return to_list(route);
}
QZ7_ENGINE_GUARD("calculate_shortest_unit_movement_path_restricted_by_action_points")

}  // namespace qz7
