// The computer's air units rebase: each that may still act and need not guard its tile flies towards
// its plan's goal, the nearest enemy or a friendly city, when the weather lets it and the move brings
// it nearer.
#include <cmath>
#include <optional>

#include "ai/common/shared_rules.h"
#include "ai/regrouping/move_kernel.h"
#include "ai/regrouping/regrouping_steps.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/paths/connection_windows.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The variant is built on the first call and shared by reference afterwards, so callers must treat
// it as fixed. With direct_move set, a flight within the movement range skips the hidden enemy
// check, and with attacks at none nothing is struck after landing.
const MoveVariant& air_regrouping_move() {
    static const MoveVariant v = [] {
        MoveVariant m;
        m.action_key = "#REORGANIZATION=";
        m.step_label = "(2): ";
        m.direct_move = true;
        m.direct_move_overruns_works = true;
        m.attacks = AttacksAfterMove::none;
        m.unit_spent = UnitSpent::all_strikes;
        return m;
    }();
    return v;
}

// Both range tests rely on the plan ids between their two bounds being consecutive and of one
// family; an id of another kind inserted there would be treated as a build-up too.
bool build_up(int32_t id) {
    return id >= Game::build_up_offensive_plan_id && id <= Game::build_up_transport_minor_plan_id;
}
bool landing(int32_t id) {
    return id >= Game::amphibious_plan_id && id <= Game::transport_minor_plan_id;
}

// Where the air unit should head: its plan's goal unless it already strikes there, else the nearest
// enemy or a friendly city. None: it stays.
std::optional<MapPosition> air_destination(Game& g, const LandUnit& u, const MapPosition& p,
                                           const Ref<PlanEvent>& plan) {
    const bool m = g.country(u.country_id)->mobilization == Game::full_mobilization;
    // Strength 5 still counts as weak; only from 6 on does the unit head for the fighting.
    const bool strong = u.strength > 5;
    const auto friendly_city = [&] { return g.calculate_nearest_city_position(p, true, false, m, false); };
    if (plan) {
        const MapPosition goal = plan->goal_position_list->i_th(1);
        if (build_up(plan->id)) {
            if (!strong) return std::nullopt;
            // The distance is rounded down before the comparison: a goal 3.6 away counts as 3, so
            // a unit whose sr is 3 stays where it is and one whose sr is 2 gets the goal.
            const auto within =
                static_cast<int32_t>(std::floor(g.calculate_distance_between_positions(p, goal)));
            if (u.combat_target_info->sr < static_cast<float>(within)) return goal;
            return std::nullopt;
        }
        if (plan->id == Game::offensive_plan_id)
            return strong ? std::optional<MapPosition>(goal) : friendly_city();
        if (plan->id == Game::defensive_plan_id) return goal;
        if (landing(plan->id)) {
            if (!strong) return friendly_city();
            if (g.calculate_unit_strike_range_list(p)->has(goal)) return std::nullopt;
            return goal;
        }
        // A unit with any other plan stays put. Every branch for a planned unit returns, so the
        // free search below serves units without a plan only.
        return std::nullopt;
    }
    if (!m || !strong) return friendly_city();
    // From here on the owner is fully mobilized and the unit strong, so m is true in the calls
    // below. The enemy search runs first with a limit of 8 and only when that finds nothing with
    // 1000; swapping the two would let the wide search answer first.
    const Ref<PositionList> units = g.unit_position_list();
    if (auto d = g.calculate_nearest_land_unit_position(p, u.country_id, units, true, true, m, true, true,
                                                        false, 0, 8))
        return d;
    if (auto d = g.calculate_nearest_land_unit_position(p, u.country_id, units, false, true, m, true, true,
                                                        false, 0, 1000))
        return d;
    if (auto d = g.calculate_nearest_city_position(p, true, true, m, true)) return d;
    return g.calculate_nearest_city_position(p, true, false, true, false);
}

// The steps build on each other: the cheap refusals, the goal, the two range lists, the stop
// nearest the goal, then the flight. The lists are left in the window because reachable_this_turn
// and move_computer_unit read them there.
void rebase_air_unit(MainWindow& w, const MapPosition& p, const Ref<LandUnit>& u, PhaseProgress& progress) {
    Game& g = *w.game;
    const Campaign& c = *g.campaign;
    // Every strong flyer goes back to ground attack, whether it is taken up or not.
    if (const Ref<AirFleet> fleet = u.as<AirFleet>(); fleet && u->strength > 5 && fleet->mode != 0)
        fleet->set_mode(0);
    // The walk hands over ground units as well, and they drop out here.
    if (u->action_points == 0 || !is_air_kind(g, *u)) return;
    const Ref<PlanEvent> plan = c.plan_map->item(p);
    if (plan && plan->id == Game::garrison_plan_id) return;
    if (g.resource_at(p) && !may_leave_tile(w, *u, p, true)) return;
    if (plan && !g.has_plan(plan)) throw RuntimeFailure("a unit is marked with a plan the plan list lacks");
    progress.unit_taken_up();

    const std::optional<MapPosition> d = air_destination(g, *u, p, plan);
    // An occupied goal right beside the unit is as near as it can get, so there is nothing to fly
    // for.
    if (!d || *d == p || (g.position_within_range_of_other_position(p, *d, 1, 1) && g.has_unit(*d))) return;
    // The optional opens the window for a neutral goal only and keeps it open until this function
    // returns, through the range calculations and the flight; an early return closes it too.
    std::optional<LandConnectionWindow> neutral;
    if (g.tile_at(*d)->control_id == Game::neutral_country_id) neutral.emplace(g);

    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
    // The window keeps its lists from one unit to the next. Without this fresh list, the previous
    // unit's tiles would still pass reachable_this_turn.
    w.unit_operate_list = make_ref<PositionList>();
    if (c.operational_movement_air && u->supply >= c.min_air_operational_supply &&
        can_pay_operational_move(w, *u))
        w.unit_operate_list = g.calculate_unit_operate_list(p);
    std::optional<MapPosition> q = g.calculate_position_nearest_desired_destination_position(
        p, *d, w.unit_movement_list, w.unit_operate_list, 0, 10, 5, true, false, true);
    if (!c.rebasing || g.sky_grounds_aircraft_at(p)) q.reset();
    // The flight must end strictly nearer the goal: from 6 tiles away a stop at 5 is taken, one at
    // 6 is refused, which keeps units from shuttling between equal tiles.
    if (!q || !reachable_this_turn(w, *q) ||
        g.calculate_distance_between_positions(p, *d) <= g.calculate_distance_between_positions(*q, *d))
        return;
    // Leaving friendly resources without air cover is for units gathering for an offensive only.
    if (g.cancel_air_fleet_move(p, *q) && !(plan && build_up(plan->id))) return;
    move_computer_unit(w, air_regrouping_move(), p, *q, *d);
}

}  // namespace

void MainWindow::handle_air_unit_reorganization() try {
    // This object lives inside the function's try block, so the quick logic setting is back in
    // place before the guard handles an exception.
    const QuickLogicOff quick_logic_off(*this);
    PhaseProgress progress(*this, phase_line_text(*this, "#AIR=", "#REORGANIZATION="));
    for_each_listed_land_unit(
        *this, [&](const MapPosition& p, const Ref<LandUnit>& u) { rebase_air_unit(*this, p, u, progress); });
}
QZ7_TURN_GUARD("handle_air_unit_reorganization")

}  // namespace qz7
