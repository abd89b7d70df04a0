#pragma once
// The movement range a recorded move names by its code (value_1 of a move record), so that the
// playback retraces the way over the range the mover planned it on: 0 the plain range, 1 to 5 the
// computer's careful naval ranges with their three switches (enemy resources, seen ships, hidden
// ships): 1 all, 2 resources only, 3 seen ships only, 4 ships only, 5 resources and seen ships.
#include <cstdint>

#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class Unit;

Ref<List<Ref<MapEdge>>> movement_range_of_code(Game& g, const Ref<Unit>& u, const MapPosition& start,
                                               int32_t code);

// Whether two ranges hold the same edges in the same order, bit for bit: for the debug checks of the
// ranges kept or reused in place of a flood, and of the path search records kept in place of a search.
bool same_range(const List<Ref<MapEdge>>& a, const List<Ref<MapEdge>>& b);

}  // namespace qz7
