#pragma once
// Whether the unit action in hand lights a tile: the tiles a unit may be operated, unloaded or placed
// on, and the reachable tiles its move may end on. Painters draw the lit twin of their frame there.
#include "window/map_painting.h"

namespace qz7 {

enum class LightRule {
    // Operate, unload and placement lists, then the move; an enemy city may end a move.
    full,
    // Placement list, then the move; storms light no operate or unload tile and no enemy resource.
    storms,
};

bool lit_by_unit_action(MainWindow& w, const MapPosition& p, const IntLayer& fog, LightRule rule);

}  // namespace qz7
