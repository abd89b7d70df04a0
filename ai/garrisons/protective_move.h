#pragma once
// The move that relieves and fills garrisons and covers towns: the rules the steps share for who may
// go, who may go by rail, and the move itself through the computer's move kernel with the plan
// booking the steps ask for.
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class LandUnit;
class MainWindow;
class PlanEvent;
class Unit;

// A unit of a plan that holds its units (garrisons, build-ups, landings and sea lifts) stays in it.
bool held_by_plan(Game& g, const MapPosition& position);
// A unit in a town or stronghold that an enemy ground unit can reach stays there.
bool holds_threatened_place(Game& g, const Unit& u, const MapPosition& position);
// Whether the unit on the position may go by rail this turn, its controlling country paying.
bool may_operate_by_land(MainWindow& w, const Unit& u, const MapPosition& position);
// The window's unit_operate_list for the unit on the position: by rail, else by air when the campaign
// allows it, else empty.
void prepare_operate_list(MainWindow& w, const Unit& u, const MapPosition& position);

// The window's lists for a journey by rail of the unit on the position: no march, and the unit's own
// operate range (a scan over candidates leaves the last one's there).
void prepare_rail_lists(MainWindow& w, const MapPosition& from);

// How a step books the moved unit in the plans.
enum class GarrisonBooking {
    // The mark on the start tile goes; no plan changes size.
    clear_mark,
    // Out of its old plan (an offensive or defensive plan one unit smaller for a fighting unit), into
    // the step's plan when it arrived on the step's target.
    into_plan,
    // Out of its old plan as into_plan, into none.
    out_of_plan,
};

struct ProtectiveStep {
    std::string key;    // the line's first words
    std::string label;  // "(R1): "
    GarrisonBooking booking = GarrisonBooking::clear_mark;
    Ref<PlanEvent> plan;  // the plan an `into_plan` step books the unit into
    MapPosition target;   // where that step sends the unit
};

// Moves the unit on `from` to `to`, over the window's unit_movement_list when it holds `to`, else over
// its operate list; the line names `named`. A `to` in neither list leaves the unit where it stands.
// Returns where the unit ended its way.
MapPosition make_protective_move(MainWindow& w, const ProtectiveStep& step, const MapPosition& from,
                                 const MapPosition& to, const MapPosition& named);

}  // namespace qz7
