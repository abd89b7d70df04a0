// Where a transport sails so that its unit lands next to the plan's objective.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/fog/spotting_fill.h"
#include "engine/game.h"
#include "engine/positions/transport_landing_rules.h"

namespace qz7 {
namespace {

// Computes the unit's whole movement range from the tile and looks for one open stop in it. Both
// callers ask this only after their simple refusals, so the range is not computed for units that
// could not move anyway.
bool has_bump_position(Game& game, const Ref<Unit>& a_unit, const MapPosition& position) {
    const Ref<List<Ref<MapEdge>>> range =
        game.calculate_unit_movement_range_list(a_unit, position, make_ref<PositionList>());
    return game.calculate_nearest_unit_bump_position(position, range).has_value();
}

// A blocker beside the tile, of those a landing reaches, that can make room.
bool movable_landing_blocker(Game& game, const MapPosition& position) {
    // The two calls must keep the same arguments: the first spares building the list when no such
    // neighbour exists, the second names the neighbours it found.
    if (!game.adjacent_units(1, position, Game::naval_type_id, Game::land_type_id, 0, false, false, true))
        return false;
    const Ref<PositionList> blockers = game.adjacent_unit_position_list(
        position, Game::naval_type_id, Game::land_type_id, 0, false, false, true);
    for (const MapPosition& b : *blockers)
        if (movable_land_unit_at(game, b)) return true;
    return false;
}

}  // namespace

// A unit can make room if it is friendly, has action points left and has somewhere to go. An air
// kind must also find the campaign rebasing and a sky that does not ground it.
bool movable_land_unit_at(Game& game, const MapPosition& position) {
    const Ref<Unit> u = game.unit_at(position);
    if (!u || !dynamic_cast<LandUnit*>(u.get()) || !game.friendly_unit(u) || u->action_points == 0)
        return false;
    if (!has_bump_position(game, u, position)) return false;
    if (!air_kind(game, u->id)) return true;
    if (!game.campaign->rebasing) return false;
    return !game.sky_grounds_aircraft_at(position);
}

// A transport is never counted on to clear a tile, even with action points left.
bool movable_ship_at(Game& game, const MapPosition& position) {
    const Ref<Unit> v = game.unit_at(position);
    if (!v || !game.friendly_unit(v) || v->action_points == 0 || Game::is_transport_id(v->id)) return false;
    return has_bump_position(game, v, position);
}

Ref<MapEdge> Game::calculate_best_amphibious_disembark_position(
    const MapPosition& position, const MapPosition& first_goal, const MapPosition& last_goal,
    const Ref<List<Ref<MapEdge>>>& range_list) try {
    // Gathers the sea tiles around last_goal that touch land around first_goal, then picks the
    // pair of ship tile and landing tile with the shortest land walk to first_goal. The edge
    // returned runs from the ship's tile to the landing tile, and is null when nothing fits.
    QZ7_COUNT_QUERY("calculate_best_amphibious_disembark_position");
    const Ref<Unit> transport = unit_at(position);
    Ref<PositionList> sea = calculate_range_list_from_position(last_goal, 8, naval_type_id, true, false);
    sea->put_front(last_goal);
    Ref<PositionList> land = calculate_range_list_from_position(first_goal, 5, land_type_id, true, false);
    land->put_front(first_goal);
    auto coast = make_ref<PositionList>();
    for (const MapPosition& s : *sea) {
        for (const MapPosition& l : *land) {
            const int32_t type = tile_at(l)->type_id;
            if (calculate_distance_between_positions(s, l) == 1.0f &&
                (type == land_tile_type_id || type == land_and_water_tile_type_id)) {
                // The break adds a sea tile once, however many land tiles it touches.
                coast->extend(s);
                break;
            }
        }
    }
    const int32_t region = land_connection_map->item(first_goal);
    float best = 1000.0f;
    Ref<MapEdge> result;
    // Calls share best and result, so the shortest walk over all tiles tried wins. The comparison
    // is strict: after a landing at distance 4 another at 4 changes nothing, one at 3 replaces it.
    const auto landing_check = [&](const MapPosition& p) {
        if (!transport_may_unload_here(*this, p)) return;
        const Ref<PositionList> landings = calculate_unit_unload_list(p, transport, false, false);
        for (const MapPosition& u : *landings) {
            if (has_unit(u) && !movable_land_unit_at(*this, u)) continue;
            // A beach on another land mass is refused however near it lies, since the unit could
            // not walk on to the goal.
            if (land_connection_map->item(u) != region) continue;
            const float d = calculate_distance_between_land_positions(first_goal, u, false, false);
            if (d < best) {
                best = d;
                result = MapEdge::make(p, u, 0.0f);
            }
        }
    };
    // The range list must not be empty; its first entry is taken as the ship's own tile. It is
    // tried before the loop, whose occupancy test would meet the ship itself there, and so it wins
    // ties.
    const MapPosition own = range_list->first()->node2;
    if (coast->has(own)) landing_check(own);
    if (!result) best = 1000.0f;
    for (const MapPosition& s : *coast) {
        if (!edge_list_has_map_position(range_list, s)) continue;
        // An occupied tile stays a candidate only if its unit can move off; a tile with a resource
        // must be friendly.
        if (has_unit(s) && !movable_ship_at(*this, s)) continue;
        const Ref<Resource> r = resource_at(s);
        if (r && !friendly_resource(r, s)) continue;
        landing_check(s);
    }
    return result;
}
QZ7_ENGINE_GUARD("calculate_best_amphibious_disembark_position")

std::optional<MapPosition> Game::calculate_best_transport_disembark_position(
    const MapPosition& position, const MapPosition& goal, const Ref<List<Ref<MapEdge>>>& range_list) try {
    QZ7_COUNT_QUERY("calculate_best_transport_disembark_position");
    // Room means an empty land tile beside the port or a neighbour there that can step aside.
    const auto room_ashore = [&](const MapPosition& p) {
        return adjacent_empty_tile(p, naval_type_id, land_type_id, false) ||
               movable_landing_blocker(*this, p);
    };
    // A transport already on the goal needs only room ashore; the port, strength and range tests
    // below are passed over.
    if (position == goal && room_ashore(goal)) return goal;
    const Ref<Resource> g = resource_at(goal);
    if (!g || !friendly_resource(g, goal) || !edge_list_has_map_position(range_list, goal))
        return std::nullopt;
    // A goal port held by a unit that cannot move ends the search. One that merely lacks room
    // ashore, or has a strength of 4 or less, goes on to the substitute port.
    if (g->id == port_id && g->strength >= 5) {
        if (has_unit(goal) && !movable_ship_at(*this, goal)) return std::nullopt;
        if (room_ashore(goal)) return goal;
    }
    // A substitute port near enough to the goal's beach, for a fully mobilized country only.
    const Ref<Unit> transport = unit_at(position);
    // The tile test also guards the next statement, which dereferences the beach position without
    // checking it.
    if (!adjacent_tile_type(goal, naval_type_id, land_type_id, false) || !transport ||
        country(transport->country_id)->mobilization != full_mobilization)
        return std::nullopt;
    const MapPosition beach = *adjacent_tile_type_position(goal, naval_type_id, land_type_id, false);
    const std::optional<MapPosition> port =
        calculate_nearest_port_position_with_exclusion(goal, goal, 5, true, false, true);
    if (!port) return std::nullopt;
    const Ref<Resource> pr = resource_at(*port);
    if (!pr || !friendly_resource(pr, *port) || !edge_list_has_map_position(range_list, *port))
        return std::nullopt;
    if (has_unit(*port) && !movable_ship_at(*this, *port)) return std::nullopt;
    if (!adjacent_tile_type(*port, naval_type_id, land_type_id, false)) return std::nullopt;
    const MapPosition port_beach = *adjacent_tile_type_position(*port, naval_type_id, land_type_id, false);
    // Both beaches must lie on the same land mass before the walk between them is measured; a walk
    // of exactly 5 is still accepted.
    if (land_connection_map->item(port_beach) != land_connection_map->item(beach)) return std::nullopt;
    if (calculate_distance_between_land_positions(port_beach, beach, false, false) > 5.0f)
        return std::nullopt;
    if (room_ashore(*port)) return port;
    return std::nullopt;
}
QZ7_ENGINE_GUARD("calculate_best_transport_disembark_position")

}  // namespace qz7
