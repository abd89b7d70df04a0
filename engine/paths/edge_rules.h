#pragma once
// The edge words of tiles numbered by compass (0 north .. 7 north-west), for the searches that work
// in compass numbers: the land and sea rows of the coastline tables, and the compass direction of a
// step between neighbouring cells.
#include <cstdint>
#include <optional>

#include "engine/core/values.h"

namespace qz7 {

// The compass direction of a step from one cell to a neighbour; odd columns lie half a row lower.
// Empty when the cells are not neighbours.
std::optional<int32_t> step_direction(const MapPosition& from, const MapPosition& to);

// A land step in the direction is cut by the edge word of the tile being left.
bool land_edge_rule_cuts(int32_t edge_word, int32_t direction);

// A sea step in the direction is closed by the edge word of the tile being entered.
bool naval_edge_rule_closes(int32_t edge_word, int32_t direction);

}  // namespace qz7
