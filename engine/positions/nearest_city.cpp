// Which town (village, city, capital or fortress) lies nearest to a position, for the side to move or
// for its enemy. Each search may read another land connection map for its own duration; however it
// ends, the map without neutral tiles is current afterwards.
#include <optional>

#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/paths/connection_windows.h"
#include "engine/positions/nearest_place_search.h"

namespace qz7 {

namespace {

constexpr int32_t kTownLandStep = 1;

// The tests of one town search; `excluded` covers every exclusion list that applies.
template <class Excluded>
std::optional<MapPosition> nearest_town(Game& g, const MapPosition& position, bool connected, bool enemy,
                                        bool mobilized_only, Excluded&& excluded) {
    // Asked of the position itself alone: neighbours get their side from the enemy flag of the
    // neighbour step, and list entries from the choice between the two town lists.
    const auto wanted_side = [&](const MapPosition& p) {
        const Ref<Resource> r = g.resource_at(p);
        return enemy ? g.enemy_resource(r, p) : g.friendly_resource(r, p);
    };
    // Passes at once when mobilization is not required, so the owner is looked up only for
    // searches that need it.
    const auto mobilized = [&](const MapPosition& p) {
        return !mobilized_only || nearest_place::owner_mobilized(g, p);
    };
    // Bound here, after the caller has opened its window, so that the region of the position and
    // those of the candidates come from the same map.
    const IntegerMap& regions = *g.land_connection_map;
    const int32_t region = regions.item(position);
    return nearest_place::search(
        g, position,
        [&] {
            // The resource may be null on a tile without one, so it is tested before its id is
            // read. Neither mobilization nor region is asked of the position itself.
            const Ref<Resource> own = g.resource_at(position);
            return own && Game::is_city_resource_id(own->id) && !excluded(position) && wanted_side(position);
        },
        {nearest_place::town_kinds, kTownLandStep, 0, enemy},
        [&](const MapPosition& n) { return mobilized(n) && !excluded(n); },
        [&] { return enemy ? g.enemy_city_position_list() : g.friendly_city_position_list(); },
        [&](const MapPosition& c) {
            // The region test applies to list entries only; a neighbour found in the earlier step
            // answers even when connected is set and its region differs.
            return !excluded(c) && mobilized(c) && (!connected || regions.item(c) == region);
        });
}

}  // namespace

std::optional<MapPosition> Game::calculate_nearest_city_position(const MapPosition& position, bool connected,
                                                                 bool enemy, bool full_mobilization,
                                                                 bool use_exclusion_list) try {
    // Comes before the window opens: a window ends on a fixed map, not on the one it found, so a
    // search nested in another window would leave the outer one on the wrong map.
    check_outside_land_connection_window(*this, "calculate_nearest_city_position");
    const LandConnectionWindow window(
        *this, full_mobilization ? land_connection_map_with_full_mobilization : land_connection_map);
    const PositionList& side = nearest_place::side_exclusions(*this);
    // The flag is read inside the test, so with use_exclusion_list false nothing is excluded, the
    // position itself included.
    return nearest_town(*this, position, connected, enemy, full_mobilization,
                        [&](const MapPosition& p) { return use_exclusion_list && side.has(p); });
}
QZ7_ENGINE_GUARD("calculate_nearest_city_position")

std::optional<MapPosition> Game::calculate_nearest_city_position_with_exclusion_list(
    const MapPosition& position, const Ref<PositionList>& exclusion_list, bool connected, bool enemy,
    bool full_mobilization) try {
    check_outside_land_connection_window(*this, "calculate_nearest_city_position_with_exclusion_list");
    const LandConnectionWindow window(
        *this, full_mobilization ? land_connection_map_with_full_mobilization : land_connection_map);
    const PositionList& side = nearest_place::side_exclusions(*this);
    // Dereferenced before any test runs, so the caller has to pass a list, if only an empty one.
    // It adds to the side's own list and does not replace it.
    const PositionList& given = *exclusion_list;
    return nearest_town(*this, position, connected, enemy, full_mobilization,
                        [&](const MapPosition& p) { return given.has(p) || side.has(p); });
}
QZ7_ENGINE_GUARD("calculate_nearest_city_position_with_exclusion_list")

std::optional<MapPosition> Game::calculate_nearest_city_position_for_defensive_assignment(
    const MapPosition& position, bool use_exclusion_list) try {
    check_outside_land_connection_window(*this, "calculate_nearest_city_position_for_defensive_assignment");
    // Only towns the unit can reach without crossing the enemy's ground.
    const LandConnectionWindow window(*this, land_connection_map_without_enemy_tiles);
    const PositionList& side = nearest_place::side_exclusions(*this);
    // The fixed arguments ask for a connected, friendly town whose owner is fully mobilized.
    return nearest_town(*this, position, true, false, true,
                        [&](const MapPosition& p) { return use_exclusion_list && side.has(p); });
}
QZ7_ENGINE_GUARD("calculate_nearest_city_position_for_defensive_assignment")

}  // namespace qz7
