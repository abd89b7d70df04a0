// The computer's loaded transports sail on towards their plans: along the waypoints left, through a
// free loop tile where the next waypoint is taken, then for the plan's goal. Neither kind lands here.
#include <array>

#include "ai/naval_moves/fleet_voyages.h"
#include "ai/regrouping/move_kernel.h"
#include "ai/sea_transport/transport_sail.h"
#include "ai/sea_transport/transport_scan.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {
namespace {

// Everything in which the two voyages differ, so that one class can serve both.
struct VoyageKind {
    int32_t unit_type;
    std::array<int32_t, 2> plan_ids;
    // A list of more positions than this still has a waypoint to sail for.
    int32_t waypoint_floor;
    bool heads_for_last_goal;  // else the first
    const char* step;
    // Landing craft also meet enemy capital ships beside them in plain sight, strike from where they
    // arrive and are spent by the voyage.
    bool landing_craft;
};

// With a floor of 2, a list of three positions still has a waypoint to sail for, while a list of
// two already sends the craft to the last goal position.
const VoyageKind kLandingCraftVoyage{Game::amphibious_transport_id,
                                     {Game::amphibious_plan_id, Game::amphibious_minor_plan_id},
                                     2,
                                     true,
                                     "(4): ",
                                     true};
// With a floor of 1, a list of two positions still counts, and after that the first goal position
// is the target.
const VoyageKind kTransportVoyage{
    Game::transport_id, {Game::transport_plan_id, Game::transport_minor_plan_id}, 1, false, "(6): ", false};

// Range codes the playback retraces.
constexpr int32_t kNavalReach = 1;
// Recorded when the naval range was worked out with its last switch off. The code has to match the
// range used, since the playback retraces the way by it.
constexpr int32_t kNavalReachSeenShips = 5;
constexpr int32_t kGeneralReach = 0;

class Voyages {
  public:
    Voyages(MainWindow& w, const VoyageKind& kind)
        : w_(w), g_(*w.game), kind_(kind), progress_(w, transport_stage_text(w, "#MOVE=")) {}

    void run() {
        for_each_unmoved_transport(w_, kind_.unit_type, kind_.plan_ids,
                                   [&](const MapPosition& p, const Ref<Transport>& t,
                                       const Ref<PlanEvent>& plan) { serve(p, t, plan); });
    }

  private:
    void serve(const MapPosition& p, const Ref<Transport>& t, const Ref<PlanEvent>& plan) {
        Campaign& c = *g_.campaign;
        progress_.unit_taken_up();
        const Ref<PositionList> waypoints = c.waypoint_map->item(p);
        const bool fog = g_.options->fog_of_war;
        // Without fog the switch is simply on and no random number is drawn; under fog the draw
        // decides.
        const bool all_switches = !fog || g_.random_boolean(75);
        w_.unit_movement_list =
            g_.calculate_unit_movement_range_list_for_ai_naval_units(t, p, true, true, all_switches);
        int32_t code = all_switches ? kNavalReach : kNavalReachSeenShips;
        // Emptied because the destination search reads this list too and would otherwise see tiles
        // left there by an earlier unit.
        w_.unit_operate_list = make_ref<PositionList>();
        std::optional<MapPosition> d = destination(p, *t, *plan, waypoints);
        // Second try over the general range when the naval one offers nothing or only the present
        // tile. The list and the code change together.
        if (!d || *d == p) {
            w_.unit_movement_list = g_.calculate_unit_movement_range_list(t, p, make_ref<PositionList>());
            code = kGeneralReach;
            d = destination(p, *t, *plan, waypoints);
        }
        // A transport that cannot get on stays where it is, but its waypoints are still advanced
        // as seen from `p`. Its marks and action points are not touched.
        if (!d || *d == p) {
            advance(waypoints, p, *t);
            return;
        }
        sail(p, *d, t, plan, waypoints, code);
    }

    std::optional<MapPosition> destination(const MapPosition& p, const Transport& t, const PlanEvent& plan,
                                           const Ref<PositionList>& waypoints) {
        MapPosition target;
        // Positions count from 1, so this takes the second one. The floor must be at least 1 for
        // it to exist.
        if (waypoints && waypoints->count() > kind_.waypoint_floor)
            target = loop_detour(g_, waypoints->i_th(2), t.control_id);
        else
            target = kind_.heads_for_last_goal ? plan.goal_position_list->last()
                                               : plan.goal_position_list->first();
        const auto nearest = [&](bool avoid_threats) {
            return g_.calculate_position_nearest_desired_destination_position(
                p, target, w_.unit_movement_list, w_.unit_operate_list, 0, 0, 0, avoid_threats, false, true);
        };
        // Threatened tiles are avoided at first; only if that leaves no position is the search
        // repeated without the restriction.
        std::optional<MapPosition> d = nearest(true);
        return d ? d : nearest(false);
    }

    // Uses the same test as destination(), so a list is advanced only while it still has a
    // waypoint to sail for. Keep the two tests alike.
    void advance(const Ref<PositionList>& waypoints, const MapPosition& reference, const Transport& t) {
        if (waypoints && waypoints->count() > kind_.waypoint_floor)
            advance_waypoint(g_, *waypoints, reference, t.control_id, std::nullopt, 0);
    }

    void sail(const MapPosition& p, const MapPosition& d, const Ref<Transport>& t, const Ref<PlanEvent>& plan,
              const Ref<PositionList>& waypoints, int32_t code) {
        Campaign& c = *g_.campaign;
        const std::optional<MapPosition> arrived =
            sail_transport(w_, p, d, t, *plan, code, kind_.step, kind_.landing_craft);
        // The ship is gone but its marks still lie on the tile it left, so both the waypoints and
        // the plan entry are taken off there.
        if (!arrived) {
            // Sunk on its way: the plan is one ship smaller from now on.
            c.waypoint_map->put(Ref<PositionList>(), p);
            g_.remove_entry_from_plan(p);
            return;
        }
        const MapPosition end = *arrived;
        // Advanced in place before it is booked, so the list put on the new tile is already up to
        // date.
        advance(waypoints, end, *t);
        c.plan_map->put(plan, end);
        c.waypoint_map->put(waypoints, end);
        // If the transport did not get away from its tile, `end` is `p`, and clearing it would
        // erase the marks just booked.
        if (end != p) {
            c.plan_map->put(Ref<PlanEvent>(), p);
            c.waypoint_map->put(Ref<PositionList>(), p);
        }
        // Clears whatever the voyage left over, so a landing craft neither moves nor strikes again
        // with these points.
        if (kind_.landing_craft) {
            t->set_action_points(0);
            t->set_strikes(0);
        }
    }

    MainWindow& w_;
    Game& g_;
    // Held by reference, so the kind must outlive the object; both kinds are constants of this
    // namespace.
    const VoyageKind& kind_;
    PhaseProgress progress_;
};

}  // namespace

void MainWindow::animate_amphibious_transport_move() try { Voyages(*this, kLandingCraftVoyage).run(); }
// The body above is a function try block, which is incomplete without a handler; the macro has to
// follow it directly.
QZ7_TURN_GUARD("animate_amphibious_transport_move")

void MainWindow::animate_sea_transport_move() try { Voyages(*this, kTransportVoyage).run(); }
QZ7_TURN_GUARD("animate_sea_transport_move")

}  // namespace qz7
