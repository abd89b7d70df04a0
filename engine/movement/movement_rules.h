#pragma once
// What the movement floods and their step rules share: how a unit moves (on the ground, flying,
// dropping, or not at all while it fortifies), the weather of a tile, and the overlays of a tile.
#include <cstdint>

#include "engine/game.h"
#include "engine/hex/hex_grid.h"

namespace qz7 {

enum class MoveClass { ground, flying, dropping, fortifying };

// Whose rules an operational move follows: the player's, or a scripted event's.
enum class OperateRules { player, event };

// Airships fly unless the campaign treats them as ground units.
inline MoveClass move_class_of(const Unit& u, bool tuvo) {
    if (u.id == Game::air_fleet_id || u.id == Game::tactical_bombers_id ||
        u.id == Game::strategic_bombers_id || (u.id == Game::airships_id && !tuvo)) {
        return MoveClass::flying;
    }
    if (u.id == Game::paratroops_id) {
        const auto* p = dynamic_cast<const Paratroops*>(&u);
        if (p != nullptr && p->prepared) return MoveClass::dropping;
    }
    if (u.id == Game::engineers_id) {
        const auto* e = dynamic_cast<const Engineers*>(&u);
        if (e != nullptr && e->fortification_start_date) return MoveClass::fortifying;
    }
    return MoveClass::ground;
}

inline bool airborne(MoveClass c) {
    return c == MoveClass::flying || c == MoveClass::dropping;
}

// The weather zone of a tile, or null for a tile in none.
inline const Weather* weather_zone_at(Game& game, const MapPosition& p) {
    const int32_t number = game.campaign->weather_map->item(p);
    if (number == 0) return nullptr;
    return &*game.campaign->weather_zone_list->i_th(number);
}

// Rivers freeze with frozen ground or in a frozen climate, and only while the weather is played.
inline bool river_frozen_at(Game& game, const MapPosition& p) {
    if (!game.options->weather) return false;
    const Weather* z = weather_zone_at(game, p);
    return z != nullptr && (z->primary == Game::frozen_ground || z->zone == Game::frozen_zone);
}

// Aircraft and paratroops come down only where no rain, fog, snow or sandstorm blows.
inline bool landing_weather_at(Game& game, const MapPosition& p) {
    if (!game.options->weather) return true;
    const Weather* z = weather_zone_at(game, p);
    return z == nullptr || (z->secondary != Game::rain_weather && z->secondary != Game::snow_weather &&
                            z->secondary != Game::sandstorm_weather);
}

// Cells and countries as the campaign holds them, read without taking a share: the floods read them
// for every neighbour of every tile they take. A missing tile fails where it is dereferenced.
inline const Ref<Tile>& tile_cell(Game& game, const MapPosition& p) {
    return game.campaign->tile_map->item(p);
}
inline const Ref<Unit>& unit_cell(Game& game, const MapPosition& p) {
    return game.campaign->unit_map->item(p);
}
inline const Country& country_record(Game& game, int32_t id) {
    return *game.campaign->country_array->item(id);
}

inline int32_t movement_rule(Game& game, int32_t entry) {
    return game.campaign->movement_cost_list->i_th(entry);
}

inline Terrain* overlay_at(const ObjectLayer& layer, const MapPosition& p) {
    return dynamic_cast<Terrain*>(layer.item(p).get());
}

inline bool has_compass_bit(int32_t edge_id, int32_t compass) {
    return ((edge_id >> compass) & 1) != 0;
}

// Action points count as a single-precision real, as the costs do.
inline bool has_points_for(const Unit& u, double route_cost) {
    return static_cast<double>(static_cast<float>(u.action_points)) >= route_cost;
}

// The parts of a ground unit's step, for floods that keep the answers per tile: whether it may enter
// the tile at all (asked before its points), whether a unit standing there lets it pass (asked after
// them), and the tests that depend on the direction of the step (asked last).
bool land_entry_open(Game& game, const Ref<Unit>& a_unit, const MapPosition& to);
bool land_entry_passes_unit(Game& game, bool other_side, const MapPosition& to);
bool land_step_direction_allows(Game& game, const Ref<Unit>& a_unit, const MapPosition& from,
                                const MapPosition& to, Direction d);

// The step tests of the movement floods, asked without working maps: the flood passes the cost of the
// route so far, the direction of the step, and what it holds for the tile stepped into (whether the
// flood reached it before, and at what cost). The game's public step tests answer the same.
bool movement_step_allowed(Game& game, bool other_side, const Ref<Unit>& a_unit, float cost_so_far,
                           float step_cost, const MapPosition& from, const MapPosition& to, Direction d,
                           float cost_there, bool reached);
// The parts of a ship's step, for floods that keep the answers per tile: whether it may enter the tile
// at all (its surface, resource and the unit there), and after its points, the frozen seas and the
// coastline on the way in, d being the direction of the step.
bool naval_entry_open(Game& game, bool other_side, const Ref<Unit>& a_unit, const MapPosition& to);
bool naval_step_way_open(Game& game, const MapPosition& from, const MapPosition& to, Direction d);
// The computer's naval step, before the test against a route already found; wide_cost is the cost of
// the route so far plus the step. The entry part, the tests of the tile alone, comes apart as well.
bool naval_range_step_allowed(Game& game, const Ref<Unit>& a_unit, int64_t wide_cost,
                              const MapPosition& start, const MapPosition& from, const MapPosition& to,
                              bool avoid_enemy_resources, bool avoid_seen_ships, bool avoid_hidden_ships);
bool naval_range_entry_open(Game& game, const Ref<Unit>& a_unit, const MapPosition& start,
                            const MapPosition& to, bool avoid_enemy_resources, bool avoid_seen_ships,
                            bool avoid_hidden_ships);

}  // namespace qz7
