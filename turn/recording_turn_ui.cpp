/*
 * Turns calls on the turn seam into records that can be read back afterwards. Most calls pass
 * through note, which counts them by text and lists them while tracing is on; dialogs go through
 * open, which also stores their contents. Waiting moves a simulated clock instead of pausing, and
 * handled messages are stamped with that clock. Questions take their answers from queues that must
 * be filled beforehand, or they throw.
 */
#include "turn/recording_turn_ui.h"

#include <stdexcept>

namespace qz7 {

// Looks the text up without inserting it, so asking about a call that never came gives 0 and
// leaves the counts unchanged.
int32_t RecordingTurnUi::count(const std::string& call) const {
    const auto at = counts.find(call);
    return at == counts.end() ? 0 : at->second;
}

// clock_milliseconds is not reset, so message times recorded after a clear continue from the
// earlier ones. Unused answers stay queued too.
void RecordingTurnUi::clear() {
    trace.clear();
    counts.clear();
    dialogs.clear();
    working_texts.clear();
    supply_notices.clear();
    centred_positions.clear();
    explosions.clear();
    pump_clocks.clear();
    waited_milliseconds = 0;
}

void RecordingTurnUi::note(const std::string& call) {
    // Counting does not depend on keep_trace, so count also works in long games with the trace
    // off.
    ++counts[call];
    if (keep_trace) trace.push_back(call);
}

bool RecordingTurnUi::window_visible_and_focused() {
    note("window_visible_and_focused");
    return visible && focused;
}

bool RecordingTurnUi::window_visible() {
    note("window_visible");
    return visible;
}

void RecordingTurnUi::draw_working_text_to_screen(const std::string& text) {
    note("draw_working_text_to_screen");
    // The text is kept only while tracing, though the call is counted either way.
    if (keep_trace) working_texts.push_back(text);
}

void RecordingTurnUi::draw_supply_notice(const std::string& text) {
    note("draw_supply_notice");
    if (keep_trace) supply_notices.push_back(text);
}

void RecordingTurnUi::center_map_on_map_position(const MapPosition& position, bool) {
    note("center_map_on_map_position");
    // Positions are stored even with the trace off, unlike the texts above.
    centred_positions.push_back(position);
}

void RecordingTurnUi::animate_explosion(const MapPosition& position) {
    note("animate_explosion");
    explosions.push_back(position);
}

void RecordingTurnUi::wait_milliseconds(int32_t milliseconds) {
    // Counted under the plain name but traced with its length, so a wait of 500 raises
    // "wait_milliseconds" and lists "wait 500"; note would use one text for both.
    ++counts["wait_milliseconds"];
    if (keep_trace) trace.push_back("wait " + std::to_string(milliseconds));
    waited_milliseconds += milliseconds;
    clock_milliseconds += milliseconds;
}

void RecordingTurnUi::process_pending_message() {
    note("process_pending_message");
    if (keep_trace) pump_clocks.push_back(clock_milliseconds);
}

bool RecordingTurnUi::quit_question() {
    note("quit_question");
    // The question is noted before this test, so a failing run still shows it in the counts.
    // Taking the front of an empty deque would be undefined.
    if (quit_answers.empty()) throw std::logic_error("a quit question with no scripted answer");
    const bool yes = quit_answers.front();
    quit_answers.pop_front();
    return yes;
}

void RecordingTurnUi::open(Dialog dialog) {
    // The kind has to be read before the dialog is moved into the list.
    note("dialog " + dialog.kind);
    dialogs.push_back(std::move(dialog));
}

void RecordingTurnUi::splash_message(int32_t delay, const std::string& message, int32_t country_id,
                                     const std::string& image, const std::string& sound) {
    Dialog d;
    d.kind = "message";
    // The delay is recorded but not waited, so a splash leaves both clocks where they were.
    d.delay = delay;
    d.texts = {message};
    d.country_id = country_id;
    d.image = image;
    d.sound = sound;
    open(std::move(d));
}

size_t RecordingTurnUi::splash_summary(int32_t delay, const SummaryList& list, SummaryKind kind) {
    Dialog d;
    d.kind = "summary";
    d.delay = delay;
    d.summary = list;
    d.summary_kind = static_cast<int32_t>(kind);
    open(std::move(d));
    return list.size();
}

void RecordingTurnUi::splash_turn_summary(int32_t delay, const std::string& first_line,
                                          const std::string& second_line) {
    Dialog d;
    d.kind = "turn summary";
    d.delay = delay;
    d.texts = {first_line, second_line};
    open(std::move(d));
}

void RecordingTurnUi::splash_victory_summary(int32_t delay, const std::string& message, const std::string& image,
                                             const std::string& sound) {
    Dialog d;
    d.kind = "victory";
    d.delay = delay;
    d.texts = {message};
    d.image = image;
    d.sound = sound;
    open(std::move(d));
}

void RecordingTurnUi::splash_raider_summary(int32_t delay, const std::vector<std::string>& lines,
                                            const std::vector<int32_t>& country_ids) {
    Dialog d;
    d.kind = "raider";
    d.delay = delay;
    d.texts = lines;
    d.country_ids = country_ids;
    open(std::move(d));
}

void RecordingTurnUi::splash_convoy_mpp_summary(int32_t delay, const ConvoyMppSummary& summary) {
    Dialog d;
    d.kind = "convoy";
    d.delay = delay;
    d.convoy = summary;
    open(std::move(d));
}

int32_t RecordingTurnUi::decision_box(const std::string& message, const std::string& image,
                                      const std::string& sound, int32_t country_id, uint32_t, uint32_t) {
    Dialog d;
    d.kind = "decision";
    d.texts = {message};
    d.country_id = country_id;
    d.image = image;
    d.sound = sound;
    open(std::move(d));
    // The dialog is already stored when this throws, and the message in the error tells which
    // decision lacked an answer.
    if (decision_answers.empty()) throw std::logic_error("a decision box with no scripted answer: " + message);
    const int32_t answer = decision_answers.front();
    decision_answers.pop_front();
    return answer;
}

void RecordingTurnUi::handler_called(std::string_view routine, int32_t decision) {
    // The argument is part of the key: a call with 0 is counted as "handle_mpp_collection(0)",
    // apart from the same routine with another number.
    note(std::string(routine) + "(" + std::to_string(decision) + ")");
}

}  // namespace qz7
