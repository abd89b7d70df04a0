#pragma once
// The neighbour walk of the floods that run thousands of times a turn: the same walk as
// for_each_neighbour, over an order and bounds known when compiling, so each direction's neighbour
// and bound test reduce to a few instructions instead of a switch per neighbour.
#include <array>
#include <cstddef>
#include <utility>

#include "engine/hex/hex_grid.h"

namespace qz7 {

template <const std::array<Direction, 8>& Order, Bounds B, class Visit>
inline void for_each_neighbour_unrolled(const MapPosition& centre, int32_t width, int32_t height, Visit&& visit) {
    [&]<size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                constexpr Direction d = Order[I];
                const MapPosition n = neighbour(centre, d);
                if (passes_bounds(B, d, centre, n, width, height)) visit(d, n);
            }(),
            ...);
    }(std::make_index_sequence<8>{});
}

}  // namespace qz7
