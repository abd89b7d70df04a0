// The condition lists of the computer's plans and scripted events: positions to hold, countries'
// states, places that must not be threatened, and units near a place that start or call off a script.
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"
#include "engine/planning/condition_lists.h"

namespace qz7 {

namespace {

// Tests whether the conditions of a script or plan speak against it. The tests in
// script_conditions work on bare lists, and the Game methods at the end hand a plan's own lists to
// them. The position, country and threat tests only read the game's state, but the unit tests draw
// random numbers, so asking twice can give two answers. The threat test needs the sorted
// threatened lists built beforehand.
constexpr int32_t kEveryThreat = 0;
constexpr int32_t kLandThreat = 1;
constexpr int32_t kAirThreat = 2;
constexpr int32_t kNavalThreat = 3;

bool listed(const Ref<PositionList>& list, const MapPosition& p) {
    // An empty list means no threat, a null one that nobody has looked; throwing keeps the second
    // from passing as the first.
    if (!list) throw RuntimeFailure("the threatened lists have not been built");
    return list->has(p);
}

// Whether the side's units stand on at least `count` tiles within `range` of the position.
bool side_units_near(Game& g, int32_t alignment, int32_t count, const MapPosition& p, int32_t mode,
                     int32_t range) {
    // Whatever is not axis is asked as allied, so callers must rule out the neutral side first.
    return alignment == Game::axis_alignment
               ? g.any_axis_units_within_range_of_position(count, p, mode, range)
               : g.any_allied_units_within_range_of_position(count, p, mode, range);
}

// The unit condition: a drawn range, then a drawn count, both for every condition looked at.
bool unit_condition_met(Game& g, const Mobilization2ConditionEventStruct& m) {
    // Both draws come before any return, range first; skipping or swapping them would shift the
    // numbers later draws get.
    const int32_t range = g.random_integer(m.min_distance, m.max_distance);
    const int32_t count = g.random_integer(m.min_units, m.max_units);
    const int32_t mode = g.tile_at(m.map_position)->type_id;
    const bool side = m.alignment == Game::axis_alignment || m.alignment == Game::allied_alignment;
    // A count of 0 turns the question round: with units from 0 to 2, a draw of 2 wants the side on
    // at least two tiles in range, a draw of 0 wants it on none. For the neutral side a positive
    // count is never met and 0 is met at once.
    if (count > 0) return side && side_units_near(g, m.alignment, count, m.map_position, mode, range);
    if (count < 0) return false;
    if (m.alignment == Game::neutral_alignment) return true;
    return side && !side_units_near(g, m.alignment, 1, m.map_position, mode, range);
}

}  // namespace

namespace script_conditions {

bool friendly_position_failure(Game& game, const List<MapPosition>& positions) {
    // The first tile not friendly settles it; an empty list is no failure.
    for (const MapPosition& p : positions)
        if (!game.friendly_tile(game.tile_at(p))) return true;
    return false;
}

bool variable_condition_failure(Game& game, const Ref<Object>& conditions) {
    const Ref<VariableConditionList> list = conditions.as<VariableConditionList>();
    if (!list) throw RuntimeFailure("the country conditions are no list of country conditions");
    for (const Ref<VariableConditionEventStruct>& c : *list) {
        // Were full mobilization 100, a threshold of 60 would be met at 60 or 99 but not at 100,
        // and a threshold of 100 not before 100.
        const Country& k = *game.country(c->country_id);
        // A threshold below full mobilization holds only until the country is fully mobilized.
        const bool met =
            k.alignment == c->alignment && k.mobilization >= c->mobilization &&
            (c->mobilization == Game::full_mobilization ? k.mobilization == Game::full_mobilization
                                                        : k.mobilization != Game::full_mobilization) &&
            k.surrendered == c->flag;
        if (!met) return true;
    }
    return false;
}

bool tactical_condition_failure(Game& game, const TacticalConditionList& conditions) {
    for (const Ref<TacticalConditionEventStruct>& t : conditions) {
        const MapPosition& p = t->map_position;
        // An id outside the four kinds looks at no list and so never fails. A list not built
        // throws only when the walk reaches it: a city already listed by land ends the test before
        // the port list is read.
        const bool all = t->id == kEveryThreat;
        if ((all || t->id == kLandThreat) && (listed(game.sorted_threatened_city_by_land_list, p) ||
                                              listed(game.sorted_threatened_port_by_land_list, p)))
            return true;
        if ((all || t->id == kAirThreat) && (listed(game.sorted_threatened_city_by_air_list, p) ||
                                             listed(game.sorted_threatened_port_by_air_list, p)))
            return true;
        if ((all || t->id == kNavalThreat) && (listed(game.sorted_threatened_city_by_naval_list, p) ||
                                               listed(game.sorted_threatened_port_by_naval_list, p)))
            return true;
    }
    return false;
}

bool position_activate_failure(Game& game, const Mobilization2ConditionList& conditions) {
    // Stopping at the first condition met also stops the drawing: if the second of three is met,
    // the third draws nothing.
    for (const Ref<Mobilization2ConditionEventStruct>& m : conditions)
        if (unit_condition_met(game, *m)) return false;
    return true;
}

bool position_cancel_failure(Game& game, const Mobilization2ConditionList& conditions) {
    // The same walk with the opposite answers, so an empty list cancels nothing.
    for (const Ref<Mobilization2ConditionEventStruct>& m : conditions)
        if (unit_condition_met(game, *m)) return true;
    return false;
}

}  // namespace script_conditions

bool Game::plan_friendly_position_failure(const Ref<PlanEvent>& plan) try {
    return script_conditions::friendly_position_failure(*this, *plan->friendly_position_list);
}
QZ7_ENGINE_GUARD("plan_friendly_position_failure")

bool Game::plan_variable_condition_failure(const Ref<PlanEvent>& plan) try {
    // The list is passed on as a plain object; its type is checked in variable_condition_failure.
    return script_conditions::variable_condition_failure(*this, plan->list);
}
QZ7_ENGINE_GUARD("plan_variable_condition_failure")

bool Game::plan_tactical_condition_failure(const Ref<PlanEvent>& plan) try {
    return script_conditions::tactical_condition_failure(*this, *plan->tactical_condition_list);
}
QZ7_ENGINE_GUARD("plan_tactical_condition_failure")

bool Game::plan_position_activate_failure(const Ref<PlanEvent>& plan) try {
    // A plan with an empty activate list always fails here, while an empty cancel list never does.
    return script_conditions::position_activate_failure(*this, *plan->activate_list);
}
QZ7_ENGINE_GUARD("plan_position_activate_failure")

bool Game::plan_position_cancel_failure(const Ref<PlanEvent>& plan) try {
    return script_conditions::position_cancel_failure(*this, *plan->cancel_list);
}
QZ7_ENGINE_GUARD("plan_position_cancel_failure")

}  // namespace qz7
