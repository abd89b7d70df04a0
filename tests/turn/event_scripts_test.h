/*
 * Builds event and condition records in memory, so that a test can state just the fields it cares
 * about, and starts a headless game to run them in. A test makes an event with new_event, adds
 * condition records through conditions_of, appends the event to the campaign's list and calls the
 * window's handler. ScriptTest records the random draws, so a test can also tell whether an event
 * was rolled for at all.
 */
#pragma once
// Events made in place for the script tests: active, certain (trigger 100), firing once, any side,
// global variable 1 over 0..100, no decision link, every list present and empty.
#include "engine/core/class_registry.h"
#include "engine/records/events.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {

inline constexpr int32_t kBelgium = 15;

// Event types differ in their fields, so each optional one is set behind a compile-time requires
// check and skipped where the type lacks it. A field renamed in the engine would therefore be
// skipped silently here and stay unset.
template <class E>
Ref<E> new_event(const std::string& name = "scripted") {
    auto e = make_ref<E>();
    e->name = name;
    e->list = Ref<Object>(ClassRegistry::instance().make(event_list_class(E::static_class_name())));
    e->global_variable = make_ref<GlobalVariableStruct>();
    e->global_variable->v = 1;
    e->global_variable->max = 100;
    e->link = make_ref<LinkStruct>();
    e->flag = true;
    e->trigger = 100;
    e->type = 1;
    if constexpr (requires { e->date; }) e->date = Date::make(1914, 1, 1);
    if constexpr (requires { e->variable_condition_list; }) e->variable_condition_list = make_ref<VariableConditionList>();
    if constexpr (requires { e->condition_position_list; })
        e->condition_position_list = make_ref<Mobilization2ConditionList>();
    if constexpr (requires { e->national_morale_trigger_list; })
        e->national_morale_trigger_list = make_ref<NationalMoraleTriggerList>();
    if constexpr (requires { e->source_list; }) e->source_list = make_ref<List<Ref<SourceEventStruct>>>();
    if constexpr (requires { e->alignment_position; }) e->alignment_position = make_ref<MoraleEventStruct>();
    return e;
}

// Distance and units each fill both ends of their range, so the record asks for one exact value.
inline Ref<Mobilization2ConditionEventStruct> condition(MapPosition at, int32_t units, int32_t alignment,
                                                        int32_t country_id = 0, int32_t distance = 0) {
    auto r = make_ref<Mobilization2ConditionEventStruct>();
    r->map_position = at;
    r->min_distance = r->max_distance = distance;
    r->min_units = r->max_units = units;
    r->alignment = alignment;
    r->country_id = country_id;
    return r;
}

// The record that holds wherever it is tested.
inline Ref<Mobilization2ConditionEventStruct> always() { return condition({4, 2}, 0, 0); }

// Some event types have a separate condition_position_list, while others keep their conditions in
// the main list; callers need not know which.
template <class E>
Mobilization2ConditionList& conditions_of(E& e) {
    if constexpr (requires { e.condition_position_list; }) return *e.condition_position_list;
    else return *e.list.template as<Mobilization2ConditionList>();
}

class ScriptTest : public TurnTest {
  protected:
    void SetUp() override {
        HeadlessStart how;
        how.trace_draws = true;
        start(how);
        // Starting the game may itself draw numbers and call the interface. Both records are
        // cleared so that the counts in a test begin at zero.
        headless.draws.clear();
        ui().clear();
    }
    size_t draws() const { return headless.draws.size(); }
};

}  // namespace qz7::testing
