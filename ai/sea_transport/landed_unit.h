#pragma once
// What a unit the computer has just put ashore from a transport does: it holds a threatened town and
// attacks from the beach, or takes a town in reach, moves to strike or attacks from where it landed;
// then it leaves its plan.
#include <cstdint>

#include "engine/records/small_records.h"

namespace qz7 {

class MainWindow;
class Transport;

struct LandingPlanRules {
    // The smaller kind of plan, every unit of which counts against its first size.
    int32_t minor_plan_id;
    // A unit landed on the plan's goal stays there.
    bool holds_goal;
};

// The transport on `p` puts its unit ashore on `landing`, under the "#UNLOAD=" line (left out when
// both tiles are watched under fog of war); the plan's mark goes with the unit.
void unload_transport(MainWindow& w, const Transport& t, const MapPosition& p, const MapPosition& landing);

// The unit on `beach` acts, then the plan whose mark lies there loses it. Without a unit there (it was
// lost on the way ashore) only the mark goes.
void landed_unit_acts(MainWindow& w, const MapPosition& beach, const LandingPlanRules& rules);

}  // namespace qz7
