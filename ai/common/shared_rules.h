#pragma once
// Rules and small steps that the computer's phases of several topics share. A rule that one topic
// alone uses stays in its folder; once a second topic needs it, it comes here. Where a move ends is
// the engine's rule (engine/movement/move_ends.h), the same for the player's moves.
#include <cstdint>
#include <optional>

#include "engine/core/ref.h"
#include "engine/movement/move_ends.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class MainWindow;
class Unit;

// Flyers: the air fleets and bombers, and the airships before the era of trenches.
bool is_air_kind(Game& g, const Unit& u);
// A flyer that may not fly now: the campaign allows no rebasing, or foul weather lies over it.
bool air_unit_grounded(Game& g, const MapPosition& position);

// The country is at full mobilization; for a unit, its owner.
bool fully_mobilized(Game& g, int32_t country_id);
bool owner_fully_mobilized(Game& g, const Unit& u);

// An enemy ground unit, headquarters and guns included, could reach the position this turn.
bool enemy_ground_can_reach(Game& g, const MapPosition& position, int32_t country_id);
bool enemy_ground_can_reach(MainWindow& w, const MapPosition& position, int32_t country_id);

// The plan's mark after the unit moved from `from`: it goes with the unit to where it stands; a
// unit lost on the way leaves its plan.
void carry_plan_mark(MainWindow& w, const Ref<Unit>& unit, const MapPosition& from, const MapPosition& to);
// After a unit attacked from its tile: spent when it had a target, and out of its plan when it fell.
void close_out_land_unit(MainWindow& w, const Ref<Unit>& unit, const MapPosition& position,
                         const std::optional<MapPosition>& current_target);

// Plays the window's replay list on the map and empties it, so that the next step sees what it did.
void play_and_clear(MainWindow& w);

}  // namespace qz7
