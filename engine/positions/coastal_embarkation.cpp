// The land walk from a unit towards the coast, one step at a time, and the sea loops that carry a
// plan's troops from one of its waypoints into the sea of its goal.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

bool Game::queueable_coastal_position_tile_from_land_position(int32_t range, const MapPosition& from_position,
                                                              const MapPosition& to_position,
                                                              const IntegerMap& visited_map,
                                                              const IntegerMap& distance_map) try {
    const Ref<Tile> to = tile_at(to_position);
    const int32_t steps = distance_map.item(from_position) + 1;
    bool result =
        (to->type_id == land_tile_type_id || to->type_id == land_and_water_tile_type_id) && steps <= range;
    // Only a step that lands on dry land can cross a coastline drawn in the tile it leaves; a coast
    // tile is always entered.
    const Ref<Tile> from = tile_at(from_position);
    if (from->type_id != water_tile_type_id && to->type_id == land_tile_type_id) {
        const std::optional<Direction> d = neighbour_direction(from_position, to_position);
        if (d && coastline_blocks(CoastlineTable::land, *d, from->edge_id)) result = false;
    }
    if (visited_map.item(to_position) != 0) result = result && steps < distance_map.item(to_position);
    return result;
}
QZ7_ENGINE_GUARD("queueable_coastal_position_tile_from_land_position")

bool Game::waypoint_loop_connection_to_goal_position(int32_t country_id,
                                                     const Ref<PositionList>& waypoint_list,
                                                     const MapPosition& goal_position) try {
    // Loops are filed under the parent country: a minor's troops sail on its major's loops.
    const int32_t group = country(country_id)->parent_id;
    const IntegerMap& seas = *naval_connection_map;
    const int32_t goal_sea = seas.item(goal_position);
    for (const MapPosition& waypoint : *waypoint_list) {
        for (const Ref<LoopEvent>& loop : *campaign->loop_event_list) {
            const Ref<PositionList> starts = loop->list.cast<PositionList>();
            for (const MapPosition& start : *starts) {
                if (loop->country_id != group || start != waypoint) continue;
                for (const MapPosition& finish : *loop->finish_list) {
                    if (seas.item(finish) == goal_sea) return true;
                }
            }
        }
    }
    return false;
}
QZ7_ENGINE_GUARD("waypoint_loop_connection_to_goal_position")

}  // namespace qz7
