// The cost of a walk over land inside one land region, by a relaxing flood fill.
#include <cmath>
#include <optional>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/paths/edge_rules.h"
#include "engine/ranges/range_flood.h"

namespace qz7 {

namespace {

struct LandStep {
    MapPosition to;
    int32_t road_bit;  // the arm of a road on the entered tile that points back
    Direction way;     // the direction of the step, as step_direction finds it
};

// The neighbours of a cell the fill may look at, in its order, with the map edges it respects.
int32_t land_distance_neighbours(const MapPosition& c, int32_t w, int32_t h, LandStep out[8]) {
    const int32_t x = c.x;
    const int32_t y = c.y;
    int32_t n = 0;
    if (x % 2 == 0) {
        if (!(x + 1 > w - 1 || y - 1 < 0)) out[n++] = {{x + 1, y - 1}, 5, Direction::ne};
        if (!(x + 1 > w - 1 || y == h - 1)) out[n++] = {{x + 1, y}, 7, Direction::se};
        if (!(x - 1 < 0 || y == h - 1)) out[n++] = {{x - 1, y}, 1, Direction::sw};
        if (!(x - 1 < 0 || y - 1 < 0)) out[n++] = {{x - 1, y - 1}, 3, Direction::nw};
    } else {
        if (!(x + 1 > w - 1)) out[n++] = {{x + 1, y}, 5, Direction::ne};
        if (!(x + 1 > w - 1 || y + 1 > h - 1)) out[n++] = {{x + 1, y + 1}, 7, Direction::se};
        if (!(x - 1 < 0 || y + 1 > h - 1)) out[n++] = {{x - 1, y + 1}, 1, Direction::sw};
        if (!(x - 1 < 0)) out[n++] = {{x - 1, y}, 3, Direction::nw};
    }
    if (!(y - 1 < 0)) out[n++] = {{x, y - 1}, 4, Direction::n};
    if (!(x + 2 > w - 1)) out[n++] = {{x + 2, y}, 6, Direction::e};
    if (!(y + 1 > h - 1 || (x % 2 != 0 && y + 1 == h - 1))) out[n++] = {{x, y + 1}, 0, Direction::s};
    if (!(x - 2 < 0)) out[n++] = {{x - 2, y}, 2, Direction::w};
    return n;
}

// The step test of the fill, Game::queueable_land_distance_tile, on the fill's own record of the tiles
// it reached: whether the neighbour was reached, and the costs of both when it was.
template <class Reached, class CostHere, class CostThere>
bool land_step_queueable(Game& g, float step_cost, const MapPosition& current, const MapPosition& neighbour,
                         Reached&& reached, CostHere&& cost_here, CostThere&& cost_there, bool allow_neutral_tiles) {
    const Tile& here = *g.tile_at(current);
    const Tile& there = *g.tile_at(neighbour);
    bool answer = (there.type_id == Game::land_tile_type_id || there.type_id == Game::land_and_water_tile_type_id) &&
                  (allow_neutral_tiles || there.control_id != Game::neutral_country_id);
    if (here.type_id != Game::water_tile_type_id && there.type_id == Game::land_tile_type_id) {
        const std::optional<int32_t> direction = step_direction(current, neighbour);
        if (direction && land_edge_rule_cuts(here.edge_id, *direction)) answer = false;
    }
    if (reached()) {
        answer = answer && static_cast<double>(cost_there()) >
                               static_cast<double>(cost_here()) + static_cast<double>(step_cost);
    }
    return answer;
}

// The relaxing flood from start in its one order; `taken(tile, cost)` hears of every tile the flood
// takes, with the cost it has then, and ends the flood by answering true. Gives the cost of the last
// tile taken.
template <class Taken>
int32_t land_distance_flood(Game& g, const MapPosition& start, bool add_terrain_cost,
                            bool allow_neutral_tiles, Taken taken) {
    const IntegerMap& connections = *g.land_connection_map;
    const int32_t region = connections.item(start);
    int32_t result = 0;
    const Map<Ref<Tile>>& tiles = *g.campaign->tile_map;
    const ObjectLayer& roads = *g.campaign->road_map;
    const Map<Ref<Terrain>>& features = *g.campaign->terrain_map;
    // The tile the fill takes its neighbours from, looked up once for all of them.
    const Tile* here = nullptr;
    breadth_first_fill<float>(
        g.map_width, g.map_height, start,
        [&](const MapPosition& c, auto&& visit) {
            here = tiles.item(c).get();
            LandStep steps[8];
            const int32_t count = land_distance_neighbours(c, g.map_width, g.map_height, steps);
            for (int32_t i = 0; i < count; ++i) visit(steps[i].to, steps[i].road_bit, steps[i].way);
        },
        [&](const MapPosition& current, float cost) {
            result = checked_to_int(std::ceil(static_cast<double>(cost)));
            return taken(current, result);
        },
        [&](const MapPosition&, const MapPosition& neighbour, int32_t road_bit, Direction way, float cost,
            const float* known) -> std::optional<float> {
            // The tests of queueable_land_distance_tile and the region, the cheap ones first; none of
            // them depends on the cost of the step but the last.
            return as_routine(g.execution_path, "queueable_land_distance_tile", [&]() -> std::optional<float> {
                const Tile& there = *tiles.item(neighbour);
                const bool land = there.type_id == Game::land_tile_type_id;
                if (!land && there.type_id != Game::land_and_water_tile_type_id) return std::nullopt;
                if (!allow_neutral_tiles && there.control_id == Game::neutral_country_id) return std::nullopt;
                if (land && here->type_id != Game::water_tile_type_id &&
                    coastline_blocks(CoastlineTable::land, way, here->edge_id))
                    return std::nullopt;
                if (connections.item(neighbour) != region) return std::nullopt;
                float step_cost = static_cast<float>(there.movement_cost);
                const auto* road = dynamic_cast<const Terrain*>(roads.item(neighbour).get());
                const Terrain* feature = features.item(neighbour).get();
                if (road && ((static_cast<uint32_t>(road->edge_id) >> road_bit) & 1u) != 0) {
                    step_cost = step_cost - 0.01f;
                } else if (add_terrain_cost && feature && feature->movement_cost != 0) {
                    step_cost = step_cost + static_cast<float>(feature->movement_cost);
                }
                // A negative step would let the costs around a loop fall for ever; a step is never
                // cheaper than free.
                if (step_cost < 0.0f) step_cost = 0.0f;
                if (known && !(static_cast<double>(*known) > static_cast<double>(cost) + static_cast<double>(step_cost)))
                    return std::nullopt;
                return cost + step_cost;
            });
        });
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
    return land_step_queueable(*this, step_cost, current, neighbour, [&] { return visited->item(neighbour) != 0; },
                               [&] { return costs->item(current); }, [&] { return costs->item(neighbour); },
                               allow_neutral_tiles);
}
QZ7_ENGINE_GUARD("queueable_land_distance_tile")

}  // namespace qz7
