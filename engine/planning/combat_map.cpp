// The combat map: the combats played against each position in the computer's current turn.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

void Game::reset_combat_map() try {
    // A new grid, not a cleared one: a failure leaves the old grid in place.
    combat_map = PagedIntegerMap::make(map_width, map_height);
}
QZ7_ENGINE_GUARD("reset_combat_map")

}  // namespace qz7
