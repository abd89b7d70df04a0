#pragma once
// Tests the regrouping phases share.
#include <cstdint>
#include <functional>

#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class MainWindow;
class Paratroops;
class Unit;

// Whether the unit may leave its tile: a bare tile, a port, oil field or mine outside a scenario, or a
// town or works that no enemy can reach, when `also` holds.
bool may_leave_tile(MainWindow& w, const Unit& u, const MapPosition& position, bool also);

// Readies the paratroop on the position for a drop on the goal of one of its country's offensives or
// landings beyond its march, when it is fit to and the goal is within its drop range.
void prepare_paratroop_drop(MainWindow& w, const MapPosition& position);

// Walks its country's offensives and landings in list order, each with a goal beyond the march of the
// paratroop on `position`, until one can take it: given its drop range as action points by
// `give_drop_range`, it is readied when the drop can be made now (the tile carries the plan's mark and
// it is spent for the turn), else it goes on with the action points it had.
void prepare_for_first_fitting_plan(Game& g, Paratroops& paratroop, const MapPosition& position,
                                    const std::function<void(Paratroops&)>& give_drop_range);

}  // namespace qz7
