// The step rules of the operate floods. An operate move has no distance limit, so these rules alone
// decide how far a unit can be carried: over land of its own side, held by its own controller or a
// cooperative ally, never across a cut coastline, and for ground units never through a town whose
// strength is too low to pass the move on.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/movement/movement_rules.h"
#include "engine/paths/edge_rules.h"

namespace qz7 {

namespace {

// Airships count as ground units only in campaigns with the `tuvo` switch; partisans always do.
bool operates_on_ground(const Unit& u, bool tuvo) {
    if (u.id == Game::partisans_id) return true;
    if (u.id == Game::airships_id) return tuvo;
    return u.id < Game::air_fleet_id;
}

// Checks 1 to 3 and 5 to 7 are shared by both rules; the rule kind switches the air-unit country
// test, the cooperation test and the resource test.
bool operate_step(Game& g, OperateRules rules, const Ref<Unit>& a_unit, const MapPosition& from,
                         const MapPosition& to, const Ref<IntegerMap>& visited) {
    const Ref<Terrain> terrain = g.campaign->terrain_map->item(to);
    if (terrain && terrain->movement_cost == Game::impassable_movement_cost) return false;
    const Ref<Tile> t = g.tile_at(to);
    if (t->type_id != Game::land_tile_type_id && t->type_id != Game::land_and_water_tile_type_id) return false;
    if (visited->item(to) != 0) return false;

    const Unit& u = *a_unit;
    const bool ground = operates_on_ground(u, g.campaign->tuvo);
    const Ref<Country> own = g.country(u.country_id);
    if (rules == OperateRules::player && !ground && own->aircraft_operation_flag != Game::open_aircraft_operation_flag &&
        t->country_id != u.country_id)
        return false;
    if (!g.unit_tile_alignment_match(a_unit, t)) return false;
    if (t->control_id != u.control_id) {
        const Ref<Country> holder = g.country(t->control_id);
        const bool flag_clear = rules == OperateRules::event || holder->cooperative_flag == Game::open_cooperative_flag;
        if (!(holder->cooperative && flag_clear && own->cooperative)) return false;
    }
    if (g.tile_at(from)->type_id != Game::water_tile_type_id && t->type_id == Game::land_tile_type_id) {
        const std::optional<int32_t> direction = step_direction(from, to);
        if (direction && land_edge_rule_cuts(g.tile_at(from)->edge_id, *direction)) return false;
    }

    const Ref<Resource> s = g.resource_at(to);
    if (!s) return true;
    if (rules == OperateRules::player)
        return !(Game::is_city_resource_id(s->id) && ground &&
                 s->strength < g.campaign->min_land_connection_operational_supply);
    return s->id != Game::port_id && s->id != Game::oil_id && s->id != Game::mine_id &&
           s->id != Game::fortification_id;
}

}  // namespace

bool Game::queable_unit_operate_tile(const Ref<Unit>& a_unit, const MapPosition& from, const MapPosition& to,
                                     const Ref<IntegerMap>& visited) try {
    return operate_step(*this, OperateRules::player, a_unit, from, to, visited);
} QZ7_ENGINE_GUARD("queable_unit_operate_tile")

bool Game::queable_unit_event_operate_tile(const Ref<Unit>& a_unit, const MapPosition& from,
                                           const MapPosition& to, const Ref<IntegerMap>& visited) try {
    return operate_step(*this, OperateRules::event, a_unit, from, to, visited);
} QZ7_ENGINE_GUARD("queable_unit_event_operate_tile")

}  // namespace qz7
