// The sea regions of the map under three rule sets, and the number of steps by sea inside one.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/paths/connection_fill.h"
#include "engine/paths/edge_rules.h"
#include "engine/paths/kept_naval_maps.h"
#include "engine/paths/sea_distance.h"
#include "engine/ranges/kept_fills.h"
#include "engine/ranges/range_flood.h"

namespace qz7 {

namespace {

// Every cell of the map takes part except the last row of an odd column.
auto naval_area(const Game& game) {
    return [w = game.map_width, h = game.map_height](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < w && y < h && !(x % 2 != 0 && y == h - 1);
    };
}

void fill_naval_map(Game& game, IntegerMap& map, bool blocking, bool ports) {
    auto is_seed = [&](const MapPosition& p) {
        const Ref<Tile>& tile = game.tile_at(p);
        return tile && tile->type_id == Game::water_tile_type_id && tile->country_id == Game::sea_country_id;
    };
    auto queueable = [&](const MapPosition& from, const MapPosition& to, const Ref<IntegerMap>& visited) {
        return game.queueable_naval_connection_tile(from, to, visited, blocking, ports);
    };
    fill_connection_map(map, naval_area(game), is_seed, queueable, hex_neighbours);
}

void compute_naval_map(Game& game, Ref<IntegerMap>& attribute, bool blocking, bool ports) {
    if (!game.kept_naval_maps) game.kept_naval_maps = std::make_shared<KeptNavalMaps>();
    game.kept_naval_maps->compute(game, attribute, blocking, ports,
                                  [&](IntegerMap& map) { fill_naval_map(game, map, blocking, ports); });
}

}  // namespace

void Game::calculate_naval_connection_map_without_blocking_tiles_and_ports() try {
    compute_naval_map(*this, naval_connection_map_without_blocking_tiles_and_ports, false, false);
}
QZ7_ENGINE_GUARD("calculate_naval_connection_map_without_blocking_tiles_and_ports")

void Game::calculate_naval_connection_map_with_blocking_tiles() try {
    compute_naval_map(*this, naval_connection_map_with_blocking_tiles, true, false);
}
QZ7_ENGINE_GUARD("calculate_naval_connection_map_with_blocking_tiles")

void Game::calculate_naval_connection_map_with_blocking_tiles_and_ports() try {
    compute_naval_map(*this, naval_connection_map_with_blocking_tiles_and_ports, true, true);
}
QZ7_ENGINE_GUARD("calculate_naval_connection_map_with_blocking_tiles_and_ports")

namespace {

// The step test of the sea regions and distances; to_visited() reads the searcher's mark of `to` where
// the test comes to it.
template <class Visited>
bool naval_connection_step_open(Game& game, const MapPosition& from, const MapPosition& to, Visited&& to_visited,
                                bool blocking, bool ports) {
    const Ref<Tile>& there = game.tile_at(to);
    bool result = false;
    if (there->type_id == Game::water_tile_type_id ||
        (there->type_id == Game::land_and_water_tile_type_id && there->control_id != Game::neutral_country_id)) {
        result = !to_visited();
    }
    if (result && ports && game.has_resource(to) && game.enemy_tile(there)) result = false;
    if (result && blocking && there->type_id == Game::land_and_water_tile_type_id && game.enemy_tile(there))
        result = false;
    if (result && game.tile_at(from)->type_id == Game::water_tile_type_id && there->type_id != Game::land_tile_type_id) {
        const std::optional<int32_t> direction = step_direction(from, to);
        if (direction && naval_edge_rule_closes(there->edge_id, *direction)) result = false;
    }
    return result;
}

}  // namespace

bool Game::queueable_naval_connection_tile(const MapPosition& from, const MapPosition& to,
                                           const Ref<IntegerMap>& visited, bool blocking, bool ports) try {
    return naval_connection_step_open(*this, from, to, [&] { return visited->item(to) != 0; }, blocking, ports);
}
QZ7_ENGINE_GUARD("queueable_naval_connection_tile")

SeaDistances::SeaDistances(Game& game, const MapPosition& start)
    : game_(game),
      start_(start),
      region_(game.naval_connection_map->item(start)),
      nodes_(game.map_width, game.map_height) {
    // On the reused nodes of the fills: a node reached is a position taken up or queued.
    nodes_.new_flood();
    nodes_.set_cost(nodes_.checked(start), 0);
    nodes_.push(start);
}

int32_t SeaDistances::steps_to(const MapPosition& goal) {
    QZ7_COUNT_QUERY("calculate_naval_distance");
    Game& g = game_;
    // A position is given its steps once, when it is queued: one the flood reached keeps them.
    if (goal.x >= 0 && goal.x < g.map_width && goal.y >= 0 && goal.y < g.map_height) {
        const auto& known = nodes_.at(goal);
        if (nodes_.reached(known)) return nodes_.cost(known);
    }
    const auto in_area = naval_area(g);
    while (!nodes_.queue_empty()) {
        const MapPosition p = nodes_.pop();
        auto& here = nodes_.at(p);
        nodes_.reach(here);
        last_taken_ = nodes_.cost(here);
        MapPosition next[8];
        hex_neighbours(p, next);
        for (const MapPosition& n : next) {
            if (!in_area(n.x, n.y)) continue;
            auto& there = nodes_.at(n);
            // A position queued passed the test's reads of its tile then, and the test refuses it now.
            if (nodes_.reached(there) && n != start_) continue;
            const bool open = as_routine(g.execution_path, "queueable_naval_connection_tile", [&] {
                return naval_connection_step_open(g, p, n, [&] { return nodes_.reached(there); }, false, false);
            });
            if (open && g.naval_connection_map->item(n) == region_) {
                nodes_.reach(there);
                nodes_.push(n);
                nodes_.set_cost(there, nodes_.cost(here) + 1);
            }
        }
        if (p == goal) return nodes_.cost(here);
    }
    // A goal the flood never takes up gets the steps to the last position it took.
    return last_taken_;
}

float SeaDistances::distance_to(const MapPosition& goal) {
    if (game_.naval_connection_map->item(start_) != game_.naval_connection_map->item(goal))
        return game_.calculate_distance_between_positions(start_, goal);
    return static_cast<float>(steps_to(goal));
}

SeaDistancesTo::SeaDistancesTo(Game& game, const MapPosition& goal)
    : game_(game),
      goal_(goal),
      region_(0),
      usable_(naval_area(game)(goal.x, goal.y)),
      nodes_(game.map_width, game.map_height) {
    nodes_.new_flood();
    if (!usable_) return;
    region_ = game.naval_connection_map->item(goal);
    // A forward flood steps only onto positions of its start's region inside the area, so those alone
    // lead on; a position of another region is never asked (its distance is counted on the map).
    nodes_.set_cost(nodes_.checked(goal), 0);
    nodes_.reach(nodes_.at(goal));
    nodes_.push(goal);
}

std::optional<int32_t> SeaDistancesTo::steps_from(const MapPosition& from) {
    if (!usable_ || from.x < 0 || from.x >= game_.map_width || from.y < 0 || from.y >= game_.map_height)
        return std::nullopt;
    if (game_.naval_connection_map->item(from) != region_) return std::nullopt;
    Game& g = game_;
    const auto in_area = naval_area(g);
    while (!nodes_.reached(nodes_.at(from)) && !nodes_.queue_empty()) {
        const MapPosition n = nodes_.pop();
        const int32_t steps = nodes_.cost(nodes_.at(n)) + 1;
        MapPosition around[8];
        hex_neighbours(n, around);
        for (const MapPosition& p : around) {
            // The neighbours of a position are the positions it is a neighbour of.
            if (!in_area(p.x, p.y)) continue;
            auto& there = nodes_.at(p);
            if (nodes_.reached(there) || g.naval_connection_map->item(p) != region_) continue;
            const bool open = as_routine(g.execution_path, "queueable_naval_connection_tile", [&] {
                return naval_connection_step_open(g, p, n, [] { return false; }, false, false);
            });
            if (!open) continue;
            nodes_.reach(there);
            nodes_.set_cost(there, steps);
            nodes_.push(p);
        }
    }
    const auto& known = nodes_.at(from);
    if (!nodes_.reached(known)) return std::nullopt;
#ifndef NDEBUG
    if (SeaDistances(g, from).steps_to(goal_) != nodes_.cost(known))
        throw RuntimeFailure("the steps by sea from " + std::to_string(from.x) + "," + std::to_string(from.y) +
                             " to " + std::to_string(goal_.x) + "," + std::to_string(goal_.y) +
                             " differ backwards");
#endif
    return nodes_.cost(known);
}

// Kept between searches as the land distances are; a miss is counted as a query by its flood.
int32_t Game::calculate_naval_distance(const MapPosition& start, const MapPosition& goal) try {
    const KeptFills::LandKey key{start, goal, KeptFills::LandKey::naval_distance, false, false};
    return prepared_kept_fills().naval_distance(*this, key, [&] { return SeaDistances(*this, start).steps_to(goal); });
}
QZ7_ENGINE_GUARD("calculate_naval_distance")

void Game::calculate_every_connection_map() try {
    calculate_land_connection_map_without_neutral_tiles();
    calculate_land_connection_map_with_neutral_tiles();
    calculate_land_connection_map_with_full_mobilization();
    calculate_land_connection_map_without_enemy_tiles();
    calculate_naval_connection_map_with_blocking_tiles_and_ports();
    calculate_naval_connection_map_without_blocking_tiles_and_ports();
    calculate_naval_connection_map_with_blocking_tiles();
    set_land_connection_map(land_connection_map_without_neutral_tiles);
    set_naval_connection_map(naval_connection_map_with_blocking_tiles_and_ports);
}
QZ7_ENGINE_GUARD("calculate_every_connection_map")

}  // namespace qz7
