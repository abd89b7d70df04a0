// The range flood fill: the tiles within a cost budget of a position, over land, water or any tile.
// Each tile is taken up once, by the first route that reaches it, so with uneven step costs a tile may
// keep a dearer cost than its cheapest route; the callers rely on exactly that.
#include <deque>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/paths/edge_rules.h"
#include "engine/ranges/range_walk.h"

namespace qz7 {

bool Game::queueable_range_tile(int32_t range, int32_t mode, float step_cost, const MapPosition& from,
                                const MapPosition& to, const Ref<IntegerMap>& visited, const Ref<RealMap>& costs,
                                bool any_tile) try {
    const Ref<Terrain> feature = campaign->terrain_map->item(to).as<Terrain>();
    if (feature && feature->movement_cost == Game::impassable_movement_cost) return false;
    const Ref<Tile> there = tile_at(to);
    if (!any_tile && there->type_id != mode && there->type_id != land_and_water_tile_type_id) return false;
    if (static_cast<float>(range) < costs->item(from) + step_cost) return false;
    if (visited->item(to) != 0) return false;
    if (!any_tile) {
        const Ref<Tile> here = tile_at(from);
        if (here->type_id != water_tile_type_id && there->type_id == land_tile_type_id) {
            const std::optional<int32_t> direction = step_direction(from, to);
            if (direction && land_edge_rule_cuts(here->edge_id, *direction)) return false;
        }
    }
    return true;
} QZ7_ENGINE_GUARD("queueable_range_tile")

Ref<PositionList> Game::calculate_range_list_from_position(const MapPosition& position, int32_t range,
                                                           int32_t mode, bool without_terrain_cost,
                                                           bool any_tile) try {
    QZ7_COUNT_QUERY("calculate_range_list_from_position");
    auto result = make_ref<PositionList>();
    result->compare_objects();
    auto visited = IntegerMap::make(map_width, map_height);
    auto costs = RealMap::make(map_width, map_height);
    std::deque<MapPosition> queue{position};
    while (!queue.empty()) {
        const MapPosition current = queue.front();
        visited->put(1, current);
        queue.pop_front();
        if (current != position) result->extend(current);
        for_each_range_neighbour(current, map_width, map_height, [&](Direction, const MapPosition& next) {
            int32_t step = mode == water_tile_type_id ? 1 : tile_at(next)->movement_cost;
            const Ref<Terrain> feature = campaign->terrain_map->item(next).as<Terrain>();
            if (feature && !without_terrain_cost) step += feature->movement_cost;
            if (queueable_range_tile(range, mode, static_cast<float>(step), current, next, visited, costs,
                                     any_tile)) {
                visited->put(1, next);
                queue.push_back(next);
                costs->put(costs->item(current) + static_cast<float>(step), next);
            }
        });
    }
    return result;
} QZ7_ENGINE_GUARD("calculate_range_list_from_position")

bool Game::position_within_range_of_other_position(const MapPosition& position, const MapPosition& other,
                                                   int32_t range, int32_t mode) try {
    auto visited = IntegerMap::make(map_width, map_height);
    auto costs = RealMap::make(map_width, map_height);
    std::deque<MapPosition> queue{position};
    bool found = false;
    while (!queue.empty() && !found) {
        const MapPosition current = queue.front();
        visited->put(1, current);
        queue.pop_front();
        if (current == other) found = true;
        for_each_range_neighbour(current, map_width, map_height, [&](Direction d, const MapPosition& next) {
            float step = mode == water_tile_type_id ? 1.0f : static_cast<float>(tile_at(next)->movement_cost);
            const Ref<Terrain> road = campaign->road_map->item(next).as<Terrain>();
            const Ref<Terrain> feature = campaign->terrain_map->item(next).as<Terrain>();
            const int32_t back = compass_of(opposite(d));
            if (road && ((static_cast<uint32_t>(road->edge_id) >> back) & 1u) != 0) {
                step = step - 0.01f;
            } else if (feature && feature->movement_cost != 0) {
                step = step + static_cast<float>(feature->movement_cost);
            }
            if (queueable_range_tile(range, mode, step, current, next, visited, costs, false)) {
                visited->put(1, next);
                queue.push_back(next);
                costs->put(costs->item(current) + step, next);
            }
        });
    }
    return found;
} QZ7_ENGINE_GUARD("position_within_range_of_other_position")

}  // namespace qz7
