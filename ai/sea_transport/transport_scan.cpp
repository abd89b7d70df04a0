// The walk over the map of the transport phases.
#include "ai/sea_transport/transport_scan.h"

#include <algorithm>

#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"

namespace qz7 {

std::string transport_stage_text(MainWindow& w, const char* key) {
    return w.localized_text("#THINKING=") + " (" + w.localized_text("#SCRIPT_TRANSPORT=") + " " +
           w.localized_text(key) + ")";
}

void for_each_unmoved_transport(
    MainWindow& w, int32_t unit_type, const std::array<int32_t, 2>& plan_ids,
    const std::function<void(const MapPosition&, const Ref<Transport>&, const Ref<PlanEvent>&)>& serve) {
    Game& g = *w.game;
    walk_held_tiles(g, [&](const MapPosition& p) {
        const Ref<Transport> t = g.unit_at(p).as<Transport>();
        // Besides side and type, the transport must have action points left and not be marked as
        // moved. Tiles are read as the walk reaches them, so a ship that `serve` sends further on
        // may be met again, and these two tests are what turn it away.
        if (!t || !g.friendly_unit(t) || t->type_id != Game::naval_type_id || t->id != unit_type ||
            t->action_points == 0 || t->moved)
            return;
        const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
        // A transport without a plan, or with a plan of another kind, is left for others.
        if (!plan || std::find(plan_ids.begin(), plan_ids.end(), plan->id) == plan_ids.end()) return;
        serve(p, t, plan);
    });
}

}  // namespace qz7
