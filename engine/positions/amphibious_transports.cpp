// Whether enough of an amphibious plan's landing craft have come near its landing position.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

bool Game::amphibious_transports_within_range_of_coastal_position(const Ref<PlanEvent>& plan,
                                                                  int32_t required_count, float range_factor,
                                                                  bool waypoint_test) try {
    const MapPosition landing = plan->goal_position_list->last();
    // Able to move, still bound to the plan and, with the waypoint test, not sent far off.
    const auto qualifies = [&](const MapPosition& p) {
        const Ref<Unit> craft = unit_at(p);
        if (!craft || craft->action_points == 0) return false;
        const Ref<PlanEvent>& mark = campaign->plan_map->item(p);
        if (!mark || !mark->same_plan(*plan)) return false;
        if (!waypoint_test) return true;
        const Ref<PositionList>& waypoints = campaign->waypoint_map->item(p);
        return !waypoints || waypoints->count() < 3;
    };
    if (friendly_units_within_range_of_position(1, landing, amphibious_transport_id, range_factor, true,
                                                false)) {
        const Ref<PositionList> near = friendly_unit_position_within_range_of_position(
            landing, amphibious_transport_id, range_factor, true, false);
        int32_t count = 0;
        for (const MapPosition& p : *near) {
            if (qualifies(p)) ++count;
            if (count >= required_count) return true;
        }
        return false;
    }
    // A plan with a single craft is satisfied by it within one whole move.
    if (plan_unit_type_count(plan, amphibious_transport_id, false) == 1 &&
        friendly_units_within_range_of_position(1, landing, amphibious_transport_id, 1.0f, true, false)) {
        const Ref<PositionList> near = friendly_unit_position_within_range_of_position(
            landing, amphibious_transport_id, 1.0f, true, false);
        return qualifies(near->first());
    }
    return false;
}
QZ7_ENGINE_GUARD("amphibious_transports_within_range_of_coastal_position")

}  // namespace qz7
