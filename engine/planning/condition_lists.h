#pragma once
// The five condition lists of the computer's scripts, as the plans and the scripted purchase, research
// and diplomacy events carry them. Each test answers True when its list speaks against the script,
// walks from the first condition and stops at the first one that settles the answer. The unit
// conditions draw two numbers from the game's generator for every condition they look at.
#include "engine/game.h"

namespace qz7::script_conditions {

// A position not held by the side to move.
bool friendly_position_failure(Game& game, const List<MapPosition>& positions);
// A country condition not met; `conditions` is the event's subject list of country conditions.
bool variable_condition_failure(Game& game, const Ref<Object>& conditions);
// A position in one of the threatened lists its kind names.
bool tactical_condition_failure(Game& game, const TacticalConditionList& conditions);
// None of the conditions met (an empty list included).
bool position_activate_failure(Game& game, const Mobilization2ConditionList& conditions);
// One of the conditions met.
bool position_cancel_failure(Game& game, const Mobilization2ConditionList& conditions);

}  // namespace qz7::script_conditions
