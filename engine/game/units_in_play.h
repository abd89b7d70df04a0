#pragma once
// The units in play: those on the unit map, the land units aboard the transports there, and the
// units away on a sea loop, which come back onto the map when the loop ends.
#include <functional>
#include <optional>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class Unit;

// Calls `visit` for each unit in play with the tile it stands on or is carried over, or with none for
// a unit on a sea loop: the unit map column by column, each tile's unit before its cargo, then the
// loops in list order. A unit that is in play twice is visited twice.
void for_each_unit_in_play(Game& g,
                           const std::function<void(const Ref<Unit>&, const std::optional<MapPosition>&)>& visit);

}  // namespace qz7
