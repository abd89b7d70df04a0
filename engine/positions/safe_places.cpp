// The nearest town or port of the side to move that this turn's threat assessment leaves safe, for a
// unit falling back. The searches read the connection maps as they stand and change nothing.
#include <optional>

#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/positions/nearest_place_search.h"

namespace qz7 {

namespace {

constexpr int32_t kSafeLandStep = 1;
constexpr int32_t kSafeNavalStep = 2;

bool threatened_town(Game& g, const MapPosition& p) {
    return g.sorted_threatened_city_by_land_list->has(p) || g.sorted_threatened_city_by_air_list->has(p);
}

// On one of the port lists, or an enemy land unit of a fully mobilized country beside it: ships in that
// harbour would be shelled or taken, whatever the assessment ranked.
bool threatened_port(Game& g, const MapPosition& p) {
    return g.sorted_threatened_port_by_naval_list->has(p) || g.sorted_threatened_port_by_air_list->has(p) ||
           g.sorted_threatened_port_by_land_list->has(p) ||
           g.adjacent_units(1, p, kSafeNavalStep, Game::land_type_id, 0, true, false, true);
}

// A free neighbour of the side to move that a land step reaches, outside neutral ground.
bool has_room(Game& g, const MapPosition& p) {
    const Ref<PositionList> free = g.adjacent_empty_tile_list(p, kSafeLandStep, Game::land_type_id, false);
    for (const MapPosition& n : *free)
        if (g.friendly_tile(g.tile_at(n))) return true;
    return false;
}

// The own position of both port searches: any resource will do, of either side.
bool safe_port_here(Game& g, const MapPosition& position, bool mobilized_only) {
    return g.has_resource(position) && (!mobilized_only || nearest_place::owner_mobilized(g, position)) &&
           !threatened_port(g, position);
}

}  // namespace

std::optional<MapPosition> Game::calculate_nearest_non_threatened_city_position(const MapPosition& position,
                                                                                bool connected,
                                                                                bool full_mobilization,
                                                                                bool needs_room) try {
    const auto fits = [&](const MapPosition& p) {
        return (!full_mobilization || nearest_place::owner_mobilized(*this, p)) && !threatened_town(*this, p);
    };
    const IntegerMap& regions = *land_connection_map;
    const int32_t region = regions.item(position);
    return nearest_place::search(
        *this, position,
        [&] {
            const Ref<Resource> own = resource_at(position);
            return own && is_city_resource_id(own->id) && fits(position);
        },
        {nearest_place::town_kinds, kSafeLandStep, 0, false}, fits,
        [&] { return friendly_city_position_list(); },
        [&](const MapPosition& c) {
            return (!full_mobilization || nearest_place::owner_mobilized(*this, c)) &&
                   (!connected || regions.item(c) == region) && !threatened_town(*this, c) &&
                   (!needs_room || has_room(*this, c));
        });
}
QZ7_ENGINE_GUARD("calculate_nearest_non_threatened_city_position")

std::optional<MapPosition> Game::calculate_nearest_non_threatened_port_position(const MapPosition& position,
                                                                                bool connected,
                                                                                bool full_mobilization) try {
    const IntegerMap& seas = *naval_connection_map;
    const int32_t sea = seas.item(position);
    const auto fits = [&](const MapPosition& p) {
        return (!full_mobilization || nearest_place::owner_mobilized(*this, p)) && !threatened_port(*this, p);
    };
    return nearest_place::search(
        *this, position, [&] { return safe_port_here(*this, position, full_mobilization); },
        {nearest_place::port_kind, kSafeNavalStep, 0, false}, fits,
        [&] { return friendly_port_position_list(); },
        [&](const MapPosition& c) {
            return (!full_mobilization || nearest_place::owner_mobilized(*this, c)) &&
                   (!connected || seas.item(c) == sea) && !threatened_port(*this, c);
        });
}
QZ7_ENGINE_GUARD("calculate_nearest_non_threatened_port_position")

std::optional<MapPosition> Game::calculate_nearest_non_threatened_empty_port_position(
    const MapPosition& position, const Ref<List<Ref<MapEdge>>>& edge_list, bool connected,
    bool full_mobilization) try {
    const IntegerMap& seas = *naval_connection_map;
    const int32_t sea = seas.item(position);
    // No neighbour step: only the ports the unit reaches this turn, and free ones.
    return nearest_place::search(
        *this, position, [&] { return safe_port_here(*this, position, full_mobilization); }, {},
        [](const MapPosition&) { return false; }, [&] { return friendly_port_position_list(); },
        [&](const MapPosition& c) {
            if (!edge_list_has_map_position(edge_list, c) || has_unit(c)) return false;
            return (!full_mobilization || nearest_place::owner_mobilized(*this, c)) &&
                   (!connected || seas.item(c) == sea) && !threatened_port(*this, c);
        });
}
QZ7_ENGINE_GUARD("calculate_nearest_non_threatened_empty_port_position")

}  // namespace qz7
