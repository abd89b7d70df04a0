// How far apart two cells are, and lookups in the edge lists that the path searches return.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// One step of the greedy walk towards t: the diagonal when both column and row differ, two columns
// along a row (one for the last column), or straight along a column.
MapPosition greedy_step(const MapPosition& c, const MapPosition& t) {
    const bool odd = (c.x % 2) != 0;
    if (t.x != c.x && t.y != c.y) {
        const int32_t dx = t.x > c.x ? 1 : -1;
        if (t.y > c.y) return {c.x + dx, odd ? c.y + 1 : c.y};
        return {c.x + dx, odd ? c.y : c.y - 1};
    }
    if (t.y == c.y) {
        const int32_t gap = t.x - c.x;
        if (gap >= 2) return {c.x + 2, c.y};
        if (gap == 1) return {c.x + 1, c.y};
        if (gap <= -2) return {c.x - 2, c.y};
        return {c.x - 1, c.y};
    }
    return {c.x, t.y > c.y ? c.y + 1 : c.y - 1};
}

}  // namespace

float Game::calculate_distance_between_positions(const MapPosition& p1, const MapPosition& p2) try {
    MapPosition c = p1;
    float d = 0.0f;
    while (c != p2) {
        c = greedy_step(c, p2);
        d += 1.0f;
    }
    return d;
} QZ7_ENGINE_GUARD("calculate_distance_between_positions")

float Game::calculate_distance_between_land_positions(const MapPosition& p1, const MapPosition& p2,
                                                      bool add_terrain_cost, bool allow_neutral_tiles) try {
    if (land_connection_map->item(p1) != land_connection_map->item(p2)) {
        return calculate_distance_between_positions(p1, p2);
    }
    return static_cast<float>(calculate_land_distance(p1, p2, add_terrain_cost, allow_neutral_tiles));
} QZ7_ENGINE_GUARD("calculate_distance_between_land_positions")

float Game::calculate_distance_between_naval_positions(const MapPosition& p1, const MapPosition& p2) try {
    if (naval_connection_map->item(p1) != naval_connection_map->item(p2)) {
        return calculate_distance_between_positions(p1, p2);
    }
    return static_cast<float>(calculate_naval_distance(p1, p2));
} QZ7_ENGINE_GUARD("calculate_distance_between_naval_positions")

int32_t Game::return_edge_list_index(const Ref<List<Ref<MapEdge>>>& edge_list,
                                     const MapPosition& position) try {
    for (int32_t i = 1; i <= edge_list->count(); ++i) {
        if (edge_list->i_th(i)->node2 == position) return i;
    }
    return 0;
} QZ7_ENGINE_GUARD("return_edge_list_index")

bool Game::edge_list_has_map_position(const Ref<List<Ref<MapEdge>>>& edge_list,
                                      const MapPosition& position) try {
    for (const Ref<MapEdge>& edge : *edge_list) {
        if (edge->node2 == position) return true;
    }
    return false;
} QZ7_ENGINE_GUARD("edge_list_has_map_position")

float Game::return_edge_list_weight(const Ref<List<Ref<MapEdge>>>& edge_list,
                                    const MapPosition& position) try {
    return edge_list->i_th(return_edge_list_index(edge_list, position))->weight;
} QZ7_ENGINE_GUARD("return_edge_list_weight")

}  // namespace qz7
