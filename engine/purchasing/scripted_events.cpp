// The working lists of the computer's scripted purchases, research and diplomacy, and the condition
// tests of their events. The three kinds differ only in their lists and in the key an event is known
// by: its country, and for diplomacy also the country it courts.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/planning/condition_lists.h"

namespace qz7 {

namespace {

// Decides when two events count as the same one for the searches and removals below. Only the
// country is compared, so two purchase events of country 3 are equal here whatever else they hold.
template <class E>
bool same_key(const E& a, const E& b) {
    return a.country_id == b.country_id;
}
// Diplomacy needs both ids: country 3 courting 12 and country 3 courting 15 are different events.
// This specialization has to stay ahead of the code that uses same_key for DiplomacyEvent, or the
// general version would already have been chosen there.
template <>
bool same_key(const DiplomacyEvent& a, const DiplomacyEvent& b) {
    return a.country_id == b.country_id && a.diplomacy_id == b.diplomacy_id;
}

// A linear search by key, not by object, so a different event object with an equal key is also
// found. An empty list gives false.
template <class E>
bool holds_key(const List<Ref<E>>& list, const E& e) {
    for (int32_t i = 1; i <= list.count(); ++i)
        if (same_key(*list.i_th(i), e)) return true;
    return false;
}

// The first event of that key goes; those after it keep their order.
template <class E>
void remove_first_of_key(List<Ref<E>>& list, const E& e) {
    // Positions run from 1 to count() inclusive. When no event has the key, the loop runs out and
    // the list is unchanged.
    for (int32_t i = 1; i <= list.count(); ++i) {
        if (!same_key(*list.i_th(i), e)) continue;
        list.remove_i_th(i);
        // Leaving at once matters: the removal shifts the later events down by one, so going on
        // with i + 1 would skip one, and later events of the same key are meant to stay.
        return;
    }
}

// From the front: the event under the cursor is always the first of its own key.
template <class E>
void remove_all_events(List<Ref<E>>& list) {
    list.start();
    while (!list.after()) {
        // The reference is held by value, so the event's key can still be read while the list
        // gives up its own entry.
        const Ref<E> current = list.item();
        // An event always matches its own key, so each pass removes exactly one event and the list
        // gets shorter until it is empty.
        remove_first_of_key(list, *current);
    }
}

}  // namespace

// The event is dereferenced without a test, so callers must pass a real one. The guard macro after
// the body supplies the handler that this function-level try needs, so the two must stay together.
bool Game::has_purchase_event(const Ref<PurchaseEvent>& event) try {
    return holds_key(*campaign->purchase_event_list, *event);
}
QZ7_ENGINE_GUARD("has_purchase_event")

void Game::remove_purchase(const Ref<PurchaseEvent>& event) try {
    remove_first_of_key(*campaign->purchase_event_list, *event);
}
QZ7_ENGINE_GUARD("remove_purchase")

void Game::remove_all_purchase_events() try { remove_all_events(*campaign->purchase_event_list); }
QZ7_ENGINE_GUARD("remove_all_purchase_events")

bool Game::has_research_event(const Ref<ResearchEvent>& event) try {
    return holds_key(*campaign->research_event_list, *event);
}
QZ7_ENGINE_GUARD("has_research_event")

void Game::remove_research(const Ref<ResearchEvent>& event) try {
    // With several research events for one country, one call takes out the earliest in the list,
    // which need not be the very object passed in.
    remove_first_of_key(*campaign->research_event_list, *event);
}
QZ7_ENGINE_GUARD("remove_research")

void Game::remove_all_research_events() try { remove_all_events(*campaign->research_event_list); }
QZ7_ENGINE_GUARD("remove_all_research_events")

bool Game::has_diplomacy_event(const Ref<DiplomacyEvent>& event) try {
    // True only when an event in the list has the same country and the same courted country,
    // through the specialized same_key.
    return holds_key(*campaign->diplomacy_event_list, *event);
}
QZ7_ENGINE_GUARD("has_diplomacy_event")

void Game::remove_diplomacy(const Ref<DiplomacyEvent>& event) try {
    remove_first_of_key(*campaign->diplomacy_event_list, *event);
}
QZ7_ENGINE_GUARD("remove_diplomacy")

void Game::remove_all_diplomacy_events() try { remove_all_events(*campaign->diplomacy_event_list); }
QZ7_ENGINE_GUARD("remove_all_diplomacy_events")

// The five condition tests of each kind, the plans' own on the event's lists.
#define QZ7_SCRIPTED_EVENT_CONDITIONS(kind, Event)                                                    \
    bool Game::kind##_friendly_position_failure(const Ref<Event>& event) try {                        \
        return script_conditions::friendly_position_failure(*this, *event->friendly_position_list);   \
    }                                                                                                 \
    QZ7_ENGINE_GUARD(#kind "_friendly_position_failure")                                              \
    bool Game::kind##_variable_condition_failure(const Ref<Event>& event) try {                       \
        return script_conditions::variable_condition_failure(*this, event->list);                     \
    }                                                                                                 \
    QZ7_ENGINE_GUARD(#kind "_variable_condition_failure")                                             \
    bool Game::kind##_tactical_condition_failure(const Ref<Event>& event) try {                       \
        return script_conditions::tactical_condition_failure(*this, *event->tactical_condition_list); \
    }                                                                                                 \
    QZ7_ENGINE_GUARD(#kind "_tactical_condition_failure")                                             \
    bool Game::kind##_position_activate_failure(const Ref<Event>& event) try {                        \
        return script_conditions::position_activate_failure(*this, *event->activate_list);            \
    }                                                                                                 \
    QZ7_ENGINE_GUARD(#kind "_position_activate_failure")                                              \
    bool Game::kind##_position_cancel_failure(const Ref<Event>& event) try {                          \
        return script_conditions::position_cancel_failure(*this, *event->cancel_list);                \
    }                                                                                                 \
    QZ7_ENGINE_GUARD(#kind "_position_cancel_failure")

QZ7_SCRIPTED_EVENT_CONDITIONS(purchase, PurchaseEvent)
QZ7_SCRIPTED_EVENT_CONDITIONS(research, ResearchEvent)
QZ7_SCRIPTED_EVENT_CONDITIONS(diplomacy, DiplomacyEvent)

#undef QZ7_SCRIPTED_EVENT_CONDITIONS

}  // namespace qz7
