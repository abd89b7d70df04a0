// Rivers and fortified sides between the attacker's tile and the defender's. A river piece marks the
// sides of its tile that it runs along; a fortification marks the sides it covers. Units that fire
// from afar or fly do not cross the river, so it does not hinder them.
#include "engine/combat/combat_values.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/ranges/range_walk.h"

namespace qz7 {

namespace {

using combat::is_one_of;

// Compass number of the defender seen from the attacker, when the two are neighbours.
std::optional<int32_t> compass_towards(const MapPosition& from, const MapPosition& to) {
    const std::optional<Direction> d = neighbour_direction(from, to);
    if (!d) return std::nullopt;
    return compass_of(*d);
}

bool bit_set(int32_t edge_id, int32_t k) { return ((edge_id >> k) & 1) != 0; }

// Ranged, air and naval kinds fight over a river without crossing it.
bool river_exempt(int32_t id) { return is_one_of(id, {9, 10, 11, 13, 14, 15, 16, 17, 18, 19}); }
// The ships of a bombardment do not face the defender's river bank; a carrier's planes do not either.
bool defender_bank_exempt(int32_t id) { return is_one_of(id, {9, 10, 11, 13, 14, 15, 19}); }
// A carrier's own tile on a river still makes its strike one across the river.
bool attacker_bank_exempt(int32_t id) { return combat::is_ranged_or_air_kind(id); }

// Whether the river piece of river_tile runs along the side between the two tiles: the side facing the
// defender (bit k) or, with facing_back, the side facing the attacker (bit k + 4).
template <class Exempt>
bool river_on_side(Game& game, const MapPosition& river_tile, const MapPosition& attacker_position,
                   const MapPosition& defender_position, const Ref<Unit>& attacking_unit, Exempt exempt,
                   bool facing_back) {
    const Ref<Terrain> piece = game.campaign->river_map->item(river_tile).as<Terrain>();
    if (!piece || exempt(attacking_unit->id)) return false;
    const std::optional<int32_t> k = compass_towards(attacker_position, defender_position);
    if (!k) return false;
    return bit_set(piece->edge_id, facing_back ? (*k + 4) % 8 : *k);
}

}  // namespace

bool Game::is_river_tile_on_defender_position(const MapPosition& attacker_position,
                                              const MapPosition& defender_position,
                                              const Ref<Unit>& attacking_unit) try {
    return river_on_side(*this, defender_position, attacker_position, defender_position, attacking_unit,
                         river_exempt, true);
} QZ7_ENGINE_GUARD("is_river_tile_on_defender_position")

bool Game::is_river_tile_on_attacker_position(const MapPosition& attacker_position,
                                              const MapPosition& defender_position,
                                              const Ref<Unit>& attacking_unit) try {
    return river_on_side(*this, attacker_position, attacker_position, defender_position, attacking_unit,
                         river_exempt, false);
} QZ7_ENGINE_GUARD("is_river_tile_on_attacker_position")

bool Game::is_attack_across_a_river(const MapPosition& attacker_position, const MapPosition& defender_position,
                                    const Ref<Unit>& attacking_unit) try {
    return river_on_side(*this, defender_position, attacker_position, defender_position, attacking_unit,
                         defender_bank_exempt, true) ||
           river_on_side(*this, attacker_position, attacker_position, defender_position, attacking_unit,
                         attacker_bank_exempt, false);
} QZ7_ENGINE_GUARD("is_attack_across_a_river")

bool Game::is_attack_against_fortress_edge(const MapPosition& attacker_position,
                                           const MapPosition& defender_position,
                                           const Ref<Object>& target_resource) try {
    const Ref<Fortification> fortification = target_resource.as<Fortification>();
    if (!fortification) return true;
    const std::optional<int32_t> k = compass_towards(attacker_position, defender_position);
    if (!k) return true;
    return bit_set(fortification->edge_id, (*k + 4) % 8);
} QZ7_ENGINE_GUARD("is_attack_against_fortress_edge")

}  // namespace qz7
