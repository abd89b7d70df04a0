#pragma once
// The walk shared by the range fills: neighbours in the order NE, SE, SW, NW, N, E, S, W, kept off
// the frame of the map (columns 0 and w - 1, row h - 1 and row 0 of the even columns) when the walk
// starts inside it.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/hex/hex_grid.h"
#include "engine/records/small_records.h"

namespace qz7 {

template <class Visit>
void for_each_range_neighbour(const MapPosition& centre, int32_t width, int32_t height, Visit&& visit) {
    for_each_neighbour(centre, width, height, Bounds::inner_area, static_cast<Visit&&>(visit));
}

// A breadth-first fill in steps of 1 that records, for every tile it takes up after the start, the
// edge (reached from, tile, steps). accept(current, next, costs, visited) is the fill's step test.
template <class Accept>
Ref<List<Ref<MapEdge>>> step_edge_fill(const MapPosition& start, int32_t width, int32_t height, Accept&& accept) {
    auto result = make_ref<List<Ref<MapEdge>>>();
    auto visited = Map<int32_t>::make(width, height);
    auto costs = Map<int32_t>::make(width, height);
    // Only this fill reads the predecessors, so a plain row-major array does.
    std::vector<MapPosition> predecessors(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto cell = [width](const MapPosition& p) { return static_cast<size_t>(p.y) * width + p.x; };
    std::deque<MapPosition> queue{start};
    predecessors.at(cell(start)) = start;
    while (!queue.empty()) {
        const MapPosition current = queue.front();
        visited->put(1, current);
        queue.pop_front();
        if (current != start) {
            result->extend(MapEdge::make(predecessors[cell(current)], current,
                                         static_cast<float>(costs->item(current))));
        }
        for_each_range_neighbour(current, width, height, [&](Direction, const MapPosition& next) {
            if (accept(current, next, costs, visited)) {
                visited->put(1, next);
                queue.push_back(next);
                costs->put(costs->item(current) + 1, next);
                predecessors[cell(next)] = current;
            }
        });
    }
    return result;
}

}  // namespace qz7
