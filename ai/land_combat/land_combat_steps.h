#pragma once
// Small steps the handlings of the land combat pass share.
#include <optional>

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

// The plan's mark after the unit moved from `from`: it goes with the unit to where it stands; a
// unit lost on the way leaves its plan.
void carry_plan_mark(MainWindow& w, const Ref<Unit>& unit, const MapPosition& from, const MapPosition& to);

// After a unit attacked from its tile: spent when it had a target, and out of its plan when it fell.
void close_out_land_unit(MainWindow& w, const Ref<Unit>& unit, const MapPosition& position,
                         const std::optional<MapPosition>& current_target);

// An enemy ground unit, headquarters and guns included, could reach the position this turn.
bool enemy_ground_can_reach(MainWindow& w, const MapPosition& position, int32_t country_id);

}  // namespace qz7
