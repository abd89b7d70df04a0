// The computer's paratroops: readied for a drop on the goal of an offensive or a landing they cannot
// march to, dropped in a later turn behind the lines, then a march to a town or an attack position and
// an attack with the defenders' artillery firing first.
#include <cmath>
#include <optional>

#include "ai/common/shared_rules.h"
#include "ai/land_combat/land_combat_steps.h"
#include "ai/opportunity/land_unit_actions.h"
#include "ai/regrouping/move_kernel.h"
#include "ai/regrouping/regrouping_steps.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/records/replay_types.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// The march on from the landing tile: no line of its own, every hidden enemy met is fought out, the
// mark stays on the landing tile, and the one attack after it spends the strike the landing left.
const MoveVariant& ground_move_after_landing() {
    static const MoveVariant v = [] {
        MoveVariant m;
        m.announced = false;
        m.attacks = AttacksAfterMove::single;
        m.plan_upkeep = PlanUpkeep::by_phase;
        m.unit_spent = UnitSpent::all_strikes;
        return m;
    }();
    return v;
}

// The entry of the campaign's combat values that scales the losses of a rough landing, in percent.
constexpr int32_t kLandingLossEntry = 20;

bool may_act(const Unit& u) {
    return u.action_points != 0 || (u.combat_target_info->ap == 0 && u.strikes != 0);
}

// A unit holding a town or stronghold stays while an enemy ground unit could reach it this turn.
bool free_of_enemy_contact(MainWindow& w, const MapPosition& p, int32_t country_id) {
    const Ref<Resource> r = w.game->resource_at(p);
    return !r || r->id <= Game::mine_id || !enemy_ground_can_reach(w, p, country_id);
}

void append_move_record(MainWindow& w, const std::optional<MapPosition>& from,
                        const std::optional<MapPosition>& to, int32_t value_1) {
    w.replay_list->extend(ReplayStruct::make(from, to, value_1, 0, 0, 0, replay_type::move, 0,
                                             Ref<List<MapPosition>>(), Ref<Unit>(), false, false));
}

std::optional<MapPosition> weakest_in_reach(Game& g, const MapPosition& p, bool moved) {
    return g.calculate_weakest_attackable_enemy_position(p, g.calculate_unit_strike_range_list(p), moved);
}

void new_movement_range(MainWindow& w, const Ref<Unit>& u, const MapPosition& p) {
    w.unit_movement_list = w.game->calculate_unit_movement_range_list(u, p, make_ref<PositionList>());
}

// Where the paratroop would come down for a goal: the goal itself when it is free and in range, else
// the tile to attack it from, else the tile of the range nearest to it.
std::optional<MapPosition> stand_position(MainWindow& w, const MapPosition& p, const MapPosition& goal) {
    Game& g = *w.game;
    if (!g.has_unit(goal) && g.edge_list_has_map_position(w.unit_movement_list, goal)) return goal;
    if (const Ref<MapEdge> edge = g.calculate_best_attack_position(p, goal, w.unit_movement_list))
        return edge->node1;
    w.unit_operate_list = make_ref<PositionList>();
    return g.calculate_position_nearest_desired_destination_position(
        p, goal, w.unit_movement_list, w.unit_operate_list, 0, 0, 0, false, false, true);
}

bool same_land_mass(Game& g, const MapPosition& a, const MapPosition& b) {
    return g.land_connection_map->item(a) == g.land_connection_map->item(b);
}

// Without a plan's mark: the nearest goal of the country's landings whose stand position lies on the
// goal's land mass within five land steps of it; the first of equally near ones.
std::optional<MapPosition> nearest_landing_goal(MainWindow& w, const Unit& u, const MapPosition& p) {
    Game& g = *w.game;
    float best = 1000.0f;
    std::optional<MapPosition> chosen;
    const List<Ref<PlanEvent>>& plans = *g.campaign->plan_event_list;
    for (int32_t i = 1; i <= plans.count(); ++i) {
        const Ref<PlanEvent>& plan = plans.i_th(i);
        if (plan->id != Game::amphibious_plan_id && plan->id != Game::amphibious_minor_plan_id) continue;
        if (plan->country_id != u.country_id) continue;
        const MapPosition goal = plan->goal();
        const float d = g.calculate_distance_between_positions(goal, p);
        const std::optional<MapPosition> stand = stand_position(w, p, goal);
        if (best > d && stand && same_land_mass(g, *stand, goal) &&
            5.0f >= g.calculate_distance_between_land_positions(*stand, goal, true, false)) {
            best = d;
            chosen = goal;
        }
    }
    return chosen;
}

// The paratroop's loss on a rough landing: nothing, or what a draw scaled by the campaign takes, but
// never all it has.
std::optional<int32_t> landing_strength(Game& g, const Unit& u, const MapPosition& target) {
    if (!g.campaign->terrain_map->item(target) && !g.resource_at(target)) return std::nullopt;
    if (!g.random_boolean(50)) return std::nullopt;
    const float share = g.campaign->combat_list->i_th(kLandingLossEntry) * static_cast<float>(u.strength);
    const int32_t most = static_cast<int32_t>(std::ceil(share / 100.0f));
    const int32_t left = u.strength - g.random_integer(0, most);
    return left < 1 ? 1 : left;
}

// One attack from `from`, with the defenders' artillery firing first; the paratroop's strikes are spent.
void attack_with_fire(MainWindow& w, const Ref<Unit>& u, const MapPosition& from, const MapPosition& enemy,
                      const Ref<MapEdge>& edge) {
    w.animate_land_unit_attack(from, enemy, edge, true);
    u->set_strikes(0);
}

// On from the landing tile: to a town it can take or the tile to attack from, and the attack.
void after_landing(MainWindow& w, const Ref<Unit>& u, const MapPosition& p) {
    Game& g = *w.game;
    if (u->strength <= 5 || !free_of_enemy_contact(w, p, u->country_id)) {
        if (const std::optional<MapPosition> enemy = weakest_in_reach(g, p, false))
            attack_with_fire(w, u, p, *enemy, Ref<MapEdge>());
        return;
    }
    new_movement_range(w, u, p);
    std::optional<MapPosition> target = g.calculate_capturable_city_position(w.unit_movement_list);
    Ref<MapEdge> edge;
    if (!target) {
        const Ref<PlanEvent> mark = g.campaign->plan_map->item(p);
        edge = g.calculate_best_attack_position(p, mark ? mark->goal() : p, w.unit_movement_list);
        if (edge) target = edge->node1;
    }
    if (!target) return;
    if (*target != p) {
        new_movement_range(w, u, p);
        move_computer_unit(w, ground_move_after_landing(), p, *target, *target, edge);
        return;
    }
    const std::optional<MapPosition> enemy =
        edge ? std::optional<MapPosition>(edge->node2) : weakest_in_reach(g, p, false);
    if (!enemy) return;
    w.animate_land_unit_attack(p, *enemy, edge, true);
    close_out_land_unit(w, u, p, enemy);
}

// Where the paratroop stands once its drop is played: on the target, beside it when a hidden enemy
// held the target, or nowhere.
std::optional<MapPosition> landed_at(MainWindow& w, const Ref<Unit>& u, const MapPosition& target) {
    Game& g = *w.game;
    if (g.unit_at(target) == u) return target;
    if (g.unit_at(w.unit_moved_to_position) == u) return w.unit_moved_to_position;
    return std::nullopt;
}

void drop(MainWindow& w, const Ref<Paratroops>& u, const MapPosition& p, const MapPosition& target) {
    Game& g = *w.game;
    std::optional<MapPosition> hidden;
    if (g.options->fog_of_war && g.adjacent_hidden_unit(target, u->type_id, 1))
        hidden = g.adjacent_hidden_unit_position(target, u->type_id, 1);
    // A hidden enemy on the target itself throws the paratroop back onto a free neighbour with the
    // strength its companion carries; 0 would mean it fell.
    const bool occupied = g.has_unit(target);
    append_move_record(w, p, target, 0);
    const std::optional<int32_t> rolled = landing_strength(g, *u, target);
    append_move_record(w, std::nullopt, std::nullopt, rolled ? *rolled : (occupied ? u->strength : 0));
    play_and_clear(w);
    g.update_hq_attached_unit_list_with_new_unit_position(p, target, u->country_id);

    // Thrown back or fallen: its mark goes with it or its plan loses it, and it does nothing more.
    const std::optional<MapPosition> at = landed_at(w, u, target);
    if (at != target) {
        carry_plan_mark(w, u, p, at ? *at : target);
        return;
    }
    if (hidden) {
        if (!meet_hidden_enemy(w, *hidden, target) &&
            g.country(u->country_id)->mobilization == Game::full_mobilization)
            attack_once_after_contact(w, target);
        carry_plan_mark(w, u, p, target);
        return;
    }
    carry_plan_mark(w, u, p, target);
    after_landing(w, u, target);
}

// A paratroop whose stand position is its own tile attacks from there instead of dropping.
void attack_in_place(MainWindow& w, const Ref<Paratroops>& u, const MapPosition& p) {
    Game& g = *w.game;
    const std::optional<MapPosition> enemy = weakest_in_reach(g, p, false);
    if (enemy) {
        u->set_prepared(false);
        u->set_action_points(1);
        u->set_strikes(1);
        w.animate_land_unit_attack(p, *enemy, Ref<MapEdge>(), true);
    }
    close_out_land_unit(w, u, p, enemy);
}

void prepare(MainWindow& w, const MapPosition& p, const Ref<LandUnit>& l, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Paratroops> u = l.as<Paratroops>();
    if (!u || u->prepared || !may_act(*u) || u->strength <= 5) return;
    const Country& country = *g.country(u->country_id);
    if (u->supply < country.paratroops_supply || country.mobilization != Game::full_mobilization) return;
    progress.unit_taken_up();
    if (!free_of_enemy_contact(w, p, u->country_id)) return;

    prepare_for_first_fitting_plan(g, *u, p, [](Paratroops& r) {
        const int32_t range = r.combat_target_info->opr;
        r.set_action_points(range > 0 ? range : 1);
    });
}

bool drops_with_mark(int32_t plan_id) {
    return plan_id == Game::offensive_plan_id || plan_id == Game::amphibious_plan_id ||
           plan_id == Game::amphibious_minor_plan_id || plan_id == Game::transport_plan_id ||
           plan_id == Game::transport_minor_plan_id;
}

void drop_or_attack(MainWindow& w, const MapPosition& p, const Ref<LandUnit>& l, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<Paratroops> u = l.as<Paratroops>();
    if (l->id != Game::paratroops_id || !u || !u->prepared || !may_act(*u) || u->strength <= 5) return;
    if (g.country(u->country_id)->mobilization != Game::full_mobilization || g.sky_grounds_aircraft_at(p)) return;
    progress.unit_taken_up();
    if (!free_of_enemy_contact(w, p, u->country_id)) return;
    const Ref<PlanEvent> mark = g.campaign->plan_map->item(p);
    if (mark && !drops_with_mark(mark->id)) return;
    if (mark && !g.has_plan(mark))
        throw RuntimeFailure("a paratroop is marked with a plan the plan list lacks");

    new_movement_range(w, u, p);
    MapPosition reference = p;
    std::optional<MapPosition> target;
    if (mark) {
        reference = mark->goal();
        target = stand_position(w, p, reference);
    } else if (const std::optional<MapPosition> goal = nearest_landing_goal(w, *u, p)) {
        reference = *goal;
        target = stand_position(w, p, reference);
    } else if (const Ref<MapEdge> edge = g.calculate_best_attack_position(p, p, w.unit_movement_list)) {
        target = edge->node1;
    }
    if (target && !same_land_mass(g, reference, *target)) target.reset();
    if (!target) return;
    if (*target != p)
        drop(w, u, p, *target);
    else
        attack_in_place(w, u, p);
}

}  // namespace

void MainWindow::animate_paratroop_unit_combat() try {
    PhaseProgress progress(*this, localized_text("#THINKING=") + " (" + localized_text("#COMBAT=") + " G)");
    for_each_listed_land_unit(
        *this, [&](const MapPosition& p, const Ref<LandUnit>& u) { prepare(*this, p, u, progress); });
    progress.unit_taken_up();
    for_each_listed_land_unit(
        *this, [&](const MapPosition& p, const Ref<LandUnit>& u) { drop_or_attack(*this, p, u, progress); });
}
QZ7_TURN_GUARD("animate_paratroop_unit_combat")

}  // namespace qz7
