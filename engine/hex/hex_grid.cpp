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

}  // namespace qz7
