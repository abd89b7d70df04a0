// The towns and the ports of the side to move or of its enemy, column by column from the left edge and
// top to bottom within a column; the nearest-place searches take the first of equal distances.
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/game/resource_cells.h"

namespace qz7 {

namespace {

enum class PlaceKind { town, port };
enum class PlaceSide { friendly, enemy };

Ref<PositionList> side_places(Game& game, PlaceKind kind, PlaceSide side) {
    auto list = make_ref<PositionList>();
    const Map<Ref<Resource>>& resources = *game.campaign->resource_map;
    std::vector<MapPosition> places;
    resource_cells(game, places);
    for (const MapPosition& p : places) {
        const Ref<Resource>& r = resources.item(p);
        const bool kind_matches =
            kind == PlaceKind::town ? Game::is_city_resource_id(r->id) : r->id == Game::port_id;
        if (!kind_matches) continue;
        if (side == PlaceSide::friendly ? game.friendly_resource(r, p) : game.enemy_resource(r, p))
            list->extend(p);
    }
    return list;
}

}  // namespace

Ref<PositionList> Game::friendly_city_position_list() try {
    QZ7_COUNT_QUERY("friendly_city_position_list");
    return side_places(*this, PlaceKind::town, PlaceSide::friendly);
} QZ7_ENGINE_GUARD("friendly_city_position_list")

Ref<PositionList> Game::enemy_city_position_list() try {
    QZ7_COUNT_QUERY("enemy_city_position_list");
    return side_places(*this, PlaceKind::town, PlaceSide::enemy);
} QZ7_ENGINE_GUARD("enemy_city_position_list")

Ref<PositionList> Game::friendly_port_position_list() try {
    QZ7_COUNT_QUERY("friendly_port_position_list");
    return side_places(*this, PlaceKind::port, PlaceSide::friendly);
} QZ7_ENGINE_GUARD("friendly_port_position_list")

Ref<PositionList> Game::enemy_port_position_list() try {
    QZ7_COUNT_QUERY("enemy_port_position_list");
    return side_places(*this, PlaceKind::port, PlaceSide::enemy);
} QZ7_ENGINE_GUARD("enemy_port_position_list")

}  // namespace qz7
