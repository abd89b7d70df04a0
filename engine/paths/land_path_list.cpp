// The search of a land unit's way to a destination, under the campaign's movement rules.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/movement/kept_answers.h"
#include "engine/paths/edge_rules.h"
#include "engine/paths/path_search.h"
#include "engine/ranges/range_flood.h"

namespace qz7 {

namespace {

struct LandPathSwitches {
    bool add_river_cost;
    bool add_terrain_cost;
    bool add_adjacency_cost;
    bool prefer_roads;
    bool allow_neutral_tiles;
};

float movement_cost_entry(Game& game, int32_t entry) {
    return static_cast<float>(game.campaign->movement_cost_list->i_th(entry));
}

// Mud and frozen ground slow land units only; rain, snow and sandstorms slow everyone. A line whose
// entry is 0 hands over to the next.
float weather_cost(Game& game, const Ref<Unit>& a_unit, const MapPosition& next) {
    if (!game.options->weather || game.campaign->weather_map->item(next) == 0 || !a_unit ||
        a_unit->action_points == 1)
        return 0.0f;
    const Weather& zone = *weather_zone_at(game, next);
    const bool land = a_unit->type_id == Game::land_type_id;
    const struct {
        bool applies;
        int32_t entry;
    } lines[] = {
        {land && zone.primary == Game::mud_ground, Game::mud_cost_entry},
        {land && zone.primary == Game::frozen_ground, Game::frozen_cost_entry},
        {zone.secondary == Game::rain_weather, Game::rain_cost_entry},
        {zone.secondary == Game::snow_weather, Game::snow_cost_entry},
        {zone.secondary == Game::sandstorm_weather, Game::sandstorm_cost_entry},
    };
    for (const auto& line : lines) {
        if (!line.applies) continue;
        const float cost = movement_cost_entry(game, line.entry);
        if (cost != 0.0f) return cost;
    }
    return 0.0f;
}

bool bit_set(int32_t word, int32_t bit) {
    return ((static_cast<uint32_t>(word) >> bit) & 1u) != 0;
}

const Terrain* overlay_of(const ObjectLayer& layer, const MapPosition& p) {
    return dynamic_cast<const Terrain*>(layer.item(p).get());
}

// Whether a river on p counts against a step: on the enemy's side, not neutral, the ground not frozen.
bool river_counts_at(Game& game, const MapPosition& p) {
    const Ref<Tile>& tile = game.tile_at(p);
    return game.enemy_tile(tile) && tile->control_id != Game::neutral_country_id && !river_frozen_at(game, p);
}

// The sides of p where a river is crossed on the enemy's side of a step: none where the ground is frozen.
int32_t river_sides(Game& game, const MapPosition& p) {
    const Terrain* river = overlay_of(*game.campaign->river_map, p);
    return river && river_counts_at(game, p) ? river->edge_id : 0;
}

// Whether a step into p crosses a river on the given side of p, as bit_set(river_sides(game, p), side):
// the side is asked first, so the tile's sides are read only where the river runs along it.
bool crosses_river_into(Game& game, const MapPosition& p, int32_t side) {
    const Terrain* river = overlay_of(*game.campaign->river_map, p);
    return river && bit_set(river->edge_id, side) && river_counts_at(game, p);
}

// The river sides of the tile the search takes its neighbours from, asked once for all of them.
struct RiverSidesHere {
    MapPosition at{-1, -1};
    int32_t sides = 0;
    int32_t of(Game& game, const MapPosition& p) {
        if (p != at) {
            sides = river_sides(game, p);
            at = p;
        }
        return sides;
    }
};

// adjacency_cost_applies asked once per tile of a search: nothing moves while one runs. For a unit of
// the side to move it asks what a movement flood asks of a tile, whether enemy units hold it in their
// zone of control, so with the shortcuts on the answer is read from (or put into) the floods' kept
// answers when given them.
bool adjacency_cost_applies_once(Game& game, const Ref<Unit>& a_unit, const MapPosition& next,
                                 std::vector<uint8_t>& known, std::optional<KeptAnswers>& zones) {
    uint8_t& k = known[static_cast<size_t>(next.y) * static_cast<size_t>(game.map_width) + static_cast<size_t>(next.x)];
    if (k == 0) k = (zones ? zones->zone(next) : adjacency_cost_applies(game, a_unit, next)) ? 2 : 1;
    return k == 2;
}

// The cells of a step the search reads more than once: the tiles left and entered and the terrain
// feature of the one entered.
struct StepCells {
    const Tile* here = nullptr;
    const Tile* there = nullptr;
    const Terrain* overlay = nullptr;
};

float land_step_cost(Game& game, const Ref<Unit>& a_unit, const LandPathSwitches& s, const MapPosition& current,
                     const MapPosition& next, int32_t direction, const StepCells& cells,
                     std::vector<uint8_t>& adjacency, std::optional<KeptAnswers>& zones,
                     RiverSidesHere& rivers_here) {
    const int32_t back = (direction + 4) % 8;
    const Tile& tile = *cells.there;
    float step = static_cast<float>(tile.movement_cost);
    if (s.allow_neutral_tiles && tile.control_id == Game::neutral_country_id) step = step + 1.0f;
    const Terrain* road = s.prefer_roads ? overlay_of(*game.campaign->road_map, next) : nullptr;
    const bool on_road = road && bit_set(road->edge_id, back);
    if (on_road) {
        step = step - 0.01f;
    } else if (s.add_terrain_cost) {
        const Terrain* overlay = cells.overlay;
        if (overlay && overlay->movement_cost != 0) {
            step = step + static_cast<float>(overlay->movement_cost);
        } else {
            step = step + weather_cost(game, a_unit, next);
        }
    }
    if (s.add_river_cost) {
        if (crosses_river_into(game, next, back))
            step = step + movement_cost_entry(game, Game::river_crossing_cost_entry);
        if (bit_set(rivers_here.of(game, current), direction))
            step = step + movement_cost_entry(game, Game::river_crossing_cost_entry);
    }
    if (s.add_adjacency_cost && cells.here->control_id != Game::neutral_country_id && a_unit &&
        adjacency_cost_applies_once(game, a_unit, next, adjacency, zones)) {
        step = step + movement_cost_entry(game, Game::adjacent_enemy_cost_entry);
    }
    return non_negative_step(step);
}

// The rules of the two step tests that do not read the step's cost: whether the step from current may
// enter next at all, the cells of the step read, direction the compass direction of the step (none
// when the two are not neighbours).
bool land_path_step_enters(Game& game, const StepCells& cells, std::optional<int32_t> direction,
                           const MapPosition& next, bool avoid_friendly_units, bool allow_neutral_tiles) {
    const Terrain* overlay = cells.overlay;
    if (overlay && overlay->movement_cost == Game::impassable_movement_cost) return false;  // a closed tile
    const Tile& tile = *cells.there;
    if (tile.type_id != Game::land_tile_type_id && tile.type_id != Game::land_and_water_tile_type_id)
        return false;
    if (!allow_neutral_tiles && tile.control_id == Game::neutral_country_id) return false;
    const Tile& here = *cells.here;
    if (here.type_id != Game::water_tile_type_id && tile.type_id == Game::land_tile_type_id) {
        if (direction && land_edge_rule_cuts(here.edge_id, *direction)) return false;
    }
    if (avoid_friendly_units) {
        const Ref<Unit>& there = game.campaign->unit_map->item(next);
        if (there && game.friendly_unit(there)) return false;
    }
    return true;
}

// The same of any two positions, their cells read in the order the rules ask for them.
bool land_path_step_enters(Game& game, const MapPosition& current, const MapPosition& next,
                           bool avoid_friendly_units, bool allow_neutral_tiles) {
    StepCells cells;
    cells.overlay = game.campaign->terrain_map->item(next).get();
    if (cells.overlay && cells.overlay->movement_cost == Game::impassable_movement_cost) return false;
    cells.there = &*game.tile_at(next);
    if (cells.there->type_id != Game::land_tile_type_id && cells.there->type_id != Game::land_and_water_tile_type_id)
        return false;
    cells.here = &*game.tile_at(current);
    return land_path_step_enters(game, cells, step_direction(current, next), next, avoid_friendly_units,
                                 allow_neutral_tiles);
}

// The body the two step tests share but the queue test's estimate: the step enters next, by a way
// cheaper than any found before.
bool land_path_step_open(Game& game, float step_cost, const MapPosition& current, const MapPosition& next,
                         const Map<int32_t>& visited, const Map<float>& costs, bool avoid_friendly_units,
                         bool allow_neutral_tiles) {
    return land_path_step_enters(game, current, next, avoid_friendly_units, allow_neutral_tiles) &&
           unreached_or_cheaper(visited, costs, current, next, step_cost);
}

// The queue test's own rule: next lies no farther from the goal than current's estimate.
bool within_estimate(Game& game, const MapPosition& current, const MapPosition& next, const MapPosition& goal,
                     const Map<float>& estimates) {
    return !(game.calculate_distance_between_positions(next, goal) > estimates.item(current));
}

}  // namespace

Ref<List<Ref<MapEdge>>> Game::calculate_land_path_list(const MapPosition& start, const MapPosition& goal,
                                                       const Ref<Unit>& a_unit, bool add_river_cost,
                                                       bool add_terrain_cost, bool add_adjacency_cost,
                                                       bool prefer_roads, bool avoid_friendly_units,
                                                       bool allow_neutral_tiles) try {
    QZ7_COUNT_QUERY("calculate_land_path_list");
    const LandPathSwitches switches{add_river_cost, add_terrain_cost, add_adjacency_cost, prefer_roads,
                                    allow_neutral_tiles};
    auto record = make_ref<List<Ref<MapEdge>>>();
    // Only the adjacency cost reads these marks.
    std::vector<uint8_t> adjacency(
        add_adjacency_cost ? static_cast<size_t>(map_width) * static_cast<size_t>(map_height) : 0, 0);
    // The kept answers of the unit's own movement floods (the same weather rule, so the same records).
    std::optional<KeptAnswers> zones;
    if (add_adjacency_cost && a_unit && shortcuts_on() && friendly_unit(a_unit))
        zones.emplace(*this, a_unit, false,
                      options->weather && a_unit->action_points != 1 && a_unit->type_id == land_type_id);
    RiverSidesHere rivers_here;
    const bool refuse_dearer = shortcuts_on();
    const Map<Ref<Tile>>& tiles = *campaign->tile_map;
    const Map<Ref<Terrain>>& features = *campaign->terrain_map;

    // The search of run_path_search (path_search.h) in its order, on flood nodes: a node reached is a
    // position visited, with its cost and the way back; the estimate of a position is its distance to
    // the goal, worked out where it is read. The fallback list's marks are the path searches' own.
    FloodNodes<float> nodes(map_width, map_height);
    nodes.new_flood();
    std::optional<FloodGrids> borrowed;
    std::optional<Map<int32_t>> fresh_marks;
    Map<int32_t>* listed = nullptr;
    if (shortcuts_on()) {
        borrowed.emplace(map_width, map_height);
        listed = borrowed->listed().get();
    } else {
        listed = &fresh_marks.emplace(map_width, map_height);
    }
    OpenQueue open;
    FallbackList fallback(*listed);
    {
        auto& first = nodes.checked(start);
        nodes.set_cost(first, 0.0f);
        first.from = start;
    }
    open.put(start.x, start.y, 0.0f);
    std::optional<MapPosition> current;
    StepCells cells;
    while (current != goal && !(open.is_empty() && fallback.is_empty())) {
        const MapPosition c = open.is_empty() ? fallback.take_front() : open.take();
        current = c;
        auto& here = nodes.at(c);
        nodes.reach(here);
        if (path_edge_recorded(*this, avoid_friendly_units, start, c, here.from))
            record->extend(MapEdge::make(here.from, c, nodes.cost(here)));
        if (c == goal) continue;
        const float estimate = calculate_distance_between_positions(c, goal);
        cells.here = nullptr;
        for_each_unit_path_neighbour(c, map_width, map_height, [&](int32_t direction, const MapPosition& next) {
            auto& there = nodes.at(next);
            const bool open_step = as_routine(execution_path, "queueable_land_path_tile", [&] {
                // A tile reached for no more than c's cost is never reached more cheaply through c.
                if (refuse_dearer && nodes.reached(there) && !(nodes.cost(here) < nodes.cost(there))) return false;
                cells.overlay = features.item(next).get();
                if (cells.overlay && cells.overlay->movement_cost == impassable_movement_cost) return false;
                cells.there = &*tiles.item(next);
                if (cells.there->type_id != land_tile_type_id && cells.there->type_id != land_and_water_tile_type_id)
                    return false;
                if (cells.here == nullptr) cells.here = &*tiles.item(c);
                // The walk's direction is the step's: next is c's neighbour that way.
                return land_path_step_enters(*this, cells, direction, next, avoid_friendly_units,
                                             allow_neutral_tiles);
            });
            if (!open_step) return;
            const float step =
                land_step_cost(*this, a_unit, switches, c, next, direction, cells, adjacency, zones, rivers_here);
            // The queue test and the fallback test: reached more cheaply than before, and for the queue
            // no farther from the goal than c.
            if (nodes.reached(there) && !(path_cost_sum(nodes.cost(here), step) < nodes.cost(there))) return;
            const bool queued = !(calculate_distance_between_positions(next, goal) > estimate);
            if (!queued) {
                if (borrowed && listed->item(next) == 0) borrowed->touch(next);
                fallback.append_once(next);
            }
            nodes.reach(there);
            nodes.set_cost(there, path_cost_sum(nodes.cost(here), step));
            there.from = c;
            if (queued) open.put(next.x, next.y, step);
        });
    }
    // The neutral surcharge only ordered the search; a position's own surcharge leaves its weight.
    for (const Ref<MapEdge>& edge : *record) {
        if (allow_neutral_tiles && tile_at(edge->node2)->control_id == neutral_country_id)
            edge->set_weight(edge->weight - 1.0f);
        edge->set_weight(std::ceil(edge->weight));
    }
    return record;
}
QZ7_ENGINE_GUARD("calculate_land_path_list")

bool Game::queueable_land_path_tile(float step_cost, const MapPosition& current, const MapPosition& next,
                                    const MapPosition& goal, const Ref<IntegerMap>& visited,
                                    const Ref<RealMap>& costs, const Ref<RealMap>& estimates,
                                    bool avoid_friendly_units, bool allow_neutral_tiles) try {
    return land_path_step_open(*this, step_cost, current, next, *visited, *costs, avoid_friendly_units,
                               allow_neutral_tiles) &&
           within_estimate(*this, current, next, goal, *estimates);
}
QZ7_ENGINE_GUARD("queueable_land_path_tile")

bool Game::listable_land_path_tile(float step_cost, const MapPosition& current, const MapPosition& next,
                                   const Ref<IntegerMap>& visited, const Ref<RealMap>& costs,
                                   bool avoid_friendly_units, bool allow_neutral_tiles) try {
    return land_path_step_open(*this, step_cost, current, next, *visited, *costs, avoid_friendly_units,
                               allow_neutral_tiles);
}
QZ7_ENGINE_GUARD("listable_land_path_tile")

}  // namespace qz7
