// The garrisons' move and the rules their steps share.
#include "ai/garrisons/protective_move.h"

#include "ai/common/shared_rules.h"
#include "ai/regrouping/move_kernel.h"
#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

namespace {

MoveVariant protective_variant(const ProtectiveStep& step, bool flies) {
    MoveVariant v;
    v.action_key = step.key;
    v.step_label = step.label;
    v.direct_move = flies;
    v.follow_up = FollowUpAttacker::fighting_troops_from_places;
    v.attacks = AttacksAfterMove::series;
    v.plan_upkeep = PlanUpkeep::by_phase;
    v.morale_loss = MoraleLossArithmetic::double_precision;
    return v;
}

// Units that leave an offensive or defensive plan make it smaller for good: the fighting kinds.
bool counts_for_plan_size(Game& g, const Unit& u) {
    // Headquarters never count, and cavalry does not in the era of trenches. Of the rest, the id
    // ranges below leave out anti-air up to airships and the air fleet up to strategic bombers.
    if (u.id == Game::hq_id || (u.id == Game::cavalry_id && g.campaign->tuvo)) return false;
    return u.id < Game::anti_air_id || (u.id > Game::airships_id && u.id < Game::air_fleet_id) ||
           u.id > Game::strategic_bombers_id;
}

void book_moved_unit(Game& g, const ProtectiveStep& step, const Unit& u, const MapPosition& from,
                     const MapPosition& end) {
    // The unit has already moved when this runs, but its old plan is still looked up under the
    // start tile.
    Map<Ref<PlanEvent>>& marks = *g.campaign->plan_map;
    const Ref<PlanEvent> old = marks.item(from);
    if (step.booking == GarrisonBooking::clear_mark) {
        if (old) marks.put(Ref<PlanEvent>(), from);
        return;
    }
    if (old) {
        // Only the wanted size depends on the unit's kind and the plan's type; the entry itself is
        // removed from whatever plan marked the start tile.
        if (counts_for_plan_size(g, u) &&
            (old->id == Game::offensive_plan_id || old->id == Game::defensive_plan_id))
            old->want_one_fewer();
        g.remove_entry_from_plan(from);
    }
    // The way can end short of the target, and the unit may not stand at its end. Comparing the
    // object itself makes sure that this unit, not another on the tile, enters the plan.
    if (step.booking == GarrisonBooking::into_plan && end == step.target && g.unit_at(end).get() == &u)
        g.add_entry_to_plan(end, step.plan);
}

}  // namespace

bool held_by_plan(Game& g, const MapPosition& position) {
    const Ref<PlanEvent> plan = g.campaign->plan_map->item(position);
    if (!plan) return false;
    const int32_t id = plan->id;
    // Both ranges rest on the order of the plan ids: an id inserted between their ends would make
    // its plan hold units too.
    return id == Game::garrison_plan_id ||
           (id >= Game::build_up_offensive_plan_id && id <= Game::build_up_transport_minor_plan_id) ||
           (id >= Game::amphibious_plan_id && id <= Game::transport_minor_plan_id);
}

bool holds_threatened_place(Game& g, const Unit& u, const MapPosition& position) {
    const Ref<Resource> r = g.resource_at(position);
    // There is no upper bound, so every resource from the village's id upward counts as a place
    // worth holding.
    if (!r || r->id < Game::village_id) return false;
    // One kind in reach settles the answer. Partisans are asked about after the loop, which stops
    // at tank groups.
    for (int32_t kind = Game::hq_id; kind <= Game::tank_group_id; ++kind) {
        if (kind == Game::airships_id && !g.campaign->tuvo) continue;
        if (g.enemy_units_within_range_of_position(1, position, u.country_id, kind, 1.0f, true, false))
            return true;
    }
    return g.enemy_units_within_range_of_position(1, position, u.country_id, Game::partisans_id, 1.0f, true,
                                                  false);
}

bool may_operate_by_land(MainWindow& w, const Unit& u, const MapPosition& position) {
    Game& g = *w.game;
    const Campaign& c = *g.campaign;
    if (!c.operational_movement_land || u.supply < c.min_land_operational_supply) return false;
    if (c.rail_operational_movement && !c.rail_map->item(position)) return false;
    if (c.railheads) {
        const Ref<Resource> r = g.resource_at(position);
        bool railhead = r && (r->id == Game::village_id || r->id == Game::city_id ||
                              r->id == Game::capital_id || r->id == Game::fortress_id);
        // A neighbouring place must meet the campaign's minimum connection supply, while one under
        // the unit itself counts at any supply. Once a railhead is found, the remaining types cost
        // no query.
        for (const int32_t t : {Game::village_id, Game::city_id, Game::capital_id, Game::fortress_id})
            railhead = railhead || g.adjacent_resource_type(position, 1, t,
                                                            c.min_land_connection_operational_supply, false);
        if (!railhead) return false;
    }
    if (const auto* land = dynamic_cast<const LandUnit*>(&u); land && land->unloaded) return false;
    return can_pay_operational_move(w, u);
}

void prepare_operate_list(MainWindow& w, const Unit& u, const MapPosition& position) {
    Game& g = *w.game;
    const Campaign& c = *g.campaign;
    // Starting from a new empty list means that a unit refused both ways does not inherit the
    // range of the one examined before it.
    w.unit_operate_list = make_ref<PositionList>();
    const bool by_land = !is_air_kind(g, u) && may_operate_by_land(w, u, position);
    // The air alternative asks nothing of the unit's kind.
    const bool by_air = !by_land && c.operational_movement_air && u.supply >= c.min_air_operational_supply &&
                        can_pay_operational_move(w, u);
    if (by_land || by_air) w.unit_operate_list = g.calculate_unit_operate_list(position);
}

void prepare_rail_lists(MainWindow& w, const MapPosition& from) {
    Game& g = *w.game;
    // make_protective_move prefers the movement list, so only an empty one sends the unit by the
    // operate list. Nothing here checks whether rail is allowed or affordable; that is for
    // may_operate_by_land beforehand.
    w.unit_movement_list = make_ref<List<Ref<MapEdge>>>();
    w.unit_operate_list = g.calculate_unit_operate_list(from);
}

MapPosition make_protective_move(MainWindow& w, const ProtectiveStep& step, const MapPosition& from,
                                 const MapPosition& to, const MapPosition& named) {
    Game& g = *w.game;
    // This reference keeps the unit object alive through the move, so the booking can still use it
    // even if the unit has left the map.
    const Ref<Unit> u = g.unit_at(from);
    if (!u) throw RuntimeFailure("no unit stands at the start of the protective move");
    // The searches may answer a tile the unit's way leads over but its range does not hold: a move
    // there would be a rail journey nobody offered it. It stays, as when no search found a tile.
    if (!reachable_this_turn(w, to)) return from;
    const KernelMove m = move_computer_unit(w, protective_variant(step, is_air_kind(g, *u)), from, to, named);
    // Booking needs the tile where the move really ended, so it comes last. The early return above
    // skips it, and a unit that could not set out keeps its plan mark.
    book_moved_unit(g, step, *u, from, m.end);
    return m.end;
}

}  // namespace qz7
