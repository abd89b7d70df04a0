// The cost of a walk over land inside one land region, by a relaxing flood fill.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/core/query_counters.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/paths/edge_rules.h"
#include "engine/paths/land_distance_floor.h"
#include "engine/ranges/kept_fills.h"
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

// Whether the fill may step from here onto there in the direction way, the region aside: the tests of
// queueable_land_distance_tile that do not depend on the costs.
bool land_step_enters(const Tile& here, const Tile& there, Direction way, bool allow_neutral_tiles) {
    const bool land = there.type_id == Game::land_tile_type_id;
    if (!land && there.type_id != Game::land_and_water_tile_type_id) return false;
    if (!allow_neutral_tiles && there.control_id == Game::neutral_country_id) return false;
    return !(land && here.type_id != Game::water_tile_type_id &&
             coastline_blocks(CoastlineTable::land, way, here.edge_id));
}

// The cost of a step onto a tile: its own cost, a hundredth less along a road whose arm points back, or
// its terrain feature's cost added; never below free.
float land_step_cost(const Tile& there, bool along_road, const Terrain* feature, bool add_terrain_cost) {
    float step_cost = static_cast<float>(there.movement_cost);
    if (along_road) {
        step_cost = step_cost - 0.01f;
    } else if (add_terrain_cost && feature && feature->movement_cost != 0) {
        step_cost = step_cost + static_cast<float>(feature->movement_cost);
    }
    // A negative step would let the costs around a loop fall for ever; a step is never cheaper than free.
    return step_cost < 0.0f ? 0.0f : step_cost;
}

// Whether land_distance_neighbours offers the step from p in the direction way, given that the tile it
// leads to lies on the map.
bool land_distance_offers(const MapPosition& p, Direction way, int32_t height) {
    if (p.x % 2 == 0) return !((way == Direction::se || way == Direction::sw) && p.y == height - 1);
    return !(way == Direction::s && p.y + 1 == height - 1);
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
    const Ref<Tile>* here = nullptr;
    breadth_first_fill<float>(
        g.map_width, g.map_height, start,
        [&](const MapPosition& c, auto&& visit) {
            here = &tiles.item(c);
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
            // A step never costs less than nothing, so a tile reached for no more than the cost of the
            // tile the fill steps from is refused whatever the step costs. Its cells were read when it
            // was reached (or taken, the start), so leaving its tests out cannot leave out a failure.
            // Debug builds ask the tests all the same and check that they refuse.
            const bool refused_unasked = known != nullptr &&
                                         !(static_cast<double>(*known) > static_cast<double>(cost)) &&
                                         shortcuts_on();
#ifdef NDEBUG
            if (refused_unasked) return std::nullopt;
#endif
            // The tests of queueable_land_distance_tile and the region, the cheap ones first (the region
            // map before the tile object, which a step out to sea need not read); only the last depends
            // on the cost of the step.
            const std::optional<float> queued =
                as_routine(g.execution_path, "queueable_land_distance_tile", [&]() -> std::optional<float> {
                if (connections.item(neighbour) != region) return std::nullopt;
                const Tile& there = *tiles.item(neighbour);
                if (!land_step_enters(**here, there, way, allow_neutral_tiles)) return std::nullopt;
                const auto* road = dynamic_cast<const Terrain*>(roads.item(neighbour).get());
                const bool along_road = road && ((static_cast<uint32_t>(road->edge_id) >> road_bit) & 1u) != 0;
                const float step_cost =
                    land_step_cost(there, along_road, features.item(neighbour).get(), add_terrain_cost);
                if (known && !(static_cast<double>(*known) > static_cast<double>(cost) + static_cast<double>(step_cost)))
                    return std::nullopt;
                return cost + step_cost;
            });
            if (refused_unasked && queued)
                throw RuntimeFailure("a land distance's fill stepped onto a tile it had reached as cheaply");
            return queued;
        });
    return result;
}

}  // namespace

int32_t Game::calculate_land_distance(const MapPosition& start, const MapPosition& goal,
                                      bool add_terrain_cost, bool allow_neutral_tiles) try {
    QZ7_COUNT_QUERY("calculate_land_distance");
    const KeptFills::LandKey key{start, goal, KeptFills::LandKey::distance, add_terrain_cost, allow_neutral_tiles};
    return prepared_kept_fills().land_distance(*this, key, [&] {
        return land_distance_flood(*this, start, add_terrain_cost, allow_neutral_tiles,
                                   [&](const MapPosition& p, int32_t) { return p == goal; });
    });
}
QZ7_ENGINE_GUARD("calculate_land_distance")

LandDistanceField Game::calculate_land_distance_field(const MapPosition& start, bool add_terrain_cost,
                                                      bool allow_neutral_tiles) try {
    QZ7_COUNT_QUERY("calculate_land_distance_field");
    const KeptFills::LandKey key{start, start, KeptFills::LandKey::field, add_terrain_cost, allow_neutral_tiles};
    return *prepared_kept_fills().land_field(*this, key, [&] {
        LandDistanceField field(map_width, map_height);
        field.end(land_distance_flood(*this, start, add_terrain_cost, allow_neutral_tiles,
                                      [&](const MapPosition& p, int32_t cost) {
                                          field.take(p, cost);
                                          return false;
                                      }));
        return field;
    });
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

void LandDistanceFloor::walk_back() {
    walked_ = true;
    const KeptFills::LandKey key{goal_, goal_, KeptFills::LandKey::walk_back, add_terrain_cost_,
                                 allow_neutral_tiles_};
    walk_ = g_.prepared_kept_fills().land_walk_back(g_, key, [&] { return walked_back(); },
                                                    [&] { return walked_ahead(); });
}

namespace {

// The least box of the cells marked 1 on the whole map's marks, found row by row, and the marks
// inside it, into walk (the goal is always marked).
void keep_marked_box(const std::vector<uint8_t>& marks, int32_t w, int32_t h, KeptFills::LandWalkBack& walk) {
    int32_t left = w, right = -1, top = -1, bottom = -1;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = marks.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        const void* first = std::memchr(row, 1, static_cast<size_t>(w));
        if (first == nullptr) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, static_cast<int32_t>(static_cast<const uint8_t*>(first) - row));
        const void* last = ::memrchr(row, 1, static_cast<size_t>(w));
        right = std::max(right, static_cast<int32_t>(static_cast<const uint8_t*>(last) - row));
    }
    walk.left = left;
    walk.top = top;
    walk.width = right - left + 1;
    walk.height = bottom - top + 1;
    walk.reaches.resize(static_cast<size_t>(walk.width) * static_cast<size_t>(walk.height));
    for (int32_t y = top; y <= bottom; ++y)
        std::copy_n(marks.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(w) +
                                                               static_cast<size_t>(left)),
                    walk.width,
                    walk.reaches.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<size_t>(y - top) * static_cast<size_t>(walk.width)));
}

// The whole map's marks of a walk, kept for the next walk of the thread.
std::vector<uint8_t>& walk_marks(int32_t w, int32_t h) {
    thread_local std::vector<uint8_t> marks;
    marks.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    return marks;
}

}  // namespace

KeptFills::LandWalkBack LandDistanceFloor::walked_ahead() const {
    const int32_t w = g_.map_width;
    const int32_t h = g_.map_height;
    const Map<Ref<Tile>>& tiles = *g_.campaign->tile_map;
    const IntegerMap& connections = *g_.land_connection_map;
    const int32_t region = connections.item(goal_);
    const auto index = [w](const MapPosition& p) { return static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x); };
    std::vector<uint8_t>& reached = walk_marks(w, h);
    reached[index(goal_)] = 1;
    std::vector<MapPosition> queue{goal_};
    // The steps of the fill from the goal, its region and entry tests, without their costs.
    for (size_t next = 0; next < queue.size(); ++next) {
        const MapPosition here_at = queue[next];
        const Tile& here = *tiles.item(here_at);
        LandStep steps[8];
        const int32_t count = land_distance_neighbours(here_at, w, h, steps);
        for (int32_t i = 0; i < count; ++i) {
            const MapPosition& to = steps[i].to;
            uint8_t& known = reached[index(to)];
            if (known != 0 || connections.item(to) != region) continue;
            if (!land_step_enters(here, *tiles.item(to), steps[i].way, allow_neutral_tiles_)) continue;
            known = 1;
            queue.push_back(to);
        }
    }
    KeptFills::LandWalkBack ahead;
    keep_marked_box(reached, w, h, ahead);
    return ahead;
}

KeptFills::LandWalkBack LandDistanceFloor::walked_back() const {
    const int32_t w = g_.map_width;
    const int32_t h = g_.map_height;
    const Map<Ref<Tile>>& tiles = *g_.campaign->tile_map;
    const ObjectLayer& roads = *g_.campaign->road_map;
    const Map<Ref<Terrain>>& features = *g_.campaign->terrain_map;
    const IntegerMap& connections = *g_.land_connection_map;
    const int32_t region = connections.item(goal_);
    const auto index = [w](const MapPosition& p) { return static_cast<size_t>(p.y) * static_cast<size_t>(w) + static_cast<size_t>(p.x); };
    KeptFills::LandWalkBack walk;
    // What the walk keeps is the box of its marks.
    std::vector<uint8_t>& reaches = walk_marks(w, h);
    reaches[index(goal_)] = 1;
    std::vector<MapPosition> queue{goal_};
    double cheapest = -1.0;
    // The neighbours of a tile on the map, by the parity of its column, as neighbour() gives them.
    const std::shared_ptr<const RangeWalkSteps> steps = range_walk_steps(w, h);
    for (size_t next = 0; next < queue.size(); ++next) {
        const MapPosition there_at = queue[next];
        const std::array<MapPosition, 8>& offsets = steps->offsets[static_cast<size_t>(there_at.x & 1)];
        const Tile& there = *tiles.item(there_at);
        {
            // Every tile of a way to the goal is one of these. The cheaper of the step along a road and
            // the step off it, whichever the tile has.
            const Terrain* feature = features.item(there_at).get();
            float least = land_step_cost(there, false, feature, add_terrain_cost_);
            if (dynamic_cast<const Terrain*>(roads.item(there_at).get()))
                least = std::min(least, land_step_cost(there, true, feature, add_terrain_cost_));
            if (cheapest < 0.0 || static_cast<double>(least) < cheapest) cheapest = static_cast<double>(least);
        }
        for (const Direction d : walk_order) {
            const MapPosition& offset = offsets[static_cast<size_t>(d)];
            const MapPosition from{there_at.x + offset.x, there_at.y + offset.y};
            if (from.x < 0 || from.x >= w || from.y < 0 || from.y >= h) continue;
            uint8_t& known = reaches[index(from)];
            if (known != 0 || connections.item(from) != region) continue;
            const Direction way = opposite(d);
            const bool offered = land_distance_offers(from, way, h);
#ifndef NDEBUG
            LandStep steps[8];
            const int32_t count = land_distance_neighbours(from, w, h, steps);
            if (offered != std::any_of(steps, steps + count, [&](const LandStep& s) { return s.to == there_at; }))
                throw RuntimeFailure("the walk back to a land distance's goal and the fill disagree on a step");
#endif
            if (!offered) continue;
            if (!land_step_enters(*tiles.item(from), there, way, allow_neutral_tiles_)) continue;
            known = 1;
            queue.push_back(from);
        }
    }
    walk.cheapest_step = cheapest < 0.0 ? 0.0 : cheapest;
    keep_marked_box(reaches, w, h, walk);
    return walk;
}

bool LandDistanceFloor::at_least(const MapPosition& q, float limit) {
    if (!shortcuts_on()) return false;
    const IntegerMap& connections = *g_.land_connection_map;
    // Across regions the measure is the count of steps, cheap enough to take.
    if (connections.item(q) != connections.item(goal_)) return false;
    if (!walked_) walk_back();
    if (!walk_->reaches_goal(q))
        return false;
    // The costs add up in single precision: the margin covers their rounding over any walk on the map.
    const double steps = static_cast<double>(g_.calculate_distance_between_positions(q, goal_));
    const bool sure = std::ceil(steps * walk_->cheapest_step * (1.0 - 1e-3)) >= static_cast<double>(limit);
#ifndef NDEBUG
    if (sure) {
        const int32_t fill = land_distance_flood(g_, q, add_terrain_cost_, allow_neutral_tiles_,
                                                 [&](const MapPosition& p, int32_t) { return p == goal_; });
        if (static_cast<float>(fill) < limit)
            throw RuntimeFailure("the floor of the land distance to " + std::to_string(goal_.x) + "," +
                                 std::to_string(goal_.y) + " is above the distance from " + std::to_string(q.x) +
                                 "," + std::to_string(q.y));
    }
#endif
    return sure;
}

}  // namespace qz7
