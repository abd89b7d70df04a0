// Air units: the tiles an air unit reaches from where it stands, and the scans for air fleets,
// carriers and bombers that can reach a position, by country and by side.
#include <cmath>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/numeric.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/ranges/belligerence.h"
#include "engine/ranges/range_walk.h"
#include "engine/ranges/step_edge_fill.h"

namespace qz7 {

namespace {

// Tells which kinds are held down when a weather zone grounds aircraft. Carriers count along with
// fleets and bombers, while airships count only as long as the campaign's tuvo flag is off.
bool is_air_unit_for_weather(const Game& game, const Unit& u) {
    switch (u.id) {
        case Game::air_fleet_id:
        case Game::tactical_bombers_id:
        case Game::strategic_bombers_id:
        case Game::carrier_id:
            return true;
        case Game::airships_id:
            return !game.campaign->tuvo;
        default:
            return false;
    }
}

// A mode of 0 accepts any role; another mode must equal the role asked for, so a fleet set to
// escort fails an intercept request. A carrier is judged by cap_mode, and must also have a mode
// other than 1 in a campaign with tuvo on. Units of other classes have no role.
bool air_role_allows(const Game& game, const Unit& u, int32_t role) {
    if (const auto* fleet = dynamic_cast<const AirFleet*>(&u)) return fleet->mode == 0 || fleet->mode == role;
    if (const auto* carrier = dynamic_cast<const Carrier*>(&u)) {
        return (carrier->cap_mode == 0 || carrier->cap_mode == role) && carrier->mode != 1 && game.campaign->tuvo;
    }
    return false;
}

// The computer's side gets its difficulty added to the ranges by kind.
int32_t difficulty_bonus(Game& game, const Ref<Unit>& u) {
    const Options& o = *game.options;
    if (!o.ai || o.difficulty <= 0) return 0;
    // The axis_ai option names the one side the computer plays, so units of the other side get 0
    // even when the difficulty is above 0.
    const bool computer_side = o.axis_ai ? game.axis_unit(u) : game.allied_unit(u);
    return computer_side ? o.difficulty : 0;
}

int32_t rounded_distance(Game& game, const MapPosition& a, const MapPosition& b) {
    return round_half_away(game.calculate_distance_between_positions(a, b));
}

// The tests of the air fleet scan for the unit at pos; partner_ok and the country test come first.
bool air_fleet_matches(Game& game, const MapPosition& pos, const MapPosition& target, int32_t nation_id,
                       int32_t controller_id, int32_t partner_id, bool by_kind, bool ready_only,
                       bool intercepting, bool escorting, bool strike_range_only) {
    // Asked of every unit on the map: the cell's reference is read in place, no share taken.
    const Ref<Unit>& u = game.unit_cell_at(pos);
    if (!u) return false;
    // A fleet standing on the target itself does not count as reaching it, but a carrier there
    // does.
    if (pos == target && u->id != Game::carrier_id) return false;
    if (u->id != Game::air_fleet_id && u->id != Game::carrier_id) return false;
    // Either match is enough. The scans by side below use one half at a time, passing 0 for the
    // other: majors are asked for by controller, minors by nation.
    if (u->country_id != nation_id && u->control_id != controller_id) return false;
    // Units of a controller that is not cooperative help only when that controller is the partner
    // named by the caller.
    if (!game.country(u->control_id)->cooperative && u->control_id != partner_id) return false;
    if (u->supply <= 0 || u->strength < 5) return false;
    if (ready_only) {
        // Readiness is measured differently by kind: a fleet needs action points left, a carrier
        // needs intercepts left.
        if (u->id == Game::air_fleet_id && u->action_points <= 0) return false;
        if (u->id == Game::carrier_id && u->intercepts <= 0) return false;
    }
    if (intercepting && !air_role_allows(game, *u, Game::intercept_mode)) return false;
    if (escorting && !air_role_allows(game, *u, Game::escort_mode)) return false;
    const int32_t d = rounded_distance(game, pos, target);
    const int32_t strike = game.strike_range_of(u);
    // This early return leaves out both the weather and the limits by kind, so a grounded unit can
    // still match on its strike range alone.
    if (strike_range_only) return d <= strike;
    // Grounding sets the limit to 0, so only a rounded distance of 0 still passes. The weather is
    // taken at the unit's position, not at the target.
    if (d > (game.grounded_by_weather(u, pos) ? 0 : strike)) return false;
    if (!by_kind) return true;
    const int32_t bonus = difficulty_bonus(game, u);
    const CombatTargetStruct& values = *u->combat_target_info;
    // The bonus raises this limit but not the strike range tested above. With tuvo off, a strike
    // range of 5 and a difficulty bonus of 2, the limit is 4 + 2 = 6, yet a distance of 6 was
    // already turned down. Without the bonus the limit is 4, so a distance of 5 fails here.
    const int32_t land = (game.campaign->tuvo ? values.sl : strike - 1) + bonus;
    const int32_t naval = (game.campaign->tuvo ? values.sn : strike - 1) + bonus;
    if (u->type_id == Game::land_type_id) return d <= land;
    if (u->type_id == Game::naval_type_id) return d <= naval;
    return false;
}

// Follows the country and partner tests of air_fleet_matches, but asks nothing about weather,
// supply, strength or role, and does not turn down a bomber on the target tile. One of three
// limits applies, with strike_range_only taking precedence over by_kind.
bool bomber_matches(Game& game, const MapPosition& pos, const MapPosition& target, int32_t nation_id,
                    int32_t controller_id, int32_t partner_id, bool by_kind, bool ready_only,
                    bool strike_range_only) {
    const Ref<Unit>& u = game.unit_cell_at(pos);
    if (!u) return false;
    if (u->id != Game::tactical_bombers_id && u->id != Game::strategic_bombers_id) return false;
    if (u->country_id != nation_id && u->control_id != controller_id) return false;
    if (!game.country(u->control_id)->cooperative && u->control_id != partner_id) return false;
    if (ready_only && u->action_points <= 0) return false;
    const int32_t d = rounded_distance(game, pos, target);
    if (strike_range_only) return d <= game.strike_range_of(u);
    if (by_kind) {
        const int32_t bonus = difficulty_bonus(game, u);
        const CombatTargetStruct& values = *u->combat_target_info;
        // The first limit holds for any bomber, and the second can only widen it for a unit of
        // naval type. With a bonus of 1 and an sl of 4, a distance of 5 passes by the first.
        return d <= values.sl + bonus || (u->type_id == Game::naval_type_id && d <= values.sn + bonus);
    }
    // With neither flag set, the action points left are the limit: 4 points reach a rounded
    // distance of 4, while a bomber with none left matches only at distance 0, even when
    // ready_only is off.
    return d <= u->action_points;
}

// The country (owner) and the controller of a target: of the unit there, else of the tile.
struct TargetSide {
    int32_t nation;
    int32_t controller;
};

// The unit takes precedence over the ground: a unit of country 2 on a tile of country 5 makes the
// nation 2. The scans by side use this to decide which minor may take part.
TargetSide target_side(Game& game, const MapPosition& target) {
    if (game.has_unit(target)) {
        const Ref<Unit> u = game.unit_at(target);
        return {u->country_id, u->control_id};
    }
    const Ref<Tile> t = game.tile_at(target);
    return {t->country_id, t->control_id};
}

}  // namespace

int32_t Game::strike_range_of(const Ref<Unit>& a_unit) {
    return checked_to_int(std::floor(static_cast<double>(a_unit->combat_target_info->sr)));
}

bool Game::sky_grounds_aircraft_at(const MapPosition& position) const {
    if (!options->weather) return false;
    const int32_t zone_number = campaign->weather_map->item(position);
    // Zone number 0 means the position lies in no zone. It must be tested before the lookup, since
    // the zone list counts from 1.
    return zone_number != 0 && campaign->weather_zone_list->i_th(zone_number)->grounds_aircraft();
}

bool Game::grounded_by_weather(const Ref<Unit>& a_unit, const MapPosition& position) {
    if (!options->weather) return false;
    const int32_t zone_number = campaign->weather_map->item(position);
    if (zone_number == 0) return false;
    const Weather& zone = *campaign->weather_zone_list->i_th(zone_number);
    if (is_air_unit_for_weather(*this, *a_unit) && zone.grounds_aircraft()) return true;
    // A second way to be grounded, for carriers alone: on a tile owned by the sea country, a zone
    // whose sea value is 1 holds them down even when the zone does not ground aircraft.
    return a_unit->id == carrier_id && tile_at(position)->country_id == sea_country_id && zone.sea == 1;
}

// Spreads out from the start tile by tile, with queueable_air_fleet_range_tile deciding whether
// the next tile is taken. Each step costs 1, so this range is counted in steps, whereas the scans
// for a target compare rounded distances.
Ref<List<Ref<MapEdge>>> Game::calculate_air_fleet_range_list(const MapPosition& start, bool ignore_weather) try {
    QZ7_COUNT_QUERY("calculate_air_fleet_range_list");
    const Ref<Unit> u = unit_at(start);
    // Without a unit there is no range to fill; an empty list would pass for a grounded unit.
    if (!u) throw RuntimeFailure("no unit at the start of the range");
    return step_edge_fill(start, map_width, map_height,
                          [&](const MapPosition& current, const MapPosition& next, const Ref<IntegerMap>& costs,
                              const Ref<IntegerMap>& visited) {
                              return queueable_air_fleet_range_tile(u, 1, start, current, next, costs, visited,
                                                                    ignore_weather);
                          });
} QZ7_ENGINE_GUARD("calculate_air_fleet_range_list")

bool Game::queueable_air_fleet_range_tile(const Ref<Unit>& a_unit, int32_t step_cost, const MapPosition& start,
                                          const MapPosition& current, const MapPosition& next,
                                          const Ref<IntegerMap>& costs, const Ref<IntegerMap>& visited,
                                          bool ignore_weather) try {
    int32_t range = strike_range_of(a_unit);
    // The weather that matters is the one over the start, whichever tile is being tested. A
    // grounded unit has range 0, which a single step of cost 1 already exceeds, so the fill cannot
    // leave the start.
    if (!ignore_weather && grounded_by_weather(a_unit, start)) range = 0;
    const int32_t reached = costs->item(current) + step_cost;
    bool r = reached <= range;
    // A tile seen before is taken again only on a strictly cheaper path. If it already has cost 3
    // and is reached again at 3, it is refused, which keeps the fill from going round in circles.
    if (visited->item(next) != 0) r = r && reached < costs->item(next);
    return r;
} QZ7_ENGINE_GUARD("queueable_air_fleet_range_tile")

// Only an occupied tile matches: the scans below walk the index of the units on the map, which lists
// them in the order of a scan of it.
bool Game::air_fleet_within_range_of_position(const MapPosition& target, int32_t nation_id, int32_t controller_id,
                                              int32_t partner_id, bool by_kind, bool ready_only,
                                              bool intercepting, bool escorting, bool strike_range_only) try {
    QZ7_COUNT_QUERY("air_fleet_within_range_of_position");
    // The walk stops at the first match, so this is the cheaper question when the positions
    // themselves are not needed.
    for (const MapPosition& p : prepared_unit_index().units(*this)) {
        if (air_fleet_matches(*this, p, target, nation_id, controller_id, partner_id, by_kind, ready_only,
                              intercepting, escorting, strike_range_only))
            return true;
    }
    return false;
} QZ7_ENGINE_GUARD("air_fleet_within_range_of_position")

Ref<PositionList> Game::air_fleet_position_list_within_range_of_position(
    const MapPosition& target, int32_t nation_id, int32_t controller_id, int32_t partner_id, bool by_kind,
    bool ready_only, bool intercepting, bool escorting, bool strike_range_only) try {
    QZ7_COUNT_QUERY("air_fleet_position_list_within_range_of_position");
    auto result = make_ref<PositionList>();
    result->compare_objects();
    // Applies the same test as the yes-or-no scan but goes through all units, so the positions
    // come out in the order of the index. With no match the list is empty, not null.
    for (const MapPosition& p : prepared_unit_index().units(*this)) {
        if (air_fleet_matches(*this, p, target, nation_id, controller_id, partner_id, by_kind, ready_only,
                              intercepting, escorting, strike_range_only))
            result->extend(p);
    }
    return result;
} QZ7_ENGINE_GUARD("air_fleet_position_list_within_range_of_position")

bool Game::bomber_within_range_of_position(const MapPosition& target, int32_t nation_id, int32_t controller_id,
                                           int32_t partner_id, bool by_kind, bool ready_only,
                                           bool strike_range_only) try {
    for (const MapPosition& p : prepared_unit_index().units(*this)) {
        if (bomber_matches(*this, p, target, nation_id, controller_id, partner_id, by_kind, ready_only,
                           strike_range_only))
            return true;
    }
    return false;
} QZ7_ENGINE_GUARD("bomber_within_range_of_position")

bool Game::enemy_air_fleet_within_range_of_position(const MapPosition& target, int32_t nation_id, bool by_kind,
                                                    bool ready_only, bool intercepting, bool escorting,
                                                    bool strike_range_only) try {
    QZ7_COUNT_QUERY("enemy_air_fleet_within_range_of_position");
    const TargetSide side = target_side(*this, target);
    // The enemy is the side whose turn it is not, whatever the alignment of nation_id; that
    // country serves only for the test of war with each major.
    const int32_t opposing = campaign->axis_turn ? allied_alignment : axis_alignment;
    int32_t partner = side.controller;
    for (int32_t c = first_major_country_id; c <= last_major_country_id; ++c) {
        const Country& k = *country(c);
        if (k.alignment == opposing && k.mobilization == 100 && at_war_with(*this, nation_id, c)) {
            // For interception the partner is the target's controller, so a major that is not
            // cooperative covers only targets it controls itself. Otherwise the major is its own
            // partner, and the cooperation test cannot exclude its units.
            partner = intercepting ? side.controller : c;
            if (air_fleet_within_range_of_position(target, 0, c, partner, by_kind, ready_only, intercepting, escorting,
                                                   strike_range_only))
                return true;
        }
    }
    for (int32_t c = first_minor_country_id; c <= last_minor_country_id; ++c) {
        // A minor's units are considered only when the target belongs to that same minor, so at
        // most one minor is scanned.
        if (alignment_of(c) == opposing && side.nation == c &&
            air_fleet_within_range_of_position(target, c, 0, partner, by_kind, ready_only, intercepting, escorting,
                                               strike_range_only))
            return true;
    }
    return false;
} QZ7_ENGINE_GUARD("enemy_air_fleet_within_range_of_position")

bool Game::friendly_air_fleet_within_range_of_position(const MapPosition& target, int32_t nation_id,
                                                       int32_t partner_id, bool by_kind, bool ready_only,
                                                       bool intercepting, bool escorting,
                                                       bool strike_range_only) try {
    QZ7_COUNT_QUERY("friendly_air_fleet_within_range_of_position");
    const TargetSide side = target_side(*this, target);
    const int32_t own = campaign->axis_turn ? axis_alignment : allied_alignment;
    for (int32_t c = first_major_country_id; c <= last_major_country_id; ++c) {
        const Country& k = *country(c);
        // A nation_id of 0 drops the belligerence condition. Otherwise the major must be at full
        // belligerence with that nation, or pass the minor test for the target's nation. The scan
        // over all units comes last, so it runs only for majors that qualify.
        if (k.alignment == own && k.mobilization == 100 &&
            (nation_id == 0 || at_full_belligerence(nation_id, c) || valid_minor_belligerence(side.nation, c)) &&
            air_fleet_within_range_of_position(target, 0, c, partner_id, by_kind, ready_only, intercepting,
                                               escorting, strike_range_only))
            return true;
    }
    for (int32_t c = first_minor_country_id; c <= last_minor_country_id; ++c) {
        const Country& k = *country(c);
        // Unlike in the enemy scan, a minor must also have a mobilization of 100, and the caller's
        // partner is passed on unchanged.
        if (k.alignment == own && k.mobilization == 100 && side.nation == c &&
            air_fleet_within_range_of_position(target, c, 0, partner_id, by_kind, ready_only, intercepting,
                                               escorting, strike_range_only))
            return true;
    }
    return false;
} QZ7_ENGINE_GUARD("friendly_air_fleet_within_range_of_position")

bool Game::enemy_bomber_within_range_of_position(const MapPosition& target, int32_t nation_id, bool by_kind,
                                                 bool ready_only, bool strike_range_only) try {
    const TargetSide side = target_side(*this, target);
    const int32_t opposing = campaign->axis_turn ? allied_alignment : axis_alignment;
    for (int32_t c = first_major_country_id; c <= last_major_country_id; ++c) {
        // Mobilization is not asked for here. Passing c as both controller and partner means a
        // major's bombers count whether or not it is cooperative.
        if (alignment_of(c) == opposing && at_war_with(*this, nation_id, c) &&
            bomber_within_range_of_position(target, 0, c, c, by_kind, ready_only, strike_range_only))
            return true;
    }
    for (int32_t c = first_minor_country_id; c <= last_minor_country_id; ++c) {
        // Here the partner is the minor itself, so its bombers under another country's command
        // count only if that commanding country is cooperative.
        if (alignment_of(c) == opposing && side.nation == c &&
            bomber_within_range_of_position(target, c, 0, c, by_kind, ready_only, strike_range_only))
            return true;
    }
    return false;
} QZ7_ENGINE_GUARD("enemy_bomber_within_range_of_position")

}  // namespace qz7
