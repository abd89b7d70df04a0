// Whether moving an anti-air unit or an air fleet would strip the cover a friendly city needs.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"

namespace qz7 {

namespace {

using EdgeList = List<Ref<MapEdge>>;

template <class Coverage>
bool strips_needed_cover(Game& game, int32_t unit_type, const MapPosition& old_position,
                         const MapPosition& new_position, Coverage&& coverage) {
    const Ref<Unit> u = game.unit_at(old_position);
    const Ref<EdgeList> old_cover = coverage(old_position);
    Ref<EdgeList> new_cover;
    {
        // The unit is tried on the new tile too; whatever stood there (for a destination that is not
        // free) comes back, and so does the old tile when both are one.
        UnitMapGuard tried(game);
        tried.place(u, new_position);
        new_cover = coverage(new_position);
    }
    if (u->id != unit_type) return false;
    const PositionList& threatened = *game.sorted_threatened_city_by_air_list;
    const PagedRealMap& air_threat = *game.tactical_air_threat_map;
    const PagedRealMap& air_defence = *game.tactical_air_defence_map;
    const float power = game.defensive_power_map->item(old_position);
    for (const Ref<MapEdge>& e : *old_cover) {
        const MapPosition p = e->node2;
        const bool kept = game.edge_list_has_map_position(new_cover, p);
        if (threatened.has(p) && !kept) return true;
        const Ref<Resource> r = game.resource_at(p);
        if (!r || !Game::is_city_resource_id(r->id) || !game.friendly_resource(r, p) || kept) continue;
        const float threat = air_threat.item(p);
        if (threat == 0.0f) continue;
        // The unit's share of the defence there shrinks with the distance it covers it from.
        const float share = power / game.calculate_distance_between_positions(old_position, p);
        const float remaining = air_defence.item(p) - share;
        if (threat > remaining) return true;
    }
    return false;
}

}  // namespace

bool Game::cancel_anti_air_move(const MapPosition& old_position, const MapPosition& new_position) try {
    return strips_needed_cover(*this, anti_air_id, old_position, new_position,
                               [&](const MapPosition& p) { return calculate_anti_air_range_list(p); });
} QZ7_ENGINE_GUARD("cancel_anti_air_move")

bool Game::cancel_air_fleet_move(const MapPosition& old_position, const MapPosition& new_position) try {
    return strips_needed_cover(*this, air_fleet_id, old_position, new_position,
                               [&](const MapPosition& p) { return calculate_air_fleet_range_list(p, true); });
} QZ7_ENGINE_GUARD("cancel_air_fleet_move")

}  // namespace qz7
