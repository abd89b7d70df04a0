// The step test across the coastline inside the tiles, and whether a unit's countries let it stand on
// a tile.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"

namespace qz7 {

// Positions that are not neighbours are not refused as such: without a direction the coastline is
// skipped, and the tile kinds alone can still give true. A step mode other than 1 or 2 gives
// false.
bool Game::valid_adjacent_tile(const MapPosition& position, const MapPosition& adjacent_position,
                               int32_t step_mode, int32_t step_kind) try {
    return step_allowed(neighbour_direction(position, adjacent_position), step_mode, step_kind,
                        tile_at(position), tile_at(adjacent_position));
}
QZ7_ENGINE_GUARD("valid_adjacent_tile")

bool Game::unit_tile_alignment_match(const Ref<Unit>& a_unit, const Ref<Tile>& tile) try {
    // Every movement step asks this, so the country records are read in place, not shared.
    const auto record = [this](int32_t id) -> const Country& { return *campaign->country_array->item(id); };
    // The controllers of unit and tile are compared first; the countries that own them are looked
    // at only if that passes.
    const Country& controller = record(a_unit->control_id);
    const Country& holder = record(tile->control_id);
    if (controller.alignment != holder.alignment) return false;
    const bool holder_side =
        tile->control_id == a_unit->control_id || common_belligerent(a_unit->control_id, tile->control_id) ||
        (is_minor_country_id(tile->country_id) && holder.mobilization != full_mobilization);
    if (!holder_side) return false;

    const Country& unit_owner = record(a_unit->country_id);
    const Country& tile_owner = record(tile->country_id);
    // The occupier's record is read only for a surrendered owner, and its full mobilization then
    // stands in for the owner's resistance.
    const bool owner_sides =
        unit_owner.alignment == tile_owner.alignment ||
        (at_full_belligerence(a_unit->country_id, tile->country_id) &&
         (!tile_owner.surrendered || record(tile_owner.occupier_id).mobilization == full_mobilization)) ||
        tile_owner.annexed;
    const bool mobilized =
        (tile_owner.mobilization == full_mobilization && unit_owner.mobilization == full_mobilization) ||
        tile->country_id == a_unit->country_id;
    if (owner_sides && mobilized) return true;
    // The occupier's own units pass even when the mobilization test failed, for example on the
    // tile of an annexed country that is not fully mobilized.
    return (tile_owner.surrendered || tile_owner.annexed) && tile_owner.occupier_id == a_unit->control_id;
}
QZ7_ENGINE_GUARD("unit_tile_alignment_match")

}  // namespace qz7
