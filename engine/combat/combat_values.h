#pragma once
// Small pieces shared by the combat routines: the value columns of a combat table by target class,
// their labels, the number texts of the breakdowns and the kind sets the rules test.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/records/combat_target.h"
#include "engine/records/game_object.h"
#include "engine/records/unit.h"

namespace qz7::combat {

// The attack value against a target of class t (0 soft .. 6 submarine); none for the strategic class.
std::optional<float> attack_value(const CombatTargetStruct& table, int32_t t);
// The defence value against an attacker of class t; none for the strategic class.
std::optional<float> defence_value(const CombatTargetStruct& table, int32_t t);
// "SA", "TA", ... by class; "" for the strategic class.
const char* attack_label(int32_t t);
const char* defence_label(int32_t t);

// A real as the breakdowns show it: at most six significant digits, no trailing zeros.
std::string number_text(float x);

inline bool is_one_of(int32_t id, std::initializer_list<int32_t> kinds) {
    for (int32_t k : kinds)
        if (k == id) return true;
    return false;
}

// Artillery, rail guns, airships and the three air kinds: they strike from afar, so the ground the
// attacker stands on and the fortified sides of the target do not hinder them.
inline bool is_ranged_or_air_kind(int32_t id) { return is_one_of(id, {9, 10, 11, 13, 14, 15}); }

// The attacker's no-loss chance against this target (a unit, or the resource of the tile) is certain.
bool attacker_always_evades(const Unit& attacker, const Unit* target, bool resource_there, const Tile& tile);

// The target cannot fire back over the distance: a ship at range on the water, or a land unit that
// fires from beyond the target's own reach.
bool beyond_return_fire(const Unit& attacker, const Unit& target, const Tile& tile, float distance, bool tuvo);

}  // namespace qz7::combat
