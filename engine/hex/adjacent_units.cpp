// Units next to a position: by side and kind behind a step the coastline allows, capital ships,
// units hidden by the fog of war, and the units on the diagonal and straight neighbours that decide
// which way a unit's picture faces. These examine every neighbour on the map.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

namespace {

// Kind 3 stands for every kind of unit.
constexpr int32_t any_unit_kind = 3;

NeighbourHits unit_neighbours(Game& game, const MapPosition& position, int32_t step_mode, int32_t unit_kind,
                              int32_t country_id, bool enemy, bool country_check,
                              bool full_mobilization_check) {
    // The unit map, read once for all the neighbours: the tests of a neighbour change nothing.
    const auto& units = *game.campaign->unit_map;
    return qualifying_neighbours(
        position, game.map_width, game.map_height, Bounds::map, [&](const MapPosition& n) {
            const Ref<Unit>& a_unit = units.item(n);
            if (a_unit.is_void()) return false;
            if (unit_kind != any_unit_kind && a_unit->type_id != unit_kind) return false;
            if (!game.valid_adjacent_tile(position, n, step_mode, unit_kind)) return false;
            if (!(enemy ? game.enemy_unit(a_unit) : game.friendly_unit(a_unit))) return false;
            if (country_check && !game.enemy_unit_of_country(a_unit, country_id)) return false;
            return !full_mobilization_check ||
                   game.country(a_unit->country_id)->mobilization == Game::full_mobilization;
        });
}

std::optional<MapPosition> first_capital_ship(Game& game, const MapPosition& position, int32_t step_mode,
                                              int32_t country_id, bool enemy, bool country_check,
                                              bool action_point_check) {
    // Ships of countries below full mobilization never count here, whatever the caller asks.
    const Ref<PositionList> ships = game.adjacent_unit_position_list(position, step_mode, Game::naval_type_id,
                                                                     country_id, enemy, country_check, true);
    for (const MapPosition& p : *ships) {
        const Ref<Unit> ship = game.unit_at(p);
        if (Game::is_warship_id(ship->id) && (!action_point_check || ship->action_points != 0)) return p;
    }
    return std::nullopt;
}

// The fog value, not the unit's side, tells hidden enemies apart. The unit kind doubles as the step
// mode (a land unit steps from land, a naval one from the sea) and the tile's own surface is the step
// kind.
NeighbourHits hidden_unit_neighbours(Game& game, const MapPosition& position, int32_t unit_kind,
                                     int32_t fog_value) {
    return qualifying_neighbours(
        position, game.map_width, game.map_height, Bounds::map, [&](const MapPosition& n) {
            const Ref<Unit>& a_unit = game.unit_cell_at(n);
            if (a_unit.is_void() || a_unit->type_id != unit_kind) return false;
            if (game.campaign->fog_of_war_map->item(n) != fog_value) return false;
            return game.valid_adjacent_tile(position, n, unit_kind, game.tile_at(n)->type_id);
        });
}

// Friend or foe by the alignment of the unit's own country against the given country's, so a neutral
// country's unit is foreign to both sides.
NeighbourHits side_unit_neighbours(Game& game, std::span<const Direction> directions,
                                   const MapPosition& position, int32_t unit_kind, int32_t country_id,
                                   bool enemy) {
    return qualifying_neighbours(
        position, game.map_width, game.map_height, Bounds::map, directions, [&](const MapPosition& n) {
            const Ref<Unit>& a_unit = game.unit_cell_at(n);
            if (a_unit.is_void() || a_unit->type_id != unit_kind) return false;
            const bool same_side = game.alignment_of(a_unit->country_id) == game.alignment_of(country_id);
            return enemy ? !same_side : same_side;
        });
}

}  // namespace

bool Game::adjacent_units(int32_t minimum, const MapPosition& position, int32_t step_mode, int32_t unit_kind,
                          int32_t country_id, bool enemy, bool country_check,
                          bool full_mobilization_check) try {
    return unit_neighbours(*this, position, step_mode, unit_kind, country_id, enemy, country_check,
                           full_mobilization_check)
               .count >= minimum;
}
QZ7_ENGINE_GUARD("adjacent_units")

Ref<PositionList> Game::adjacent_unit_position_list(const MapPosition& position, int32_t step_mode,
                                                    int32_t unit_kind, int32_t country_id, bool enemy,
                                                    bool country_check, bool full_mobilization_check) try {
    return position_list(unit_neighbours(*this, position, step_mode, unit_kind, country_id, enemy,
                                         country_check, full_mobilization_check));
}
QZ7_ENGINE_GUARD("adjacent_unit_position_list")

int32_t Game::adjacent_unit_count(const MapPosition& position, int32_t step_mode, int32_t unit_kind,
                                  int32_t country_id, bool enemy, bool country_check,
                                  bool full_mobilization_check) try {
    return unit_neighbours(*this, position, step_mode, unit_kind, country_id, enemy, country_check,
                           full_mobilization_check)
        .count;
}
QZ7_ENGINE_GUARD("adjacent_unit_count")

// The side is fixed by alliance, not by the side to move: Axis units are friendly while the Axis moves.
bool Game::adjacent_axis_units(int32_t minimum, const MapPosition& position, int32_t step_mode,
                               int32_t unit_kind) try {
    return adjacent_units(minimum, position, step_mode, unit_kind, 0, !campaign->axis_turn, false, false);
}
QZ7_ENGINE_GUARD("adjacent_axis_units")

bool Game::adjacent_allied_units(int32_t minimum, const MapPosition& position, int32_t step_mode,
                                 int32_t unit_kind) try {
    return adjacent_units(minimum, position, step_mode, unit_kind, 0, campaign->axis_turn, false, false);
}
QZ7_ENGINE_GUARD("adjacent_allied_units")

bool Game::adjacent_capital_ship(const MapPosition& position, int32_t step_mode, int32_t country_id,
                                 bool enemy, bool country_check, bool action_point_check) try {
    return first_capital_ship(*this, position, step_mode, country_id, enemy, country_check,
                              action_point_check)
        .has_value();
}
QZ7_ENGINE_GUARD("adjacent_capital_ship")

std::optional<MapPosition> Game::adjacent_capital_ship_position(const MapPosition& position,
                                                                int32_t step_mode, int32_t country_id,
                                                                bool enemy, bool country_check,
                                                                bool action_point_check) try {
    return first_capital_ship(*this, position, step_mode, country_id, enemy, country_check,
                              action_point_check);
}
QZ7_ENGINE_GUARD("adjacent_capital_ship_position")

bool Game::adjacent_hidden_unit(const MapPosition& position, int32_t unit_kind, int32_t fog_value) try {
    return hidden_unit_neighbours(*this, position, unit_kind, fog_value).any();
}
QZ7_ENGINE_GUARD("adjacent_hidden_unit")

std::optional<MapPosition> Game::adjacent_hidden_unit_position(const MapPosition& position, int32_t unit_kind,
                                                               int32_t fog_value) try {
    return hidden_unit_neighbours(*this, position, unit_kind, fog_value).last();
}
QZ7_ENGINE_GUARD("adjacent_hidden_unit_position")

bool Game::adjacent_diagonal_unit(int32_t minimum, const MapPosition& position, int32_t unit_kind,
                                  int32_t country_id, bool enemy) try {
    return side_unit_neighbours(*this, diagonal_directions, position, unit_kind, country_id, enemy).count >=
           minimum;
}
QZ7_ENGINE_GUARD("adjacent_diagonal_unit")

Ref<PositionList> Game::adjacent_diagonal_unit_position_list(const MapPosition& position, int32_t unit_kind,
                                                             int32_t country_id, bool enemy) try {
    return position_list(
        side_unit_neighbours(*this, diagonal_directions, position, unit_kind, country_id, enemy));
}
QZ7_ENGINE_GUARD("adjacent_diagonal_unit_position_list")

bool Game::adjacent_true_unit(int32_t minimum, const MapPosition& position, int32_t unit_kind,
                              int32_t country_id, bool enemy) try {
    return side_unit_neighbours(*this, straight_directions, position, unit_kind, country_id, enemy).count >=
           minimum;
}
QZ7_ENGINE_GUARD("adjacent_true_unit")

Ref<PositionList> Game::adjacent_true_unit_position_list(const MapPosition& position, int32_t unit_kind,
                                                         int32_t country_id, bool enemy) try {
    return position_list(
        side_unit_neighbours(*this, straight_directions, position, unit_kind, country_id, enemy));
}
QZ7_ENGINE_GUARD("adjacent_true_unit_position_list")

}  // namespace qz7
