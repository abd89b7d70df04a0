// The kept fills: what makes them another game's.
#include "engine/ranges/kept_fills.h"

#include <algorithm>
#include <string>

#include "engine/core/failure.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"

namespace qz7 {

// The comparison runs before the answer is given, so fills of another campaign or map are dropped
// even during a fresh stretch, when the answer is no.
bool KeptFills::usable(Game& game) {
    const Campaign& c = *game.campaign;
    if (game.campaign != campaign_ || c.tile_map != tiles_ || c.terrain_map != terrain_ ||
        game.map_width != width_ || game.map_height != height_) {
        campaign_ = game.campaign;
        tiles_ = c.tile_map;
        terrain_ = c.terrain_map;
        width_ = game.map_width;
        height_ = game.map_height;
        kept_.clear();
        // Goes back to zero together with kept_, since tiles() adds to this sum and empties the
        // store when it would pass the limit.
        kept_tiles_ = 0;
        clear_land();
    }
    // fresh_ is a count, so stretches may nest: after two begins and one end it is 1 and nothing
    // is used yet.
    return fresh_ == 0 && shortcuts_on();
}

const Ref<Map<int32_t>>& KeptFills::land_regions(Game& game) {
    return game.land_connection_map;
}

const Ref<Map<int32_t>>& KeptFills::sea_regions(Game& game) {
    return game.naval_connection_map;
}

namespace {

uint64_t held_cells_hash(const Map<int32_t>& map) {
    // The size goes into the starting value, so the same twelve cells as 3 by 4 and as 4 by 3
    // start from different values. The hash only narrows the search; land_usable() still compares
    // the cells themselves.
    uint64_t h = 0xcbf29ce484222325ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(map.width())) << 32 |
                                          static_cast<uint32_t>(map.height()));
    for (const int32_t v : map.cells()) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001b3ull;
    return h;
}

}  // namespace

bool KeptFills::land_usable(Game& game, const Ref<Map<int32_t>>& regions) {
    // The game switches between four land and three sea region maps, and makes them afresh.
    constexpr size_t kMostRegionMaps = 8;
    // Called before the search because it may empty regions_. The answer is held back so that the
    // map still gets its number during a fresh stretch.
    const bool usable_now = usable(game);
    if (game.campaign->road_map != roads_) {
        roads_ = game.campaign->road_map;
        clear_land();
    }
    const std::shared_ptr<Map<int32_t>>& asked = regions.shared();
    const auto same_map = [&](const HeldRegions& r) {
        // Neither pointer ordering before the other means both share one owner. A null map never
        // matches, as its weak reference counts as expired.
        return !r.map.owner_before(asked) && !asked.owner_before(r.map) && !r.map.expired();
    };
    const auto seen = std::find_if(regions_.begin(), regions_.end(), same_map);
    if (seen != regions_.end()) {
        // Moves the map just asked on to the back, so the front is the one unused longest: A, B, C
        // becomes B, C, A when A is asked.
        std::rotate(seen, seen + 1, regions_.end());
        regions_id_ = regions_.back().id;
        return usable_now;
    }
    HeldRegions fresh;
    fresh.map = asked;
    if (asked) {
        fresh.width = asked->width();
        fresh.height = asked->height();
        fresh.hash = held_cells_hash(*asked);
        const auto same = std::find_if(regions_.rbegin(), regions_.rend(), [&](const HeldRegions& r) {
            return r.hash == fresh.hash && r.width == fresh.width && r.height == fresh.height &&
                   r.cells.holds(asked->cells());
        });
        if (same != regions_.rend()) {
            fresh.id = same->id;
            fresh.cells = same->cells;
        } else {
            fresh.cells.assign(asked->cells());
        }
    }
    // Numbers start at 1, so 0 means that no equal map was found. The counter is not reset by
    // clear_land(), so a number never comes to stand for other contents.
    if (fresh.id == 0) fresh.id = ++last_regions_id_;
    // The oldest goes; what was kept on it stays, known by its number.
    if (regions_.size() >= kMostRegionMaps) regions_.erase(regions_.begin());
    regions_.push_back(std::move(fresh));
    regions_id_ = regions_.back().id;
    return usable_now;
}

void KeptFills::stale_land(const LandKey& key) {
    throw RuntimeFailure("the kept land distance from " + std::to_string(key.from.x) + "," +
                         std::to_string(key.from.y) + " to " + std::to_string(key.to.x) + "," +
                         std::to_string(key.to.y) + " is out of date: a change of the game was not reported");
}

void KeptFills::stale(const Key& key) {
    throw RuntimeFailure("the kept range fill from " + std::to_string(key.start.x) + "," +
                         std::to_string(key.start.y) +
                         " is out of date: a change of the game was not reported");
}

}  // namespace qz7
