#pragma once
// Tests the regrouping phases share.
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class MainWindow;
class Unit;

// Whether the unit may leave its tile: a bare tile, a port, oil field or mine outside a scenario, or a
// town or works that no enemy can reach, when `also` holds.
bool may_leave_tile(MainWindow& w, const Unit& u, const MapPosition& position, bool also);

// Readies the paratroop on the position for a drop on the goal of one of its country's offensives or
// landings beyond its march, when it is fit to and the goal is within its drop range.
void prepare_paratroop_drop(MainWindow& w, const MapPosition& position);

// Rain, fog, snow or sandstorms over the position, when the game plays with weather.
bool foul_weather_at(Game& g, const MapPosition& position);

}  // namespace qz7
