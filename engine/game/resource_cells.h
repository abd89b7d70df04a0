#pragma once
// The tiles that hold a resource, in the order of a scan of the map: column by column, each column
// from the top. The map holds a few hundred resources on its tiles, so the rules that look over the
// map for towns, ports and income go over these instead and find what the walk over every tile finds.
//
// The list is kept from one ask to the next with the layer's count of writes as it was when the list
// was made: a resource that comes, goes or is replaced is a write, so the same count shows the layer
// unchanged, far cheaper than a look at every cell.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/ref.h"
#include "engine/records/campaign.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;

class KeptResourceCells {
  public:
    // The tiles, in the order of a scan. A layer of another size than the map is read tile by tile
    // as the scans read it, failing where they fail, and nothing is kept.
    void cells(Game& game, std::vector<MapPosition>& out);

  private:
    using ResourceLayer = Map<Ref<Resource>>;
    Ref<Campaign> campaign_;
    Ref<ResourceLayer> layer_;
    uint64_t writes_ = 0;
    std::vector<MapPosition> cells_;
};

// The same, through the game's kept list.
void resource_cells(Game& game, std::vector<MapPosition>& out);

// Visits the tiles that hold a resource as a walk over the map, column by column, would meet them, for
// a walk that does nothing on a tile without one. visit(p) answers whether it may have changed the
// map; then the list is asked again, and the walk goes on from the first tile after p that holds a
// resource by then, as the walk would.
template <class Visit>
void walk_resource_tiles(Game& game, Visit&& visit) {
    std::vector<MapPosition> cells;
    resource_cells(game, cells);
    size_t next = 0;
    while (next < cells.size()) {
        const MapPosition p = cells[next];
        if (!visit(p)) {
            ++next;
            continue;
        }
        resource_cells(game, cells);
        next = static_cast<size_t>(std::upper_bound(cells.begin(), cells.end(), p, before_in_scan) - cells.begin());
    }
}

}  // namespace qz7
