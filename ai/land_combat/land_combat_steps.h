#pragma once
// Small steps the handlings of the land combat pass share; those other topics share too (the plan
// mark after a move, the close of an attack, the enemy in reach) are in ai/common/shared_rules.h.
#include <optional>

#include "ai/common/shared_rules.h"
#include "ai/land_combat/attack_sequences.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class LandUnit;
class MainWindow;
class Unit;

inline AttackRepeat attack_repeat(bool first_walk) {
    return first_walk ? AttackRepeat::while_strikes_last : AttackRepeat::once;
}

// Whether the unit on the position takes part in the walk of the land combat pass.
bool takes_part_in_land_combat(Game& g, const LandUnit& u, const MapPosition& p, bool first_walk);

// The movement range of the unit on the position, kept as the window's unit_movement_list.
void recompute_movement_range(MainWindow& w, const MapPosition& position);

}  // namespace qz7
