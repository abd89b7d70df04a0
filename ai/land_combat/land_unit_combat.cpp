// The land combat pass: the side to move's offensive land units, walked twice, each taking part when
// it is fit to, and handled on the offensive or holding its ground.
#include "ai/land_combat/land_combat_steps.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Headquarters, anti-air, guns and flyers never take part, nor cavalry where it supports.
bool fighting_kind(const Campaign& c, int32_t id) {
    switch (id) {
        case Game::hq_id:
        case Game::air_fleet_id:
        case Game::tactical_bombers_id:
        case Game::strategic_bombers_id:
        case Game::anti_air_id:
        case Game::artillery_id:
        case Game::rail_gun_id:
        case Game::airships_id:
            return false;
        case Game::cavalry_id:
            return !c.tuvo;
        default:
            return true;
    }
}

// The fortification at the position: the trench dug there, else a fortification or fortress.
bool fortified(Game& g, const MapPosition& p) {
    if (const Ref<Object> trench = g.campaign->trench_map->item(p)) return static_cast<bool>(trench.as<Fortification>());
    return dynamic_cast<const Fortification*>(g.resource_at(p).get()) != nullptr;
}

bool holds_town(Game& g, const MapPosition& p) {
    const Ref<Resource> r = g.resource_at(p);
    return r && r->id > Game::mine_id;
}

// A town an enemy ground unit could reach this turn: the unit on it is pinned there.
bool holds_threatened_town(Game& g, const Unit& u, const MapPosition& p) {
    return holds_town(g, p) && enemy_ground_can_reach(g, p, u.country_id);
}

// A unit in a field fortification that an enemy could reach holds it, unless an enemy town lies
// empty within its reach: a trench is no town to lose, and the town is worth more than the trench.
bool leaves_trench_for_empty_town(Game& g, const Ref<LandUnit>& u, const MapPosition& p) {
    const Ref<Resource> r = g.resource_at(p);
    if (!r || r->id != Game::fortification_id) return false;
    return g.calculate_capturable_city_position(g.calculate_unit_movement_range_list(u, p, make_ref<PositionList>()))
        .has_value();
}

}  // namespace

// The first walk takes the units with more than one strike; the second every unit that can still act:
// one with action points left whatever its strikes, and a kind with no action points of its own with
// its last strike.
bool takes_part_in_land_combat(Game& g, const LandUnit& u, const MapPosition& p, bool first_walk) {
    const Campaign& c = *g.campaign;
    if (!fighting_kind(c, u.id)) return false;
    const bool kind_without_action_points = u.combat_target_info->ap == 0;
    if (u.action_points == 0 && !(kind_without_action_points && (first_walk ? u.strikes > 1 : u.strikes == 1)))
        return false;
    if (u.strength <= 5) return false;
    if (first_walk && u.strikes <= 1) return false;
    if (const auto* e = dynamic_cast<const Engineers*>(&u); e && u.id == Game::engineers_id && e->fortification_start_date)
        return false;
    if (const auto* para = dynamic_cast<const Paratroops*>(&u); para && u.id == Game::paratroops_id && para->prepared)
        return false;
    if (g.country(u.country_id)->mobilization != Game::full_mobilization) return false;
    // Ground troops garrisoning an open position without trenches stay put. A garrison in a town an
    // enemy can reach fights from it: the holding handling keeps it there, and held back it would only
    // watch the enemy wear it down.
    const Ref<PlanEvent> plan = c.plan_map->item(p);
    return c.tuvo || u.id == Game::garrison_id || u.id > Game::cavalry_id || fortified(g, p) || !plan ||
           plan->id != Game::garrison_plan_id || u.entrenchment > 0 || holds_threatened_town(g, u, p);
}

namespace {

bool building_up(const Ref<PlanEvent>& plan) {
    return plan && plan->id >= Game::build_up_offensive_plan_id && plan->id <= Game::build_up_transport_minor_plan_id;
}

// A unit on the goal of a garrison that stands fast (`hold`): the campaign keeps it on that cell.
bool stands_fast(Game& g, const MapPosition& p) {
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
    return plan && plan->id == Game::garrison_plan_id && plan->hold && plan->goal_position_list->has(p);
}

// A unit that holds its ground: it attacks from its tile, and may then advance unless it holds a
// capital, a town an enemy could take once it left, or the goal of a garrison that stands fast.
void hold_ground(MainWindow& w, const Ref<LandUnit>& u, const MapPosition& p, bool first_walk) {
    Game& g = *w.game;
    if (building_up(g.campaign->plan_map->item(p))) return;
    const std::optional<MapPosition> target =
        g.calculate_weakest_attackable_enemy_position(p, g.calculate_unit_strike_range_list(p), false);
    std::optional<MapPosition> current = attack_from_own_tile(w, p, target, Ref<MapEdge>(), attack_repeat(first_walk));
    if (current && g.unit_at(p) == u) {
        bool may_advance = !stands_fast(g, p);
        if (may_advance && holds_town(g, p))
            may_advance = g.resource_at(p)->id != Game::capital_id && !enemy_ground_can_reach(w, p, u->country_id);
        current = w.animate_land_unit_advance(p, may_advance, current, first_walk);
    }
    close_out_land_unit(w, u, p, current);
}

}  // namespace

void recompute_movement_range(MainWindow& w, const MapPosition& position) {
    Game& g = *w.game;
    w.unit_movement_list = g.calculate_unit_movement_range_list(g.unit_at(position), position, make_ref<PositionList>());
}

void MainWindow::animate_land_unit_combat() try {
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const std::string base = localized_text("#THINKING=") + " (" + localized_text("#COMBAT=") + " A)";
    ui.draw_working_text_to_screen(base + "...");
    std::string dots = ".";
    const auto show_progress = [&] {
        ui.draw_working_text_to_screen(base + dots);
        dots = dots.size() >= 3 ? "." : dots + ".";
    };
    const Ref<PositionList> units = g.sorted_offensive_land_unit_list;
    for (const bool first_walk : {true, false}) {
        if (!first_walk) show_progress();
        for (int32_t i = 1; i <= units->count(); ++i) {
            const MapPosition p = units->i_th(i);
            ui.process_pending_message();
            const Ref<LandUnit> u = g.unit_at(p).as<LandUnit>();
            if (!u || !takes_part_in_land_combat(g, *u, p, first_walk)) continue;
            show_progress();
            const Ref<PlanEvent> plan = g.campaign->plan_map->item(p);
            const bool pinned = holds_threatened_town(g, *u, p) && !leaves_trench_for_empty_town(g, u, p);
            if (!pinned && (!plan || plan->id == Game::offensive_plan_id))
                select_land_unit_attack_position(p, first_walk);
            else
                hold_ground(*this, u, p, first_walk);
        }
    }
} QZ7_TURN_GUARD("animate_land_unit_combat")

}  // namespace qz7
