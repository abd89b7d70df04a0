/*
 * Decides whether a scripted event may run, and tells the players when one has. A handler builds a
 * ScriptConditions from its parameters and the decision being answered, and walk_events hands its
 * callback the events one by one. The callback asks the tests, rolls the trigger after them and
 * returns an outcome, from which removed_after tells whether the event leaves the list. The tests
 * read the live game and store no result, so changes made by one fired event are seen by the next.
 * Game and parameters are held by reference and must outlive the object.
 */
#include "turn/scripts/script_conditions.h"

#include <cmath>

#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

// Type 0 gets a single roll and goes whether it fired or missed; type 1 stays through misses until
// it fires; type 2 and above stay even after firing and can fire again on a later run. An event
// that never reached its roll is kept in each case.
bool removed_after(EventOutcome outcome, int32_t type) {
    switch (outcome) {
        case EventOutcome::fired: return type <= 1;
        case EventOutcome::missed: return type == 0;
        case EventOutcome::held_back: return false;
    }
    return false;
}

ScriptConditions::ScriptConditions(Game& game, const ScriptParameters& parameters, int32_t decision)
    : game_(game), parameters_(parameters), decision_(decision) {}

bool ScriptConditions::side_filter(int32_t ai) const {
    // With the ai option on, the side is not tested at all. Otherwise 0 fits both turns, 4 only
    // the Axis turn and 3 only the other one.
    if (game_.options->ai) return true;
    const bool axis_turn = game_.campaign->axis_turn;
    return ai == 0 || (ai == 4 && axis_turn) || (ai == 3 && !axis_turn);
}

bool ScriptConditions::country_conditions(const VariableConditionList& list) const {
    if (list.is_empty()) return parameters_.empty_country_conditions_hold;
    for (const Ref<VariableConditionEventStruct>& k : list) {
        const Country& c = *game_.country(k->country_id);
        // This form leaves the alignment out and sets no upper bound: a record asking for 40 still
        // holds at 100.
        if (parameters_.country_conditions == CountryConditionForm::mobilization_and_surrender) {
            if (c.mobilization < k->mobilization || c.surrendered != k->flag) return false;
            continue;
        }
        // Full mobilization must agree on both sides. A record asking for 40 holds from 40 to 99
        // but not at 100, and a record asking for 100 holds only at 100.
        const bool full = c.mobilization == 100;
        if (c.alignment != k->alignment || c.mobilization < k->mobilization || full != (k->mobilization == 100) ||
            c.surrendered != k->flag)
            return false;
    }
    return true;
}

bool ScriptConditions::condition_positions(const Mobilization2ConditionList& list,
                                           std::optional<Date> failsafe) const {
    const bool past_failsafe = failsafe && game_.campaign->date >= *failsafe;
    // One record is enough, and those after it are not examined, so they draw nothing. An empty
    // list gives false, past the failsafe as well.
    for (const Ref<Mobilization2ConditionEventStruct>& record : list)
        if (condition_position(*record, past_failsafe)) return true;
    return false;
}

bool ScriptConditions::every_condition_position(const Mobilization2ConditionList& list) const {
    for (const Ref<Mobilization2ConditionEventStruct>& record : list)
        if (!condition_position(*record, false)) return false;
    return true;
}

bool ScriptConditions::condition_position(const Mobilization2ConditionEventStruct& r, bool past_failsafe) const {
    // Both draws are made before the failsafe is looked at, so an examined record makes the same
    // two calls to the random generator before and after that date.
    const int32_t distance = game_.random_integer(r.min_distance, r.max_distance);
    const int32_t count = game_.random_integer(r.min_units, r.max_units);
    const int32_t mode = game_.tile_at(r.map_position)->type_id;
    if (past_failsafe) return true;
    if (count < 0) return false;
    // A record that names neither side holds only when its alignment is 0 and the drawn count is
    // 0; no units are looked for.
    if (r.alignment != 1 && r.alignment != 2) return r.alignment == 0 && count == 0;
    const bool axis = r.alignment == 1;
    auto side_units = [&](int32_t n) {
        return axis ? game_.any_axis_units_within_range_of_position(n, r.map_position, mode, distance)
                    : game_.any_allied_units_within_range_of_position(n, r.map_position, mode, distance);
    };
    auto country_units = [&](int32_t n) {
        return game_.any_country_units_within_range_of_position(n, r.map_position, mode, distance, r.country_id);
    };
    const bool country_aligned = r.country_id != 0 && game_.country(r.country_id)->alignment == r.alignment;
    // A named country must at present stand on the record's side, and the count is asked twice:
    // with 3 drawn, the side needs 3 units in range and the country needs 3 of its own.
    if (count > 0) return side_units(count) && (r.country_id == 0 || (country_aligned && country_units(count)));
    // A drawn count of 0 asks for absence, so one unit in range is enough to fail. When a country
    // is named and its own absence is asked, the record also fails if that country is not on the
    // named side.
    if (r.country_id == 0 || parameters_.absence == AbsenceForm::of_the_side) return !side_units(1);
    return country_aligned && !country_units(1);
}

bool ScriptConditions::level(int32_t level) const {
    // Difficulty 1 admits levels up to 3. Without the ai option the level is ignored.
    return !game_.options->ai || game_.options->difficulty + 2 >= level;
}

bool ScriptConditions::global_variable(const GlobalVariableStruct& v) const {
    const int32_t value = game_.campaign->global_variables_array->item(v.v);
    return v.min <= value && value <= v.max;
}

bool ScriptConditions::decision_link(const LinkStruct& link) const {
    // With decision 0, an event without a link passes and a linked one is checked against its
    // stored variable. With decision 7, only events linked to 7 can pass, so unlinked events are
    // held back.
    const int32_t decision = parameters_.link == LinkForm::end_of_turn ? 0 : decision_;
    if (decision == 0) {
        return link.decision == 0 || link.matches(game_.campaign->decision_variables_array->item(link.decision));
    }
    return link.decision == decision && link.matches(game_.campaign->decision_variables_array->item(decision));
}

bool ScriptConditions::morale_triggers(const NationalMoraleTriggerList& list) const {
    for (const Ref<NationalMoraleTriggerStruct>& t : list) {
        if (t->country_id == 0) continue;
        const Country& c = *game_.country(t->country_id);
        const int32_t ratio = morale_percentage(c.morale, c.initial_morale);
        // At a percentage of 50, a ratio of exactly 50 passes the `above` form and fails the
        // other. A handler that does not honour the flag gets the `above` form throughout.
        const bool above = !parameters_.above_honoured || t->above;
        if (above ? ratio < t->percentage : ratio >= t->percentage) return false;
    }
    return true;
}

// A trigger of 100 always passes and one of 0 never does. The call uses up a random number either
// way, so ask it once per event and after the other tests.
bool ScriptConditions::trigger_roll(int32_t trigger) const { return game_.random_integer(1, 100) <= trigger; }

bool ScriptConditions::level_variable_and_link(const GameEvent& e) const {
    return level(e.level) && global_variable(*e.global_variable) && decision_link(*e.link);
}

bool ScriptConditions::country_at_war_strength(int32_t country_id) const {
    const Country& c = *game_.country(country_id);
    return c.mobilization == 100 && !c.annexed && !c.capitals_list->is_empty();
}

bool ScriptConditions::controlled_by(const MapPosition& p, int32_t alignment) const {
    return game_.country(game_.tile_at(p)->control_id)->alignment == alignment;
}

bool messages_shown(const MainWindow& window) {
    return window.ai_turn ? window.messages_ai_turn : window.messages_popups;
}

void announce(MainWindow& window, const Announcement& a) {
    if (a.text.empty()) return;
    TurnUi& ui = window.turn_ui();
    if (a.centre) {
        ui.center_map_on_map_position(*a.centre, true);
        ui.wait_milliseconds(500);
    }
    const bool hidden = a.held_back_when_hidden && !ui.window_visible_and_focused();
    // The missed list is filled without asking messages_shown, so a text held back here is kept
    // even when messages are switched off for this turn.
    if (hidden) {
        window.missed_splash_list.push_back({std::string(a.text), a.country_id});
    } else if (messages_shown(window)) {
        ui.splash_message(a.delay, std::string(a.text), a.country_id, std::string(a.image), std::string(a.sound));
        if (a.redraw_after_message) {
            ui.draw_map_to_screen();
            ui.wait_milliseconds(500);
        }
    }
    const bool cursor = a.wait_cursor && !hidden;
    if (cursor && a.cursor_before_summary) ui.change_cursot_to_wait();
    window.activity_summary_list.push_back({std::string(a.text), a.country_id});
    if (cursor && !a.cursor_before_summary) ui.change_cursot_to_wait();
}

void show_changed_map(MainWindow& window) {
    TurnUi& ui = window.turn_ui();
    ui.draw_map_layers_on_background();
    ui.draw_map_to_screen();
    ui.draw_mini_map_to_screen();
    ui.draw_scroll_box_to_screen(window.map_offset_x, window.map_offset_y);
    ui.wait_milliseconds(500);
}

std::string join_message(MainWindow& window, int32_t country_id) {
    // The side is read from the country as it stands, so call this after its alignment has been
    // changed.
    const int32_t side = window.game->country(country_id)->alignment;
    const char* key = side == Game::axis_alignment     ? "#JOINS_THE_AXIS="
                      : side == Game::allied_alignment ? "#JOINS_THE_ALLIES="
                                                       : nullptr;
    if (!key) return "";
    return window.country_names().item(country_id) + " " + window.localized_text(key);
}

}  // namespace qz7
