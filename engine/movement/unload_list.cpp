// Where a transport may put its land unit ashore.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/ranges/range_walk.h"

namespace qz7 {

Ref<PositionList> Game::calculate_unit_unload_list(const MapPosition& position, const Ref<Unit>& a_unit,
                                                   bool empty_only, bool any_owner) try {
    const Unit& u = *a_unit;
    // From a port the coastline drawn in its tile decides which shores can be reached; from the open
    // sea every shore can.
    const bool in_port = has_resource(position);
    auto result = make_ref<PositionList>();
    for_each_range_neighbour(position, map_width, map_height, [&](Direction, const MapPosition& n) {
        if (empty_only && has_unit(n)) return;
        const Ref<Tile> t = tile_at(n);
        const bool shore = t->type_id == land_tile_type_id || t->type_id == land_and_water_tile_type_id;
        if (!((!in_port && shore) || valid_adjacent_tile(position, n, naval_type_id, land_type_id))) return;
        if (!any_owner) {
            if (alignment_of(t->control_id) == neutral_alignment) return;
            if (!unit_tile_alignment_match(a_unit, t) && !at_full_belligerence(u.control_id, t->control_id) &&
                !valid_minor_belligerence(t->country_id, u.country_id)) {
                return;
            }
            const Country& owner = *country(t->country_id);
            if (owner.surrendered && country(owner.occupier_id)->mobilization != full_mobilization &&
                owner.occupier_id != u.control_id) {
                return;
            }
        }
        result->extend(n);
    });
    return result;
}
QZ7_ENGINE_GUARD("calculate_unit_unload_list")

}  // namespace qz7
