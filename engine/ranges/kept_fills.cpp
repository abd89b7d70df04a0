// The kept fills: what makes them another game's.
#include "engine/ranges/kept_fills.h"

#include <string>

#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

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
    }
    return fresh_ == 0;
}

void KeptFills::stale(const Key& key) {
    throw RuntimeFailure("the kept range fill from " + std::to_string(key.start.x) + "," +
                         std::to_string(key.start.y) +
                         " is out of date: a change of the game was not reported");
}

}  // namespace qz7
