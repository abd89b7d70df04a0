#pragma once
// A breadth-first fill in steps of 1 that records, for every tile it takes up after the start, the
// edge (reached from, tile, steps). With the shortcuts on, its grids are borrowed from the flood grids'
// sets and handed back cleared at the cells it wrote; else made afresh.
#include <deque>
#include <optional>

#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/core/shortcuts.h"
#include "engine/records/small_records.h"
#include "engine/ranges/range_walk.h"
#include "engine/supply/flood_grids.h"

namespace qz7 {

// accept(current, next, costs, visited) is the fill's step test.
template <class Accept>
Ref<List<Ref<MapEdge>>> step_edge_fill(const MapPosition& start, int32_t width, int32_t height, Accept&& accept) {
    auto result = make_ref<List<Ref<MapEdge>>>();
    std::optional<FloodGrids> borrowed;
    Ref<Map<int32_t>> visited;
    Ref<Map<int32_t>> costs;
    std::optional<Map<MapPosition>> fresh_predecessors;
    Map<MapPosition>* predecessors = nullptr;
    if (shortcuts_on()) {
        borrowed.emplace(width, height);
        visited = borrowed->visited();
        costs = borrowed->costs();
        predecessors = &borrowed->predecessors();
    } else {
        visited = Map<int32_t>::make(width, height);
        costs = Map<int32_t>::make(width, height);
        predecessors = &fresh_predecessors.emplace(width, height);
    }
    // Every cell written is listed for the clearing before it is written.
    const auto touch = [&](const MapPosition& p) {
        if (borrowed) borrowed->touch(p);
    };
    std::deque<MapPosition> queue{start};
    predecessors->put(start, start);
    touch(start);
    while (!queue.empty()) {
        const MapPosition current = queue.front();
        visited->put(1, current);
        queue.pop_front();
        if (current != start) {
            result->extend(MapEdge::make(predecessors->item(current), current,
                                         static_cast<float>(costs->item(current))));
        }
        for_each_range_neighbour(current, width, height, [&](Direction, const MapPosition& next) {
            if (accept(current, next, costs, visited)) {
                touch(next);
                visited->put(1, next);
                queue.push_back(next);
                costs->put(costs->item(current) + 1, next);
                predecessors->put(current, next);
            }
        });
    }
    return result;
}

}  // namespace qz7
