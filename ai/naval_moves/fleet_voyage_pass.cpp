// The fleets of the computer's fleet plans sail one move a turn along their waypoints: the staging
// fleets to their staging area, the sailing fleets on to their plan's goal. A ship that spots an
// enemy, or meets a hidden one, ends the pass after its own move.
#include <optional>
#include <string>

#include "ai/common/shared_rules.h"
#include "ai/naval_combat/naval_combat_pass.h"
#include "ai/naval_moves/fleet_voyages.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/core/shortcuts.h"
#include "engine/fog/computer_visibility.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"
#include "engine/movement/range_codes.h"
#include "engine/records/replay_types.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

struct FleetPhase {
    const char* text_key;  // the phase's name on its working line
    int32_t plan_kind;
    const char* label;  // after "#NAVAL=" on the move line
    // Staging waits for the plan's turns before it drops a waypoint and stops where the waypoints end;
    // the sailing fleet drops them as it reaches them and goes on to the goal.
    bool staging;
};

constexpr FleetPhase kStaging{"#FLEET_STAGING=", Game::build_up_fleet_plan_id, "(1): ", true};
constexpr FleetPhase kSailing{"#FLEET_MOVING=", Game::fleet_plan_id, "(2): ", false};

class FleetShip {
  public:
    FleetShip(MainWindow& w, const FleetPhase& phase, const MapPosition& p, const Ref<Unit>& u,
              const Ref<PlanEvent>& plan)
        : w_(w),
          g_(*w.game),
          phase_(phase),
          p_(p),
          u_(u),
          plan_(plan),
          waypoints_(g_.campaign->waypoint_map->item(p)) {}

    // Whether the ship spotted or met an enemy, which ends the pass.
    bool run() {
        if (const Ref<Sub> sub = u_.as<Sub>()) {
            if (fog_hides_surfaced_submarine(g_, p_))
                surface_submarine(*sub);
            else
                dive_submarine(*sub);
        }
        reach(u_->id == Game::carrier_id ? 4 : 0);
        std::optional<MapPosition> d = destination();
        // A ship already measured by the plain range would only measure and search the same again.
        const bool measured_plainly = shortcuts_on() && code_ == 0;
        if ((!d || *d == p_) && target() && !measured_plainly) {
            reach(0);
            d = destination();
        }
#ifndef NDEBUG
        if (measured_plainly && (!d || *d == p_) && target()) {
            const Ref<List<Ref<MapEdge>>> kept = w_.unit_movement_list;
            reach(0);
            if (destination() != d)
                throw RuntimeFailure("a fleet's second destination search on the same range answered otherwise");
            w_.unit_movement_list = kept;
        }
#endif
        if (!d || *d == p_) {
            advance(p_, phase_.staging ? std::optional<int32_t>(plan_->length) : std::nullopt);
            return false;
        }
        if (!computer_move_hidden(g_, p_, *d)) w_.turn_ui().draw_working_text_to_screen(move_text());
        return sail(*d);
    }

  private:
    void reach(int32_t code) {
        w_.unit_movement_list = movement_range_of_code(g_, u_, p_, code);
        w_.unit_operate_list = make_ref<PositionList>();
        code_ = code;
    }
    bool has_next_waypoint() const { return waypoints_ && waypoints_->count() > 1; }
    MapPosition goal() const { return plan_->goal_position_list->i_th(1); }

    std::optional<MapPosition> target() {
        if (has_next_waypoint()) return loop_detour(g_, waypoints_->i_th(2), u_->control_id);
        if (phase_.staging || g_.position_within_range_of_other_position(p_, goal(), 1, Game::naval_type_id))
            return std::nullopt;
        return loop_detour(g_, goal(), u_->control_id);
    }

    std::optional<MapPosition> destination() {
        const std::optional<MapPosition> t = target();
        if (!t) return std::nullopt;
        return g_.calculate_position_nearest_desired_destination_position(
            p_, *t, w_.unit_movement_list, w_.unit_operate_list, 0, 0, 0, false, false, false);
    }

    // The ship's name (its type's under fog of war) and where it is bound: the next waypoint when
    // staging, the goal when sailing, by its resource's name or else its coordinates.
    std::string move_text() {
        const bool fog = g_.options->fog_of_war;
        std::string text = w_.localized_text("#NAVAL=") + phase_.label +
                           (fog || u_->name.empty() ? w_.unit_type_names()[u_->id] : u_->name) + " -> ";
        if (fog) return text;
        const MapPosition named = phase_.staging ? waypoints_->i_th(2) : goal();
        if (const Ref<Resource> r = g_.resource_at(named))
            return text + (r->name.empty() ? w_.resource_type_names()[r->id] : r->name);
        return text + std::to_string(named.x) + "," + std::to_string(named.y);
    }

    bool sail(const MapPosition& d) {
        const Ref<PositionList> way = g_.calculate_shortest_unit_movement_path(
            u_, p_, d, w_.unit_movement_list, g_.options->fog_of_war, w_.ai_turn);
        const MapPosition end = move_end_of_way(g_, *way, p_);
        bool stop = spots_enemy_from(end);
        std::optional<MapPosition> contact;
        if (g_.options->fog_of_war && g_.adjacent_hidden_unit(end, u_->type_id, 1))
            contact = g_.adjacent_hidden_unit_position(end, u_->type_id, 1);
        if (contact) stop = true;
        // A ship held on its own tile is played there too: spent, it is not taken up again this turn.
        w_.replay_list->extend(ReplayStruct::make(p_, end, code_, 0, 0, 0, replay_type::move, 0,
                                                  Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
        play_and_clear(w_);
        if (contact) {
            show_naval_contact(w_, *contact);
            if (!naval_ambush(w_, *contact, end, true) &&
                g_.country(u_->country_id)->mobilization == Game::full_mobilization)
                naval_counter_strike(w_, end);
        }
        arrive(end);
        return stop;
    }

    // What the ship would see from the end of its way, tried there for a moment.
    bool spots_enemy_from(const MapPosition& end) {
        UnitMapGuard lookout(g_);
        if (end != p_) lookout.place(u_, end);
        const Ref<PositionList> spotted = g_.calculate_spotted_unit_list(end, true);
        for (const MapPosition& q : *spotted) {
            if (g_.campaign->fog_of_war_map->item(q) == 1) return true;
        }
        return false;
    }

    void advance(const MapPosition& reference, std::optional<int32_t> length) {
        if (waypoints_)
            advance_waypoint(g_, *waypoints_, reference, u_->control_id, length, plan_->turns_passed);
    }

    void arrive(const MapPosition& end) {
        Campaign& c = *g_.campaign;
        if (g_.unit_at(end) != u_) {
            // Sunk on its way: its plan is one ship smaller now, not at the next recount.
            g_.remove_entry_from_plan(p_);
            c.waypoint_map->put(Ref<PositionList>(), p_);
            return;
        }
        advance(end, phase_.staging ? std::optional<int32_t>(plan_->build_length) : std::nullopt);
        c.plan_map->put(plan_, end);
        c.waypoint_map->put(waypoints_, end);
        if (end == p_) return;
        c.plan_map->put(Ref<PlanEvent>(), p_);
        c.waypoint_map->put(Ref<PositionList>(), p_);
    }

    MainWindow& w_;
    Game& g_;
    const FleetPhase& phase_;
    const MapPosition p_;
    const Ref<Unit> u_;
    const Ref<PlanEvent> plan_;
    const Ref<PositionList> waypoints_;
    int32_t code_ = 0;
};

void run_fleet_pass(MainWindow& w, const FleetPhase& phase) {
    Game& g = *w.game;
    PhaseProgress progress(w,
                           w.localized_text("#THINKING=") + " (" + w.localized_text(phase.text_key) + " )");
    const Ref<PositionList> fleet = g.sorted_naval_fleet_list;
    for (int32_t i = 1; i <= fleet->count(); ++i) {
        const MapPosition p = fleet->i_th(i);
        const Ref<Unit> u = g.unit_at(p);
        if (!u || !g.friendly_unit(u) || u->type_id != Game::naval_type_id || u->id < Game::battleship_id ||
            u->id > Game::sub_id || u->action_points == 0)
            continue;
        const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
        if (!plan || plan->id != phase.plan_kind) continue;
        if (!g.has_plan(plan)) throw RuntimeFailure("a ship is marked with a plan the plan list lacks");
        progress.unit_taken_up();
        // Each ship's reach and destination search the sea: the window stays live between them.
        w.turn_ui().process_pending_message();
        if (FleetShip(w, phase, p, u, plan).run()) return;
    }
}

}  // namespace

void MainWindow::animate_fleet_staging() try { run_fleet_pass(*this, kStaging); }
QZ7_TURN_GUARD("animate_fleet_staging")

void MainWindow::animate_fleet_movement() try { run_fleet_pass(*this, kSailing); }
QZ7_TURN_GUARD("animate_fleet_movement")

}  // namespace qz7
