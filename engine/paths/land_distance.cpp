// The cost of a walk over land inside one land region, by a relaxing flood fill.
#include <cmath>
#include <deque>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/paths/edge_rules.h"

namespace qz7 {

namespace {

struct LandStep {
    MapPosition to;
    int32_t road_bit;  // the arm of a road on the entered tile that points back
};

// The neighbours of a cell the fill may look at, in its order, with the map edges it respects.
int32_t land_distance_neighbours(const MapPosition& c, int32_t w, int32_t h, LandStep out[8]) {
    const int32_t x = c.x;
    const int32_t y = c.y;
    int32_t n = 0;
    if (x % 2 == 0) {
        if (!(x + 1 > w - 1 || y - 1 < 0)) out[n++] = {{x + 1, y - 1}, 5};
        if (!(x + 1 > w - 1 || y == h - 1)) out[n++] = {{x + 1, y}, 7};
        if (!(x - 1 < 0 || y == h - 1)) out[n++] = {{x - 1, y}, 1};
        if (!(x - 1 < 0 || y - 1 < 0)) out[n++] = {{x - 1, y - 1}, 3};
    } else {
        if (!(x + 1 > w - 1)) out[n++] = {{x + 1, y}, 5};
        if (!(x + 1 > w - 1 || y + 1 > h - 1)) out[n++] = {{x + 1, y + 1}, 7};
        if (!(x - 1 < 0 || y + 1 > h - 1)) out[n++] = {{x - 1, y + 1}, 1};
        if (!(x - 1 < 0)) out[n++] = {{x - 1, y}, 3};
    }
    if (!(y - 1 < 0)) out[n++] = {{x, y - 1}, 4};
    if (!(x + 2 > w - 1)) out[n++] = {{x + 2, y}, 6};
    if (!(y + 1 > h - 1 || (x % 2 != 0 && y + 1 == h - 1))) out[n++] = {{x, y + 1}, 0};
    if (!(x - 2 < 0)) out[n++] = {{x - 2, y}, 2};
    return n;
}

// The relaxing flood from start in its one order; `taken(tile, cost)` hears of every tile the flood
// takes, with the cost it has then, and ends the flood by answering true. Gives the cost of the last
// tile taken.
template <class Taken>
int32_t land_distance_flood(Game& g, const MapPosition& start, bool add_terrain_cost,
                            bool allow_neutral_tiles, Taken taken) {
    const int32_t region = g.land_connection_map->item(start);
    auto costs = RealMap::make(g.map_width, g.map_height);
    auto visited = IntegerMap::make(g.map_width, g.map_height);
    std::deque<MapPosition> queue{start};
    int32_t result = 0;
    while (!queue.empty()) {
        const MapPosition current = queue.front();
        visited->put(1, current);
        queue.pop_front();
        result = checked_to_int(std::ceil(static_cast<double>(costs->item(current))));
        LandStep steps[8];
        const int32_t count = land_distance_neighbours(current, g.map_width, g.map_height, steps);
        for (int32_t i = 0; i < count; ++i) {
            const MapPosition& neighbour = steps[i].to;
            float step_cost = static_cast<float>(g.tile_at(neighbour)->movement_cost);
            const Ref<Terrain> road = g.campaign->road_map->item(neighbour).as<Terrain>();
            const Ref<Terrain> feature = g.campaign->terrain_map->item(neighbour).as<Terrain>();
            if (road && ((static_cast<uint32_t>(road->edge_id) >> steps[i].road_bit) & 1u) != 0) {
                step_cost = step_cost - 0.01f;
            } else if (add_terrain_cost && feature && feature->movement_cost != 0) {
                step_cost = step_cost + static_cast<float>(feature->movement_cost);
            }
            // A negative step would let the costs around a loop fall for ever; a step is never
            // cheaper than free.
            if (step_cost < 0.0f) step_cost = 0.0f;
            if (g.queueable_land_distance_tile(step_cost, current, neighbour, visited, costs,
                                               allow_neutral_tiles) &&
                g.land_connection_map->item(neighbour) == region) {
                visited->put(1, neighbour);
                queue.push_back(neighbour);
                costs->put(costs->item(current) + step_cost, neighbour);
            }
        }
        if (taken(current, result)) break;
    }
    return result;
}

}  // namespace

int32_t Game::calculate_land_distance(const MapPosition& start, const MapPosition& goal,
                                      bool add_terrain_cost, bool allow_neutral_tiles) try {
    QZ7_COUNT_QUERY("calculate_land_distance");
    return land_distance_flood(*this, start, add_terrain_cost, allow_neutral_tiles,
                               [&](const MapPosition& p, int32_t) { return p == goal; });
}
QZ7_ENGINE_GUARD("calculate_land_distance")

LandDistanceField Game::calculate_land_distance_field(const MapPosition& start, bool add_terrain_cost,
                                                      bool allow_neutral_tiles) try {
    QZ7_COUNT_QUERY("calculate_land_distance_field");
    LandDistanceField field(map_width, map_height);
    field.end(land_distance_flood(*this, start, add_terrain_cost, allow_neutral_tiles,
                                  [&](const MapPosition& p, int32_t cost) {
                                      field.take(p, cost);
                                      return false;
                                  }));
    return field;
}
QZ7_ENGINE_GUARD("calculate_land_distance_field")

bool Game::queueable_land_distance_tile(float step_cost, const MapPosition& current,
                                        const MapPosition& neighbour, const Ref<IntegerMap>& visited,
                                        const Ref<RealMap>& costs, bool allow_neutral_tiles) try {
    const Ref<Tile> here = tile_at(current);
    const Ref<Tile> there = tile_at(neighbour);
    bool answer = (there->type_id == land_tile_type_id || there->type_id == land_and_water_tile_type_id) &&
                  (allow_neutral_tiles || there->control_id != neutral_country_id);
    if (here->type_id != water_tile_type_id && there->type_id == land_tile_type_id) {
        const std::optional<int32_t> direction = step_direction(current, neighbour);
        if (direction && land_edge_rule_cuts(here->edge_id, *direction)) answer = false;
    }
    if (visited->item(neighbour) != 0) {
        answer = answer && static_cast<double>(costs->item(neighbour)) >
                               static_cast<double>(costs->item(current)) + static_cast<double>(step_cost);
    }
    return answer;
}
QZ7_ENGINE_GUARD("queueable_land_distance_tile")

}  // namespace qz7
