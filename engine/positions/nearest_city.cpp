// Which city lies nearest to a position, for the side to move or for its enemy.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/paths/connection_windows.h"

namespace qz7 {

namespace {

constexpr int32_t kVillage = 3;
constexpr int32_t kCity = 4;
constexpr int32_t kCapital = 5;
constexpr int32_t kFortress = 7;
constexpr int32_t kLandStep = 1;

bool city_kind(int32_t id) { return (id >= kVillage && id <= kCapital) || id == kFortress; }

}  // namespace

std::optional<MapPosition> Game::calculate_nearest_city_position(const MapPosition& position, bool connected,
                                                                 bool enemy, bool full_mobilization,
                                                                 bool use_exclusion_list) try {
    check_outside_land_connection_window(*this, "calculate_nearest_city_position");
    if (full_mobilization) set_land_connection_map(land_connection_map_with_full_mobilization);
    const List<MapPosition>& exclusions =
        campaign->axis_turn ? *campaign->axis_exclusion_position_list : *campaign->allied_exclusion_position_list;
    const auto excluded = [&](const MapPosition& p) { return use_exclusion_list && exclusions.has(p); };
    const auto mobilized = [&](const MapPosition& p) {
        return !full_mobilization || country(tile_at(p)->country_id)->mobilization == 100;
    };
    const auto wanted_side = [&](const Ref<Resource>& r, const MapPosition& p) {
        return enemy ? enemy_resource(r, p) : friendly_resource(r, p);
    };

    std::optional<MapPosition> result;
    if (const Ref<Resource> own = resource_at(position);
        own && city_kind(own->id) && !excluded(position) && wanted_side(own, position))
        result = position;
    for (int32_t kind : {kVillage, kCity, kCapital, kFortress}) {
        if (result) break;
        if (!adjacent_resource_type(position, kLandStep, kind, 0, enemy)) continue;
        const std::optional<MapPosition> n = adjacent_resource_type_position(position, kLandStep, kind, 0, enemy);
        if (n && mobilized(*n) && !excluded(*n)) result = n;
    }
    if (!result) {
        const IntegerMap& regions = *land_connection_map;
        const int32_t region = regions.item(position);
        float best = 1000.0f;
        for (int32_t x = 0; x < map_width; ++x) {
            for (int32_t y = 0; y < map_height; ++y) {
                const MapPosition c{x, y};
                const Ref<Resource> r = resource_at(c);
                if (!r || !city_kind(r->id) || !wanted_side(r, c)) continue;
                if (!mobilized(c) || excluded(c) || (connected && regions.item(c) != region)) continue;
                const float d = calculate_distance_between_positions(position, c);
                if (d < best) {
                    best = d;
                    result = c;
                }
            }
        }
    }
    set_land_connection_map(land_connection_map_without_neutral_tiles);
    return result;
} QZ7_ENGINE_GUARD("calculate_nearest_city_position")

}  // namespace qz7
