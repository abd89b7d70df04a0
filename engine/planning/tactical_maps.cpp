// How much enemy strength can reach each assessed place and how much of its own side stands near it,
// by land, air and sea.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/game/resource_cells.h"
#include "engine/game/unit_index.h"
#include "engine/planning/assessment_grids.h"

namespace qz7 {

namespace {

constexpr int32_t kTacticalRange = 5;
constexpr int32_t kLandMode = 1;
constexpr int32_t kSeaMode = 2;
constexpr int32_t kAnyMode = 0;

// Villages, cities, capitals and fortresses.
bool town_kind(int32_t resource_id) {
    return Game::is_city_resource_id(resource_id);
}

bool fully_mobilized(Game& game, int32_t country_id) {
    return game.country(country_id)->mobilization == Game::full_mobilization;
}

// The land units that weigh in the land grids: no air units, airships only in the era that has
// them fight on the ground.
bool land_grid_unit(const Game& game, const Unit& u) {
    if (u.id == Game::air_fleet_id || u.id == Game::tactical_bombers_id || u.id == Game::strategic_bombers_id)
        return false;
    return u.id != Game::airships_id || game.campaign->tuvo;
}

// Power spread over the distance in whole steps; a unit on the place itself counts undivided.
float spread(float power, float distance) {
    const int32_t d = round_half_away(distance);
    return d == 0 ? power : power / static_cast<float>(d);
}

struct Arm {
    bool naval;
    Ref<PagedRealMap> Game::* threat_map;
    Ref<PagedRealMap> Game::* defence_map;
};

// The unit that takes part at a position of the arm, or void: the cell's own reference, read in place.
const Ref<Unit>& arm_unit(Game& game, const Arm& arm, const MapPosition& p) {
    static const Ref<Unit> none;
    const Ref<Unit>& u = game.unit_cell_at(p);
    if (!u) return u;
    if (arm.naval) return u->type_id == Game::naval_type_id ? u : none;
    return dynamic_cast<const LandUnit*>(u.get()) != nullptr && land_grid_unit(game, *u) ? u : none;
}

// The tiles that hold a unit or a resource, in the order of a scan of the map: the only ones an arm
// assesses.
std::vector<MapPosition> held_cells(Game& game) {
    std::vector<MapPosition> resources;
    resource_cells(game, resources);
    const std::vector<MapPosition>& units = game.prepared_unit_index().units(game);
    std::vector<MapPosition> held;
    held.reserve(units.size() + resources.size());
    std::set_union(units.begin(), units.end(), resources.begin(), resources.end(), std::back_inserter(held),
                   before_in_scan);
    return held;
}

void fill_arm(Game& game, const Arm& arm, bool all_sides) {
    AssessmentGrids& grids = assessment_grids(game);
    AssessmentGrids::Zeroed threat_map = grids.zeroed(game, game.*arm.threat_map);
    AssessmentGrids::Zeroed defence_map = grids.zeroed(game, game.*arm.defence_map);

    std::vector<MapPosition> assessed;
    for (const MapPosition& p : held_cells(game)) {
        const Ref<Unit>& u = game.unit_cell_at(p);
        const bool unit_counts = u && (arm.naval || dynamic_cast<const LandUnit*>(u.get()) != nullptr);
        if (unit_counts && fully_mobilized(game, u->country_id) && (all_sides || game.friendly_unit(u))) {
            assessed.push_back(p);
            continue;
        }
        const Ref<Resource>& r = game.resource_cell_at(p);
        if (!r) continue;
        if (arm.naval ? r->id != Game::port_id : !town_kind(r->id)) continue;
        const Ref<Tile> tile = game.tile_at(p);
        if (fully_mobilized(game, tile->country_id) && (all_sides || game.friendly_tile(tile))) assessed.push_back(p);
    }

    const PagedRealMap& offensive = *game.offensive_power_map;
    const PagedRealMap& defensive = *game.defensive_power_map;
    for (const MapPosition& p : assessed) {
        const Ref<Unit> standing = game.unit_at(p);
        bool friendly = false;
        if (standing) friendly = (arm.naval || standing.as<LandUnit>()) && game.friendly_unit(standing);
        else friendly = game.friendly_tile(game.tile_at(p));
        const Ref<PositionList> reach =
            arm.naval ? game.calculate_range_list_from_position(p, kTacticalRange, kSeaMode, true, false)
                      : game.calculate_range_list_from_position(p, kTacticalRange, kLandMode, false, false);
        float threat = 0.0f;
        // The ships in a port stand in its defence once.
        float defence = arm.naval ? defensive.item(p) : 0.0f;
        for (const MapPosition& r : *reach) {
            const Ref<Unit>& u = arm_unit(game, arm, r);
            if (!u) continue;
            const bool own_side = game.friendly_unit(u);
            const bool other_side = game.enemy_unit(u);
            if (friendly ? other_side : own_side) {
                threat = threat + spread(offensive.item(r), game.calculate_distance_between_positions(p, r));
            } else if (friendly ? own_side : other_side) {
                defence = defence + spread(defensive.item(r), game.calculate_distance_between_positions(p, r));
            }
        }
        threat_map.put(threat, p);
        defence_map.put(defence, p);
    }
}

bool air_source(const Game& game, const Unit& u) {
    switch (u.id) {
        case Game::airships_id: return !game.campaign->tuvo;
        case Game::anti_air_id:
        case Game::air_fleet_id:
        case Game::tactical_bombers_id:
        case Game::strategic_bombers_id:
        case Game::carrier_id: return true;
        default: return false;
    }
}

bool air_target_resource(int32_t resource_id) {
    return resource_id == Game::port_id || town_kind(resource_id);
}

}  // namespace

void Game::calculate_tactical_land_maps(bool all_sides) try {
    fill_arm(*this, Arm{false, &Game::tactical_land_threat_map, &Game::tactical_land_defence_map}, all_sides);
} QZ7_ENGINE_GUARD("calculate_tactical_land_maps")

void Game::calculate_tactical_naval_maps(bool all_sides) try {
    fill_arm(*this, Arm{true, &Game::tactical_naval_threat_map, &Game::tactical_naval_defence_map}, all_sides);
} QZ7_ENGINE_GUARD("calculate_tactical_naval_maps")

void Game::calculate_tactical_air_maps() try {
    AssessmentGrids& grids = qz7::assessment_grids(*this);
    AssessmentGrids::Zeroed threat_map = grids.zeroed(*this, tactical_air_threat_map);
    AssessmentGrids::Zeroed defence_map = grids.zeroed(*this, tactical_air_defence_map);
    const PagedRealMap& offensive = *offensive_power_map;
    const PagedRealMap& defensive = *defensive_power_map;
    // Only a unit is a source: the index of the units on the map lists them in the order of a scan.
    const std::vector<MapPosition> sources = prepared_unit_index().units(*this);
    for (const MapPosition& a : sources) {
        const Ref<Unit> source = unit_at(a);
        if (!source || !fully_mobilized(*this, source->country_id) || !air_source(*this, *source)) continue;
        const int32_t range = checked_to_int(std::floor(static_cast<double>(source->combat_target_info->sr)));
        const int32_t side = alignment_of(source->control_id);
        const Ref<PositionList> reach = calculate_range_list_from_position(a, range, kAnyMode, true, true);
        for (const MapPosition& t : *reach) {
            const Ref<Unit> u = unit_at(t);
            bool target = u && fully_mobilized(*this, u->country_id);
            if (!target) {
                const Ref<Resource> r = resource_at(t);
                target = r && air_target_resource(r->id) && fully_mobilized(*this, tile_at(t)->country_id);
            }
            if (!target) continue;
            // A unit on the target decides its side, even one whose own country did not make it a
            // target.
            const int32_t controller = u ? u->control_id : tile_at(t)->control_id;
            const bool same_side = side == alignment_of(controller);
            if (same_side && (source->id == air_fleet_id || source->id == anti_air_id)) {
                defence_map.put(defence_map.item(t) + defensive.item(a), t);
            } else if (!same_side && source->id != anti_air_id) {
                threat_map.put(threat_map.item(t) + offensive.item(a), t);
            }
        }
    }
} QZ7_ENGINE_GUARD("calculate_tactical_air_maps")

}  // namespace qz7
