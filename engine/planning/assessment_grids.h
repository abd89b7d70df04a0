#pragma once
// The computer's assessment makes its grids of power and threat in every pass of a turn, each zero but
// on the tiles of units and of the places it weighs: a few hundred cells of the map. A grid of the last
// pass is used again when the game alone still holds it, zeroed on the cells that pass wrote, instead
// of a fresh grid of the whole map (a shortcut, engine/core/shortcuts.h). Debug builds check that the
// grid so zeroed is zero on every cell, so a write that did not go through here fails a test.
#include <memory>
#include <vector>

#include "engine/core/paged_grid.h"
#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;

class AssessmentGrids {
  public:
    // A grid of the map's size, zero on every cell, now in `attribute`; its put() notes the cell it
    // writes.
    class Zeroed {
      public:
        void put(float value, const MapPosition& p) {
            grid_.put(value, p);
            cells_->push_back(p);
        }
        float item(const MapPosition& p) const { return grid_.item(p); }

      private:
        friend class AssessmentGrids;
        Zeroed(PagedMap<float>& grid, std::shared_ptr<std::vector<MapPosition>> cells)
            : grid_(grid), cells_(std::move(cells)) {}
        PagedMap<float>& grid_;
        std::shared_ptr<std::vector<MapPosition>> cells_;
    };
    Zeroed zeroed(Game& game, Ref<PagedMap<float>>& attribute);

  private:
    struct Written {
        // Held weakly: a grid gone leaves its memory to the entry, so no other grid takes its address.
        std::weak_ptr<PagedMap<float>> grid;
        std::shared_ptr<std::vector<MapPosition>> cells;
    };
    std::vector<Written> written_;
};

// The game's grids of the assessment (made on the first ask).
AssessmentGrids& assessment_grids(Game& game);

}  // namespace qz7
