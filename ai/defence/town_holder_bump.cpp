// Whether another friendly land unit could take over the town a special unit holds this turn: one
// nearby that marches in, else (when allowed) one anywhere that goes there by rail, the lowest kind
// first.
#include "ai/defence/defence_rules.h"
#include "ai/garrisons/protective_move.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/unit_map_guard.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Answers yes or no without moving any unit: the special unit is lifted off the map, marching
// candidates are tried, then those by rail if allowed, and the unit is put back. Both searches go
// through the kinds from garrison to paratroops, refuse weak or busy units, and ask the plan and
// the town of a candidate whether it may go. They leave the window's movement or operate list
// filled for the last candidate examined, so a caller must work out its own lists afterwards.
bool busy(const Unit& u) {
    if (const auto* e = dynamic_cast<const Engineers*>(&u); e && e->fortification_start_date) return true;
    const auto* t = dynamic_cast<const Paratroops*>(&u);
    return t && t->prepared;
}

// Units of the garrisons, build-ups, landings and sea lifts stay with their plans.
bool plan_lets_go(Game& g, const MapPosition& q) {
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(q);
    if (!plan) return true;
    const int32_t id = plan->id;
    return !(id == Game::garrison_plan_id ||
             (id >= Game::build_up_offensive_plan_id && id <= Game::build_up_transport_minor_plan_id) ||
             (id >= Game::amphibious_plan_id && id <= Game::transport_minor_plan_id));
}

// A capital is never left; another town only while no enemy can reach it.
bool town_lets_go(Game& g, const Unit& u, const MapPosition& q) {
    const Ref<Resource> r = g.resource_at(q);
    if (r && r->id == Game::capital_id) return false;
    return ai_unit_may_leave_guarded_resource(g, u, q, false);
}

bool marches_in(MainWindow& w, const MapPosition& target, bool mobilized, PhaseProgress& progress) {
    Game& g = *w.game;
    for (int32_t kind = Game::garrison_id; kind <= Game::paratroops_id; ++kind) {
        // A kind with no unit nearby is skipped before any list is built.
        if (!g.friendly_units_within_range_of_position(1, target, kind, 1.0f, mobilized, false)) continue;
        progress.unit_taken_up();
        const Ref<PositionList> near =
            g.friendly_unit_position_within_range_of_position(target, kind, 1.0f, mobilized, false);
        for (int32_t i = 1; i <= near->count(); ++i) {
            const MapPosition q = near->i_th(i);
            const Ref<LandUnit> u = g.unit_at(q).as<LandUnit>();
            // Strength 5 is the least that will do: a unit of 4 is passed over.
            if (!u || u->action_points == 0 || u->strength <= 4 || busy(*u)) continue;
            w.unit_movement_list = g.calculate_unit_movement_range_list(u, q, make_ref<PositionList>());
            // Being nearby is not enough; the target must be in the unit's own movement range,
            // which is worked out with the special unit off the map.
            if (!g.edge_list_has_map_position(w.unit_movement_list, target)) continue;
            // The first suitable unit settles the question; which one it was is not passed on.
            if (plan_lets_go(g, q) && town_lets_go(g, *u, q)) return true;
        }
    }
    return false;
}

bool goes_in_by_rail(MainWindow& w, const MapPosition& target, PhaseProgress& progress) {
    Game& g = *w.game;
    for (int32_t kind = Game::garrison_id; kind <= Game::paratroops_id; ++kind) {
        progress.unit_taken_up();
        const Ref<PositionList> units = g.unit_position_list();
        for (int32_t i = 1; i <= units->count(); ++i) {
            const MapPosition q = units->i_th(i);
            // Emptied for each candidate, so that no earlier unit's rail list is left behind when
            // this one is refused.
            w.unit_operate_list = make_ref<PositionList>();
            const Ref<LandUnit> u = g.unit_at(q).as<LandUnit>();
            // Units marked unloaded are barred from rail, though they may still march in.
            if (!u || u->action_points == 0 || u->strength <= 4 || u->unloaded || busy(*u)) continue;
            if (!g.friendly_unit(u) || u->id != kind) continue;
            // These tests come before the operate list so that it is built only for units free to
            // go.
            if (!plan_lets_go(g, q) || !town_lets_go(g, *u, q) || !may_operate_by_land(w, *u, q)) continue;
            w.unit_operate_list = g.calculate_unit_operate_list(q);
            if (w.unit_operate_list->has(target)) return true;
        }
    }
    return false;
}

}  // namespace

bool MainWindow::bumpable_special_unit_position(const MapPosition& position, bool operational) try {
    Game& g = *game;
    PhaseProgress progress(*this, localized_text("#THINKING=") + " (Bumpable Special)");
    const Ref<Tile> tile = g.tile_at(position);
    const Ref<LandUnit> special = g.unit_at(position).as<LandUnit>();
    // A special unit without action points could not leave this turn, so no replacement is sought.
    if (!tile || !g.friendly_tile(tile) || !special || special->action_points == 0) return false;
    // The searches must see the town free for its new holder.
    UnitMapGuard lifted(g);
    lifted.lift(position);
    const bool mobilized = g.country(tile->country_id)->mobilization == Game::full_mobilization;
    // Rail is tried only if no unit can march in and the caller allows it.
    const bool found = marches_in(*this, position, mobilized, progress) ||
                       (operational && goes_in_by_rail(*this, position, progress));
    // The caller goes on to move the special unit from this tile, so it must stand there again.
    lifted.restore();
    return found;
}
QZ7_TURN_GUARD("bumpable_special_unit_position")

}  // namespace qz7
