#pragma once
// Tests the regrouping phases share.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class MainWindow;
class Paratroops;
class PlanEvent;
class Unit;

// Whether the unit may leave its tile: a bare tile, a port, oil field or mine outside a scenario, or a
// town or works that no enemy can reach, when `also` holds.
bool may_leave_tile(MainWindow& w, const Unit& u, const MapPosition& position, bool also);

// Readies the paratroop on the position for a drop on the goal of one of its country's offensives or
// landings beyond its march, when it is fit to and the goal is within its drop range.
void prepare_paratroop_drop(MainWindow& w, const MapPosition& position);

// The plans a paratroop may be readied for: offensives and landings, built up or under way.
bool is_drop_plan_kind(int32_t plan_id);
// A goal the paratroop on `position` could not march to this turn: on another land mass, or farther
// than its action points reach.
bool goal_beyond_march(Game& g, const Paratroops& paratroop, const MapPosition& position,
                       const MapPosition& goal);
// Whether the paratroop on `position`, with its drop range as action points, can drop onto the plan's
// goal now: in range, no enemy beside it, and the troops the plan needs there.
bool drop_possible_now(Game& g, const Paratroops& paratroop, const MapPosition& position,
                       const Ref<PlanEvent>& plan, const MapPosition& goal);

// Rain, fog, snow or sandstorms over the position, when the game plays with weather.
bool foul_weather_at(Game& g, const MapPosition& position);

}  // namespace qz7
