// The computer's units that fight from a distance strike before its land war: strategic and tactical
// bombers, air fleets, airships, artillery and rail guns. Each ready unit of the operation's kind
// strikes the weakest enemy in its range, again while it lives and has strikes, unless it should
// rather keep its turn for the way to its plan's goal. Nothing moves; every strike and the fire
// before it are recorded and played at once.
#include <cmath>
#include <optional>
#include <string>

#include "ai/regrouping/move_kernel.h"
#include "ai/strikes/strike_fire.h"
#include "app/main_window.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Where the five operations differ.
struct StrikeKind {
    const char* letter;  // the phase's letter on its working line
    int32_t id;
    int32_t other_id;   // artillery also takes rail guns
    bool guns = false;  // the gunners' roll, counter-battery fire and the repeat rule, no dive
    bool cancel_rebase_test = false;
    bool fortress_rule = false;
    bool recon = false;
    bool spla_sensitive = false;
    bool interceptor_counts = false;
    StrikeFireSwitches fire;
};

const StrikeKind& strategic_bombers_kind() {
    static const StrikeKind k{" B)", Game::strategic_bombers_id, -1, false, false, false, false, false,
                              true,  {true, true, true, true}};
    return k;
}
const StrikeKind& tactical_bombers_kind() {
    static const StrikeKind k{" C)", Game::tactical_bombers_id, -1, false, false, true, true, false,
                              false, {true, true, false, true}};
    return k;
}
const StrikeKind& air_fleets_kind() {
    static const StrikeKind k{" D)", Game::air_fleet_id,        -1, false, true, true, false, false,
                              false, {true, true, false, false}};
    return k;
}
const StrikeKind& airships_kind() {
    static const StrikeKind k{" E)", Game::airships_id,       -1, false, false, false, false, true,
                              true,  {true, true, true, true}};
    return k;
}
const StrikeKind& guns_kind() {
    static const StrikeKind k{
        " F)", Game::artillery_id,          Game::rail_gun_id, true, false, false, false, false,
        false, {false, false, false, false}};
    return k;
}

// The gunners fire when their strikes outweigh the enemy's counter-fire enough: 100 strikes per
// intercept against a draw from 30 to 50.
bool gunners_roll(Game& g, const Unit& u) {
    const int32_t draw = g.random_integer(30, 50);
    if (u.intercepts == 0) return u.strikes > 0;
    return 100.0 * u.strikes / u.intercepts > static_cast<double>(draw);
}

bool ready(MainWindow& w, const StrikeKind& k, const Unit& u) {
    Game& g = *w.game;
    if (u.id != k.id && u.id != k.other_id) return false;
    if (g.country(u.country_id)->mobilization != Game::full_mobilization) return false;
    if (u.action_points == 0 && !(u.combat_target_info->ap == 0 && u.strikes != 0)) return false;
    if (u.strength <= 5) return false;
    return !k.guns || gunners_roll(g, u);
}

// The movement and operate ranges the unit would have for a move, and the nearest position to the
// goal within them.
std::optional<MapPosition> nearest_to_goal(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& p,
                                           const MapPosition& goal) {
    Game& g = *w.game;
    const Campaign& c = *g.campaign;
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
    w.unit_operate_list = make_ref<PositionList>();
    if (c.operational_movement_air && u->action_points != 0 && u->supply >= c.min_air_operational_supply &&
        can_pay_operational_move(w, *u))
        w.unit_operate_list = g.calculate_unit_operate_list(p);
    return g.calculate_position_nearest_desired_destination_position(
        p, goal, w.unit_movement_list, w.unit_operate_list, 0, 10, 5, true, false, true);
}

// A unit whose goal lies beyond its strike range keeps its turn when a move would bring it within half
// as much again of the goal.
bool held_back(MainWindow& w, const StrikeKind& k, const Ref<LandUnit>& u, const MapPosition& p,
               const Ref<PlanEvent>& plan) {
    if (!plan) return false;
    Game& g = *w.game;
    const MapPosition goal = plan->goal();
    const float sr = u->combat_target_info->sr;
    if (!(sr < static_cast<float>(std::floor(g.calculate_distance_between_positions(p, goal))))) return false;
    const std::optional<MapPosition> q = nearest_to_goal(w, u, p, goal);
    if (!q) return false;
    const double from_q = g.calculate_distance_between_positions(*q, goal);
    if (g.calculate_distance_between_positions(p, goal) < from_q) return false;
    if (static_cast<float>(std::floor(from_q)) > 1.5f * sr) return false;
    return !k.cancel_rebase_test || !g.cancel_air_fleet_move(p, *q);
}

std::optional<MapPosition> first_target(Game& g, const Ref<LandUnit>& u, const MapPosition& p) {
    const Ref<PositionList> enemies = g.enemy_position_list_within_range(u, p);
    const Ref<PositionList> strikes =
        g.calculate_best_attack_unit_strike_range_list(p, Ref<PositionList>(), enemies);
    return g.calculate_weakest_attackable_enemy_position(p, strikes, false);
}

// A fortress that is not the offensive's goal is left alone when the unit can get nearer the goal.
bool fortress_left_alone(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& p,
                         const Ref<PlanEvent>& plan, const MapPosition& target) {
    Game& g = *w.game;
    if (!plan || plan->id != Game::offensive_plan_id || target == plan->goal()) return false;
    const Ref<Resource> r = g.campaign->resource_map->item(target);
    if (!r || r->id != Game::fortress_id) return false;
    const MapPosition goal = plan->goal();
    const std::optional<MapPosition> q = nearest_to_goal(w, u, p, goal);
    return q && g.calculate_distance_between_land_positions(p, goal, true, false) >
                    g.calculate_distance_between_land_positions(*q, goal, true, false);
}

std::string strike_text(MainWindow& w, const Unit& u) {
    return w.localized_text("#COMBAT=") + "(" + std::to_string(w.game->combat_mode) +
           "): " + w.unit_type_names()[u.id] + " -> ";
}

void spend_striker(Unit& u) {
    u.set_action_points(0);
    u.set_strikes(u.strikes < 2 ? 0 : u.strikes - 1);
}

// One strike of a flyer, with the fire before it, recorded and played.
void flyer_strike(MainWindow& w, const StrikeKind& k, const Ref<LandUnit>& u, const MapPosition& p,
                  const MapPosition& target) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    ui.draw_working_text_to_screen(strike_text(w, *u));
    const Ref<Unit> v = g.unit_at(target);
    const int32_t s0 = u->strength;
    StrikeFireSwitches switches = k.fire;
    if (k.spla_sensitive && u->combat_target_info->spla == 100) {
        switches.anti_air = false;
        switches.interception_by_range = false;
    }
    const StrikeFire fire = fire_before_strike(w, p, target, switches);
    if (!g.has_resource(target) && v && v->id == Game::sub_id && g.submarine_dives_from_attack(u, v)) {
        w.replay_list->extend(ReplayStruct::make(p, target, 0, 0, 0, 0, replay_type::dive, 0,
                                                 Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
        w.animate_submarine_dive_and_move(p, target);
    } else if (fire.strike_goes_on(*u, target, k.interceptor_counts)) {
        w.animate_unit_combat_and_tile_control_update(p, target, false, false, false, false, false, false,
                                                      false);
    }
    u->set_strength(s0);
    fire.put_back();
    w.animate_replay_list();
    w.replay_list->wipe_out();
    if (k.recon && !g.campaign->tuvo && u->strength != 0) w.animate_recon_spotting(u, p, target);
    ui.draw_working_text_to_screen("");
    spend_striker(*u);
    fire.spend();
}

// The guns fire at one position while it holds a unit; once it is empty they stop when a town they
// could take lies in their movement range, else they turn to the weakest enemy in plain strike range.
std::optional<MapPosition> guns_next_target(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& p,
                                            const MapPosition& target, bool& stop) {
    Game& g = *w.game;
    if (!g.has_unit(p)) {
        u->set_strikes(0);
        return std::nullopt;
    }
    if (g.has_unit(target)) return target;
    w.unit_movement_list = g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
    if (g.calculate_capturable_city_position(w.unit_movement_list)) {
        stop = true;
        return target;
    }
    if (!g.calculate_weakest_attackable_enemy_position(p, g.calculate_unit_strike_range_list(p), false)) {
        stop = true;
        return target;
    }
    return g.calculate_weakest_attackable_enemy_position(p, g.calculate_unit_strike_range_list(p), false);
}

void strike_with(MainWindow& w, const StrikeKind& k, const MapPosition& p, const Ref<LandUnit>& u,
                 PhaseProgress& progress) {
    Game& g = *w.game;
    if (!ready(w, k, *u)) return;
    progress.unit_taken_up();
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
    if (plan && !g.has_plan(plan)) throw RuntimeFailure("a unit is marked with a plan the plan list lacks");
    if (held_back(w, k, u, p, plan)) return;

    std::optional<MapPosition> target = first_target(g, u, p);
    bool stop = false;
    while (u->strikes != 0 && target && !stop) {
        if (k.fortress_rule && fortress_left_alone(w, u, p, plan, *target)) break;
        if (k.guns) {
            w.animate_land_unit_attack(p, *target, Ref<MapEdge>(), false);
            spend_striker(*u);
            target = guns_next_target(w, u, p, *target, stop);
            continue;
        }
        flyer_strike(w, k, u, p, *target);
        if (!g.has_unit(p) || u->strikes == 0) {
            u->set_strikes(0);
            break;
        }
        target = first_target(g, u, p);
    }
    if (g.campaign->plan_map->item(p) && !g.has_unit(p)) g.remove_entry_from_plan(p);
}

void strike_phase(MainWindow& w, const StrikeKind& k) {
    PhaseProgress progress(w,
                           w.localized_text("#THINKING=") + " (" + w.localized_text("#COMBAT=") + k.letter);
    for_each_listed_land_unit(
        w, [&](const MapPosition& p, const Ref<LandUnit>& u) { strike_with(w, k, p, u, progress); });
}

}  // namespace

void MainWindow::animate_bomber_unit_combat() try { strike_phase(*this, strategic_bombers_kind()); }
QZ7_TURN_GUARD("animate_bomber_unit_combat")

void MainWindow::animate_tactical_bomber_unit_combat() try { strike_phase(*this, tactical_bombers_kind()); }
QZ7_TURN_GUARD("animate_tactical_bomber_unit_combat")

void MainWindow::animate_air_fleet_unit_combat() try { strike_phase(*this, air_fleets_kind()); }
QZ7_TURN_GUARD("animate_air_fleet_unit_combat")

void MainWindow::animate_airship_unit_combat() try { strike_phase(*this, airships_kind()); }
QZ7_TURN_GUARD("animate_airship_unit_combat")

void MainWindow::animate_artillery_unit_combat() try { strike_phase(*this, guns_kind()); }
QZ7_TURN_GUARD("animate_artillery_unit_combat")

}  // namespace qz7
