#pragma once
// Where the units stand, kept from one look over the map to the next. Many rules walk the whole map,
// column by column, for a unit of some kind: the HQ that commands a unit, the guns that cover a tile,
// the units of a plan. The map holds a few hundred units on thousands of tiles, so those walks go over
// the occupied tiles instead, in the same order, and find what the walk over every tile finds.
//
// The index hears of a change of the unit map through the calls that report it to the kept movement
// answers (movement_grids.h): movement_state_changed_at(p) for a tile whose unit came, left or was
// replaced, movement_state_changed() for anything. After the latter, for another campaign or map, and
// while a stretch of fresh movement answers lasts, it compares every tile with what it last saw before
// it answers: the unit there and whether it is an HQ, since another unit may take the address of one
// that left. The map counts its writes by page, so "every tile" is every tile of a page written since
// the last such comparison. Debug builds compare, at every use, every tile of the pages written since
// the last use, so a change that was not reported fails a test instead of giving a wrong answer.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/ref.h"
#include "engine/records/campaign.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class Unit;

class UnitIndex {
  public:
    // The tiles that hold a unit, column by column and each column from the top.
    const std::vector<MapPosition>& units(Game& game);
    // Those of them that hold an HQ, in the same order.
    const std::vector<MapPosition>& hqs(Game& game);

    // Everything may have changed.
    void changed() { compare_all_ = true; }
    // The unit at p came, left or was replaced: the index looks at p again when it is next asked.
    void changed_at(const MapPosition& p);

    // Stretches that change the map without reporting each change (FreshMovementAnswers).
    void begin_fresh() { ++fresh_; }
    void end_fresh() {
        --fresh_;
        compare_all_ = true;
    }

  private:
    using UnitLayer = Map<Ref<Unit>>;
    void bring_up_to_date(Game& game);
    // Without the shortcuts (engine/core/shortcuts.h): the lists from a walk over every tile.
    void walk(const UnitLayer& map);
    // visit(i, unit) for every tile of the pages written after the map's count of writes was `writes`.
    template <class Visit>
    static void for_pages_written_since(const UnitLayer& map, uint64_t writes, Visit&& visit);
    // Nothing the index saw is known to equal the map any longer.
    void forget_compared();
    // The tile at a row-major index now holds `now`.
    void note(size_t i, const Unit* now);
    size_t cell(const MapPosition& p) const {
        return static_cast<size_t>(p.y) * static_cast<size_t>(width_) + static_cast<size_t>(p.x);
    }
    MapPosition position_of(size_t i) const {
        const auto w = static_cast<size_t>(width_);
        return MapPosition{static_cast<int32_t>(i % w), static_cast<int32_t>(i / w)};
    }
    [[noreturn]] static void stale(const MapPosition& p);
    // Debug builds: the check that no tile changed but those reported.
    void check_unreported(const UnitLayer& map);

    // The map the index was worked out on, held so that no other map takes its place in memory.
    Ref<Campaign> campaign_;
    Ref<Map<Ref<Unit>>> unit_map_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool compare_all_ = true;
    int32_t fresh_ = 0;
    // The lists were last made by a walk, and nothing seen is kept.
    bool walked_ = false;
    // What the index saw on each tile, row by row, in pages of the unit map's size made where it saw
    // a unit (a page not made saw none), and whether it was an HQ.
    using SeenPage = std::array<const Unit*, UnitLayer::kPageCells>;
    std::vector<std::unique_ptr<SeenPage>> seen_pages_;
    std::vector<bool> seen_hq_;
    const Unit* seen(size_t i) const {
        const std::unique_ptr<SeenPage>& page = seen_pages_[i / UnitLayer::kPageCells];
        return page ? (*page)[i % UnitLayer::kPageCells] : nullptr;
    }
    void set_seen(size_t i, const Unit* u);
    // The map's count of writes when the index last compared every written page with it.
    uint64_t compared_writes_ = 0;
    // The map's count of writes when the index was last checked to equal it everywhere (debug builds).
    uint64_t checked_writes_ = 0;
    // The tiles reported since the index was last asked.
    std::vector<MapPosition> waiting_;
    std::vector<MapPosition> units_;
    std::vector<MapPosition> hqs_;
};

// Visits the tiles that hold a unit as a walk over the map, column by column, would meet them, for a
// walk that does nothing on a tile without a unit. The index is asked again after each visit, so a
// visit that moves, adds or removes units is seen as the walk would see it: the next tile is the
// first after this one, in the walk's order, that holds a unit by then. (Game is a parameter only
// because it is not complete here.)
template <class G, class Visit>
void walk_held_tiles(G& game, Visit&& visit) {
    const std::vector<MapPosition>* held = &game.prepared_unit_index().units(game);
    size_t next = 0;
    while (next < held->size()) {
        const MapPosition p = (*held)[next];
        visit(p);
        held = &game.prepared_unit_index().units(game);
        next = static_cast<size_t>(std::upper_bound(held->begin(), held->end(), p, before_in_scan) - held->begin());
    }
}

}  // namespace qz7
