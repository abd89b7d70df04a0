// Whether a path just laid out for a unit of the side to move is worth following this turn: the part
// of it the unit's action points cover must hold a tile it may stop on, and, by land or by sea, every
// covered tile must be one it may cross.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

using PathEdges = List<Ref<MapEdge>>;

bool flies(const Game& g, const Unit& u) {
    return u.id == Game::air_fleet_id || u.id == Game::tactical_bombers_id ||
           u.id == Game::strategic_bombers_id || (u.id == Game::airships_id && !g.campaign->tuvo);
}

bool prepared_paratroops(const Unit& u) {
    const auto* p = dynamic_cast<const Paratroops*>(&u);
    return u.id == Game::paratroops_id && p != nullptr && p->prepared;
}

enum class StopRule { any_tile, fitting_tile };

// The first tile after the start, within what the action points cover, that stands empty; a flyer
// needs one of its own side, and the generic rule a tile of the unit's own kind of ground.
bool has_usable_stop(Game& g, const Ref<Unit>& u, const MapPosition& start, const PositionList& covered,
                     StopRule rule) {
    const bool air = flies(g, *u);
    for (const MapPosition& q : covered) {
        if (q == start || g.has_unit(q)) continue;
        const Ref<Tile> t = g.tile_at(q);
        if (rule == StopRule::fitting_tile && t->type_id != Game::land_and_water_tile_type_id &&
            t->type_id != u->type_id)
            continue;
        if (air && !g.friendly_tile(t)) continue;
        return true;
    }
    return false;
}

// Land a ground unit may cross: ground of a side it may enter, and no surrendered country's unless
// its occupier is at war footing or the unit's own controller.
bool crossable_land(Game& g, const Ref<Unit>& unit, const MapPosition& q) {
    const Unit& u = *unit;
    const Ref<Tile> t = g.tile_at(q);
    if (t->type_id != Game::land_tile_type_id && t->type_id != Game::land_and_water_tile_type_id)
        return false;
    if (!g.unit_tile_alignment_match(unit, t) && !g.at_full_belligerence(u.control_id, t->control_id) &&
        !g.valid_minor_belligerence(t->country_id, u.country_id))
        return false;
    const Country& owner = *g.country(t->country_id);
    if (!owner.surrendered) return true;
    return g.country(owner.occupier_id)->mobilization == Game::full_mobilization ||
           owner.occupier_id == u.control_id;
}

// A weather map value of 0 lies in no zone, so it is no frozen zone either.
bool frozen_zone_at(Game& g, const MapPosition& p) {
    const int32_t zone = g.campaign->weather_map->item(p);
    return zone != 0 && g.campaign->weather_zone_list->i_th(zone)->zone == Game::frozen_zone;
}

// Water a ship may cross: open sea, or a coast of its own side; in winter, with the weather on, no
// frozen zone unless the ship is bound for one.
bool crossable_water(Game& g, const Ref<Unit>& unit, const MapPosition& q, const MapPosition& destination) {
    const Ref<Tile> t = g.tile_at(q);
    if (t->type_id != Game::water_tile_type_id &&
        (t->type_id != Game::land_and_water_tile_type_id || !g.unit_tile_alignment_match(unit, t)))
        return false;
    if (!g.options->weather || g.campaign->season != Game::winter || g.campaign->weather_map->item(q) == 0)
        return true;
    return !frozen_zone_at(g, q) || frozen_zone_at(g, destination);
}

// The tiles the unit's action points cover along the path; none for an empty path, whose covered
// part is never worked out.
Ref<PositionList> covered_path(Game& g, const Ref<Unit>& unit, const MapPosition& start,
                               const MapPosition& destination, const Ref<PathEdges>& path, bool fog,
                               bool flag) {
    if (path->is_empty()) return Ref<PositionList>();
    return g.calculate_shortest_unit_movement_path_restricted_by_action_points(unit, start, destination, path,
                                                                               fog, flag);
}

}  // namespace

bool Game::valid_land_path_list(const Ref<Unit>& a_unit, const MapPosition& start,
                                const MapPosition& destination, const Ref<PathEdges>& path_list, bool fog,
                                bool flag) try {
    const Ref<PositionList> covered = covered_path(*this, a_unit, start, destination, path_list, fog, flag);
    if (!covered) return false;
    if (!has_usable_stop(*this, a_unit, start, *covered, StopRule::any_tile)) return false;
    if (flies(*this, *a_unit) || prepared_paratroops(*a_unit)) return true;
    for (const MapPosition& q : *covered)
        if (!crossable_land(*this, a_unit, q)) return false;
    return true;
} QZ7_ENGINE_GUARD("valid_land_path_list")

bool Game::valid_naval_path_list(const Ref<Unit>& a_unit, const MapPosition& start,
                                 const MapPosition& destination, const Ref<PathEdges>& path_list, bool fog,
                                 bool flag) try {
    const Ref<PositionList> covered = covered_path(*this, a_unit, start, destination, path_list, fog, flag);
    if (!covered) return false;
    if (!has_usable_stop(*this, a_unit, start, *covered, StopRule::any_tile)) return false;
    for (const MapPosition& q : *covered)
        if (!crossable_water(*this, a_unit, q, destination)) return false;
    return true;
} QZ7_ENGINE_GUARD("valid_naval_path_list")

bool Game::valid_generic_path_list(const Ref<Unit>& a_unit, const MapPosition& start,
                                   const MapPosition& destination, const Ref<PathEdges>& path_list, bool fog,
                                   bool flag) try {
    const Ref<PositionList> covered = covered_path(*this, a_unit, start, destination, path_list, fog, flag);
    if (!covered) return false;
    return has_usable_stop(*this, a_unit, start, *covered, StopRule::fitting_tile);
} QZ7_ENGINE_GUARD("valid_generic_path_list")

}  // namespace qz7
