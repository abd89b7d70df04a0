#pragma once
// The breadth-first fills of the ranges, the land distance and the reach tests, on the nodes that the
// movement floods reuse (engine/movement/flood_nodes.h): a fill marks the tiles it reaches with its own
// number instead of making and clearing grids of the whole map, which cost the computer more than the
// fills themselves when it asks for thousands of them a turn.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/shortcuts.h"
#include "engine/movement/flood_nodes.h"
#include "engine/ranges/range_walk.h"

namespace qz7 {

// The fill from start, its queue first in first out. A tile counts as reached from the moment it is
// queued. For every tile taken from the queue, taken(tile, cost) answers whether the fill ends after
// this tile; then each neighbour that neighbours(tile, visit) offers, visit(neighbour, extras...), is put
// to step(tile, neighbour, extras..., cost of tile, cost of neighbour or null while it is not reached),
// which answers the neighbour's cost when the fill queues it, or nothing.
template <class Cost, class Neighbours, class Taken, class Step>
void breadth_first_fill(int32_t width, int32_t height, const MapPosition& start, Neighbours&& neighbours,
                        Taken&& taken, Step&& step) {
    FloodNodes<Cost, false> nodes(width, height);
    nodes.new_flood();
    nodes.set_cost(nodes.checked(start), Cost{});
    nodes.push(start);
    while (!nodes.queue_empty()) {
        const MapPosition current = nodes.pop();
        auto& here = nodes.at(current);
        nodes.reach(here);
        const Cost cost_here = nodes.cost(here);
        const bool last = taken(current, cost_here);
        neighbours(current, [&](const MapPosition& next, auto&&... extras) {
            auto& there = nodes.at(next);
            const bool known = nodes.reached(there);
            const Cost cost_there = nodes.cost(there);
            const std::optional<Cost> cost = step(current, next, extras..., cost_here, known ? &cost_there : nullptr);
            if (!cost) return;
            nodes.reach(there);
            nodes.push(next);
            nodes.set_cost(there, *cost);
        });
        if (last) return;
    }
}

// Whether a range fill may refuse a step onto a tile without asking its test: the range tests refuse
// every tile the fill has reached, and a tile reached by a step passed the same reads of its own cells
// then, so asking again could neither fail nor answer otherwise. Only the start is reached untested.
inline bool reached_by_a_step(const MapPosition& start, const MapPosition& to, const void* known) {
    return known != nullptr && to != start && shortcuts_on();
}

// A step's answer to breadth_first_fill: the cost when the test lets the fill queue the tile.
template <class Cost>
std::optional<Cost> queued_cost(bool queued, Cost cost) {
    return queued ? std::optional<Cost>(cost) : std::nullopt;
}

// The walk of the range fills as a neighbours argument of breadth_first_fill: the direction of each step.
// The fill asks it for tiles on the map only, so it reads the steps from the table.
inline auto range_neighbours(int32_t width, int32_t height) {
    return [width, steps = range_walk_steps(width, height)](const MapPosition& p, auto&& visit) {
        const uint8_t bits =
            steps->bits[static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x)];
        const std::array<MapPosition, 8>& offsets = steps->offsets[static_cast<size_t>(p.x & 1)];
        for (size_t k = 0; k < 8; ++k) {
            if (((bits >> k) & 1u) == 0) continue;
            visit(MapPosition{p.x + offsets[k].x, p.y + offsets[k].y}, static_cast<Direction>(k));
        }
    };
}

// Runs a step test of a fill inline as the guarded routine of that name would run it: a failure inside
// writes the routine's line to the error log before it goes on.
template <class Body>
decltype(auto) as_routine(const std::string& execution_path, std::string_view routine, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        engine_failure(execution_path, routine);
    }
}

}  // namespace qz7
