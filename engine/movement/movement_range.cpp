// The movement ranges of units. Their step rules (terrain, roads, rivers, weather, zones of control)
// come with the unit movement rules; until then a call fails through its guard like any other fault,
// so that no caller mistakes an empty range for a unit that cannot move.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list(const Ref<Unit>&, const MapPosition&,
                                                                 const Ref<PositionList>&) try {
    throw RuntimeFailure("movement range rules missing from this build");
} QZ7_ENGINE_GUARD("calculate_unit_movement_range_list")

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list_for_ai_enemy_units(const Ref<Unit>&,
                                                                                    const MapPosition&,
                                                                                    const Ref<PositionList>&) try {
    throw RuntimeFailure("movement range rules missing from this build");
} QZ7_ENGINE_GUARD("calculate_unit_movement_range_list_for_ai_enemy_units")

}  // namespace qz7
