/*
 * Turns a pair of positions back into a direction, turns directions by a half or a quarter, and
 * copies accepted neighbours into a list. neighbour_direction() must stay the exact inverse of
 * neighbour() in the header, so a change to the offsets of one needs the same change in the other.
 */
#include "engine/hex/hex_grid.h"

#include <cstdint>

namespace qz7 {

std::optional<Direction> neighbour_direction(const MapPosition& from, const MapPosition& to) {
    // The offsets of neighbour(), read backwards: each offset belongs to one direction at most.
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    // Widened before subtracting, so positions far apart cannot overflow into a small offset.
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    // The parity of from decides, not that of to. Comparing with 0 also works for negative odd
    // columns, whose remainder is -1.
    const bool even = from.x % 2 == 0;
    // The row offset of the diagonal steps towards the north and towards the south of the column.
    const int64_t north = even ? -1 : 0;
    // From (2, 5), NE is (3, 4) and SE is (3, 5); from (3, 5), they are (4, 5) and (4, 6).
    const int64_t south = even ? 0 : 1;
    switch (dx) {
        case 1:
            if (dy == north) return Direction::ne;
            if (dy == south) return Direction::se;
            return std::nullopt;
        case -1:
            if (dy == south) return Direction::sw;
            if (dy == north) return Direction::nw;
            return std::nullopt;
        // Equal positions end here with dy 0 and have no direction.
        case 0:
            if (dy == -1) return Direction::n;
            if (dy == 1) return Direction::s;
            return std::nullopt;
        case 2:
            return dy == 0 ? std::optional<Direction>(Direction::e) : std::nullopt;
        case -2:
            return dy == 0 ? std::optional<Direction>(Direction::w) : std::nullopt;
        default:
            return std::nullopt;
    }
}

Direction opposite(Direction d) {
    switch (d) {
        case Direction::ne:
            return Direction::sw;
        case Direction::se:
            return Direction::nw;
        case Direction::sw:
            return Direction::ne;
        case Direction::nw:
            return Direction::se;
        case Direction::n:
            return Direction::s;
        case Direction::e:
            return Direction::w;
        case Direction::s:
            return Direction::n;
        case Direction::w:
            return Direction::e;
    }
    return d;
}

// Diagonals turn into diagonals and straight directions into straight ones, so this is not the
// next enum value: NW (3) goes to NE (0), not to N (4).
Direction clockwise(Direction d) {
    switch (d) {
        case Direction::ne:
            return Direction::se;
        case Direction::se:
            return Direction::sw;
        case Direction::sw:
            return Direction::nw;
        case Direction::nw:
            return Direction::ne;
        case Direction::n:
            return Direction::e;
        case Direction::e:
            return Direction::s;
        case Direction::s:
            return Direction::w;
        case Direction::w:
            return Direction::n;
    }
    return d;
}

Ref<List<MapPosition>> position_list(const NeighbourHits& hits) {
    auto list = make_ref<List<MapPosition>>();
    for (const MapPosition& p : hits.positions()) list->extend(p);
    return list;
}

}  // namespace qz7
