// The step rules of the movement floods: whether a flood may go on from one tile to a neighbour at
// the cost of the route so far plus the step. They only answer; the floods mark, queue and record.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/movement/movement_rules.h"

namespace qz7 {

namespace {

// Who the moving unit is to the side to move: the player's own unit, or (for the computer's
// estimates) a unit of the side not to move, which sees units and ports the other way round.
enum class Viewpoint { own_side, other_side };

bool lets_pass(Game& game, Viewpoint view, const Ref<Unit>& standing, const MapPosition& to) {
    const bool own = view == Viewpoint::own_side ? game.friendly_unit(standing) : game.enemy_unit(standing);
    if (own) return true;
    const bool hostile =
        view == Viewpoint::own_side ? game.enemy_unit(standing) : game.friendly_unit(standing);
    return hostile && game.options->fog_of_war && game.campaign->fog_of_war_map->item(to) == Game::hidden_fog;
}

// The frozen-zone rule of ships in winter: a ship moves within frozen zones but never into one.
bool frozen_sea_allows(Game& game, const MapPosition& from, const MapPosition& to) {
    const Weather* target = weather_zone_at(game, to);
    if (target == nullptr || target->zone != Game::frozen_zone) return true;
    const Weather* source = weather_zone_at(game, from);
    return source != nullptr && source->zone == Game::frozen_zone;
}

bool frozen_season(Game& game, const MapPosition& to) {
    return game.options->weather && game.campaign->weather_map->item(to) != 0 &&
           game.campaign->season == Game::winter;
}

// What a ground unit may enter at all, whatever the route to it: passable land of a side it may go on,
// not the land of a surrendered country whose occupier holds it closed.
bool entry_open(Game& game, const Unit& u, const Ref<Unit>& a_unit, const Tile& target,
                const MapPosition& to) {
    const Terrain* ground = game.campaign->terrain_map->item(to).get();
    if (ground != nullptr && ground->movement_cost == Game::impassable_movement_cost) return false;
    if (target.type_id != Game::land_tile_type_id && target.type_id != Game::land_and_water_tile_type_id)
        return false;
    const Ref<Tile>& target_ref = tile_cell(game, to);
    // Its own country's ground, whoever holds it, only while that country is at war: an army left on
    // the map by an armistice does not walk back into the land its country handed over.
    const bool own_ground = u.country_id == target.country_id &&
                            country_record(game, u.country_id).mobilization == Game::full_mobilization;
    if (!(game.unit_tile_alignment_match(a_unit, target_ref) || own_ground ||
          game.at_full_belligerence(u.control_id, target.control_id) ||
          game.valid_minor_belligerence(target.country_id, u.country_id))) {
        return false;
    }
    const Country& owner = country_record(game, target.country_id);
    return !(owner.surrendered &&
             country_record(game, owner.occupier_id).mobilization != Game::full_mobilization &&
             owner.occupier_id != u.control_id && owner.parent_id != u.control_id);
}

bool entry_passes_unit(Game& game, Viewpoint view, const MapPosition& to) {
    const Ref<Unit>& standing = unit_cell(game, to);
    return !standing || lets_pass(game, view, standing, to);
}

// The tests of a land step that depend on its direction: rail guns keep to the rails, and no unit
// crosses a coastline that closes the side of the tile it leaves.
bool direction_allows(Game& game, const Unit& u, const Tile& target, const MapPosition& from,
                      const MapPosition& to, std::optional<Direction> d) {
    if (u.id == Game::rail_gun_id) {
        const Terrain* rail = overlay_at(*game.campaign->rail_map, to);
        if (rail == nullptr) return false;
        if (d && !has_compass_bit(rail->edge_id, compass_of(opposite(*d)))) return false;
    }
    if (d && tile_cell(game, from)->type_id != Game::water_tile_type_id &&
        target.type_id == Game::land_tile_type_id) {
        if (coastline_blocks(CoastlineTable::land, *d, tile_cell(game, from)->edge_id)) return false;
    }
    return true;
}

bool land_step(Game& game, Viewpoint view, const Unit& u, const Ref<Unit>& a_unit, const Tile& target,
               double route_cost, const MapPosition& from, const MapPosition& to,
               std::optional<Direction> d) {
    if (airborne(move_class_of(u, game.campaign->tuvo))) {
        if (!has_points_for(u, route_cost)) return false;
    } else {
        if (!entry_open(game, u, a_unit, target, to)) return false;
        if (!has_points_for(u, route_cost)) return false;
        if (!entry_passes_unit(game, view, to)) return false;
    }
    return direction_allows(game, u, target, from, to, d);
}

// The part of a ship's step that depends on the tile entered alone: water, or a coast of its side; no
// resource but a port of its side or an enemy port with nothing left to defend it; and a unit standing
// there that lets it pass.
bool naval_entry(Game& game, Viewpoint view, const Ref<Unit>& a_unit, const MapPosition& to) {
    const Tile& target = *tile_cell(game, to);
    bool allowed = target.type_id == Game::water_tile_type_id;
    if (target.type_id == Game::land_and_water_tile_type_id)
        allowed = game.unit_tile_alignment_match(a_unit, tile_cell(game, to));
    const Ref<Resource>& resource = game.campaign->resource_map->item(to);
    if (allowed && !resource.is_void()) {
        const auto hostile = [&] {
            return view == Viewpoint::own_side ? game.enemy_resource(resource, to)
                                               : game.friendly_resource(resource, to);
        };
        allowed =
            resource->id == Game::port_id && (game.unit_tile_alignment_match(a_unit, tile_cell(game, to)) ||
                                              (hostile() && resource->strength == 0));
    }
    if (allowed && unit_cell(game, to)) allowed = lets_pass(game, view, unit_cell(game, to), to);
    return allowed;
}

// The rest of it, once the points for the route are there: frozen seas, and the coastline of the tile
// entered from open water.
// d is the direction from `from` to `to`, if they are neighbours.
bool naval_step_way(Game& game, const MapPosition& from, const MapPosition& to, std::optional<Direction> d) {
    const Tile& target = *tile_cell(game, to);
    if (frozen_season(game, to) && !frozen_sea_allows(game, from, to)) return false;
    if (tile_cell(game, from)->type_id == Game::water_tile_type_id && target.type_id != Game::land_tile_type_id)
        return !(d && coastline_blocks(CoastlineTable::sea, *d, target.edge_id));
    return true;
}

bool naval_step(Game& game, Viewpoint view, const Unit& u, const Ref<Unit>& a_unit, double route_cost,
                const MapPosition& from, const MapPosition& to) {
    return naval_entry(game, view, a_unit, to) && has_points_for(u, route_cost) &&
           naval_step_way(game, from, to, neighbour_direction(from, to));
}

bool step_allowed(Game& game, Viewpoint view, const Ref<Unit>& a_unit, double route_cost,
                  const MapPosition& from, const MapPosition& to, std::optional<Direction> d) {
    const Unit& u = *a_unit;
    const Tile& target = *tile_cell(game, to);
    if (u.type_id == Game::land_type_id)
        return land_step(game, view, u, a_unit, target, route_cost, from, to, d);
    if (u.type_id == Game::naval_type_id)
        return naval_step(game, view, u, a_unit, route_cost, from, to);
    return false;
}

// The costs are kept in single precision, but their sum is formed and compared in double: rounding
// it back could make a dearer route look as cheap as the one already found, or fit the points.
double route_cost_of(float cost_so_far, float step_cost) {
    return static_cast<double>(cost_so_far) + static_cast<double>(step_cost);
}

bool movement_step(Game& game, Viewpoint view, const Ref<Unit>& a_unit, float step_cost,
                   const MapPosition& from, const MapPosition& to, const RealMap& costs,
                   const IntegerMap& visited) {
    const double route_cost = route_cost_of(costs.item(from), step_cost);
    bool allowed = step_allowed(game, view, a_unit, route_cost, from, to, neighbour_direction(from, to));
    if (visited.item(to) != 0) allowed = allowed && static_cast<double>(costs.item(to)) > route_cost;
    return allowed;
}

}  // namespace

bool land_entry_open(Game& game, const Ref<Unit>& a_unit, const MapPosition& to) {
    return entry_open(game, *a_unit, a_unit, *tile_cell(game, to), to);
}

bool land_entry_passes_unit(Game& game, bool other_side, const MapPosition& to) {
    return entry_passes_unit(game, other_side ? Viewpoint::other_side : Viewpoint::own_side, to);
}

bool land_step_direction_allows(Game& game, const Ref<Unit>& a_unit, const MapPosition& from,
                                const MapPosition& to, Direction d) {
    return direction_allows(game, *a_unit, *tile_cell(game, to), from, to, d);
}

bool naval_entry_open(Game& game, bool other_side, const Ref<Unit>& a_unit, const MapPosition& to) {
    return naval_entry(game, other_side ? Viewpoint::other_side : Viewpoint::own_side, a_unit, to);
}

bool naval_step_way_open(Game& game, const MapPosition& from, const MapPosition& to, Direction d) {
#ifndef NDEBUG
    if (neighbour_direction(from, to) != d) throw RuntimeFailure("a naval step goes another way than its direction");
#endif
    return naval_step_way(game, from, to, d);
}

bool movement_step_allowed(Game& game, bool other_side, const Ref<Unit>& a_unit, float cost_so_far,
                           float step_cost, const MapPosition& from, const MapPosition& to, Direction d,
                           float cost_there, bool reached) {
    const double route_cost = route_cost_of(cost_so_far, step_cost);
    const bool allowed = step_allowed(game, other_side ? Viewpoint::other_side : Viewpoint::own_side, a_unit,
                                      route_cost, from, to, d);
    return allowed && (!reached || static_cast<double>(cost_there) > route_cost);
}

bool Game::queueable_unit_movement_tile(const Ref<Unit>& a_unit, float step_cost, const MapPosition& from,
                                        const MapPosition& to, const Ref<RealMap>& costs,
                                        const Ref<IntegerMap>& visited) try {
    return movement_step(*this, Viewpoint::own_side, a_unit, step_cost, from, to, *costs, *visited);
}
QZ7_ENGINE_GUARD("queueable_unit_movement_tile")

bool Game::queueable_unit_movement_tile_for_ai_enemy_units(const Ref<Unit>& a_unit, float step_cost,
                                                           const MapPosition& from, const MapPosition& to,
                                                           const Ref<RealMap>& costs,
                                                           const Ref<IntegerMap>& visited) try {
    return movement_step(*this, Viewpoint::other_side, a_unit, step_cost, from, to, *costs, *visited);
}
QZ7_ENGINE_GUARD("queueable_unit_movement_tile_for_ai_enemy_units")

namespace {

// One of the switched tests of the computer's naval step: an enemy ship next to `to` whose tile the
// fog of war marks as one of the given values.
bool next_to_marked_enemy_ship(Game& game, const MapPosition& to, bool hidden) {
    if (!game.adjacent_units(1, to, Game::naval_type_id, Game::naval_type_id, 0, true, false, false))
        return false;
    const Ref<PositionList> ships =
        game.adjacent_unit_position_list(to, Game::naval_type_id, Game::naval_type_id, 0, true, false, false);
    for (const MapPosition& p : *ships) {
        const int32_t mark = game.campaign->fog_of_war_map->item(p);
        if (hidden ? mark == Game::hidden_fog : (mark == Game::spotted_fog || mark == Game::own_fog))
            return true;
    }
    return false;
}

}  // namespace

bool naval_range_entry_open(Game& game, const Ref<Unit>& a_unit, const MapPosition& start, const MapPosition& to,
                            bool avoid_enemy_resources, bool avoid_seen_ships, bool avoid_hidden_ships) {
    if (!naval_entry(game, Viewpoint::own_side, a_unit, to)) return false;
    if (avoid_enemy_resources && game.adjacent_resource(to, Game::naval_type_id, true, false) &&
        game.campaign->ai_fog_of_war_map->item(start) == Game::hidden_fog) {
        return false;
    }
    if (avoid_seen_ships && next_to_marked_enemy_ship(game, to, false)) return false;
    return !(avoid_hidden_ships && next_to_marked_enemy_ship(game, to, true));
}

bool naval_range_step_allowed(Game& game, const Ref<Unit>& a_unit, int64_t wide_cost,
                              const MapPosition& start, const MapPosition& from, const MapPosition& to,
                              bool avoid_enemy_resources, bool avoid_seen_ships, bool avoid_hidden_ships) {
    return naval_range_entry_open(game, a_unit, start, to, avoid_enemy_resources, avoid_seen_ships,
                                  avoid_hidden_ships) &&
           static_cast<int64_t>(a_unit->action_points) >= wide_cost &&
           naval_step_way(game, from, to, neighbour_direction(from, to));
}

bool Game::queueable_unit_movement_tile_for_naval_units(const Ref<Unit>& a_unit, int32_t step_cost,
                                                        const MapPosition& start, const MapPosition& from,
                                                        const MapPosition& to, const Ref<IntegerMap>& costs,
                                                        const Ref<IntegerMap>& visited,
                                                        bool avoid_enemy_resources, bool avoid_seen_ships,
                                                        bool avoid_hidden_ships) try {
    // Costs of a damaged campaign may be absurd; the sum saturates instead of wrapping to a cheap one.
    const int64_t wide_cost = static_cast<int64_t>(costs->item(from)) + step_cost;
    bool allowed = naval_range_step_allowed(*this, a_unit, wide_cost, start, from, to, avoid_enemy_resources,
                                            avoid_seen_ships, avoid_hidden_ships);
    if (visited->item(to) != 0) allowed = allowed && wide_cost < static_cast<int64_t>(costs->item(to));
    return allowed;
}
QZ7_ENGINE_GUARD("queueable_unit_movement_tile_for_naval_units")

}  // namespace qz7
