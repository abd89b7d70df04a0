// The plans of the side to move brought up to date once in each plan pass: their counts rebuilt
// from the marks on the map, the stale marks and waypoints cleared, the travellers on the sea loops
// counted, new plans put in force and every plan refilled.
#include <algorithm>
#include <vector>

#include "ai/scripted_plans/plan_fills.h"
#include "ai/scripted_plans/plan_steps.h"
#include "app/main_window.h"
#include "engine/planning/plan_rules.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

constexpr int32_t kCombatKinds[] = {Game::garrison_id,  Game::corps_id,     Game::army_id,
                                    Game::commando_id,  Game::engineers_id, Game::paratroops_id,
                                    Game::tank_group_id};

// Whether an inactive plan still has units it fights with; without tuvo cavalry are among them.
bool holds_combat_units(Game& g, const Ref<PlanEvent>& mark) {
    for (const int32_t kind : kCombatKinds)
        if (g.plan_has_unit_type(mark, kind)) return true;
    return !g.campaign->tuvo && g.plan_has_unit_type(mark, Game::cavalry_id);
}

// The plans a special unit on its own no longer serves once they are out of force: the voyages
// that would have carried it with troops.
bool carries_troops(int32_t plan_kind) {
    return plan_kind == Game::build_up_amphibious_plan_id || plan_kind == Game::build_up_transport_plan_id ||
           plan_kind == Game::amphibious_plan_id || plan_kind == Game::transport_plan_id;
}

// One tile of the rebuild: the mark's unit rejoins its plan in force, or the mark goes when it no
// longer holds. A mark of a plan out of force that serves no side stays and counts for nothing.
void rebuild_tile(Game& g, const MapPosition& q) {
    Map<Ref<PlanEvent>>& marks = *g.campaign->plan_map;
    const Ref<Unit> u = g.unit_at(q);
    const Ref<PlanEvent> first_mark = marks.item(q);
    if (!first_mark) return;
    if (!u) {
        // The unit has left or was lost, whichever side's plan it served.
        marks.put(Ref<PlanEvent>(), q);
        return;
    }
    const bool holds_places =
        first_mark->id == Game::garrison_plan_id || first_mark->id == Game::fortify_plan_id;
    if (holds_places && !first_mark->goal_position_list->has(q)) {
        marks.put(Ref<PlanEvent>(), q);
        return;
    }
    const Ref<PlanEvent>& mark = marks.item(q);
    const bool in_force = g.has_plan(mark);
    const bool same_side = g.alignment_of(mark->country_id) == g.alignment_of(u->country_id);
    if (in_force && same_side) {
        g.add_entry_to_plan(q, mark);
    } else if (in_force) {
        marks.put(Ref<PlanEvent>(), q);
    } else if (plan_rules::special_unit_type(g, u->id) && carries_troops(mark->id) &&
               !holds_combat_units(g, mark)) {
        marks.put(Ref<PlanEvent>(), q);
    }
}

// Where the list holds this very object; equal plans elsewhere in it do not count.
std::optional<int32_t> place_of(const List<Ref<PlanEvent>>& plans, const Ref<PlanEvent>& plan) {
    for (int32_t i = 1; i <= plans.count(); ++i)
        if (plans.i_th(i).get() == plan.get()) return i;
    return std::nullopt;
}

// The tiles of a layer that hold something, column by column.
template <class T>
std::vector<MapPosition> marked_tiles(const Map<Ref<T>>& layer) {
    std::vector<MapPosition> marked;
    const int32_t w = layer.width();
    layer.for_each_held([&](size_t i, const Ref<T>&) { marked.push_back({int32_t(i % size_t(w)), int32_t(i / size_t(w))}); });
    std::sort(marked.begin(), marked.end(),
              before_in_scan);
    return marked;
}

}  // namespace

void MainWindow::handle_plan_primary_assignment() try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    TurnUi& ui = turn_ui();
    List<Ref<PlanEvent>>& plans = *c.plan_event_list;
    for (const Ref<PlanEvent>& p : plans) {
        p->size = 0;
        p->tactical_threat = 0.0f;
        p->tactical_defence = 0.0f;
    }
    ui.process_pending_message();
    // A tile's rebuild writes only its own mark, so the marked tiles are found first, in one pass in
    // storage order, and rebuilt in the column order of a scan.
    for (const MapPosition& q : marked_tiles(*c.plan_map)) rebuild_tile(g, q);
    ui.process_pending_message();
    Map<Ref<PositionList>>& waypoints = *c.waypoint_map;
    for (const MapPosition& q : marked_tiles(waypoints))
        if (!g.has_unit(q)) waypoints.put(Ref<PositionList>(), q);
    ui.process_pending_message();
    for (const Ref<LoopCircuit>& loop : *c.loop_list) {
        for (const Ref<LoopStruct>& traveller : *loop->unit_list) {
            if (!traveller->plan) continue;
            // Counted into the plan in force of that identity: the copy a loop keeps may be another object.
            if (const Ref<PlanEvent> p = g.retrieve_plan(traveller->plan)) p->size += 1;
        }
    }
    ui.process_pending_message();
    scripted_plans::run_activation_pass(*this);
    ui.process_pending_message();
    const int32_t side = c.axis_turn ? Game::axis_alignment : Game::allied_alignment;
    int32_t i = 1;
    while (i <= plans.count()) {
        const Ref<PlanEvent> p = plans.i_th(i);
        if (g.alignment_of(p->country_id) == side)
            scripted_plans::refill_plan(g, p, plan_fills::special_count(g, p));
        // A refill that gave its plan up leaves the next plan where the plan stood.
        i = place_of(plans, p).value_or(i - 1) + 1;
    }
    ui.process_pending_message();
}
QZ7_TURN_GUARD("handle_plan_primary_assignment")

}  // namespace qz7
