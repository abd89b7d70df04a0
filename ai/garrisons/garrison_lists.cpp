// The garrison plans' positions, gathered for the garrison phases.
#include "ai/garrisons/garrison_lists.h"

#include "engine/game.h"

namespace qz7 {

namespace {

// Ground a land unit may stand on: land, and the coast cells of the ports, which are garrisoned like
// any other town. Open sea is never a garrison's post.
bool ground_for_garrison(const Tile& tile) {
    return tile.type_id == Game::land_tile_type_id || tile.type_id == Game::land_and_water_tile_type_id;
}

}  // namespace

GarrisonLists gather_garrison_positions(Game& g, const std::function<bool(const MapPosition&)>& taken,
                                        GarrisonGathering gathering) {
    GarrisonLists lists;
    const List<Ref<PlanEvent>>& plans = *g.campaign->plan_event_list;
    for (int32_t i = 1; i <= plans.count(); ++i) {
        const Ref<PlanEvent> plan = plans.i_th(i);
        if (plan->id != Game::garrison_plan_id || (gathering.skip_held_plans && plan->hold)) continue;
        const List<MapPosition>& goals = *plan->goal_position_list;
        for (int32_t j = 1; j <= goals.count(); ++j) {
            const MapPosition p = goals.i_th(j);
            const Ref<Tile> tile = g.tile_at(p);
            if (!tile || !ground_for_garrison(*tile)) continue;
            if ((gathering.own_land_only && !g.friendly_tile(tile)) || !taken(p)) continue;
            lists.garrison_position_list->extend(p);
            lists.garrison_plan_list->extend(plan);
        }
    }
    return lists;
}

}  // namespace qz7
