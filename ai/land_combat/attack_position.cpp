// A computer land unit on the offensive: it takes a town it can reach, once the units behind it in
// the list have taken theirs; else it attacks the best target from the best tile, and leaves alone a
// fortress off its offensive's way when it can get nearer its goal instead.
#include "ai/land_combat/land_combat_steps.h"
#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

namespace {

bool railhead(Game& g, const MapPosition& p) {
    if (const Ref<Resource> r = g.resource_at(p); r && Game::is_city_resource_id(r->id)) return true;
    const int32_t minimum = g.campaign->min_land_connection_operational_supply;
    for (const int32_t kind : {Game::village_id, Game::city_id, Game::capital_id, Game::fortress_id})
        if (g.adjacent_resource_type(p, 1, kind, minimum, false)) return true;
    return false;
}

// Whether the unit could be operated by rail from where it stands, and its controller pay for it,
// by the rules the player's operate command follows.
bool may_operate(Game& g, const LandUnit& u, const MapPosition& p) {
    const Campaign& c = *g.campaign;
    if (!c.operational_movement_land || u.action_points == 0 || u.supply < c.min_land_operational_supply) return false;
    if (c.rail_operational_movement && !c.rail_map->item(p)) return false;
    if (c.railheads && !railhead(g, p)) return false;
    if (u.unloaded) return false;
    return g.country(u.control_id)->mpp >= g.move_price(u, Game::operational_move_cost_entry);
}

// A fortress that is not the offensive's goal is passed by when the unit can get nearer the goal.
bool bypass_fortress(MainWindow& w, const LandUnit& u, const MapPosition& p, const MapPosition& goal) {
    Game& g = *w.game;
    recompute_movement_range(w, p);
    w.unit_operate_list = make_ref<PositionList>();
    if (may_operate(g, u, p)) w.unit_operate_list = g.calculate_unit_operate_list(p);
    const std::optional<MapPosition> nearer = g.calculate_position_nearest_desired_destination_position(
        p, goal, w.unit_movement_list, w.unit_operate_list, 0, 0, 5, false, false, true);
    return nearer && g.calculate_distance_between_land_positions(p, goal, true, false) >
                         g.calculate_distance_between_land_positions(*nearer, goal, true, false);
}

}  // namespace

void MainWindow::select_land_unit_attack_position(const MapPosition& position, bool first_walk) {
    Game& g = *game;
    const MapPosition p = position;
    const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
    if (!u) throw RuntimeFailure("no land unit stands on the position");
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
    const AttackRepeat repeat = attack_repeat(first_walk);

    recompute_movement_range(*this, p);
    std::optional<MapPosition> d = g.calculate_capturable_city_position(unit_movement_list);
    if (d) {
        // The units behind this one in the list take their towns first.
        animate_opportunity_movement(p);
        recompute_movement_range(*this, p);
        d = g.calculate_capturable_city_position(unit_movement_list);
    }
    Ref<MapEdge> e;
    if (!d) {
        e = g.calculate_best_attack_position(p, plan ? plan->goal() : p, unit_movement_list);
        if (e) d = e->node1;
        if (e && plan && plan->id == Game::offensive_plan_id && e->node2 != plan->goal()) {
            const Ref<Resource> r = g.resource_at(e->node2);
            if (r && r->id == Game::fortress_id && bypass_fortress(*this, *u, p, plan->goal())) d.reset();
        }
    }
    if (!d) return;

    if (*d != p) {
        recompute_movement_range(*this, p);
        const LandUnitMoveResult move = animate_land_unit_move(p, *d, true);
        const MapPosition q = move.destination;
        if (!move.contact && g.unit_at(q) == u) {
            // The chosen target only from the tile chosen for it; a way cut short searches afresh.
            const bool on_tile = e && q == e->node1;
            const std::optional<MapPosition> target =
                on_tile ? std::optional<MapPosition>(e->node2)
                        : g.calculate_weakest_attackable_enemy_position(q, g.calculate_unit_strike_range_list(q), true);
            attack_after_move(*this, q, target, on_tile ? e : Ref<MapEdge>(), repeat, NextTargetSearch::asked_twice);
        }
        carry_plan_mark(*this, u, p, q);
        return;
    }

    const std::optional<MapPosition> current = attack_from_own_tile(*this, p, e->node2, e, repeat);
    std::optional<MapPosition> after = current;
    if (current && g.unit_at(p) == u) after = animate_land_unit_advance(p, true, current, first_walk);
    close_out_land_unit(*this, u, p, after);
}

}  // namespace qz7
