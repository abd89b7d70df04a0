#pragma once
// The staggered hex grid: every odd column sits half a row lower than the even columns beside it, so
// the diagonal neighbours depend on the parity of the column. E and W lie two columns away in the same
// row. Smaller row numbers are north.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/list.h"
#include "engine/core/values.h"

namespace qz7 {

// The directions in the order in which every neighbour query walks them: diagonals first, then the
// straight ones. The numeric value is the walk step minus one.
enum class Direction : int32_t { ne, se, sw, nw, n, e, s, w };

inline constexpr std::array<Direction, 8> walk_order = {Direction::ne, Direction::se, Direction::sw,
                                                        Direction::nw, Direction::n,  Direction::e,
                                                        Direction::s,  Direction::w};
inline constexpr std::span<const Direction> diagonal_directions{walk_order.data(), 4};
inline constexpr std::span<const Direction> straight_directions{walk_order.data() + 4, 4};

// The neighbour of p in direction d.
constexpr MapPosition neighbour(const MapPosition& p, Direction d) {
    const bool even = p.x % 2 == 0;
    switch (d) {
        case Direction::ne:
            return {p.x + 1, even ? p.y - 1 : p.y};
        case Direction::se:
            return {p.x + 1, even ? p.y : p.y + 1};
        case Direction::sw:
            return {p.x - 1, even ? p.y : p.y + 1};
        case Direction::nw:
            return {p.x - 1, even ? p.y - 1 : p.y};
        case Direction::n:
            return {p.x, p.y - 1};
        case Direction::e:
            return {p.x + 2, p.y};
        case Direction::s:
            return {p.x, p.y + 1};
        case Direction::w:
            return {p.x - 2, p.y};
    }
    return p;
}

// The direction in which to lies as seen from from; none when to is not one of its eight neighbours.
std::optional<Direction> neighbour_direction(const MapPosition& from, const MapPosition& to);

// Compass number (0 north, 1 north-east, ... 7 north-west) of a walk direction: the numbering of the
// road, rail, river and edge bits, where the opposite side is (compass + 4) mod 8.
constexpr int32_t compass_of(Direction d) {
    constexpr int32_t compass[8] = {1, 3, 5, 7, 0, 2, 4, 6};
    return compass[static_cast<int32_t>(d)];
}
// The walk direction of a compass number 0 .. 7.
constexpr Direction direction_of_compass(int32_t compass) {
    constexpr Direction by_compass[8] = {Direction::n, Direction::ne, Direction::e, Direction::se,
                                         Direction::s, Direction::sw, Direction::w, Direction::nw};
    return by_compass[compass & 7];
}

// Half a turn: N and S, NE and SW, E and W, SE and NW.
Direction opposite(Direction d);
// A quarter turn clockwise: N to E, NE to SE, and so on.
Direction clockwise(Direction d);

// Which neighbours a walk may look at. Map bounds admit every neighbour on the map. Inner-area bounds
// keep to columns 1 .. w - 2 and rows 1 .. h - 2 (rows 0 .. h - 2 in odd columns) for a centre inside
// that area. Either way only the coordinates the step changes are tested (plus the row of an even
// column reached from an odd one under inner-area bounds), so a centre off the inner area can still
// reach past it: the E neighbour of (0, 0) is (2, 0).
enum class Bounds { map, inner_area };

// Every walk asks this for every neighbour it looks at, so it is inline.
inline bool passes_bounds(Bounds bounds, Direction d, const MapPosition& centre, const MapPosition& n, int32_t width,
                   int32_t height) {
    const bool even = centre.x % 2 == 0;
    // Inclusive last column and row for map bounds; the inner area stops one short of the edges, and the
    // comparisons below are written so that both schemes share them.
    const bool inner = bounds == Bounds::inner_area;
    const int32_t last_x = inner ? width - 2 : width - 1;
    const int32_t last_y = inner ? height - 2 : height - 1;
    const int32_t first_x = inner ? 1 : 0;
    const bool x_up = n.x <= last_x;
    const bool x_down = n.x >= first_x;
    const bool y_down = n.y <= last_y;
    switch (d) {
        case Direction::ne:
            if (even) return x_up && n.y >= 0;
            return x_up && (!inner || n.y > 0);
        case Direction::se:
            if (even) return x_up;
            return x_up && y_down;
        case Direction::sw:
            if (even) return x_down;
            return x_down && y_down;
        case Direction::nw:
            if (even) return x_down && n.y >= 0;
            return x_down && (!inner || n.y > 0);
        case Direction::n:
            return inner && even ? n.y > 0 : n.y >= 0;
        case Direction::e:
            return x_up;
        case Direction::s:
            return y_down;
        case Direction::w:
            return x_down;
    }
    return false;
}

// Calls visit(direction, neighbour) for each direction of the set, in order, whose neighbour passes the
// bounds. Nothing stops the walk early.
template <class Visit>
void for_each_neighbour(const MapPosition& centre, int32_t width, int32_t height, Bounds bounds,
                        std::span<const Direction> directions, Visit&& visit) {
    for (Direction d : directions) {
        const MapPosition n = neighbour(centre, d);
        if (passes_bounds(bounds, d, centre, n, width, height)) visit(d, n);
    }
}

template <class Visit>
void for_each_neighbour(const MapPosition& centre, int32_t width, int32_t height, Bounds bounds,
                        Visit&& visit) {
    for_each_neighbour(centre, width, height, bounds, walk_order, static_cast<Visit&&>(visit));
}

// The neighbours that a query accepted, in walk order. The query forms read it as a yes/no answer, a
// count, the last neighbour or a list; the walk itself always runs to the end.
struct NeighbourHits {
    std::array<MapPosition, 8> items{};
    int32_t count = 0;

    bool any() const { return count > 0; }
    std::optional<MapPosition> last() const {
        if (count == 0) return std::nullopt;
        return items[static_cast<size_t>(count - 1)];
    }
    std::span<const MapPosition> positions() const { return {items.data(), static_cast<size_t>(count)}; }
};

// Walks the directions of the set and keeps every neighbour within the bounds for which
// accept(neighbour) holds.
template <class Accept>
NeighbourHits qualifying_neighbours(const MapPosition& centre, int32_t width, int32_t height, Bounds bounds,
                                    std::span<const Direction> directions, Accept&& accept) {
    NeighbourHits hits;
    for_each_neighbour(centre, width, height, bounds, directions, [&](Direction, const MapPosition& n) {
        if (accept(n)) hits.items[static_cast<size_t>(hits.count++)] = n;
    });
    return hits;
}

// A new list of the accepted neighbours, in walk order; empty, never void, when there are none.
Ref<List<MapPosition>> position_list(const NeighbourHits& hits);

template <class Accept>
NeighbourHits qualifying_neighbours(const MapPosition& centre, int32_t width, int32_t height, Bounds bounds,
                                    Accept&& accept) {
    return qualifying_neighbours(centre, width, height, bounds, walk_order, static_cast<Accept&&>(accept));
}

}  // namespace qz7
