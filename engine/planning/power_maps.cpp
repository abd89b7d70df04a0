// The power of every unit on its tile, offensive and defensive, and the side to move's units ranked
// by it.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/planning/assessment_grids.h"

namespace qz7 {

namespace {

using Ranked = std::vector<std::pair<float, MapPosition>>;

// Before the first element with a strictly smaller key (strictly larger when ascending), so equal
// keys keep the column order of the scan.
void rank(Ranked& ranked, float key, const MapPosition& p, bool ascending = false) {
    const auto at = std::find_if(ranked.begin(), ranked.end(), [&](const auto& e) {
        return ascending ? e.first > key : e.first < key;
    });
    ranked.insert(at, {key, p});
}

void extend_all(PositionList& list, const Ranked& ranked) {
    for (const auto& [key, p] : ranked) list.extend(p);
}

// A new list comparing by value, stored in the attribute before it is filled.
PositionList& fresh_list(Ref<PositionList>& attribute) {
    attribute = make_ref<PositionList>();
    attribute->compare_objects();
    return *attribute;
}

// Every tile holding a unit, column by column: the index of the units on the map lists them in the
// order of a scan of it.
template <class Visit>
void for_each_unit(Game& game, Visit&& visit) {
    for (const MapPosition& p : game.prepared_unit_index().units(game)) visit(p, game.unit_at(p));
}

// The power of each counting unit on its tile, from its attack (offensive) or defence value.
void fill_power_map(Game& game, Ref<PagedRealMap>& attribute, bool offensive) {
    AssessmentGrids::Zeroed power_map = assessment_grids(game).zeroed(game, attribute);
    const Options& options = *game.options;
    for_each_unit(game, [&](const MapPosition& p, const Ref<Unit>& u) {
        // Units of a country not fully mobilized weigh only for their own side.
        if (game.country(u->country_id)->mobilization != Game::full_mobilization && !game.friendly_unit(u)) return;
        const float readiness = game.calculate_unit_readiness(u, p);
        const float value = offensive ? u->combat_target_info->o : u->combat_target_info->d;
        float power = (readiness / 10.0f) * value;
        if (!Game::is_transport_id(u->id)) power = u->experience + power;
        if (options.axis_ai ? game.axis_unit(u) : game.allied_unit(u))
            power = options.computer_experience_bonus + power;
        power_map.put(power, p);
    });
}

void fill_land_list(Game& game, Ref<PositionList>& attribute, const PagedRealMap& power_map) {
    PositionList& list = fresh_list(attribute);
    Ranked ranked;
    for_each_unit(game, [&](const MapPosition& p, const Ref<Unit>& u) {
        if (u.as<LandUnit>() && game.friendly_unit(u)) rank(ranked, power_map.item(p), p);
    });
    extend_all(list, ranked);
}

void fill_naval_list(Game& game, Ref<PositionList>& attribute, const PagedRealMap& power_map) {
    PositionList& list = fresh_list(attribute);
    Ranked ranked;
    for_each_unit(game, [&](const MapPosition& p, const Ref<Unit>& u) {
        if (u->type_id == Game::naval_type_id && game.friendly_unit(u)) rank(ranked, power_map.item(p), p);
    });
    extend_all(list, ranked);
}

}  // namespace

void Game::calculate_offensive_power_map() try {
    fill_power_map(*this, offensive_power_map, true);
} QZ7_ENGINE_GUARD("calculate_offensive_power_map")

void Game::calculate_defensive_power_map() try {
    fill_power_map(*this, defensive_power_map, false);
} QZ7_ENGINE_GUARD("calculate_defensive_power_map")

void Game::calculate_sorted_offensive_land_unit_list() try {
    fill_land_list(*this, sorted_offensive_land_unit_list, *offensive_power_map);
} QZ7_ENGINE_GUARD("calculate_sorted_offensive_land_unit_list")

void Game::calculate_sorted_defensive_land_unit_list() try {
    fill_land_list(*this, sorted_defensive_land_unit_list, *defensive_power_map);
} QZ7_ENGINE_GUARD("calculate_sorted_defensive_land_unit_list")

void Game::calculate_sorted_offensive_naval_unit_list() try {
    fill_naval_list(*this, sorted_offensive_naval_unit_list, *offensive_power_map);
} QZ7_ENGINE_GUARD("calculate_sorted_offensive_naval_unit_list")

void Game::calculate_sorted_defensive_naval_unit_list() try {
    fill_naval_list(*this, sorted_defensive_naval_unit_list, *defensive_power_map);
} QZ7_ENGINE_GUARD("calculate_sorted_defensive_naval_unit_list")

void Game::calculate_sorted_amphibious_transport_list() try {
    PositionList& list = fresh_list(sorted_amphibious_transport_list);
    Ranked ranked;
    for_each_unit(*this, [&](const MapPosition& p, const Ref<Unit>& u) {
        const Ref<Transport> t = u.as<Transport>();
        if (!t || t->id != amphibious_transport_id || !friendly_unit(u)) return;
        if (!t->unit) throw RuntimeFailure("an amphibious transport carries no unit");
        // The cargo's bare attack value: no readiness, experience or bonus.
        rank(ranked, t->unit->combat_target_info->o, p);
    });
    extend_all(list, ranked);
} QZ7_ENGINE_GUARD("calculate_sorted_amphibious_transport_list")

void Game::calculate_sorted_naval_fleet_list() try {
    PositionList& list = fresh_list(sorted_naval_fleet_list);
    std::vector<MapPosition> destroyers;
    std::vector<MapPosition> carriers;
    Ranked middle;
    for_each_unit(*this, [&](const MapPosition& p, const Ref<Unit>& u) {
        if (!friendly_unit(u)) return;
        if (u->id == destroyer_id) destroyers.push_back(p);
        else if (u->id == carrier_id) carriers.push_back(p);
        else if (u->id == battleship_id || u->id == cruiser_id || u->id == sub_id)
            // Ships with the fewest action points left go first.
            rank(middle, static_cast<float>(u->action_points), p, true);
    });
    for (const MapPosition& p : destroyers) list.extend(p);
    extend_all(list, middle);
    for (const MapPosition& p : carriers) list.extend(p);
} QZ7_ENGINE_GUARD("calculate_sorted_naval_fleet_list")

}  // namespace qz7
