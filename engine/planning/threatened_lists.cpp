// The side's cities and ports in danger, by land, air and sea.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/game/resource_cells.h"

namespace qz7 {

namespace {

enum class Place { city, port };

// Step modes of the neighbourhood test: a step by land, a step by sea.
constexpr int32_t kByLand = 1;
constexpr int32_t kBySea = 2;

bool place_of_kind(Place kind, int32_t resource_id) {
    return kind == Place::city ? Game::is_city_resource_id(resource_id) : resource_id == Game::port_id;
}

// A new list comparing by value, stored in the attribute before it is filled.
PositionList& fresh_places(Ref<PositionList>& attribute) {
    attribute = make_ref<PositionList>();
    attribute->compare_objects();
    return *attribute;
}

// The places of the kind (of the side to move unless all_sides) whose defence is below their threat,
// the most threatened first; places of equal threat keep the column order of the scan.
void rank_by_grids(Game& game, Ref<PositionList>& attribute, Place kind, bool all_sides, const PagedRealMap& threat,
                   const PagedRealMap& defence) {
    PositionList& list = fresh_places(attribute);
    std::vector<std::pair<float, MapPosition>> ranked;
    std::vector<MapPosition> places;
    resource_cells(game, places);
    for (const MapPosition& p : places) {
        const Ref<Resource> r = game.resource_at(p);
        if (!all_sides && !game.friendly_resource(r, p)) continue;
        if (!place_of_kind(kind, r->id)) continue;
        const float t = threat.item(p);
        if (!(defence.item(p) < t)) continue;
        const auto at = std::find_if(ranked.begin(), ranked.end(), [&](const auto& e) { return e.first < t; });
        ranked.insert(at, {t, p});
    }
    for (const auto& [t, p] : ranked) list.extend(p);
}

// The side to move's places of the kind with an enemy unit of a fully mobilized country next to
// them, reached by a step of the mode, in scan order.
void list_by_neighbours(Game& game, Ref<PositionList>& attribute, Place kind, int32_t step_mode,
                        int32_t unit_type_id) {
    PositionList& list = fresh_places(attribute);
    std::vector<MapPosition> places;
    resource_cells(game, places);
    for (const MapPosition& p : places) {
        const Ref<Resource> r = game.resource_at(p);
        if (!game.friendly_resource(r, p) || !place_of_kind(kind, r->id)) continue;
        if (game.adjacent_units(1, p, step_mode, unit_type_id, 0, true, false, true)) list.extend(p);
    }
}

}  // namespace

void Game::calculate_sorted_threatened_city_by_land_list(bool all_sides) try {
    rank_by_grids(*this, sorted_threatened_city_by_land_list, Place::city, all_sides, *tactical_land_threat_map,
                  *tactical_land_defence_map);
} QZ7_ENGINE_GUARD("calculate_sorted_threatened_city_by_land_list")

void Game::calculate_sorted_threatened_city_by_air_list(bool all_sides) try {
    rank_by_grids(*this, sorted_threatened_city_by_air_list, Place::city, all_sides, *tactical_air_threat_map,
                  *tactical_air_defence_map);
} QZ7_ENGINE_GUARD("calculate_sorted_threatened_city_by_air_list")

void Game::calculate_sorted_threatened_city_by_naval_list() try {
    list_by_neighbours(*this, sorted_threatened_city_by_naval_list, Place::city, kByLand, naval_type_id);
} QZ7_ENGINE_GUARD("calculate_sorted_threatened_city_by_naval_list")

void Game::calculate_sorted_threatened_port_by_land_list() try {
    list_by_neighbours(*this, sorted_threatened_port_by_land_list, Place::port, kBySea, land_type_id);
} QZ7_ENGINE_GUARD("calculate_sorted_threatened_port_by_land_list")

void Game::calculate_sorted_threatened_port_by_air_list(bool all_sides) try {
    rank_by_grids(*this, sorted_threatened_port_by_air_list, Place::port, all_sides, *tactical_air_threat_map,
                  *tactical_air_defence_map);
} QZ7_ENGINE_GUARD("calculate_sorted_threatened_port_by_air_list")

void Game::calculate_sorted_threatened_port_by_naval_list(bool all_sides) try {
    rank_by_grids(*this, sorted_threatened_port_by_naval_list, Place::port, all_sides, *tactical_naval_threat_map,
                  *tactical_naval_defence_map);
} QZ7_ENGINE_GUARD("calculate_sorted_threatened_port_by_naval_list")

}  // namespace qz7
