// How far apart two cells are, and lookups in the edge lists that the path searches return.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"

namespace qz7 {

float Game::calculate_distance_between_positions(const MapPosition& p1, const MapPosition& p2) try {
    // Counted in half rows, the eight steps are (+-1, +-1), (0, +-2) and (+-2, 0): a king's moves on the
    // grid turned by 45 degrees, so the fewest steps are half the sum of the two offsets. The path
    // searches ask this for every neighbour they look at, so it must not walk.
    const int64_t half_rows_1 = 2 * static_cast<int64_t>(p1.y) + (p1.x & 1);
    const int64_t half_rows_2 = 2 * static_cast<int64_t>(p2.y) + (p2.x & 1);
    const int64_t columns = static_cast<int64_t>(p1.x) - static_cast<int64_t>(p2.x);
    const int64_t rows = half_rows_1 - half_rows_2;
    return static_cast<float>(((columns < 0 ? -columns : columns) + (rows < 0 ? -rows : rows)) / 2);
} QZ7_ENGINE_GUARD("calculate_distance_between_positions")

float Game::calculate_distance_between_land_positions(const MapPosition& p1, const MapPosition& p2,
                                                      bool add_terrain_cost, bool allow_neutral_tiles) try {
    QZ7_COUNT_QUERY("calculate_distance_between_land_positions");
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
