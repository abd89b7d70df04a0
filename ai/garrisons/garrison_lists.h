#pragma once
// The goal positions of the side's garrison plans that the garrison phases work through, each with the
// plan that names it; a position two plans name stands twice.
#include <functional>

#include "engine/core/ref.h"
#include "engine/records/small_records.h"

namespace qz7 {

class Game;
class PlanEvent;

struct GarrisonLists {
    Ref<List<MapPosition>> garrison_position_list = make_ref<List<MapPosition>>();
    Ref<List<Ref<PlanEvent>>> garrison_plan_list = make_ref<List<Ref<PlanEvent>>>();
};

// Which plans and tiles a gathering looks at.
struct GarrisonGathering {
    bool own_land_only = true;    // the side holds the tile
    bool skip_held_plans = true;  // plans on hold keep their units where they are
};

// Positions are taken from the garrison plans, in plan and goal order, when they lie on land or on a
// coast cell (a port's town), the gathering accepts the tile and `taken` accepts them.
GarrisonLists gather_garrison_positions(Game& g, const std::function<bool(const MapPosition&)>& taken,
                                        GarrisonGathering gathering = {});

}  // namespace qz7
