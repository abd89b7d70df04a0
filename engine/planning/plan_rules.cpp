// The shared tests of plan membership; see plan_rules.h.
#include "engine/planning/plan_rules.h"

#include <algorithm>
#include <deque>

#include "engine/paths/connection_fill.h"

namespace qz7::plan_rules {

namespace {

constexpr int32_t kCommandoCoastalSteps = 5;
constexpr int32_t kShipStrength = 5;
// A ground of the side faces a goal when it lies at most this many steps farther from it than the
// side's nearest ground (a strip of enemy land two or three cells wide, as where two fronts meet), or
// within kFacingReach steps of it in any case: a pocket held beside the goal does not stand for the
// front a few cells behind it.
constexpr int32_t kFacingSlack = 3;
constexpr int32_t kFacingReach = 6;

}  // namespace

bool special_unit_type(const Game& game, int32_t unit_type) {
    switch (unit_type) {
        case Game::hq_id:
        case Game::anti_air_id:
        case Game::artillery_id:
        case Game::rail_gun_id:
        case Game::airships_id:
        case Game::air_fleet_id:
        case Game::tactical_bombers_id:
        case Game::strategic_bombers_id:
            return true;
        case Game::cavalry_id:
            return game.campaign->tuvo;
        default:
            return false;
    }
}

bool land_candidate(const Game& game, const PlanEvent& plan, const Ref<Unit>& a_unit) {
    const auto* land = dynamic_cast<const LandUnit*>(a_unit.get());
    return land != nullptr && land->country_id == plan.country_id && !special_unit_type(game, land->id);
}

bool free_engineers(const PlanEvent& plan, const Ref<Unit>& a_unit) {
    const auto* engineers = dynamic_cast<const Engineers*>(a_unit.get());
    return engineers != nullptr && engineers->country_id == plan.country_id &&
           engineers->id == Game::engineers_id && !engineers->fortification_start_date;
}

bool transport_ship(const PlanEvent& plan, const Ref<Unit>& a_unit, int32_t kind, bool strength_test) {
    return a_unit && a_unit->country_id == plan.country_id && a_unit->id == kind &&
           (!strength_test || a_unit->strength > kShipStrength);
}

bool fleet_ship(const PlanEvent& plan, const Ref<Unit>& a_unit, int32_t unit_id) {
    if (!a_unit || a_unit->country_id != plan.country_id) return false;
    const int32_t kind = a_unit->id;
    const bool wanted = unit_id == 0 ? kind >= Game::battleship_id && kind <= Game::sub_id : kind == unit_id;
    if (!wanted || a_unit->strength <= kShipStrength) return false;
    const Ref<Carrier> carrier = a_unit.as<Carrier>();
    return !carrier || carrier->carrier_strength > kShipStrength;
}

namespace {

// A defence of a capital with the enemy at its gates: a build-up elsewhere that took its units would
// leave the capital to its garrison, as no player leaves it while the enemy stands before it.
bool defends_threatened_capital(Game& game, const PlanEvent& defence) {
    const MapPosition goal = defence.goal();
    const Ref<Resource> r = game.resource_at(goal);
    return r && r->id == Game::capital_id && game.sorted_threatened_city_by_land_list &&
           game.sorted_threatened_city_by_land_list->has(goal);
}

}  // namespace

bool steal_permitted(Game& game, const PlanEvent& plan, const Ref<PlanEvent>& mark) {
    if (!mark) return true;
    const int32_t steal = plan.steal;
    if (mark->id == Game::offensive_plan_id)
        return steal == Game::offensive_steal_id || steal == Game::offensive_and_defensive_steal_id;
    if (mark->id == Game::defensive_plan_id)
        return (steal == Game::defensive_steal_id || steal == Game::offensive_and_defensive_steal_id) &&
               !defends_threatened_capital(game, *mark);
    return false;
}

bool same_land_area(const Game& game, const MapPosition& a, const MapPosition& b) {
    const IntegerMap& areas = *game.land_connection_map;
    return areas.item(a) == areas.item(b);
}

namespace {

// The grounds (areas of the map without enemy tiles) that face the goal, on a flood over the goal's
// land area; none when the side holds no ground there.
std::vector<int32_t> facing_grounds(const Game& game, const MapPosition& goal) {
    const IntegerMap& grounds = *game.land_connection_map_without_enemy_tiles;
    const IntegerMap& areas = *game.land_connection_map;
    const int32_t area = areas.item(goal);
    std::vector<int32_t> facing;
    auto steps = IntegerMap::make(areas.width(), areas.height());  // steps + 1; 0 not yet reached
    std::deque<MapPosition> queue{goal};
    steps->put(1, goal);
    std::optional<int32_t> limit;  // once the nearest ground is met
    while (!queue.empty()) {
        const MapPosition p = queue.front();
        queue.pop_front();
        const int32_t d = steps->item(p) - 1;
        if (limit && d > *limit) break;
        if (const int32_t ground = grounds.item(p); ground != 0) {
            if (!limit) limit = std::max(d + kFacingSlack, kFacingReach);
            if (std::find(facing.begin(), facing.end(), ground) == facing.end()) facing.push_back(ground);
        }
        MapPosition next[8];
        const int32_t count = hex_neighbours(p, next);
        for (int32_t i = 0; i < count; ++i) {
            const MapPosition& n = next[i];
            if (!areas.valid(n) || steps->item(n) != 0 || areas.item(n) != area) continue;
            steps->put(d + 2, n);
            queue.push_back(n);
        }
    }
    return facing;
}

}  // namespace

bool OwnGroundReach::from(const MapPosition& position) {
    if (!game_.land_connection_map_without_enemy_tiles) return true;
    const IntegerMap& grounds = *game_.land_connection_map_without_enemy_tiles;
    const int32_t ground = grounds.item(position);
    if (ground == 0 || ground == grounds.item(goal_)) return true;
    if (game_.land_connection_map->item(goal_) == 0) return true;
    if (!facing_) facing_ = facing_grounds(game_, goal_);
    return facing_->empty() || std::find(facing_->begin(), facing_->end(), ground) != facing_->end();
}

bool same_sea(const Game& game, const MapPosition& a, const MapPosition& b) {
    const IntegerMap& seas = *game.naval_connection_map;
    return seas.item(a) == seas.item(b);
}

bool sea_link(Game& game, const PlanEvent& plan, const MapPosition& position, const MapPosition& goal) {
    return same_sea(game, position, goal) ||
           game.waypoint_loop_connection_to_goal_position(plan.country_id, plan.goal_position_list, goal);
}

bool boards(Game& game, const PlanEvent& plan, const MapPosition& position, const Unit& a_unit,
            const MapPosition& goal, const Ref<PositionList>& claimed, bool commando_alternative) {
    if (game.calculate_nearest_transport_position(position, goal, plan.country_id, plan.goal_position_list,
                                                  claimed, false, true, true))
        return true;
    return commando_alternative && a_unit.id == Game::commando_id &&
           game.calculate_nearest_coastal_embarkation_position(position, goal, kCommandoCoastalSteps)
               .has_value();
}

}  // namespace qz7::plan_rules
