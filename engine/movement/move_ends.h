#pragma once
// Where a move ends. A way may pass over other units but must not end on one: the move ends on the
// last tile of its way that no other unit holds, and the start, the mover's own tile, always counts
// as free, so that a way cut at its first step beside a hidden enemy, onto a tile another unit holds,
// ends where it began. The path service stops a way and trims it back to its last free tile, but
// leaves a way whose every tile holds a unit as it is; every move, the player's and the computer's,
// ends by this rule instead of taking the way's last tile as it comes.
#include "engine/core/list.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;

// Whether a move from `start` may end on the position: no other unit holds it.
bool move_may_end_on(Game& g, const MapPosition& position, const MapPosition& start);

// The end of a move over `way`, a route from `start` (empty: the move stays on `start`).
MapPosition move_end_of_way(Game& g, const List<MapPosition>& way, const MapPosition& start);

// The end of a move without a way (a flight, a journey by rail): the destination, or the start when
// another unit holds the destination.
MapPosition move_end_of_flight(Game& g, const MapPosition& start, const MapPosition& destination);

}  // namespace qz7
