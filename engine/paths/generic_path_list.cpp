// The searches that ignore what a unit would meet: the generic one for what flies, over any tile, and
// the convoy one, over the tiles and crossings a ship may use. Every step weighs one.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/paths/path_search.h"

namespace qz7 {

namespace {

template <class Queueable, class Listable>
Ref<List<Ref<MapEdge>>> whole_step_search(Game& game, const MapPosition& start, const MapPosition& goal,
                                          PathSearchMaps<int32_t>& maps, Queueable&& queueable,
                                          Listable&& listable) {
    auto record = make_ref<List<Ref<MapEdge>>>();
    const int32_t w = game.map_width;
    const int32_t h = game.map_height;
    run_path_search(
        maps, start, goal,
        [&](const MapPosition& a, const MapPosition& b) {
            return game.calculate_distance_between_positions(a, b);
        },
        [w, h](const MapPosition& c, auto&& visit) { for_each_generic_path_neighbour(c, w, h, visit); },
        [](const MapPosition&, const MapPosition&, int32_t) { return 1; }, queueable, listable,
        [&](const MapPosition& c, const MapPosition& predecessor, int32_t cost) {
            record->extend(MapEdge::make(predecessor, c, static_cast<float>(cost)));
        });
    return record;
}

}  // namespace

Ref<List<Ref<MapEdge>>> Game::calculate_generic_path_list(const MapPosition& start,
                                                          const MapPosition& goal) try {
    QZ7_COUNT_QUERY("calculate_generic_path_list");
    PathSearchMaps<int32_t> maps(map_width, map_height);
    return whole_step_search(
        *this, start, goal, maps,
        [&](int32_t weight, const MapPosition& c, const MapPosition& next) {
            return queueable_generic_path_tile(weight, c, next, goal, maps.visited, maps.costs,
                                               maps.estimates);
        },
        [&](int32_t weight, const MapPosition& c, const MapPosition& next) {
            return listable_generic_path_tile(weight, c, next, maps.visited, maps.costs);
        });
}
QZ7_ENGINE_GUARD("calculate_generic_path_list")

bool Game::queueable_generic_path_tile(int32_t weight, const MapPosition& current, const MapPosition& next,
                                       const MapPosition& goal, const Ref<IntegerMap>& visited,
                                       const Ref<IntegerMap>& costs, const Ref<RealMap>& estimates) try {
    return calculate_distance_between_positions(next, goal) < estimates->item(current) &&
           unreached_or_cheaper(*visited, *costs, current, next, weight);
}
QZ7_ENGINE_GUARD("queueable_generic_path_tile")

bool Game::listable_generic_path_tile(int32_t weight, const MapPosition& current, const MapPosition& next,
                                      const Ref<IntegerMap>& visited, const Ref<IntegerMap>& costs) try {
    return unreached_or_cheaper(*visited, *costs, current, next, weight);
}
QZ7_ENGINE_GUARD("listable_generic_path_tile")

Ref<List<Ref<MapEdge>>> Game::calculate_naval_convoy_path_list(const MapPosition& start,
                                                               const MapPosition& goal) try {
    QZ7_COUNT_QUERY("calculate_naval_convoy_path_list");
    // A convoy turns aside for nothing it meets: every avoidance switch of the naval tests is off.
    PathSearchMaps<int32_t> maps(map_width, map_height);
    return whole_step_search(
        *this, start, goal, maps,
        [&](int32_t weight, const MapPosition& c, const MapPosition& next) {
            return queueable_naval_path_tile(weight, c, next, goal, maps.visited, maps.costs, maps.estimates,
                                             false, false, false, false);
        },
        [&](int32_t weight, const MapPosition& c, const MapPosition& next) {
            return listable_naval_path_tile(weight, c, next, maps.visited, maps.costs, false, false, false,
                                            false);
        });
}
QZ7_ENGINE_GUARD("calculate_naval_convoy_path_list")

}  // namespace qz7
