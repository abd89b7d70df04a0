// Where a move ends: on the last tile of its way that no other unit holds.
#include "engine/movement/move_ends.h"

#include "engine/game.h"

namespace qz7 {

bool move_may_end_on(Game& g, const MapPosition& position, const MapPosition& start) {
    return position == start || !g.has_unit(position);
}

MapPosition move_end_of_way(Game& g, const List<MapPosition>& way, const MapPosition& start) {
    for (int32_t i = way.count(); i >= 1; --i) {
        const MapPosition& p = way.i_th(i);
        if (move_may_end_on(g, p, start)) return p;
    }
    return start;
}

MapPosition move_end_of_flight(Game& g, const MapPosition& start, const MapPosition& destination) {
    return move_may_end_on(g, destination, start) ? destination : start;
}

}  // namespace qz7
