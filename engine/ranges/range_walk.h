#pragma once
// The walk shared by the range fills: neighbours in the order NE, SE, SW, NW, N, E, S, W, kept off
// the frame of the map (columns 0 and w - 1, row h - 1 and row 0 of the even columns) when the walk
// starts inside it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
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

// The steps of the range walk (for_each_range_neighbour) from every tile of a map of one size: the
// directions it looks in from each tile, as bits by direction, and the offset of the neighbour in each
// direction by the parity of the tile's column. Made once per map size and thread.
struct RangeWalkSteps {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bits;
    std::array<std::array<MapPosition, 8>, 2> offsets{};
};

inline std::shared_ptr<const RangeWalkSteps> range_walk_steps(int32_t width, int32_t height) {
    thread_local std::shared_ptr<const RangeWalkSteps> kept;
    if (kept && kept->width == width && kept->height == height) return kept;
    auto made = std::make_shared<RangeWalkSteps>();
    made->width = width;
    made->height = height;
    made->bits.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t& bits = made->bits[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            for_each_range_neighbour(MapPosition{x, y}, width, height, [&](Direction d, const MapPosition&) {
                bits = static_cast<uint8_t>(bits | (1u << static_cast<int32_t>(d)));
            });
        }
    }
    for (int32_t parity = 0; parity < 2; ++parity) {
        const MapPosition centre{parity, 0};
        for (Direction d : walk_order) {
            const MapPosition n = neighbour(centre, d);
            made->offsets[static_cast<size_t>(parity)][static_cast<size_t>(d)] = MapPosition{n.x - centre.x, n.y - centre.y};
        }
    }
    kept = made;
    return kept;
}

}  // namespace qz7
