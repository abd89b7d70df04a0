#pragma once
// A unit in a transport's way at sea or in port steps aside: a quiet move (no line, no headquarters'
// update) to its bump tile, a hidden enemy met there strikes first when its owner's war and the
// losses let it, and otherwise the unit of a fully mobilized owner strikes once from where it ends.
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;

// Moves the unit on `from` towards `aside` over `range`, its movement range there. Answers where the
// way ended; the caller books the marks.
MapPosition move_unit_aside_at_sea(MainWindow& w, const MapPosition& from, const MapPosition& aside,
                                   const Ref<List<Ref<MapEdge>>>& range);

// Makes room on the tile a transport sails to land from: whoever stands there with action points and
// somewhere to go, of any owner, but a transport, steps aside, when the tile lies in the transport's
// range (the window's unit_movement_list, kept). The unit takes its plan mark along and leaves its plan
// at the old tile. Its ranges are worked out over `scratch`.
void clear_disembark_position(MainWindow& w, const MapPosition& d, const Ref<List<MapPosition>>& scratch);

}  // namespace qz7
