#pragma once
// What the computer's defensive moves share: the threat test, who leaves a plan for good, and the
// rules that decide whether a unit may leave its plan or its town and may enter a city.
#include <cstdint>
#include <optional>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class LandUnit;
class MainWindow;
class Tile;
class Unit;

// The window's reach lists for the land unit on the position: its movement range, and its operate
// range when it may go by rail and its controller can pay (else an empty one).
void prepare_land_reach_lists(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& position);

// A tile of the unit's reach towards the town, taken only when it lies nearer the town than the unit
// does and within five of it by land.
std::optional<MapPosition> closing_in_destination(MainWindow& w, const MapPosition& position,
                                                  const MapPosition& town);

// A threat beyond k times the defence; one of exactly k times is none. The product is stored first,
// in single precision, so that a borderline case does not tip on the compiler's choice of registers.
bool exceeds(float threat, float k, float defence);

// The kinds that make an offensive or defensive plan smaller for good when they leave it: not the
// headquarters, support and air kinds, nor the horsemen in the era of trenches.
bool counts_for_plan_strength(Game& g, const Unit& u);

// The unit moved from `from` leaves the plan that marks that tile (a unit lost on its way too); with
// `shrink`, an offensive or defensive plan gives up one unit of its initial size.
void leave_plan_after_move(Game& g, const Unit& u, const MapPosition& from, bool shrink);

// Which of a plan's ratios a unit leaving it must keep the plan above.
enum class PlanRatio { cancel, start };

// A unit may leave no plan but an offensive one, and that only when the plan stays above the ratio
// without the defence of the unit's tile; with `adjacency`, also not while an enemy land unit stands
// beside it.
bool ai_unit_may_leave_plan(Game& g, const Unit& u, const MapPosition& position, PlanRatio ratio,
                            bool adjacency);
// A unit in a town (and, unless exempt, on a fortification) that an enemy unit can reach stays.
bool ai_unit_may_leave_guarded_resource(Game& g, const Unit& u, const MapPosition& position,
                                        bool fortification_exempt);
// Whether the unit may enter the city on the tile: its own side's, a cooperating country's, or an
// occupied one that its controller holds.
bool ai_unit_may_enter_city(Game& g, const Unit& u, const Ref<Tile>& city);

}  // namespace qz7
