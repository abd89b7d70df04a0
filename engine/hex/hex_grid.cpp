#include "engine/hex/hex_grid.h"

namespace qz7 {

std::optional<Direction> neighbour_direction(const MapPosition& from, const MapPosition& to) {
    for (Direction d : walk_order) {
        if (neighbour(from, d) == to) return d;
    }
    return std::nullopt;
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

bool passes_bounds(Bounds bounds, Direction d, const MapPosition& centre, const MapPosition& n, int32_t width,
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

}  // namespace qz7
