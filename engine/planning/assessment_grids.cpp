// The assessment's grids used again from one pass to the next.
#include "engine/planning/assessment_grids.h"

#include <algorithm>

#include "engine/core/failure.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"

namespace qz7 {

// Puts a zero grid of the map's size into the caller's Ref, wiping the one already there when its
// written cells are on record and making a new one otherwise. The Zeroed it returns adds to the
// same cell vector the record keeps, so the next call for that Ref knows what to wipe.
AssessmentGrids::Zeroed AssessmentGrids::zeroed(Game& game, Ref<PagedMap<float>>& attribute) {
    // The few grids of the assessment: more than this means grids of games gone.
    constexpr size_t kMostGrids = 32;
    const std::shared_ptr<PagedMap<float>>& held = attribute.shared();
    // Comparing owners still works on an expired weak pointer; a null grid matches no entry.
    auto at = std::find_if(written_.begin(), written_.end(), [&](const Written& w) {
        return held && !w.grid.owner_before(held) && !held.owner_before(w.grid);
    });
    // A second holder would see its values wiped, so a shared grid is left to it.
    const bool reusable = at != written_.end() && shortcuts_on() && held.use_count() == 1 &&
                          held->width() == game.map_width && held->height() == game.map_height;
    if (reusable) {
        for (const MapPosition& p : *at->cells) held->put(0.0f, p);
        at->cells->clear();
#ifndef NDEBUG
        if (!held->all_blank())
            throw RuntimeFailure("an assessment grid was written where it was not noted");
#endif
        return Zeroed(*held, at->cells);
    }
    if (at != written_.end()) written_.erase(at);
    written_.erase(std::remove_if(written_.begin(), written_.end(), [](const Written& w) { return w.grid.expired(); }),
                   written_.end());
    // Forgetting live grids costs only a fresh grid on their next request.
    if (written_.size() >= kMostGrids) written_.clear();
    attribute = PagedMap<float>::make(game.map_width, game.map_height);
    written_.push_back(Written{attribute.shared(), std::make_shared<std::vector<MapPosition>>()});
    return Zeroed(*attribute, written_.back().cells);
}

AssessmentGrids& assessment_grids(Game& game) {
    if (!game.assessment_grids) game.assessment_grids = std::make_shared<AssessmentGrids>();
    return *game.assessment_grids;
}

}  // namespace qz7
