// Where a land unit sent overseas boards: beside a friendly port whose sea leads to its goal, or on a
// coastal tile a few steps away.
#include <deque>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

namespace {

constexpr int32_t kBoardingLandStep = 1;
constexpr int32_t kBoardingWaterStep = 2;
constexpr int32_t kBoardingLandKind = 1;
constexpr int32_t kBoardingWaterKind = 2;
constexpr int32_t kBoardingPortStrength = 5;

}  // namespace

std::optional<MapPosition> Game::calculate_nearest_transport_position(
    const MapPosition& position, const MapPosition& goal, int32_t country_id,
    const Ref<PositionList>& waypoint_list, const Ref<PositionList>& lift_list, bool avoid_neutral_neighbours,
    bool connected, bool full_mobilization) try {
    QZ7_COUNT_QUERY("calculate_nearest_transport_position");
    const IntegerMap& seas = *naval_connection_map;
    // Whether the plan's waypoints reach the goal's sea by a loop does not depend on the port: asked
    // once, and only when a port's own sea is not the goal's.
    std::optional<bool> by_loop;
    const auto sea_link = [&](const MapPosition& port) {
        if (seas.item(port) == seas.item(goal)) return true;
        if (!by_loop) by_loop = waypoint_loop_connection_to_goal_position(country_id, waypoint_list, goal);
        return *by_loop;
    };
    const auto mobilized = [&](const MapPosition& p) {
        return country(tile_at(p)->country_id)->mobilization == Game::full_mobilization;
    };

    if (adjacent_resource_type(position, kBoardingLandStep, port_id, kBoardingPortStrength, false)) {
        const std::optional<MapPosition> port = adjacent_resource_type_position(
            position, kBoardingLandStep, port_id, kBoardingPortStrength, false);
        if ((!full_mobilization || mobilized(position)) && (!connected || sea_link(*port))) return position;
    }

    const Ref<PositionList> ports = friendly_port_position_list();
    const auto search = [&]() -> std::optional<MapPosition> {
        std::optional<MapPosition> result;
        float best = 1000.0f;
        const int32_t region = land_connection_map->item(position);
        // The land distance of every tile beside every port, from one flood (the same distances as
        // one search for each), made when the first tile asks.
        std::optional<LandDistanceField> by_land;
        const auto land_distance = [&](const MapPosition& n) {
            if (land_connection_map->item(n) != region)
                return calculate_distance_between_positions(position, n);
            if (!by_land) by_land = calculate_land_distance_field(position, true, false);
            return static_cast<float>(by_land->to(n));
        };
        for (const MapPosition& port : *ports) {
            if (resource_at(port)->strength < kBoardingPortStrength) continue;
            // Nothing below depends on the landing tile's sea: a port off the goal's sea offers none.
            if (connected && !sea_link(port)) continue;
            const Ref<PositionList> beside =
                adjacent_empty_tile_list(port, kBoardingWaterStep, kBoardingLandKind, false);
            for (const MapPosition& n : *beside) {
                if (avoid_neutral_neighbours && adjacent_tile_type_with_country_check(n, kBoardingLandStep))
                    continue;
                if (full_mobilization && !mobilized(n)) continue;
                if (connected && land_connection_map->item(n) != region) continue;
                const float d =
                    connected ? land_distance(n) : calculate_distance_between_positions(position, n);
                if (d < best) {
                    best = d;
                    result = n;
                }
            }
        }
        return result;
    };
    std::optional<MapPosition> result = search();
    if (!result && !lift_list->is_empty()) {
        // The tiles of the units the caller has already counted may be taken again: they will have
        // left them by the time the transport comes.
        UnitMapGuard lifted(*this);
        for (const MapPosition& q : *lift_list) lifted.lift(q);
        result = search();
    }
    return result;
}
QZ7_ENGINE_GUARD("calculate_nearest_transport_position")

std::optional<MapPosition> Game::calculate_nearest_coastal_embarkation_position(const MapPosition& position,
                                                                                const MapPosition& goal,
                                                                                int32_t max_steps) try {
    QZ7_COUNT_QUERY("calculate_nearest_coastal_embarkation_position");
    const IntegerMap& seas = *naval_connection_map;
    const int32_t goal_sea = seas.item(goal);
    IntegerMap visited(map_width, map_height);
    IntegerMap steps(map_width, map_height);
    std::deque<MapPosition> queue{position};
    std::optional<MapPosition> result;
    float best = 1000.0f;
    while (!queue.empty()) {
        const MapPosition c = queue.front();
        queue.pop_front();
        visited.put(1, c);
        if (adjacent_tile_type(c, kBoardingLandStep, kBoardingWaterKind, true)) {
            const Ref<PositionList> waters =
                adjacent_tile_type_list(c, kBoardingLandStep, kBoardingWaterKind, true);
            for (const MapPosition& w : *waters) {
                if (seas.item(w) != goal_sea) continue;
                const float d = calculate_distance_between_positions(c, position);
                if (d < best) {
                    best = d;
                    result = c;
                }
                break;
            }
        }
        for_each_neighbour(c, map_width, map_height, Bounds::map, [&](Direction, const MapPosition& n) {
            if (!queueable_coastal_position_tile_from_land_position(max_steps, c, n, visited, steps)) return;
            visited.put(1, n);
            queue.push_back(n);
            steps.put(steps.item(c) + 1, n);
        });
    }
    return result;
}
QZ7_ENGINE_GUARD("calculate_nearest_coastal_embarkation_position")

}  // namespace qz7
