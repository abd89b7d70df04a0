// The computer's loaded transports with no waypoint left sail for the port by their plan's goal and put
// their troops ashore; the landed unit takes a town in reach, moves to strike or attacks from the beach,
// and leaves the plan.
#include "ai/defence/landing_tile.h"
#include "ai/regrouping/move_kernel.h"
#include "ai/sea_transport/landed_unit.h"
#include "ai/sea_transport/ship_aside.h"
#include "ai/sea_transport/transport_sail.h"
#include "ai/sea_transport/transport_scan.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

// Range codes the playback retraces.
constexpr int32_t kPortReach = 3;
constexpr int32_t kGeneralRange = 0;

class SeaLanding {
  public:
    explicit SeaLanding(MainWindow& w)
        : w_(w), g_(*w.game), progress_(w, transport_stage_text(w, "#UNLOAD=")) {}

    void run() {
        for_each_unmoved_transport(w_, Game::transport_id,
                                   {Game::transport_plan_id, Game::transport_minor_plan_id},
                                   [&](const MapPosition& p, const Ref<Transport>& t,
                                       const Ref<PlanEvent>& plan) { serve(p, t, plan); });
    }

  private:
    void serve(const MapPosition& p, const Ref<Transport>& t, const Ref<PlanEvent>& plan) {
        Campaign& c = *g_.campaign;
        const Ref<PositionList> waypoints = c.waypoint_map->item(p);
        if (waypoints && waypoints->count() > 1) return;
        progress_.unit_taken_up();
        const MapPosition goal = plan->goal();
        Ref<PositionList> candidates = make_ref<PositionList>();
        w_.unit_movement_list =
            g_.calculate_unit_movement_range_list_for_ai_naval_units(t, p, false, true, false);
        int32_t code = kPortReach;
        std::optional<MapPosition> d =
            g_.calculate_best_transport_disembark_position(p, goal, w_.unit_movement_list);
        if (!d) {
            candidates = make_ref<PositionList>();
            w_.unit_movement_list = g_.calculate_unit_movement_range_list(t, p, candidates);
            code = kGeneralRange;
            d = g_.calculate_best_transport_disembark_position(p, goal, w_.unit_movement_list);
        }
        if (!d) return;
        clear_disembark_position(w_, *d, candidates);
        if (*d == p) {
            land(t, p);
            return;
        }
        if (const std::optional<MapPosition> end = sail(p, *d, t, *plan, code)) land(t, *end);
    }

    // Answers where the transport ended, none when it was sunk.
    std::optional<MapPosition> sail(const MapPosition& p, const MapPosition& d, const Ref<Transport>& t,
                                    const PlanEvent& plan, int32_t code) {
        Campaign& c = *g_.campaign;
        const std::optional<MapPosition> end = sail_transport(w_, p, d, t, plan, code, "(5): ", false);
        if (!end) {
            // Sunk on its way: the plan is one transport smaller from now on.
            g_.remove_entry_from_plan(p);
            return std::nullopt;
        }
        c.plan_map->put(c.plan_map->item(p), *end);
        if (*end != p) c.plan_map->put(Ref<PlanEvent>(), p);
        return end;
    }

    void land(const Ref<Transport>& t, const MapPosition& p) {
        if (!g_.adjacent_empty_tile(p, Game::naval_type_id, Game::land_type_id, false))
            free_ai_landing_tile(w_, p, LandingTileRules::sea_landing());
        const std::optional<MapPosition> landing = g_.calculate_best_transport_unload_position(p);
        if (!landing) return;
        unload_transport(w_, *t, p, *landing);
        landed_unit_acts(w_, *landing, {Game::transport_minor_plan_id, false});
    }

    MainWindow& w_;
    Game& g_;
    PhaseProgress progress_;
};

}  // namespace

void MainWindow::animate_sea_transport_move_and_unload() try { SeaLanding(*this).run(); }
QZ7_TURN_GUARD("animate_sea_transport_move_and_unload")

}  // namespace qz7
