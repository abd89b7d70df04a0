// The land regions of the map under the four rule sets the rules and the computer opponent use.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/paths/connection_fill.h"
#include "engine/paths/edge_rules.h"

namespace qz7 {

namespace {

// Columns 0 and width - 1, every column's last row and row 0 of the even columns never take part.
auto land_area(const Game& game) {
    // On a map 10 wide and 8 high this admits columns 1 to 8, with rows 1 to 6 in column 4 and
    // rows 0 to 6 in column 5. The size is copied into the closure, so it does not refer back to
    // the game.
    return [w = game.map_width, h = game.map_height](int32_t x, int32_t y) {
        return x >= 1 && x <= w - 2 && y <= h - 2 && y >= (x % 2 == 0 ? 1 : 0);
    };
}

// The step tests let a flood enter both kinds, but a region is seeded on a land tile alone, so a
// coast gets into the map only when a flood reaches it.
bool land_or_coast(const Tile& tile) {
    return tile.type_id == Game::land_tile_type_id || tile.type_id == Game::land_and_water_tile_type_id;
}

// A step onto land is cut by the edge word of the tile being left, unless that tile is water.
bool land_step_open(Game& game, const MapPosition& from, const MapPosition& to, const Ref<Tile>& there) {
    const Ref<Tile>& here = game.tile_at(from);
    // A step onto a coast is open whatever the edges say; only an entered land tile can be cut
    // off.
    if (here->type_id == Game::water_tile_type_id || there->type_id != Game::land_tile_type_id) return true;
    const std::optional<int32_t> direction = step_direction(from, to);
    // Only the edges of the tile being left are read, so a way can be open in one direction and
    // cut in the other: with A to B cut and B to A open, a flood from B takes in A, but one from A
    // does not enter B by this step.
    return !direction || !land_edge_rule_cuts(here->edge_id, *direction);
}

template <class SeedCondition, class Queueable>
void compute_land_map(Game& game, Ref<IntegerMap>& attribute, SeedCondition seed_condition,
                      Queueable queueable) {
    // A new grid replaces the old one before the fill starts, so the old grid's cells are not
    // written to.
    attribute = IntegerMap::make(game.map_width, game.map_height);
    const Ref<IntegerMap> map = attribute;
    auto is_seed = [&](const MapPosition& p) {
        const Ref<Tile>& tile = game.tile_at(p);
        // A position without a tile is no seed, and the null test must come first because the seed
        // conditions dereference the tile.
        return tile && tile->type_id == Game::land_tile_type_id && seed_condition(tile);
    };
    fill_connection_map(*map, land_area(game), is_seed, queueable, hex_neighbours);
}

}  // namespace

void Game::calculate_land_connection_map_without_neutral_tiles() try {
    compute_land_map(
        *this, land_connection_map_without_neutral_tiles,
        [](const Ref<Tile>& t) { return t->control_id != neutral_country_id; },
        [this](const MapPosition& f, const MapPosition& t, const Ref<IntegerMap>& v) {
            return queueable_land_connection_tile(f, t, v, false);
        });
}
// The function body is a try block, so this macro has to supply the handler that closes it.
QZ7_ENGINE_GUARD("calculate_land_connection_map_without_neutral_tiles")

void Game::calculate_land_connection_map_with_neutral_tiles() try {
    // Seeds go by the tile's country, not by who controls it, while the steps ignore neutrality.
    // Land of the neutral country therefore starts no region but joins one that reaches it.
    compute_land_map(
        *this, land_connection_map_with_neutral_tiles,
        [](const Ref<Tile>& t) { return t->country_id != neutral_country_id; },
        [this](const MapPosition& f, const MapPosition& t, const Ref<IntegerMap>& v) {
            return queueable_land_connection_tile(f, t, v, true);
        });
}
QZ7_ENGINE_GUARD("calculate_land_connection_map_with_neutral_tiles")

void Game::calculate_land_connection_map_with_full_mobilization() try {
    compute_land_map(
        *this, land_connection_map_with_full_mobilization,
        [this](const Ref<Tile>& t) {
            // Mobilization is read from the tile's own country, not its holder: a tile of country
            // 3 controlled by country 5 counts by the mobilization of 3.
            return t->control_id != neutral_country_id &&
                   country(t->country_id)->mobilization == full_mobilization;
        },
        [this](const MapPosition& f, const MapPosition& t, const Ref<IntegerMap>& v) {
            return queueable_land_connection_tile_with_full_mobilization(f, t, v);
        });
}
QZ7_ENGINE_GUARD("calculate_land_connection_map_with_full_mobilization")

void Game::calculate_land_connection_map_without_enemy_tiles() try {
    // What counts as an enemy tile depends on the side to move, so this map holds only for the
    // side it was made for.
    compute_land_map(
        *this, land_connection_map_without_enemy_tiles,
        [this](const Ref<Tile>& t) { return t->control_id != neutral_country_id && !enemy_tile(t); },
        [this](const MapPosition& f, const MapPosition& t, const Ref<IntegerMap>& v) {
            return queueable_land_connection_tile_without_enemy_tiles(f, t, v);
        });
}
QZ7_ENGINE_GUARD("calculate_land_connection_map_without_enemy_tiles")

bool Game::queueable_land_connection_tile(const MapPosition& from, const MapPosition& to,
                                          const Ref<IntegerMap>& visited, bool neutral_tiles_allowed) try {
    // The visited map is the one being filled: a nonzero cell already belongs to a region and is
    // not entered again.
    const Ref<Tile>& there = tile_at(to);
    return land_or_coast(*there) && (neutral_tiles_allowed || there->control_id != neutral_country_id) &&
           visited->item(to) == 0 && land_step_open(*this, from, to, there);
}
QZ7_ENGINE_GUARD("queueable_land_connection_tile")

bool Game::queueable_land_connection_tile_with_full_mobilization(const MapPosition& from,
                                                                 const MapPosition& to,
                                                                 const Ref<IntegerMap>& visited) try {
    const Ref<Tile>& there = tile_at(to);
    return land_or_coast(*there) && there->control_id != neutral_country_id &&
           country(there->country_id)->mobilization == full_mobilization && visited->item(to) == 0 &&
           land_step_open(*this, from, to, there);
}
QZ7_ENGINE_GUARD("queueable_land_connection_tile_with_full_mobilization")

bool Game::queueable_land_connection_tile_without_enemy_tiles(const MapPosition& from, const MapPosition& to,
                                                              const Ref<IntegerMap>& visited) try {
    // The holder tests repeat the seed condition, so a flood cannot spread onto tiles that the
    // seeds were barred from.
    const Ref<Tile>& there = tile_at(to);
    return land_or_coast(*there) && there->control_id != neutral_country_id && !enemy_tile(there) &&
           visited->item(to) == 0 && land_step_open(*this, from, to, there);
}
QZ7_ENGINE_GUARD("queueable_land_connection_tile_without_enemy_tiles")

}  // namespace qz7
