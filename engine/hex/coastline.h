#pragma once
// The coastline drawn inside the tiles: bits 0 to 15 of a tile's edge_id. A step across a hex edge is
// blocked when the coastline bits of the tile separate the two hexes. Three rule tables say which bit
// pairs separate them for each direction: water entered by a step from land, land left or entered (the
// only table with exception patterns), and water crossed at sea.
#include <cstdint>
#include <optional>

#include "engine/hex/hex_grid.h"

namespace qz7 {

enum class CoastlineTable { water_entry, land, sea };

// Whether edge_id blocks a step in direction d under the table: both bits of one listed pair set, and
// no exception pattern with all four of its bits set.
bool coastline_blocks(CoastlineTable table, Direction d, int32_t edge_id);

// The bit pairs and exception patterns of one table row, as masks; for tests of the tables themselves.
struct CoastlineRow {
    const uint32_t* pairs;
    int32_t pair_count;
    const uint32_t* exceptions;
    int32_t exception_count;
};
CoastlineRow coastline_row(CoastlineTable table, Direction d);

// The step test: whether a step from one hex to a neighbour is allowed for the step mode (1 a step that
// starts on land, 2 one that starts at sea) and step kind (1 land, 2 water, 3 land and water). Tiles are read
// only as far as the rules need them; reading a void tile reference is a failure, so a missing tile fails
// exactly when the rules must look at it. Positions that are not neighbours have no direction and test no
// coastline bit.
template <class TileRef>
bool step_allowed(std::optional<Direction> d, int32_t step_mode, int32_t step_kind, const TileRef& source,
                  const TileRef& adjacent) {
    auto kind_admits = [step_kind](const TileRef& tile, int32_t own_kind) {
        if (step_kind == own_kind) {
            const int32_t type = tile->type_id;
            return type == own_kind || type == 3;
        }
        return step_kind == 3 && tile->type_id == 3;
    };
    bool result = false;
    const TileRef* current = &adjacent;
    if (step_mode == 1 && kind_admits(*current, 2)) {
        result = true;
        if (d && coastline_blocks(CoastlineTable::water_entry, *d, (*current)->edge_id)) result = false;
    }
    if (step_mode == 2 && kind_admits(*current, 1)) {
        result = true;
        current = &source;
        if ((*current)->country_id != 0 && (*current)->edge_id != 0) {
            current = &adjacent;
            if (d && coastline_blocks(CoastlineTable::land, opposite(*d), (*current)->edge_id))
                result = false;
        }
    }
    if (step_mode == 1 && kind_admits(*current, 1)) {
        result = true;
        current = &source;
        if (d && coastline_blocks(CoastlineTable::land, *d, (*current)->edge_id)) result = false;
    }
    if (step_mode == 2 && kind_admits(*current, 2)) {
        result = true;
        if (d && coastline_blocks(CoastlineTable::sea, *d, (*current)->edge_id)) result = false;
    }
    return result;
}

}  // namespace qz7
