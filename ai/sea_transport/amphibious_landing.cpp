// The computer's landing craft on the last leg of their voyage sail to the best place off their plan's
// beach, once enough of the plan's craft are close, and put their troops ashore; those hold the beach,
// attack or push inland and leave the plan.
#include "ai/defence/landing_tile.h"
#include "ai/regrouping/move_kernel.h"
#include "ai/sea_transport/landed_unit.h"
#include "ai/sea_transport/ship_aside.h"
#include "ai/sea_transport/transport_sail.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

// Range codes the playback retraces.
constexpr int32_t kCraftReach = 3;
constexpr int32_t kCraftGeneralRange = 0;
// A list of more waypoints than this is still under way.
constexpr int32_t kLastLegWaypoints = 2;

class AmphibiousLanding {
  public:
    explicit AmphibiousLanding(MainWindow& w)
        : w_(w), g_(*w.game), progress_(w, phase_line_text(w, "#SCRIPT_AMPHIBIOUS=", "#UNLOAD=")) {}

    void run() {
        w_.plan_list = make_ref<List<Ref<PlanEvent>>>();
        w_.plan_size_list = make_ref<List<int32_t>>();
        const Ref<PositionList> listed = g_.sorted_amphibious_transport_list;
        for (int32_t i = 1; i <= listed->count(); ++i) serve(listed->i_th(i));
    }

  private:
    void serve(const MapPosition& p) {
        Campaign& c = *g_.campaign;
        const Ref<Unit> u = g_.unit_at(p);
        if (!u || !g_.friendly_unit(u) || u->type_id != Game::naval_type_id ||
            u->id != Game::amphibious_transport_id)
            return;
        const Ref<Transport> t = u.as<Transport>();
        if (!t || t->action_points == 0 || t->moved) return;
        const Ref<PlanEvent> plan = c.plan_map->item(p);
        if (!plan || (plan->id != Game::amphibious_plan_id && plan->id != Game::amphibious_minor_plan_id))
            return;
        const Ref<PositionList> waypoints = c.waypoint_map->item(p);
        if (waypoints && waypoints->count() > kLastLegWaypoints) return;

        progress_.unit_taken_up();
        Ref<PositionList> scratch = make_ref<PositionList>();
        w_.unit_movement_list =
            g_.calculate_unit_movement_range_list_for_ai_naval_units(t, p, false, true, false);
        int32_t code = kCraftReach;
        Ref<MapEdge> d = disembark(p, *plan);
        if (!d) {
            scratch = make_ref<PositionList>();
            w_.unit_movement_list = g_.calculate_unit_movement_range_list(t, p, scratch);
            code = kCraftGeneralRange;
            d = disembark(p, *plan);
        }
        if (!w_.plan_list_has_plan(plan)) {
            w_.plan_list->extend(plan);
            // Half the plan's craft, halves rounded up.
            w_.plan_size_list->extend(
                (g_.plan_unit_type_count(plan, Game::amphibious_transport_id, false) + 1) / 2);
        }
        // The plan waits until enough of its craft are close to its beach.
        if (!g_.amphibious_transports_within_range_of_coastal_position(plan, quota(plan), 1.0f, false))
            return;
        if (!d) return;
        const MapPosition dp = d->node1;
        const MapPosition landing = d->node2;
        clear_disembark_position(w_, dp, scratch);

        if (p == dp) {
            land(t, p, plan, landing, scratch, true);
            return;
        }
        w_.unit_operate_list = make_ref<PositionList>();
        const std::optional<MapPosition> reach = g_.calculate_position_nearest_desired_destination_position(
            p, dp, w_.unit_movement_list, w_.unit_operate_list, 0, 0, 0, false, false, true);
        if (reach != dp) return;
        const std::optional<MapPosition> end = sail_transport(w_, p, dp, t, *plan, code, "(3): ", true);
        if (!end) {
            // Sunk on its way: the plan is one craft smaller from now on.
            g_.remove_entry_from_plan(p);
            return;
        }
        c.plan_map->put(plan, *end);
        if (*end != p) c.plan_map->put(Ref<PlanEvent>(), p);
        land(t, *end, plan, landing, scratch, false);
    }

    Ref<MapEdge> disembark(const MapPosition& p, const PlanEvent& plan) {
        return g_.calculate_best_amphibious_disembark_position(
            p, plan.goal(), plan.goal_position_list->last(), w_.unit_movement_list);
    }

    int32_t& quota(const Ref<PlanEvent>& plan) { return w_.plan_size_list->i_th(w_.plan_list_index(plan)); }

    // `bombards`: the craft lay off the beach from the start and shells it before the troops go ashore.
    void land(const Ref<Transport>& t, const MapPosition& p, const Ref<PlanEvent>& plan,
              const MapPosition& landing, const Ref<PositionList>& scratch, bool bombards) {
        if (g_.has_unit(landing))
            move_unit_off_landing_tile(w_, landing, scratch, LandingTileRules::sea_landing());
        if (bombards) {
            strike_while_strikes_last(w_, p, *t, false);
            if (g_.unit_at(p) != t) {
                // Sunk by the return fire: out of its plan with its cargo.
                if (g_.campaign->plan_map->item(p)) g_.remove_entry_from_plan(p);
                return;
            }
        }
        const std::optional<MapPosition> beach =
            g_.calculate_best_amphibious_unload_position(p, plan->goal());
        if (!beach) return;
        quota(plan) -= 1;
        unload_transport(w_, *t, p, *beach);
        landed_unit_acts(w_, *beach, {Game::amphibious_minor_plan_id, true});
    }

    MainWindow& w_;
    Game& g_;
    PhaseProgress progress_;
};

}  // namespace

void MainWindow::animate_amphibious_transport_move_and_unload() try { AmphibiousLanding(*this).run(); }
QZ7_TURN_GUARD("animate_amphibious_transport_move_and_unload")

}  // namespace qz7
