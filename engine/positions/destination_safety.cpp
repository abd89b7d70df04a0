// The threats around a tile a unit of the side to move might stop on, and the rules of each kind of
// unit: support troops and headquarters keep away from the front unless a town or fortress shelters
// them, flyers also need their supply, ships keep off enemy shores and, when asked, away from enemy
// ships, air fleets and bombers that friendly fighters do not cover.
#include "engine/positions/destination_safety.h"

#include "engine/game.h"

namespace qz7 {

namespace {

// Ground troops that could reach a tile and take it: the land threat.
constexpr int32_t kThreateningKinds[] = {Game::garrison_id,   Game::corps_id,     Game::army_id,
                                         Game::commando_id,   Game::engineers_id, Game::paratroops_id,
                                         Game::cavalry_id,    Game::tank_group_id, Game::partisans_id};

// The land step is used by exposed, the naval step by shore_threat and hostile_port;
// own_kind_neighbour passes the unit's own type instead.
constexpr int32_t kDestinationLandStep = 1;
constexpr int32_t kDestinationNavalStep = 2;

}  // namespace

// The tuvo flag moves two kinds: with it cavalry is support and airships are ground, without it
// cavalry is ground and airships are other_air. An id with no case of its own gets the ground
// rules.
DestinationGroup destination_group(const Game& game, const Unit& unit) {
    const bool tuvo = game.campaign->tuvo;
    switch (unit.id) {
        case Game::hq_id:
            return DestinationGroup::headquarters;
        case Game::anti_air_id:
        case Game::artillery_id:
        case Game::rail_gun_id:
            return DestinationGroup::support;
        case Game::cavalry_id:
            return tuvo ? DestinationGroup::support : DestinationGroup::ground;
        case Game::air_fleet_id:
            return DestinationGroup::air_fleet;
        case Game::tactical_bombers_id:
        case Game::strategic_bombers_id:
            return DestinationGroup::other_air;
        case Game::airships_id:
            return tuvo ? DestinationGroup::ground : DestinationGroup::other_air;
        case Game::battleship_id:
        case Game::cruiser_id:
        case Game::destroyer_id:
        case Game::carrier_id:
            return DestinationGroup::capital_ship;
        case Game::sub_id:
            return DestinationGroup::submarine;
        case Game::transport_id:
            return DestinationGroup::transport;
        case Game::amphibious_transport_id:
            return DestinationGroup::amphibious_transport;
        default:
            return DestinationGroup::ground;
    }
}

// Looks at the group and not at the unit's id, so airships under tuvo, grouped as ground, do not
// count as flying.
bool flying_group(DestinationGroup group) {
    return group == DestinationGroup::air_fleet || group == DestinationGroup::other_air;
}

// The group is worked out once, here; a later change of the unit's id or of the tuvo flag is not
// noticed. The game is held by reference and must outlive this object.
DestinationSafety::DestinationSafety(Game& game, const Ref<Unit>& unit, bool require_air_supply)
    : game_(game), unit_(unit), group_(destination_group(game, *unit)), require_air_supply_(require_air_supply) {}

// One hit among the three queries is enough, and the tile query runs only when neither unit query
// has answered yes. Through safe_ground this decides the basic rule for headquarters, support and
// flyers.
bool DestinationSafety::exposed(const MapPosition& q) {
    return game_.adjacent_units(1, q, kDestinationLandStep, Game::land_type_id, 0, true, false, false) ||
           game_.adjacent_units(1, q, kDestinationLandStep, Game::naval_type_id, 0, true, false, false) ||
           game_.adjacent_tile_type_with_country_check(q, kDestinationLandStep);
}

// Villages, cities, capitals and fortresses; a fortification shelters nobody here.
bool DestinationSafety::stronghold(const MapPosition& q) {
    // The reference is tested before its id is read, so a tile without a resource is simply no
    // stronghold.
    const Ref<Resource> r = game_.resource_at(q);
    return r && Game::is_city_resource_id(r->id);
}

// A supply equal to the minimum passes. When air supply is not required the supply map is not read
// at all.
bool DestinationSafety::supplied(const MapPosition& q) {
    return !require_air_supply_ || game_.supply_map->item(q) >= game_.campaign->min_air_operational_supply;
}

// Strength 5 still counts as weak and 6 does not; a weak unit is refused only on tiles that touch
// water.
bool DestinationSafety::weak_coast(const MapPosition& q) {
    return unit_->strength <= 5 && game_.adjacent_water_tile(q);
}

// Stops at the first kind found in range, so a tile without a threat costs a query for every kind
// in the table.
bool DestinationSafety::land_threat(const MapPosition& q) {
    for (const int32_t kind : kThreateningKinds) {
        // Under tuvo cavalry is a support unit, as in destination_group, and is not counted as a
        // threat.
        if (kind == Game::cavalry_id && game_.campaign->tuvo) continue;
        if (game_.enemy_units_within_range_of_position(1, q, unit_->country_id, kind, 1.0f, true, true)) return true;
    }
    return false;
}

// The side whose units give cover follows the turn and not the unit's country, so the answer is
// right only for a unit of the side to move. The resource test comes first and spares the range
// query on open ground.
bool DestinationSafety::covered_stronghold(const MapPosition& q) {
    if (!stronghold(q)) return false;
    return game_.campaign->axis_turn ? game_.any_axis_units_within_range_of_position(1, q, unit_->type_id, 1)
                                     : game_.any_allied_units_within_range_of_position(1, q, unit_->type_id, 1);
}

// The cover test is the cheaper of the two and decides alone when it holds.
bool DestinationSafety::land_safe(const MapPosition& q) { return covered_stronghold(q) || !land_threat(q); }

// The same query for land units as in exposed, but with the naval step.
bool DestinationSafety::shore_threat(const MapPosition& q) {
    return game_.adjacent_units(1, q, kDestinationNavalStep, Game::land_type_id, 0, true, false, false);
}

// The unit's type serves both as the step and as the type looked for: a naval unit is tested
// against naval neighbours, a land unit against land ones.
bool DestinationSafety::own_kind_neighbour(const MapPosition& q) {
    return game_.adjacent_units(1, q, unit_->type_id, unit_->type_id, 0, true, false, false);
}

bool DestinationSafety::enemy_air_fleet_in_reach(const MapPosition& q) {
    return game_.enemy_air_fleet_within_range_of_position(q, unit_->country_id, true, false, false, false, false);
}

bool DestinationSafety::enemy_bomber_in_reach(const MapPosition& q) {
    return game_.enemy_bomber_within_range_of_position(q, unit_->country_id, true, false, false);
}

// Cover is looked up by the unit's control_id, whereas the enemy queries above take its
// country_id.
bool DestinationSafety::friendly_air_cover(const MapPosition& q, bool strike_range_only) {
    return game_.friendly_air_fleet_within_range_of_position(q, 0, unit_->control_id, true, false, false, false,
                                                             strike_range_only);
}

// Where the second enemy test repeats the first it is not asked again: the queries change nothing,
// so it holds as the first did.
bool DestinationSafety::air_check(const MapPosition& q, AirCover cover) {
    // Cover matters only once an enemy air fleet is in reach; without one the tile passes whatever
    // the cover rule.
    if (!enemy_air_fleet_in_reach(q)) return true;
    switch (cover) {
        case AirCover::capital_ship:
        case AirCover::ground_operate:
            return friendly_air_cover(q, false);
        case AirCover::transport:
            return game_.enemy_air_fleet_within_range_of_position(q, unit_->country_id, true, false, false, false,
                                                                  true) &&
                   friendly_air_cover(q, false);
        // The two passes judge the same ground unit differently: a move needs cover within strike
        // range, an operate accepts cover without that limit.
        case AirCover::ground_move:
            return friendly_air_cover(q, true);
    }
    // Reached only by a value outside the enumeration. As the switch has no default, a compiler
    // that checks enum switches can report a new enumerator left without a case.
    return false;
}

bool DestinationSafety::bomber_check(const MapPosition& q) {
    return !enemy_bomber_in_reach(q) || friendly_air_cover(q, false);
}

bool DestinationSafety::hostile_port(const MapPosition& q) { return game_.adjacent_resource(q, kDestinationNavalStep, true, true); }

// With avoid_threats false only the basic rule of the group is left. A support unit of strength 4
// in a coastal city next to the enemy passes then, because the city shelters it; with
// avoid_threats true weak_coast refuses the same tile.
bool DestinationSafety::fit_for_move(const MapPosition& q, bool avoid_threats) {
    switch (group_) {
        case DestinationGroup::headquarters:
        case DestinationGroup::support:
            return safe_ground(q) && (!avoid_threats || (!weak_coast(q) && land_safe(q)));
        // Supply stands outside the avoid_threats part, so a flyer that needs it is refused an
        // unsupplied tile even when threats are ignored.
        case DestinationGroup::air_fleet:
        case DestinationGroup::other_air:
            return safe_ground(q) && supplied(q) && (!avoid_threats || (!weak_coast(q) && land_safe(q)));
        case DestinationGroup::capital_ship:
            return !shore_threat(q) && (!avoid_threats || (!own_kind_neighbour(q) &&
                                                           air_check(q, AirCover::capital_ship) &&
                                                           bomber_check(q) && !hostile_port(q)));
        // Friendly cover does not help a submarine: an enemy air fleet or bomber in reach refuses
        // the tile outright, where a capital ship could still stop under cover.
        case DestinationGroup::submarine:
            return !shore_threat(q) && (!avoid_threats || (!own_kind_neighbour(q) && !enemy_air_fleet_in_reach(q) &&
                                                           !enemy_bomber_in_reach(q) && !hostile_port(q)));
        // The shore test is left out for transports, so with avoid_threats false every tile
        // passes.
        case DestinationGroup::transport:
            return !avoid_threats || (!own_kind_neighbour(q) && air_check(q, AirCover::transport) &&
                                      bomber_check(q) && !hostile_port(q));
        // Passes every tile, even when threats are to be avoided.
        case DestinationGroup::amphibious_transport:
            return true;
        case DestinationGroup::ground:
            return !avoid_threats || (!weak_coast(q) && !own_kind_neighbour(q) &&
                                      air_check(q, AirCover::ground_move) && bomber_check(q));
    }
    return false;
}

// The operate pass makes no weak-coast test, and headquarters keep to safe land even unasked.
bool DestinationSafety::fit_for_operate(const MapPosition& q, bool avoid_threats) {
    // Safe ground, and supply for flyers, are required whether or not threats are avoided; the
    // dearer threat queries come after them.
    switch (group_) {
        case DestinationGroup::headquarters:
            return safe_ground(q) && land_safe(q);
        case DestinationGroup::support:
            return safe_ground(q) && (!avoid_threats || land_safe(q));
        case DestinationGroup::air_fleet:
        case DestinationGroup::other_air:
            return safe_ground(q) && supplied(q) && (!avoid_threats || land_safe(q));
        case DestinationGroup::ground:
            return !avoid_threats ||
                   (!own_kind_neighbour(q) && air_check(q, AirCover::ground_operate) && bomber_check(q));
        default:
            // Ships never operate.
            return false;
    }
}

}  // namespace qz7
