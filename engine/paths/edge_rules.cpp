/*
 * Translates between compass numbers and the grid's own Direction values, so that both edge tests
 * can look up their coastline table.
 */
#include "engine/paths/edge_rules.h"

#include "engine/hex/coastline.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

std::optional<int32_t> step_direction(const MapPosition& from, const MapPosition& to) {
    const std::optional<Direction> d = neighbour_direction(from, to);
    if (!d) return std::nullopt;
    return compass_of(*d);
}

bool land_edge_rule_cuts(int32_t edge_word, int32_t direction) {
    // A number outside 0 to 7, such as -1 or 8, counts as uncut and never reaches the conversion.
    if (direction < 0 || direction > 7) return false;
    return coastline_blocks(CoastlineTable::land, direction_of_compass(direction), edge_word);
}

bool naval_edge_rule_closes(int32_t edge_word, int32_t direction) {
    if (direction < 0 || direction > 7) return false;
    return coastline_blocks(CoastlineTable::sea, direction_of_compass(direction), edge_word);
}

}  // namespace qz7
