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

// Positions are taken from the garrison plans not on hold, in plan and goal order, when they lie on the
// side's land and `taken` accepts them.
GarrisonLists gather_garrison_positions(Game& g, const std::function<bool(const MapPosition&)>& taken);

}  // namespace qz7
