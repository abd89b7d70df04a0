// The two tile tests of placing a newly bought unit: the step test of the fill through the buyer's
// territory, and the last test of a candidate tile beside a found city or port.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"

namespace qz7 {

namespace {

constexpr int32_t kLand = 1;
constexpr int32_t kSea = 2;
constexpr int32_t kCoast = 3;
constexpr int32_t kImpassable = -1;
constexpr int32_t kWinter = 4;

// A cooperative controller without restriction lends its tiles to a cooperative unit; any other tile
// must be controlled by the unit's own controller.
bool control_test(Game& game, const Ref<Unit>& unit, const Tile& tile) {
    const Country& controller = *game.country(tile.control_id);
    if (controller.cooperative && controller.cooperative_flag == 0 && game.country(unit->country_id)->cooperative)
        return true;
    return tile.control_id == unit->control_id;
}

bool impassable_terrain(Game& game, const MapPosition& position) {
    const Ref<Terrain>& terrain = game.campaign->terrain_map->item(position);
    return terrain && terrain->movement_cost == kImpassable;
}

// The coastline of the tile left closes a land step in that direction.
bool edge_blocks_land_step(const MapPosition& from, const MapPosition& to, const Tile& from_tile) {
    const std::optional<Direction> d = neighbour_direction(from, to);
    return d && coastline_blocks(CoastlineTable::land, *d, from_tile.edge_id);
}

}  // namespace

bool Game::valid_purchase_placement_tile(const Ref<Unit>& a_unit, const MapPosition& from_position,
                                         const MapPosition& to_position) try {
    const Ref<Tile> tile = tile_at(to_position);
    const Ref<Tile> from_tile = tile_at(from_position);
    if (a_unit->type_id == kSea) {
        bool answer = tile->type_id == kSea || (tile->type_id == kCoast && unit_tile_alignment_match(a_unit, tile));
        const int32_t zone_number = campaign->weather_map->item(to_position);
        if (answer && options->weather && zone_number != 0 && campaign->season == kWinter)
            answer = campaign->weather_zone_list->i_th(zone_number)->zone != 1;
        if (answer && from_tile->type_id == kSea && tile->type_id != kLand) {
            const std::optional<Direction> d = neighbour_direction(from_position, to_position);
            if (d && coastline_blocks(CoastlineTable::sea, *d, tile->edge_id)) answer = false;
        }
        return answer;
    }
    if (a_unit->type_id == kLand) {
        if (impassable_terrain(*this, to_position)) return false;
        bool answer = unit_tile_alignment_match(a_unit, tile) && control_test(*this, a_unit, *tile);
        if (answer && from_tile->type_id != kSea && tile->type_id == kLand &&
            edge_blocks_land_step(from_position, to_position, *from_tile))
            answer = false;
        return answer;
    }
    return false;
}
QZ7_ENGINE_GUARD("valid_purchase_placement_tile")

bool Game::queable_unit_purchase_placement_tile(const Ref<Unit>& a_unit, const MapPosition& from_position,
                                                const MapPosition& to_position, const PagedIntegerMap& visited_map) try {
    if (impassable_terrain(*this, to_position)) return false;
    if (visited_map.item(to_position) != 0) return false;
    const Ref<Tile> tile = tile_at(to_position);
    const Ref<Tile> from_tile = tile_at(from_position);
    if (tile->type_id == kSea && tile->country_id == 0) return false;
    if (tile->type_id == kSea && from_tile->type_id == kSea) return false;
    if (tile->type_id == kLand && from_tile->type_id == kSea) return false;
    if (!unit_tile_alignment_match(a_unit, tile)) return false;
    if (!control_test(*this, a_unit, *tile)) return false;
    return !(from_tile->type_id != kSea && tile->type_id == kLand &&
             edge_blocks_land_step(from_position, to_position, *from_tile));
}
QZ7_ENGINE_GUARD("queable_unit_purchase_placement_tile")

}  // namespace qz7
