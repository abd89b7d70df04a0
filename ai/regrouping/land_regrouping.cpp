// The computer's land units regroup: each that may still act and may leave its tile picks a goal (its
// plan's, else the nearest enemy or a city), marches or goes by rail towards it and attacks from where
// it arrives.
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

const MoveVariant& land_regrouping_move() {
    static const MoveVariant v = [] {
        MoveVariant m;
        m.action_key = "#REORGANIZATION=";
        m.step_label = "(1): ";
        m.stop_short = StopShort::drawn_step_back;
        m.attacks = AttacksAfterMove::series;
        return m;
    }();
    return v;
}

bool takes_part(Game& g, const LandUnit& u, const Ref<PlanEvent>& mark) {
    if (mark && (mark->id == Game::garrison_plan_id || mark->id == Game::fortify_plan_id)) return false;
    if (u.action_points == 0) return false;
    if (u.id == Game::airships_id && !g.campaign->tuvo) return false;
    if (u.id == Game::air_fleet_id || u.id == Game::tactical_bombers_id || u.id == Game::strategic_bombers_id)
        return false;
    if (const auto* e = dynamic_cast<const Engineers*>(&u); e && e->fortification_start_date) return false;
    if (const auto* p = dynamic_cast<const Paratroops*>(&u); p && p->prepared) return false;
    return true;
}

// Where a unit waiting for its sea lift boards: beside a port its plan's sea leads from; a commando
// without one makes for any coast that does.
std::optional<MapPosition> boarding_goal(Game& g, const Unit& u, const MapPosition& s, const PlanEvent& m,
                                         const MapPosition& goal) {
    const bool foot = u.id != Game::hq_id && (u.id < Game::cavalry_id || u.id > Game::artillery_id);
    std::optional<MapPosition> at = g.calculate_nearest_transport_position(
        s, goal, m.country_id, m.goal_position_list, make_ref<PositionList>(), !foot, true, true);
    if (!at && u.id == Game::commando_id) at = g.calculate_nearest_coastal_embarkation_position(s, goal, 5);
    return at;
}

// A defensive plan's unit that cannot hold a front: headquarters, support, minor countries' units,
// the weak, the badly supplied, the unentrenched, and those defending their capital.
bool defends_rearward(Game& g, const LandUnit& u, const PlanEvent& m) {
    if (u.id == Game::hq_id || (u.id >= Game::cavalry_id && u.id <= Game::airships_id)) return true;
    if (Game::is_minor_country_id(u.country_id)) return true;
    if (u.strength <= 5 || u.supply <= 5 || u.entrenchment < 4) return true;
    return g.country(u.country_id)->capitals_list->has(m.goal_position_list->i_th(1));
}

std::optional<MapPosition> planned_goal(MainWindow& w, const LandUnit& u, const MapPosition& s,
                                        const PlanEvent& m) {
    Game& g = *w.game;
    const bool f = owner_fully_mobilized(g, u);
    const bool unthreatened = !g.sorted_threatened_city_by_land_list->has(s);
    const bool strong = u.strength > 5;
    const bool no_rail_gun = u.id != Game::rail_gun_id;
    const MapPosition first = m.goal_position_list->i_th(1);
    const MapPosition last = m.goal_position_list->last();
    const auto nearest_friendly_city = [&] {
        return g.calculate_nearest_city_position(s, true, false, f, false);
    };
    switch (m.id) {
        case Game::build_up_offensive_plan_id:
            if (may_leave_tile(w, u, s, unthreatened)) return first;
            return std::nullopt;
        case Game::build_up_amphibious_plan_id:
        case Game::build_up_amphibious_minor_plan_id:
            if (may_leave_tile(w, u, s, no_rail_gun)) return boarding_goal(g, u, s, m, last);
            return std::nullopt;
        case Game::build_up_transport_plan_id:
        case Game::build_up_transport_minor_plan_id:
            if (may_leave_tile(w, u, s, no_rail_gun)) return boarding_goal(g, u, s, m, first);
            return std::nullopt;
        case Game::offensive_plan_id:
            if (!may_leave_tile(w, u, s, unthreatened)) return std::nullopt;
            if (strong) return first;
            if (const std::optional<MapPosition> city = nearest_friendly_city()) return city;
            return first;
        case Game::defensive_plan_id:
            if (defends_rearward(g, u, m) && may_leave_tile(w, u, s, unthreatened)) return first;
            return std::nullopt;
        case Game::amphibious_plan_id:
        case Game::amphibious_minor_plan_id:
        case Game::transport_plan_id:
        case Game::transport_minor_plan_id: {
            const bool amphibious =
                m.id == Game::amphibious_plan_id || m.id == Game::amphibious_minor_plan_id;
            if (strong && no_rail_gun && may_leave_tile(w, u, s, true))
                return boarding_goal(g, u, s, m, amphibious ? last : first);
            if (!strong && may_leave_tile(w, u, s, unthreatened)) return nearest_friendly_city();
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<MapPosition> free_goal(MainWindow& w, const LandUnit& u, const MapPosition& s) {
    Game& g = *w.game;
    if (!may_leave_tile(w, u, s, !g.sorted_threatened_city_by_land_list->has(s))) return std::nullopt;
    const bool f = owner_fully_mobilized(g, u);
    if (f && u.strength <= 5) return g.calculate_nearest_city_position(s, true, false, f, false);
    if (u.id != Game::hq_id) {
        const Ref<PositionList> units = g.unit_position_list();
        std::optional<MapPosition> goal = g.calculate_nearest_land_unit_position(
            s, u.country_id, units, true, true, f, true, false, true, 0, 8);
        if (!goal)
            goal = g.calculate_nearest_land_unit_position(s, u.country_id, units, true, true, f, true, true,
                                                          false, 0, 1000);
        if (!goal) goal = g.calculate_nearest_city_position(s, true, true, f, true);
        if (goal) return goal;
    }
    return g.calculate_nearest_city_position(s, true, false, true, false);
}

// Whether the unit may go by rail from its tile this turn, its country paying.
bool may_operate(MainWindow& w, const LandUnit& u, const MapPosition& s) {
    Game& g = *w.game;
    const Campaign& c = *g.campaign;
    if (!c.operational_movement_land || u.supply < c.min_land_operational_supply || u.unloaded) return false;
    if (c.rail_operational_movement && !c.rail_map->item(s)) return false;
    if (c.railheads) {
        const Ref<Resource> r = g.resource_at(s);
        const auto railhead = [](int32_t id) {
            return id == Game::village_id || id == Game::city_id || id == Game::capital_id ||
                   id == Game::fortress_id;
        };
        bool at_railhead = r && railhead(r->id);
        for (const int32_t t : {Game::village_id, Game::city_id, Game::capital_id, Game::fortress_id})
            at_railhead = at_railhead ||
                          g.adjacent_resource_type(s, 1, t, c.min_land_connection_operational_supply, false);
        if (!at_railhead) return false;
    }
    return can_pay_operational_move(w, u);
}

// A strong offensive unit sent onto an open tile beside enemy troops, far from its friends, is sent
// elsewhere; so is every unit whose tile an anti-air escort should not leave.
bool destination_accepted(MainWindow& w, const LandUnit& u, const MapPosition& s, const MapPosition& d) {
    Game& g = *w.game;
    if (g.cancel_anti_air_move(s, d)) return false;
    const Ref<PlanEvent> mark = g.campaign->plan_map->item(s);
    const bool exposed =
        !g.resource_at(d) && u.strength > 5 && mark && mark->id == Game::offensive_plan_id &&
        g.edge_list_has_map_position(w.unit_movement_list, d) &&
        !(g.campaign->axis_turn ? g.any_axis_units_within_range_of_position(1, d, u.type_id, 2)
                                : g.any_allied_units_within_range_of_position(1, d, u.type_id, 2));
    if (!exposed) return true;
    for (const int32_t t : {Game::corps_id, Game::army_id, Game::commando_id, Game::engineers_id,
                            Game::paratroops_id, Game::cavalry_id, Game::tank_group_id})
        if (g.enemy_units_within_range_of_position(1, d, u.country_id, t, 1.0f, true, false)) return false;
    return true;
}

// No land unit may end its move on an enemy port: it falls to the first ordinary move that passes
// beside it while no enemy land unit stands guard there. An offensive's goal that is such a port, empty
// and unguarded, is taken like that: when the ordinary way to the goal ends nowhere beside it (the tiles
// beside it held by the side's own units), the unit moves to the tile of its range nearest the port whose
// way passes a tile beside it, through the units that hold them.
bool open_enemy_port(Game& g, const MapPosition& p, int32_t country_id) {
    const Ref<Resource> r = g.resource_at(p);
    return r && r->id == Game::port_id && !g.has_unit(p) && g.enemy_resource(r, p) &&
           !g.adjacent_units(1, p, 2, Game::land_type_id, country_id, true, true, true);
}

bool way_passes_beside(Game& g, const PositionList& way, const MapPosition& port) {
    for (int32_t i = 2; i <= way.count(); ++i)
        if (g.calculate_distance_between_positions(way.i_th(i), port) == 1.0f) return true;
    return false;
}

std::optional<MapPosition> way_past_port(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& s,
                                         const MapPosition& port) {
    Game& g = *w.game;
    const bool fog = g.options->fog_of_war;
    std::optional<MapPosition> best;
    float nearest = 0.0f;
    for (const Ref<MapEdge>& e : *w.unit_movement_list) {
        const MapPosition& q = e->node2;
        if (q == s || !g.open_stop(q)) continue;
        const float d = g.calculate_distance_between_positions(q, port);
        if (best && !(d < nearest)) continue;
        const Ref<PositionList> way =
            g.calculate_shortest_unit_movement_path(u, s, q, w.unit_movement_list, fog, w.ai_turn);
        if (way->last() != q || !way_passes_beside(g, *way, port) || !destination_accepted(w, *u, s, q))
            continue;
        best = q;
        nearest = d;
    }
    return best;
}

void regroup_land_unit(MainWindow& w, const MapPosition& s, const Ref<LandUnit>& u, PhaseProgress& progress) {
    Game& g = *w.game;
    const Ref<PlanEvent> mark = g.campaign->plan_map->item(s);
    if (!takes_part(g, *u, mark)) return;
    if (mark && !g.has_plan(mark)) throw RuntimeFailure("a unit is marked with a plan the plan list lacks");
    progress.unit_taken_up();

    std::optional<MapPosition> goal = mark ? planned_goal(w, *u, s, *mark) : free_goal(w, *u, s);
    if (u->id == Game::paratroops_id) {
        prepare_paratroop_drop(w, s);
        // Readied, it stays on the tile its drop was weighed from: the drop is its move.
        if (const Ref<Paratroops> r = u.as<Paratroops>(); r && r->prepared) return;
    }
    if (!goal || *goal == s ||
        (g.position_within_range_of_other_position(s, *goal, 1, 1) && g.has_unit(*goal)))
        return;
    // A goal on neutral ground is sought over neutral tiles; the window closes however the unit ends.
    std::optional<LandConnectionWindow> neutral;
    if (g.tile_at(*goal)->control_id == Game::neutral_country_id) neutral.emplace(g);

    w.unit_movement_list = g.calculate_unit_movement_range_list(u, s, make_ref<PositionList>());
    w.unit_operate_list = make_ref<PositionList>();
    if (may_operate(w, *u, s)) w.unit_operate_list = g.calculate_unit_operate_list(s);
    const bool careful = u->id == Game::hq_id || (u->id >= Game::anti_air_id && u->id <= Game::airships_id);
    std::optional<MapPosition> d = g.calculate_position_nearest_desired_destination_position(
        s, *goal, w.unit_movement_list, w.unit_operate_list, 0, 10, 5, careful, false, true);
    if (d && !destination_accepted(w, *u, s, *d)) {
        // The nearest friendly city is sought without neutral tiles.
        neutral.reset();
        d.reset();
        goal = g.calculate_nearest_city_position(s, true, false, true, false);
        if (goal)
            d = g.calculate_position_nearest_desired_destination_position(
                s, *goal, w.unit_movement_list, w.unit_operate_list, 0, 10, 5, careful, false, true);
    }
    if (mark && (mark->id == Game::offensive_plan_id || mark->id == Game::build_up_offensive_plan_id) &&
        *goal == mark->goal() && open_enemy_port(g, *goal, u->country_id)) {
        const bool passes =
            d && g.edge_list_has_map_position(w.unit_movement_list, *d) &&
            way_passes_beside(g,
                              *g.calculate_shortest_unit_movement_path(u, s, *d, w.unit_movement_list,
                                                                       g.options->fog_of_war, w.ai_turn),
                              *goal);
        if (!passes)
            if (const std::optional<MapPosition> past = way_past_port(w, u, s, *goal)) d = past;
    }
    // A tile of the way that the unit's range does not hold is out of its reach this turn: it stays.
    if (!d || !reachable_this_turn(w, *d)) return;
    move_computer_unit(w, land_regrouping_move(), s, *d, *goal);
}

}  // namespace

void MainWindow::handle_land_unit_reorganization() try {
    const QuickLogicOff quick_logic_off(*this);
    PhaseProgress progress(*this, phase_line_text(*this, "#LAND=", "#REORGANIZATION="));
    for_each_listed_land_unit(*this, [&](const MapPosition& p, const Ref<LandUnit>& u) {
        regroup_land_unit(*this, p, u, progress);
    });
}
QZ7_TURN_GUARD("handle_land_unit_reorganization")

}  // namespace qz7
