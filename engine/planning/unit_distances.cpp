// The tiles of a side's units, nearest to a position first.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

Ref<PositionList> Game::sorted_unit_distance_list_from_position(const MapPosition&, bool) try {
    throw RuntimeFailure("not built yet");
}
QZ7_ENGINE_GUARD("sorted_unit_distance_list_from_position")

}  // namespace qz7
