// Around one unit: the first city or port of the other (or the same) side within a range, and the
// side on which enemy units gather. The map painter turns unit sprites by them.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// The first candidate in list order that passes; the list's own cursor walks it.
std::optional<MapPosition> first_place_within_range(Game& game, const Ref<IntegerMap>& regions,
                                                    const MapPosition& position, int32_t country_id,
                                                    const Ref<PositionList>& candidates, bool same_region,
                                                    bool other_side, float range) {
    std::optional<MapPosition> result;
    candidates->start();
    // The walk ends at the first hit, but forth() still runs once after it, so the list's cursor
    // is left one past the place found. The cursor belongs to the list, so a caller in the middle
    // of its own walk over the same list would lose its place.
    while (!candidates->after() && !result) {
        const MapPosition candidate = candidates->item();
        const Ref<Tile> tile = game.tile_at(candidate);
        const bool one_region = regions->item(position) == regions->item(candidate);
        // The flag asks for an exact match either way: with same_region false, a candidate in
        // region 5 passes for a unit in region 3, and one in region 3 is passed over.
        if (one_region == same_region) {
            const bool differ = game.alignment_of(country_id) != game.alignment_of(tile->country_id);
            // other_side works the same way for alignments. The range is inclusive, so a place at
            // exactly that distance counts.
            if (differ == other_side && game.calculate_distance_between_positions(position, candidate) <= range)
                result = candidate;
        }
        candidates->forth();
    }
    return result;
}

}  // namespace

// The answer is the first candidate that passes, so it is the nearest one only when the list comes
// ordered by distance.
std::optional<MapPosition> Game::calculate_nearest_city_position_within_range(const MapPosition& position,
                                                                              int32_t country_id,
                                                                              const Ref<PositionList>& candidates,
                                                                              bool same_region, bool other_side,
                                                                              float range) try {
    return first_place_within_range(*this, land_connection_map, position, country_id, candidates, same_region,
                                    other_side, range);
} QZ7_ENGINE_GUARD("calculate_nearest_city_position_within_range")

std::optional<MapPosition> Game::calculate_nearest_port_position_within_range(const MapPosition& position,
                                                                              int32_t country_id,
                                                                              const Ref<PositionList>& candidates,
                                                                              bool same_region, bool other_side,
                                                                              float range) try {
    // Ports are compared by sea region, where cities use land regions.
    return first_place_within_range(*this, naval_connection_map, position, country_id, candidates, same_region,
                                    other_side, range);
} QZ7_ENGINE_GUARD("calculate_nearest_port_position_within_range")

int32_t Game::weighted_enemy_unit_direction(const MapPosition& position, int32_t country_id,
                                            const Ref<PositionList>& unit_positions, float range) try {
    // The result is updated after every unit, so list order matters when the counts end equal:
    // east then west gives east, west then east gives west. East, west, west gives west. With no
    // enemy in range it stays 0.
    int32_t east_count = 0;
    int32_t west_count = 0;
    int32_t result = 0;
    const int32_t own = alignment_of(country_id);
    for (unit_positions->start(); !unit_positions->after(); unit_positions->forth()) {
        const MapPosition at = unit_positions->item();
        const Ref<Unit> u = unit_at(at);
        // Any alignment other than the country's own counts as enemy here.
        if (alignment_of(u->country_id) != own && calculate_distance_between_positions(position, at) <= range) {
            // A unit in the same column adds to neither count.
            if (position.x < at.x) {
                ++east_count;
            } else if (at.x < position.x) {
                ++west_count;
            }
        }
        // A tie keeps the direction of the last moment the counts differed.
        if (west_count < east_count) {
            result = east;
        } else if (east_count < west_count) {
            result = west;
        }
    }
    return result;
} QZ7_ENGINE_GUARD("weighted_enemy_unit_direction")

}  // namespace qz7
