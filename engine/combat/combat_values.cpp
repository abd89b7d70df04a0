/*
 * Lookups and yes-or-no tests for the combat routines, which read a combat table, unit or tile and
 * change nothing. The two value functions and the two label functions use the same seven classes,
 * 0 to 6, in the same order, so a change to the numbering has to be made in all four. A class
 * outside that range gives no value and an empty label.
 */
#include "engine/combat/combat_values.h"

#include <cstdio>

namespace qz7::combat {

std::optional<float> attack_value(const CombatTargetStruct& table, int32_t t) {
    switch (t) {
        case 0: return table.sa;
        case 1: return table.ta;
        case 2: return table.aa;
        case 3: return table.ba;
        case 4: return table.na;
        case 5: return table.ca;
        case 6: return table.ua;
        default: return std::nullopt;
    }
}

std::optional<float> defence_value(const CombatTargetStruct& table, int32_t t) {
    switch (t) {
        case 0: return table.sd;
        case 1: return table.td;
        case 2: return table.ad;
        case 3: return table.bd;
        case 4: return table.nd;
        case 5: return table.cd;
        case 6: return table.ud;
        default: return std::nullopt;
    }
}

const char* attack_label(int32_t t) {
    static const char* const labels[] = {"SA", "TA", "AA", "BA", "NA", "CA", "UA"};
    return t >= 0 && t <= 6 ? labels[t] : "";
}

const char* defence_label(int32_t t) {
    static const char* const labels[] = {"SD", "TD", "AD", "BD", "ND", "CD", "UD"};
    return t >= 0 && t <= 6 ? labels[t] : "";
}

// For example 0.5 gives "0.5", and 1234567 gives "1.23457e+06"; the longest such text fits easily
// in the buffer.
std::string number_text(float x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(x));
    return buffer;
}

// The target may be null. The resource tests count even when a unit stands there, and they go by
// the tile's type instead of the unit's.
bool attacker_always_evades(const Unit& attacker, const Unit* target, bool resource_there, const Tile& tile) {
    const CombatTargetStruct& own = *attacker.combat_target_info;
    return (target != nullptr && target->type_id == 1 && own.spla == 100) ||
           (target != nullptr && target->type_id == 2 && own.spna == 100) ||
           (resource_there && tile.type_id == 1 && own.spla == 100 && !is_one_of(attacker.id, {16, 17, 18})) ||
           (resource_there && tile.type_id == 2 && own.spna == 100);
}

bool beyond_return_fire(const Unit& attacker, const Unit& target, const Tile& tile, float distance, bool tuvo) {
    // The comparison is strict: a target whose sr is 2 still answers at distance 2, but not at 3.
    if (!(target.combat_target_info->sr < distance)) return false;
    const int32_t k = attacker.id;
    if (is_one_of(k, {16, 17, 18, 20}) && tile.type_id == 2) return true;
    const bool land_kind = k == 21 || (k >= 1 && k <= 12 && k != 8 && (k != 7 || !tuvo));
    return land_kind && attacker.combat_target_info->sr != 1.0f;
}

}  // namespace qz7::combat
