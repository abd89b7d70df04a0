// Mobilization: the events that move countries towards war, with unit conditions near positions or
// without, the drift of countries close to war, and the events of a declaration of war or a surrender.
#include "app/main_window.h"
#include "engine/game.h"
#include "turn/scripts/mobilization.h"
#include "turn/scripts/script_conditions.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

// Countries at this mobilization or above, short of war, drift towards it every end of turn.
constexpr int32_t kDriftThreshold = 90;

// Anything but axis against allied is not opposed, so a country on neither side is never treated
// as an enemy of the side given.
bool opposed(int32_t a, int32_t b) {
    return (a == Game::axis_alignment && b == Game::allied_alignment) ||
           (a == Game::allied_alignment && b == Game::axis_alignment);
}

// Whether the event may be examined at all: live, due, its country short of war and not beaten, and
// its side filter met.
template <class E>
bool event_due(Game& g, const ScriptConditions& tests, const E& e) {
    // The date is a lower bound: an event stays due on every later date while its flag is set.
    if (!e.flag || g.campaign->date < e.date) return false;
    const Country& c = *g.country(e.country_id);
    return c.mobilization != Game::full_mobilization && !c.annexed && !c.capitals_list->is_empty() &&
           tests.side_filter(e.ai);
}

// A country at full mobilization after a mobilization event: set back to 99 for the join, which brings it
// to war on the event's side.
void join_after_mobilization(MainWindow& w, int32_t country_id, int32_t side) {
    // Lowered before the call, so handle_country_join meets a country that is still short of war.
    w.game->country(country_id)->set_mobilization(99);
    w.handle_country_join(country_id, side);
}

void run_join_unit_scripts(MainWindow& w) {
    // During a replay these scripts run only while ai_turn is set. Joins set off by political
    // events do not pass through here.
    if (!w.playing_replay || w.ai_turn) w.handle_unit_script_for_country_join(false);
}

void announce_join(MainWindow& w, int32_t country_id) {
    const std::string text = join_message(w, country_id);
    announce(w, {.text = text,
                 .country_id = country_id,
                 .delay = 3000,
                 .redraw_after_message = false,
                 .wait_cursor = false});
}

// Fires an event of the scripted mobilization lists.
template <class E>
void fire_mobilization_event(MainWindow& w, const E& e) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    // The message comes before the shift and is given whether or not the country goes to war.
    announce(w, {.text = e.popup, .country_id = e.country_id, .image = e.image, .sound = e.sound});
    const MobilizationEventStruct& m = *e.mobilization;
    // The amount is drawn between the event's min and max. Unless the shift reaches full
    // mobilization, nothing more happens than the message and the new value.
    if (shift_mobilization(g, e.country_id, m.alignment, g.random_integer(m.min, m.max))) {
        Country& c = *g.country(e.country_id);
        // Taking the first capital relies on event_due, which turns away countries whose capital
        // list is empty.
        ui.center_map_on_map_position(c.capitals_list->first(), true);
        ui.wait_milliseconds(500);
        // The join comes first, so the unit scripts and the join message find the country already
        // on its side.
        join_after_mobilization(w, e.country_id, m.alignment);
        run_join_unit_scripts(w);
        announce_join(w, e.country_id);
        ui.draw_map_layers_on_background();
        ui.draw_map_to_screen();
        ui.wait_milliseconds(500);
    }
    ui.change_cursot_to_wait();
}

}  // namespace

// The result is the only sign that the country should join; the join itself is left to the caller,
// and a caller that ignores the result would leave a country at full mobilization outside the war.
bool shift_mobilization(Game& g, int32_t country_id, int32_t side, int32_t delta) {
    Country& c = *g.country(country_id);
    // Must precede the opposed test: once a neutral has taken the side, delta keeps its sign and
    // counts in that side's favour.
    if (c.alignment == 0) c.set_alignment(side);
    if (opposed(c.alignment, side)) delta = -delta;
    c.set_mobilization(c.mobilization + delta);
    // Done before the test for a change of side, so a major never turns: at 10 with a loss of 30
    // it stops at 0.
    if (Game::is_major_country_id(country_id) && c.mobilization < 0) c.set_mobilization(0);
    if (c.mobilization < 0) {
        if (c.alignment == Game::axis_alignment)
            c.set_alignment(Game::allied_alignment);
        else if (c.alignment == Game::allied_alignment)
            c.set_alignment(Game::axis_alignment);
        // An allied minor at 20, moved 30 towards the axis, falls to -10 and so becomes an axis
        // country at 10.
        c.set_mobilization(-c.mobilization);
    }
    return c.mobilization >= Game::full_mobilization;
}

void fire_political_mobilization_event(MainWindow& w, const Mobilization1Event& e) {
    Game& g = *w.game;
    announce(w, {.text = e.popup,
                 .country_id = e.country_id,
                 .image = e.image,
                 .sound = e.sound,
                 .wait_cursor = false,
                 .held_back_when_hidden = true});
    const MobilizationEventStruct& m = *e.mobilization;
    // The message has been shown by now; short of full mobilization the event ends with the shift.
    if (!shift_mobilization(g, e.country_id, m.alignment, g.random_integer(m.min, m.max))) return;
    join_after_mobilization(w, e.country_id, m.alignment);
    announce(w, {.text = join_message(w, e.country_id),
                 .country_id = e.country_id,
                 .delay = 3000,
                 .wait_cursor = false,
                 .held_back_when_hidden = true});
}

void run_political_mobilization_events(MainWindow& w, int32_t political_event, int32_t target_id) {
    Game& g = *w.game;
    const ScriptConditions tests(g, script_parameters::kPoliticalMobilization, 0);
    const int32_t moving_side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    walk_events(*g.campaign->mobilization_1_event_list, tests.parameters(), [&](Mobilization1Event& e) {
        const Mobilization1ConditionEventStruct& k = *e.condition;
        // A condition with country 0 answers to whichever country is the target; otherwise the ids
        // must match.
        if (!e.flag || (k.country_id != target_id && k.country_id != 0) ||
            k.political_event != political_event || k.alignment != moving_side)
            return EventOutcome::held_back;
        const Country& c = *g.country(e.country_id);
        // These tests are on the country to be moved, not on the target. They match those of
        // event_due, except that no date is asked for.
        if (c.mobilization == Game::full_mobilization || c.annexed || c.capitals_list->is_empty() ||
            !tests.side_filter(e.ai) || !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        fire_political_mobilization_event(w, e);
        return EventOutcome::fired;
    });
}

void MainWindow::handle_mobilization_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_mobilization_scripts", decision_id);
    Game& g = *game;
    TurnUi& ui = turn_ui();
    const ScriptConditions tests(g, script_parameters::kMobilization, decision_id);

    // The two event lists run before the drift, so a country that an event lifts to the threshold
    // already drifts in this same call.
    walk_events(*g.campaign->mobilization_2_event_list, tests.parameters(), [&](Mobilization2Event& e) {
        if (!event_due(g, tests, e)) return EventOutcome::held_back;
        // Events of this list also need their unit conditions near positions to hold; those of the
        // next list have only country conditions.
        if (!tests.country_conditions(*e.variable_condition_list) ||
            !tests.condition_positions(subject_list_of<Mobilization2ConditionList>(e), std::nullopt) ||
            !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        fire_mobilization_event(*this, e);
        return EventOutcome::fired;
    });
    walk_events(*g.campaign->mobilization_3_event_list, tests.parameters(), [&](Mobilization3Event& e) {
        if (!event_due(g, tests, e)) return EventOutcome::held_back;
        if (!tests.country_conditions(subject_list_of<VariableConditionList>(e)) ||
            !tests.level_variable_and_link(e))
            return EventOutcome::held_back;
        if (!tests.trigger_roll(e.trigger)) return EventOutcome::missed;
        fire_mobilization_event(*this, e);
        return EventOutcome::fired;
    });

    const Array<std::string> names = country_names();
    for (int32_t id = Game::first_major_country_id; id <= Game::last_minor_country_id; ++id) {
        // The neutral control id stands for no country that could go to war.
        if (id == Game::neutral_country_id) continue;
        Country& c = *g.country(id);
        if (c.mobilization < kDriftThreshold || c.mobilization == Game::full_mobilization) continue;
        // Adds 1 to 5 on each call, so a country at 90 stands between 91 and 95 afterwards.
        c.set_mobilization(c.mobilization + g.random_integer(1, 5));
        // A country on no side has none to join: it waits at the brink.
        if (c.alignment == 0 && c.mobilization >= Game::full_mobilization) c.set_mobilization(99);
        // The flag makes this a one-time message. It is tested before the join, so a country that
        // reaches war in the same step is still announced as preparing first.
        if (!c.prepared_for_war) {
            const std::string text = names.item(id) + " " + localized_text("#PREPARES_FOR_WAR=");
            announce(*this, {.text = text, .country_id = id, .delay = 3000});
            c.set_prepared_for_war(true);
        }
        if (c.mobilization < Game::full_mobilization) continue;
        // The alignment is a real side here, because a country without one was set back to 99
        // above and has already been passed over.
        join_after_mobilization(*this, id, c.alignment);
        run_join_unit_scripts(*this);
        announce_join(*this, id);
        ui.change_cursot_to_wait();
    }
    // Done once at the end, after both event lists and the drift have changed what they will.
    ui.set_flag_tool_tips();
}
QZ7_TURN_GUARD("handle_mobilization_scripts")

}  // namespace qz7
