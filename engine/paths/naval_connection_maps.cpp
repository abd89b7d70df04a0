// The sea regions of the map under three rule sets, and the number of steps by sea inside one.
#include <deque>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/paths/connection_fill.h"
#include "engine/paths/edge_rules.h"

namespace qz7 {

namespace {

// Every cell of the map takes part except the last row of an odd column.
auto naval_area(const Game& game) {
    return [w = game.map_width, h = game.map_height](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < w && y < h && !(x % 2 != 0 && y == h - 1);
    };
}

void compute_naval_map(Game& game, Ref<IntegerMap>& attribute, bool blocking, bool ports) {
    attribute = IntegerMap::make(game.map_width, game.map_height);
    const Ref<IntegerMap> map = attribute;
    auto is_seed = [&](const MapPosition& p) {
        const Ref<Tile> tile = game.tile_at(p);
        return tile && tile->type_id == Game::water_tile_type_id && tile->country_id == Game::sea_country_id;
    };
    auto queueable = [&](const MapPosition& from, const MapPosition& to, const Ref<IntegerMap>& visited) {
        return game.queueable_naval_connection_tile(from, to, visited, blocking, ports);
    };
    fill_connection_map(*map, naval_area(game), is_seed, queueable, hex_neighbours);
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

bool Game::queueable_naval_connection_tile(const MapPosition& from, const MapPosition& to,
                                           const Ref<IntegerMap>& visited, bool blocking, bool ports) try {
    const Ref<Tile> there = tile_at(to);
    bool result = false;
    if (there->type_id == water_tile_type_id ||
        (there->type_id == land_and_water_tile_type_id && there->control_id != neutral_country_id)) {
        result = visited->item(to) == 0;
    }
    if (result && ports && has_resource(to) && enemy_tile(there)) result = false;
    if (result && blocking && there->type_id == land_and_water_tile_type_id && enemy_tile(there))
        result = false;
    if (result && tile_at(from)->type_id == water_tile_type_id && there->type_id != land_tile_type_id) {
        const std::optional<int32_t> direction = step_direction(from, to);
        if (direction && naval_edge_rule_closes(there->edge_id, *direction)) result = false;
    }
    return result;
}
QZ7_ENGINE_GUARD("queueable_naval_connection_tile")

int32_t Game::calculate_naval_distance(const MapPosition& start, const MapPosition& goal) try {
    QZ7_COUNT_QUERY("calculate_naval_distance");
    const int32_t region = naval_connection_map->item(start);
    auto distance = IntegerMap::make(map_width, map_height);
    auto visited = IntegerMap::make(map_width, map_height);
    const auto in_area = naval_area(*this);
    std::deque<MapPosition> queue{start};
    int32_t result = 0;
    std::optional<MapPosition> taken;
    while (!queue.empty() && taken != goal) {
        const MapPosition p = queue.front();
        visited->put(1, p);
        queue.pop_front();
        taken = p;
        result = distance->item(p);
        MapPosition next[8];
        hex_neighbours(p, next);
        for (const MapPosition& n : next) {
            if (!in_area(n.x, n.y)) continue;
            if (queueable_naval_connection_tile(p, n, visited, false, false) &&
                naval_connection_map->item(n) == region) {
                visited->put(1, n);
                queue.push_back(n);
                distance->put(distance->item(p) + 1, n);
            }
        }
    }
    return result;
}
QZ7_ENGINE_GUARD("calculate_naval_distance")

}  // namespace qz7
