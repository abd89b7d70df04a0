#pragma once
// How events and diplomacy move a country's mobilization, and the mobilization events that a
// declaration of war or a surrender sets off.
#include <cstdint>

namespace qz7 {

class Game;
class MainWindow;
class Mobilization1Event;

// Moves the country's mobilization by delta towards the side: a neutral takes that side first, a country
// of the other side loses delta instead; a major stops at 0, a minor pushed below 0 turns to the other
// side by the overshoot. True when the country has reached full mobilization.
bool shift_mobilization(Game& g, int32_t country_id, int32_t side, int32_t delta);

// A political mobilization event that passed its tests: its message, the shift of its country and,
// at full mobilization, the country's join on the event's side, announced.
void fire_political_mobilization_event(MainWindow& window, const Mobilization1Event& e);

// The mobilization events of the political event (1 a declaration of war, 0 a surrender) on the target,
// for the side that moves: each may shift a third country and make it join.
void run_political_mobilization_events(MainWindow& window, int32_t political_event, int32_t target_id);

}  // namespace qz7
