// Neighbours by their surface: water, empty tiles a step may enter, tiles of a surface a step may
// enter. These keep to the inner area of the map.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

namespace {

// With neutral water allowed only a neutral-held tile with land on it is refused; without, every
// neutral-held tile.
bool passes_neutral_control(const Ref<Tile>& tile, bool neutral_water_allowed) {
    // Neutrality is judged by who holds the tile, not by the country it belongs to.
    const bool neutral = tile->control_id == CountryIdConstants::neutral_country_id;
    if (neutral_water_allowed)
        return !(neutral && tile->type_id == TypeIdConstants::land_and_water_tile_type_id);
    return !neutral;
}

// The empty-tile rule; without_unit off gives the tile-type rule, which admits occupied tiles.
NeighbourHits empty_tile_neighbours(Game& game, const MapPosition& position, int32_t step_mode,
                                    int32_t step_kind, bool neutral_water_allowed, bool without_unit) {
    // The inner area is narrower than the whole-map bounds used for resources and units, so a
    // neighbour outside it is not reported even if it would pass the test.
    return qualifying_neighbours(position, game.map_width, game.map_height, Bounds::inner_area,
                                 [&](const MapPosition& n) {
                                     const Ref<Tile> tile = game.tile_at(n);
                                     // Occupancy matters only for the empty-tile methods. It is
                                     // tested before the step, so an occupied neighbour is dropped
                                     // without examining the way there.
                                     if (without_unit && game.has_unit(n)) return false;
                                     // Both conditions must hold: a tile that can be entered is
                                     // still refused when its neutral holder rules it out.
                                     return game.valid_adjacent_tile(position, n, step_mode, step_kind) &&
                                            passes_neutral_control(tile, neutral_water_allowed);
                                 });
}

}  // namespace

// Every surface other than pure land counts as water, so a tile with both land and water
// qualifies. Units, holders and the step onto the tile play no part.
bool Game::adjacent_water_tile(const MapPosition& position) try {
    return qualifying_neighbours(
               position, map_width, map_height, Bounds::inner_area,
               [&](const MapPosition& n) { return tile_at(n)->type_id != land_tile_type_id; })
        .any();
}
QZ7_ENGINE_GUARD("adjacent_water_tile")

Ref<PositionList> Game::adjacent_empty_water_tile_list(const MapPosition& position) try {
    // Uses the same surface rule as adjacent_water_tile and adds that no unit may stand there.
    // Since no step is tested, a listed tile is not necessarily one that can be entered from the
    // position.
    return position_list(qualifying_neighbours(
        position, map_width, map_height, Bounds::inner_area,
        [&](const MapPosition& n) { return !has_unit(n) && tile_at(n)->type_id != land_tile_type_id; }));
}
QZ7_ENGINE_GUARD("adjacent_empty_water_tile_list")

bool Game::adjacent_empty_tile(const MapPosition& position, int32_t step_mode, int32_t step_kind,
                               bool neutral_water_allowed) try {
    // The final true asks for tiles without a unit; the three empty-tile methods all pass it and
    // differ only in the form of their answer.
    return empty_tile_neighbours(*this, position, step_mode, step_kind, neutral_water_allowed, true).any();
}
QZ7_ENGINE_GUARD("adjacent_empty_tile")

std::optional<MapPosition> Game::adjacent_empty_tile_position(const MapPosition& position, int32_t step_mode,
                                                              int32_t step_kind,
                                                              bool neutral_water_allowed) try {
    // With several empty tiles around, the last hit is returned; the optional is empty when none
    // qualifies.
    return empty_tile_neighbours(*this, position, step_mode, step_kind, neutral_water_allowed, true).last();
}
QZ7_ENGINE_GUARD("adjacent_empty_tile_position")

Ref<PositionList> Game::adjacent_empty_tile_list(const MapPosition& position, int32_t step_mode,
                                                 int32_t step_kind, bool neutral_water_allowed) try {
    return position_list(
        empty_tile_neighbours(*this, position, step_mode, step_kind, neutral_water_allowed, true));
}
QZ7_ENGINE_GUARD("adjacent_empty_tile_list")

bool Game::adjacent_tile_type(const MapPosition& position, int32_t step_mode, int32_t step_kind,
                              bool neutral_water_allowed) try {
    // The final false admits occupied tiles. If the only enterable neighbour carries a unit, this
    // answers yes while adjacent_empty_tile answers no.
    return empty_tile_neighbours(*this, position, step_mode, step_kind, neutral_water_allowed, false).any();
}
QZ7_ENGINE_GUARD("adjacent_tile_type")

std::optional<MapPosition> Game::adjacent_tile_type_position(const MapPosition& position, int32_t step_mode,
                                                             int32_t step_kind,
                                                             bool neutral_water_allowed) try {
    // The position returned may be occupied, so a caller that wants to place something there has
    // to check for a unit itself.
    return empty_tile_neighbours(*this, position, step_mode, step_kind, neutral_water_allowed, false).last();
}
QZ7_ENGINE_GUARD("adjacent_tile_type_position")

Ref<PositionList> Game::adjacent_tile_type_list(const MapPosition& position, int32_t step_mode,
                                                int32_t step_kind, bool neutral_water_allowed) try {
    // Occupied tiles are listed too, which makes this list at least as long as the one from
    // adjacent_empty_tile_list for the same arguments.
    return position_list(
        empty_tile_neighbours(*this, position, step_mode, step_kind, neutral_water_allowed, false));
}
QZ7_ENGINE_GUARD("adjacent_tile_type_list")

bool Game::adjacent_tile_type_with_country_check(const MapPosition& position, int32_t step_mode) try {
    return qualifying_neighbours(position, map_width, map_height, Bounds::inner_area,
                                 [&](const MapPosition& n) {
                                     // The step kind is fixed at 1 here; only the step mode is
                                     // left to the caller.
                                     if (!valid_adjacent_tile(position, n, step_mode, 1)) return false;
                                     const Ref<Tile> tile = tile_at(n);
                                     // A neutral holder settles the matter at once, before the
                                     // mobilization of the tile's own country is looked at.
                                     if (tile->control_id == neutral_country_id) return true;
                                     // Otherwise the tile's own country decides, not its holder: a
                                     // tile of a country below full mobilization qualifies even
                                     // while another country holds it.
                                     return country(tile->country_id)->mobilization != full_mobilization;
                                 })
        .any();
}
QZ7_ENGINE_GUARD("adjacent_tile_type_with_country_check")

}  // namespace qz7
