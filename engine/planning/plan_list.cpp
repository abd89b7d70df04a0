// The computer's plans in force and the marks of their units on the map.
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

// Keeps two records of the plans: the campaign's list of those in force, and a map of marks naming
// the plan each tile serves. Plans are matched by same_plan, not by identity, and list positions
// count from 1. Adding or removing a tile's entry changes both its mark and the plan's totals,
// while removing a plan takes it off the list and then clears its marks.
int32_t Game::plan_index(const Ref<PlanEvent>& plan) try {
    // 0, not the count, when the plan is not in force: the count would name the last plan, and an
    // entry given to it would land in a plan the caller never meant.
    const List<Ref<PlanEvent>>& plans = *campaign->plan_event_list;
    for (int32_t i = 1; i <= plans.count(); ++i) {
        if (plans.i_th(i)->same_plan(*plan)) return i;
    }
    return 0;
}
QZ7_ENGINE_GUARD("plan_index")

Ref<PlanEvent> Game::retrieve_plan(const Ref<PlanEvent>& plan) try {
    const int32_t i = plan_index(plan);
    if (i == 0) return Ref<PlanEvent>();
    return campaign->plan_event_list->i_th(i);
}
QZ7_ENGINE_GUARD("retrieve_plan")

bool Game::has_plan(const Ref<PlanEvent>& plan) try {
    for (const Ref<PlanEvent>& p : *campaign->plan_event_list) {
        if (p->same_plan(*plan)) return true;
    }
    return false;
}
QZ7_ENGINE_GUARD("has_plan")

void Game::add_entry_to_plan(const MapPosition& position, const Ref<PlanEvent>& plan) try {
    // The caller may hold an equal copy; the totals and the mark must go to the object in the
    // list.
    const Ref<PlanEvent> p = retrieve_plan(plan);
    if (!p) throw RuntimeFailure("the plan is not in force");
    const int32_t x = position.x;
    const int32_t y = position.y;
    p->size += 1;
    // Air counts half: a land threat of 6 and an air threat of 4 add 8.
    p->tactical_threat = p->tactical_threat + tactical_land_threat_map->item(x, y) +
                         tactical_air_threat_map->item(x, y) / 2.0f;
    p->tactical_defence = p->tactical_defence + tactical_land_defence_map->item(x, y) +
                          tactical_air_defence_map->item(x, y) / 2.0f;
    campaign->plan_map->put(p, x, y);
}
QZ7_ENGINE_GUARD("add_entry_to_plan")

void Game::remove_entry_from_plan(const MapPosition& position) try {
    const int32_t x = position.x;
    const int32_t y = position.y;
    const Ref<PlanEvent> p = campaign->plan_map->item(x, y);
    if (!p) throw RuntimeFailure("no plan marks the position");
    const float share = tactical_land_defence_map->item(x, y) + tactical_air_defence_map->item(x, y) / 2.0f;
    const float defence = p->tactical_defence - share;
    p->size -= 1;
    // The share is read from the maps as they stand now and may exceed what the tile once added: 5
    // less 7 gives 0, not -2.
    p->tactical_defence = defence >= 0.0f ? defence : 0.0f;
    campaign->plan_map->put(Ref<PlanEvent>(), x, y);
}
QZ7_ENGINE_GUARD("remove_entry_from_plan")

void Game::remove_plan(const Ref<PlanEvent>& plan) try {
    List<Ref<PlanEvent>>& plans = *campaign->plan_event_list;
    for (int32_t i = 1; i <= plans.count(); ++i) {
        if (plans.i_th(i)->same_plan(*plan)) {
            plans.go_i_th(i);
            plans.remove();
            // One list entry goes at most, but the walk below clears every mark that matches.
            break;
        }
    }
    Map<Ref<PlanEvent>>& marks = *campaign->plan_map;
    // Each tile on its own, so in storage order, reading the marks in place: most tiles hold none.
    marks.for_each_held([&](size_t i, const Ref<PlanEvent>& mark) {
        // This return skips one tile, not the whole walk.
        if (!mark->same_plan(*plan)) return;
        // Storage runs row by row: at width 50, index 123 is x 23, y 2.
        const auto x = static_cast<int32_t>(i % static_cast<size_t>(marks.width()));
        const auto y = static_cast<int32_t>(i / static_cast<size_t>(marks.width()));
        marks.put(Ref<PlanEvent>(), x, y);
        // Only paratroops made ready get their one action point and strike back; other units keep
        // what they have.
        if (const Ref<Paratroops> para = unit_at({x, y}).as<Paratroops>(); para && para->prepared) {
            para->set_prepared(false);
            para->set_action_points(1);
            para->set_strikes(1);
        }
    });
}
QZ7_ENGINE_GUARD("remove_plan")

void Game::remove_all_plans(int32_t country_id) try {
    List<Ref<PlanEvent>>& plans = *campaign->plan_event_list;
    int32_t i = 1;
    while (i <= plans.count()) {
        // A Ref of its own keeps the plan alive while remove_plan takes it off the list and
        // compares marks with it. The index then stays, as the next plan has moved down into its
        // place.
        const Ref<PlanEvent> p = plans.i_th(i);
        if (p->country_id == country_id)
            remove_plan(p);
        else
            ++i;
    }
}
QZ7_ENGINE_GUARD("remove_all_plans")

}  // namespace qz7
