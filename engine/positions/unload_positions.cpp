// Where a transport that has come to the end of its voyage puts its unit ashore, and where that unit
// goes once it stands on land.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"
#include "engine/positions/transport_landing_rules.h"

namespace qz7 {

bool transport_may_unload_here(Game& game, const MapPosition& position) {
    const Ref<Resource> resource = game.resource_at(position);
    // A tile without a resource passes at once, so neither the free-neighbour test nor the ice
    // test below is applied to it.
    if (!resource) return true;
    if (resource->id != Game::port_id) return false;
    if (!game.adjacent_empty_tile(position, Game::naval_type_id, Game::land_type_id, false)) return false;
    if (!game.options->weather) return true;
    const int32_t zone = game.campaign->weather_map->item(position);
    // Zone 0 means the tile lies in no weather zone. It has to be tested first, because the zone
    // list is counted from 1 and has no entry for it.
    return zone == 0 || game.campaign->weather_zone_list->i_th(zone)->sea != Game::ice_sea;
}

std::optional<MapPosition> Game::calculate_best_amphibious_unload_position(const MapPosition& position,
                                                                           const MapPosition& goal) try {
    QZ7_COUNT_QUERY("calculate_best_amphibious_unload_position");
    const Ref<PositionList> landings = calculate_unit_unload_list(position, unit_at(position), true, false);
    if (!transport_may_unload_here(*this, position)) return std::nullopt;
    const int32_t region = land_connection_map->item(goal);
    // Doubles as a ceiling: a landing at distance 1000 or more is never chosen. With distances 7,
    // 4 and 4 the second landing wins, since an equal distance does not replace the best so far.
    float best = 1000.0f;
    std::optional<MapPosition> result;
    for (const MapPosition& c : *landings) {
        // A landing in another land region than the goal is skipped however near it is; if that
        // leaves none, the result is empty.
        if (land_connection_map->item(c) != region) continue;
        const float d = calculate_distance_between_land_positions(goal, c, false, false);
        if (d < best) {
            best = d;
            result = c;
        }
    }
    return result;
}
QZ7_ENGINE_GUARD("calculate_best_amphibious_unload_position")

std::optional<MapPosition> Game::calculate_best_transport_unload_position(const MapPosition& position) try {
    QZ7_COUNT_QUERY("calculate_best_transport_unload_position");
    const Ref<PositionList> landings = calculate_unit_unload_list(position, unit_at(position), true, false);
    if (landings->is_empty()) return std::nullopt;
    // An ordinary transport lands its troops only in a port.
    const Ref<Resource> resource = resource_at(position);
    // The resource test is needed beside the shared one, which would also accept a tile with no
    // resource.
    if (!resource || !transport_may_unload_here(*this, position)) return std::nullopt;
    return landings->first();
}
QZ7_ENGINE_GUARD("calculate_best_transport_unload_position")

std::optional<MapPosition> Game::calculate_best_unload_position(
    const MapPosition& position, const Ref<List<Ref<MapEdge>>>& edge_list) try {
    QZ7_COUNT_QUERY("calculate_best_unload_position");
    // A goal that can be captured comes before any tile chosen for striking.
    if (std::optional<MapPosition> goal = calculate_capturable_goal_position(edge_list)) return goal;
    // The unit is judged from each tile as it would stand there; off the beach, so that it is not
    // caught against the sea.
    const auto striking = [&](const MapPosition& p) {
        if (adjacent_tile_type(p, Game::land_type_id, Game::naval_type_id, false)) return false;
        const Ref<PositionList> reach = calculate_unit_strike_range_list(p);
        for (const MapPosition& s : *reach)
            if (has_unit(s) && combatable_units(position, s)) return true;
        return false;
    };
    // The edge list must hold at least one edge here. Its first end tile is judged without a trial
    // placement.
    const MapPosition own = edge_list->first()->node2;
    if (striking(own)) return own;
    const Ref<Unit> landed = unit_at(position);
    UnitMapGuard trial(*this);
    for (const Ref<MapEdge>& edge : *edge_list) {
        const MapPosition p = edge->node2;
        // Occupied tiles are passed over, so the trial never displaces another unit.
        if (has_unit(p)) continue;
        trial.place(landed, p);
        const bool found = striking(p);
        // Restored before the result is used, so both the return and the next tile start from the
        // real unit map.
        trial.restore();
        if (found) return p;
    }
    return std::nullopt;
}
QZ7_ENGINE_GUARD("calculate_best_unload_position")

}  // namespace qz7
