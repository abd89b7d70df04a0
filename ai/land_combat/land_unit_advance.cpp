// After a computer land unit attacked from where it stands: it advances towards a town it can take,
// its offensive's goal or the nearest enemy town it is connected to; or, weak, spent or beside its
// enemy-held goal, it steps aside to a quiet friendly tile and leaves its own to the units that can
// take up the attack; or it holds.
#include "ai/land_combat/land_combat_steps.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"

namespace qz7 {

namespace {

// Ground troops that could take the unit's place at the destination.
constexpr int32_t kRelievingKinds[] = {Game::garrison_id,   Game::corps_id,     Game::army_id,
                                       Game::commando_id,   Game::engineers_id, Game::paratroops_id,
                                       Game::cavalry_id,    Game::partisans_id};

bool relief_can_reach(Game& g, const MapPosition& d) {
    for (const int32_t kind : kRelievingKinds)
        if (g.friendly_units_within_range_of_position(1, d, kind, 1.0f, true, false)) return true;
    return false;
}

struct AdvanceChoice {
    std::optional<MapPosition> destination;
    bool advance = false;
    bool step_aside = false;
};

// With the unit off the map, so that it does not count as one of the units near the destination or
// the goal; it is back on its tile however the tests end.
AdvanceChoice choose(Game& g, const Ref<Unit>& u, const MapPosition& p, const std::optional<MapPosition>& d,
                     bool captured, const Ref<PlanEvent>& plan) {
    UnitMapGuard aside(g);
    aside.lift(p);
    AdvanceChoice choice;
    choice.destination = d;
    const bool offensive = plan && plan->id == Game::offensive_plan_id;
    if (d) {
        choice.advance = u->strikes != 0 || captured || !plan ||
                         (offensive && (g.calculate_distance_between_positions(*d, plan->goal()) > 1.0f ||
                                        g.friendly_tile(g.tile_at(plan->goal())) || !relief_can_reach(g, *d)));
        return choice;
    }
    choice.step_aside = offensive &&
                        (u->strength <= 5 || u->strikes == 0 ||
                         g.calculate_distance_between_positions(p, plan->goal()) == 1.0f) &&
                        g.enemy_tile_of_country(g.tile_at(plan->goal()), u->country_id) &&
                        g.friendly_units_within_range_of_current_attack_position(p, plan->goal());
    return choice;
}

// The first tile of the movement range, other than the unit's own, that is the side's, empty and
// without an enemy beside it.
std::optional<MapPosition> quiet_tile(Game& g, const Ref<List<Ref<MapEdge>>>& range, const MapPosition& p) {
    for (const Ref<MapEdge>& e : *range) {
        const MapPosition& x = e->node2;
        if (x == p || !g.friendly_tile(g.tile_at(x)) || g.has_unit(x)) continue;
        if (!g.adjacent_units(1, x, 1, Game::land_type_id, 0, true, false, false)) return x;
    }
    return std::nullopt;
}

}  // namespace

std::optional<MapPosition> MainWindow::animate_land_unit_advance(const MapPosition& position, bool may_advance,
                                                                 const std::optional<MapPosition>& current_target,
                                                                 bool first_walk) {
    Game& g = *game;
    const MapPosition p = position;
    const Ref<Unit> u = g.unit_at(p);
    if (!u) throw RuntimeFailure("no unit stands on the position");
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);

    recompute_movement_range(*this, p);
    std::optional<MapPosition> d;
    bool captured = false;
    if (may_advance) {
        d = g.calculate_capturable_city_position(unit_movement_list);
        captured = d.has_value();
        if (!d && plan && plan->id == Game::offensive_plan_id) d = plan->goal();
        if (!d) d = g.calculate_nearest_city_position(p, true, true, true, true);
    }
    if (d) {
        unit_operate_list = make_ref<PositionList>();
        d = g.calculate_position_nearest_desired_destination_position(p, *d, unit_movement_list, unit_operate_list,
                                                                      0, 0, 0, false, false, true);
        // The walk goes over the movement range: a tile of the way beyond it is none to advance to.
        if (d && !g.edge_list_has_map_position(unit_movement_list, *d)) d.reset();
    }
    const AdvanceChoice choice = choose(g, u, p, d, captured, plan);

    std::optional<MapPosition> to;
    if (choice.advance) {
        to = choice.destination;
    } else if (choice.step_aside) {
        recompute_movement_range(*this, p);
        to = quiet_tile(g, unit_movement_list, p);
    }
    if (!to) return current_target;

    std::optional<MapPosition> current = current_target;
    const LandUnitMoveResult move = animate_land_unit_move(p, *to, false);
    const MapPosition q = move.destination;
    if (move.contact)
        current = move.current_target;
    else if (first_walk && g.unit_at(q) == u)
        current = single_attack_after_advance(*this, q, current);
    carry_plan_mark(*this, u, p, q);
    return current;
}

}  // namespace qz7
