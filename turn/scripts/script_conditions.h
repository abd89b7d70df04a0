#pragma once
// The tests that the event script handlers share, each handler stating once how it applies them, the
// walk of an event list with the upkeep by type, and the announcement of a fired event.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/records/events.h"

namespace qz7 {

class MainWindow;
class Game;

// Where the condition positions of a handler take the date from which every record holds.
enum class FailsafeField { none, failsafe_date, date };
// The decision link: as the driver runs it (decision 0 only), or with the handler's argument.
enum class LinkForm { end_of_turn, with_argument };
// How a handler walks its list: with the list's cursor, or by index.
enum class EventWalk { cursor, index };
// What a country condition asks: side, mobilization (exactly 100 when it names 100, else below it) and
// surrender; or only at least the mobilization and the surrender.
enum class CountryConditionForm { full, mobilization_and_surrender };
// What a condition position that counts no units asks: that none of the named country (or of its side,
// when it names none) stand near; or that none of the side stand near, whatever country it names.
enum class AbsenceForm { of_the_country, of_the_side };

// How one handler applies the shared tests.
struct ScriptParameters {
    std::string_view routine;
    // Condition positions: any record may hold (the others never drawn); an empty list fails.
    FailsafeField failsafe = FailsafeField::none;
    LinkForm link = LinkForm::with_argument;
    // Morale triggers: `above` asks for at least the percentage, else below it; ignored, always at least.
    bool above_honoured = false;
    EventWalk walk = EventWalk::cursor;
    // Country conditions (all must hold) and alignment positions (all must hold): an empty list holds.
    bool empty_country_conditions_hold = true;
    CountryConditionForm country_conditions = CountryConditionForm::full;
    AbsenceForm absence = AbsenceForm::of_the_country;
};

namespace script_parameters {
inline constexpr ScriptParameters kPopup{"popup", FailsafeField::none, LinkForm::end_of_turn};
inline constexpr ScriptParameters kNationalMorale{"national morale", FailsafeField::none, LinkForm::with_argument};
inline constexpr ScriptParameters kVictory{"victory", FailsafeField::none, LinkForm::end_of_turn, true};
inline constexpr ScriptParameters kConvoy{"convoy", FailsafeField::none, LinkForm::end_of_turn};
inline constexpr ScriptParameters kResource{"resource", FailsafeField::date, LinkForm::with_argument};
inline constexpr ScriptParameters kAnnexation{"annexation", FailsafeField::none, LinkForm::with_argument};
inline constexpr ScriptParameters kTerritory{"territory", FailsafeField::none, LinkForm::with_argument};
inline constexpr ScriptParameters kPartisan{"partisan", FailsafeField::none, LinkForm::with_argument};
inline constexpr ScriptParameters kLoop{"loop", FailsafeField::none, LinkForm::with_argument};
inline constexpr ScriptParameters kSupply{"supply", FailsafeField::none, LinkForm::with_argument};
inline constexpr ScriptParameters kStrength{"strength", FailsafeField::none, LinkForm::with_argument};
inline constexpr ScriptParameters kUnit{"unit", FailsafeField::failsafe_date, LinkForm::with_argument};
inline constexpr ScriptParameters kUnitForCountryJoin{.routine = "unit for country join",
                                                      .failsafe = FailsafeField::failsafe_date,
                                                      .link = LinkForm::end_of_turn,
                                                      .absence = AbsenceForm::of_the_side};
inline constexpr ScriptParameters kBelligerence{"belligerence", FailsafeField::failsafe_date,
                                               LinkForm::with_argument, false, EventWalk::index};
// The events of a declaration of war or of a surrender: no decision is answered when they run.
inline constexpr ScriptParameters kPoliticalMobilization{"political mobilization", FailsafeField::none,
                                                        LinkForm::end_of_turn};
inline constexpr ScriptParameters kMobilization{"mobilization", FailsafeField::none, LinkForm::with_argument};
inline constexpr ScriptParameters kWarEntry{"war entry",
                                           FailsafeField::none,
                                           LinkForm::with_argument,
                                           false,
                                           EventWalk::cursor,
                                           true,
                                           CountryConditionForm::mobilization_and_surrender};
}  // namespace script_parameters

// What became of an event on one run.
enum class EventOutcome {
    held_back,  // a test before the trigger roll failed
    missed,     // every test held but the roll
    fired,
};

// The event's subject list as the class its kind keeps there; a campaign error otherwise.
template <class L>
L& subject_list_of(const GameEvent& e) {
    Ref<L> l = e.list.as<L>();
    if (!l) throw std::runtime_error("the event \"" + e.name + "\" has no subject list of its kind");
    return *l;
}

// Whether the event leaves its list after this run.
bool removed_after(EventOutcome outcome, int32_t type);

class ScriptConditions {
  public:
    ScriptConditions(Game& game, const ScriptParameters& parameters, int32_t decision);

    bool side_filter(int32_t ai) const;
    bool country_conditions(const VariableConditionList& list) const;
    // Draws a distance and a count for each record examined.
    bool condition_positions(const Mobilization2ConditionList& list, std::optional<Date> failsafe) const;
    // Every record holds (an empty list holds); stops drawing at the first that fails.
    bool every_condition_position(const Mobilization2ConditionList& list) const;
    bool level(int32_t level) const;
    bool global_variable(const GlobalVariableStruct& v) const;
    bool decision_link(const LinkStruct& link) const;
    bool morale_triggers(const NationalMoraleTriggerList& list) const;
    bool trigger_roll(int32_t trigger) const;
    // Level, global variable and decision link, in that order, as every handler takes them.
    bool level_variable_and_link(const GameEvent& e) const;
    // Whether the country is mobilized fully, not annexed and holds a capital.
    bool country_at_war_strength(int32_t country_id) const;
    // Whether the controller of the tile at the position has the alignment.
    bool controlled_by(const MapPosition& p, int32_t alignment) const;

    const ScriptParameters& parameters() const { return parameters_; }

  private:
    bool condition_position(const Mobilization2ConditionEventStruct& record, bool past_failsafe) const;

    Game& game_;
    const ScriptParameters& parameters_;
    int32_t decision_;
};

// Walks the list, deciding each event; the upkeep removes what it must. Stops early when decide
// empties the list.
template <class E, class Decide>
void walk_events(List<Ref<E>>& list, const ScriptParameters& parameters, Decide&& decide) {
    if (parameters.walk == EventWalk::cursor) {
        list.start();
        while (!list.after()) {
            const Ref<E> e = list.item();
            const EventOutcome outcome = decide(*e);
            if (list.is_empty()) return;
            if (removed_after(outcome, e->type)) list.remove();
            else list.forth();
        }
        return;
    }
    int32_t i = 1;
    while (i <= list.count()) {
        const Ref<E> e = list.i_th(i);
        const EventOutcome outcome = decide(*e);
        if (list.is_empty()) return;
        if (removed_after(outcome, e->type)) list.go_i_th(i), list.remove();
        else ++i;
    }
}

// How a fired event tells the players.
struct Announcement {
    std::string_view text{};
    int32_t country_id = 0;
    std::string_view image{};
    std::string_view sound{};
    std::optional<MapPosition> centre{};  // the map centred there first, then a short wait
    int32_t delay = 5000;
    bool redraw_after_message = true;
    bool cursor_before_summary = true;
    bool wait_cursor = true;
    // While the window is hidden or lacks the focus the text goes to the missed list instead of a
    // message, and the cursor is left alone.
    bool held_back_when_hidden = false;
};

// Whether messages show on this turn: the player's under the pop-up switch, the computer's under its own.
bool messages_shown(const MainWindow& window);
// Nothing when the text is empty; else the centring, the message when shown, the wait cursor and the
// summary line of the text and the country.
void announce(MainWindow& window, const Announcement& a);
// The map recomposed and shown with the mini map and its scroll box after a script changed tiles, and
// the short wait that lets the player see it.
void show_changed_map(MainWindow& window);
// The name of a country that has joined a side and the words of its side; "" for a country still neutral.
std::string join_message(MainWindow& window, int32_t country_id);

}  // namespace qz7
