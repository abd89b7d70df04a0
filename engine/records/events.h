/*
 * Defines the event kinds as plain data that visitors can walk. Each heir names its fields in
 * QZ7_FIELD_GROUP, which overrides one visitor group, passes the parent's fields first and takes
 * each field's name from the macro text, so the C++ identifier is also the name the visitor sees.
 * A group defines a function and can appear once per class; a field left out of every group is
 * never visited. LoopCircuit and LoopStruct stand apart from that scheme and tie units at sea to
 * their LoopEvent and, where there is one, to a PlanEvent.
 */
#pragma once
// Scripted events: one class per kind, all heirs of GameEvent, and the records of the sea loops in
// operation. Events come with the campaign; the game marks, changes and removes them, and builds new
// ones only for the computer's plans.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/list.h"
#include "engine/records/conditions.h"
#include "engine/records/record.h"
#include "engine/records/unit.h"

namespace qz7 {

namespace detail {
// Field names of one group, split once from the macro's argument text and kept for the run.
std::vector<std::string> split_field_names(std::string_view text);

// Pairs the names with the fields by position, so `names` needs at least as many entries as there
// are fields. The macro ensures this by making both from the same arguments.
template <class... T>
void visit_named(FieldVisitor& v, const std::vector<std::string>& names, T&... fields) {
    // The comma fold runs strictly left to right, which makes i++ dependable: for (country_id,
    // transfer_id), names[0] goes with country_id and names[1] with transfer_id.
    size_t i = 0;
    (visit_value(v, names[i++].c_str(), fields), ...);
}
}  // namespace detail

// Declares one visitor group of an heir: its parent's fields of the group, then the listed ones.
#define QZ7_FIELD_GROUP(Parent, group, ...)                                              \
protected:                                                                               \
    void group(FieldVisitor& v) override {                                               \
        Parent::group(v);                                                                \
        static const auto names = ::qz7::detail::split_field_names(#__VA_ARGS__);        \
        ::qz7::detail::visit_named(v, names, __VA_ARGS__);                               \
    }                                                                                    \
                                                                                         \
public:

using VariableConditionList = List<Ref<VariableConditionEventStruct>>;
using Mobilization2ConditionList = List<Ref<Mobilization2ConditionEventStruct>>;
using TacticalConditionList = List<Ref<TacticalConditionEventStruct>>;
using NationalMoraleTriggerList = List<Ref<NationalMoraleTriggerStruct>>;

// The class of an event kind's subject list `list`: condition records for the kinds that test unit
// presence, country conditions for war entries, third mobilizations, plans and the computer's
// scripted purchases, research and diplomacy, target records for
// supply and strength events, cells for the rest.
std::string_view event_list_class(std::string_view event_class);

// Common part of every event kind. An heir adds its own fields and extends the visitor groups
// below; the string in QZ7_OBJECT is the key by which event_list_class and the range table know
// the kind, so all of them must agree.
class GameEvent : public Record {
    QZ7_OBJECT(GameEvent, "GAME_EVENT")
public:
    // The subject list; its element kind depends on the event kind (cells, strength areas,
    // conditions), so any object is accepted here.
    Ref<Object> list;
    std::string name;
    std::string popup;
    std::string image;
    std::string sound;
    Ref<GlobalVariableStruct> global_variable;
    // The decision in a link may be 0, while decision events are numbered from 1, so 0 links to
    // none of them.
    Ref<LinkStruct> link;
    bool flag = false;  // still active
    // A percentage, by its range.
    int32_t trigger = 0;
    int32_t type = 0;
    int32_t ai = 0;  // play mode code
    int32_t level = 0;

    // Sets the common fields (arguments in this order).
    void make(const Ref<Object>& a_list, const std::string& a_name, const std::string& a_popup,
              const std::string& an_image, const std::string& a_sound, int32_t a_trigger, bool a_flag, int32_t a_type,
              int32_t an_ai, int32_t a_level, const Ref<GlobalVariableStruct>& a_global_variable,
              const Ref<LinkStruct>& a_link);
    // Switches the event on or off without taking it out of any list.
    void set_flag(bool b) { flag = b; }

protected:
    // The groups are virtual so that an heir's override can call its parent's and then add to it.
    // An heir with nothing to add to a group simply inherits it, as FreeUnitEvent does with the
    // references and booleans.
    void visit_references(FieldVisitor& v) override;
    void visit_booleans(FieldVisitor& v) override;
    void visit_integers(FieldVisitor& v) override;
};

// Its subject list holds map cells, so the country conditions need a field of their own.
class TerritoryEvent : public GameEvent {
    QZ7_OBJECT(TerritoryEvent, "TERRITORY_EVENT")
public:
    Date date;
    // The countries the cession waits on (a treaty's other signatories still at war, say); all must hold.
    Ref<VariableConditionList> variable_condition_list;
    int32_t country_id = 0;
    int32_t transfer_id = 0;
    // Each use of the macro ends by reopening the public section, so members declared after it are
    // public whatever came before.
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, variable_condition_list)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, transfer_id)
    // Older files had no country conditions: an empty list, never a void one.
    void correct_mismatch(const MismatchValues& unplaced) override;
};

// Has the same date and country pair as a territory event but no country conditions; its subject
// list holds map cells.
class AnnexationEvent : public GameEvent {
    QZ7_OBJECT(AnnexationEvent, "ANNEXATION_EVENT")
public:
    Date date;
    int32_t country_id = 0;
    int32_t transfer_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, transfer_id)
};

// Needs no condition field of its own, because for this kind `list` already holds the country
// conditions.
class WarEntryEvent : public GameEvent {
    QZ7_OBJECT(WarEntryEvent, "WAR_ENTRY_EVENT")
public:
    Date date;
    int32_t country_id = 0;
    int32_t alignment = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, alignment)
};

// Three kinds of number sit side by side here: country ids, mobilization levels and percentages.
// The names alone do not tell them apart, so check the range table before comparing or assigning
// them.
class ConvoyEvent : public GameEvent {
    QZ7_OBJECT(ConvoyEvent, "CONVOY_EVENT")
public:
    MapPosition source_position;
    MapPosition destination_position;
    // Indexed 1 .. 4, not from 0; each element is a percentage.
    Ref<Array<int32_t>> season_decrease_array;
    // A mobilization level from 0 to full mobilization, not a country id as the name suggests. The
    // same goes for transfer_id_trigger.
    int32_t country_id_trigger = 0;
    int32_t country_id = 0;
    // A major power only, 1 up to the last major; the default 0 lies outside that range and must
    // be replaced.
    int32_t transfer_id = 0;
    int32_t transfer_id_trigger = 0;
    int32_t percentage = 0;
    int32_t max_percentage = 0;

    // Stores the value as given, so the caller must keep it a valid percentage.
    void set_percentage(int32_t i) { percentage = i; }
    QZ7_FIELD_GROUP(GameEvent, visit_references, source_position, destination_position, season_decrease_array)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id_trigger, country_id, transfer_id, transfer_id_trigger,
                    percentage, max_percentage)
};

class ResourceEvent : public GameEvent {
    QZ7_OBJECT(ResourceEvent, "RESOURCE_EVENT")
public:
    Ref<VariableConditionList> variable_condition_list;
    // Holds unit presence conditions and not bare cells; `list` is where this kind keeps its map
    // cells.
    Ref<Mobilization2ConditionList> condition_position_list;
    Date date;
    int32_t country_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, variable_condition_list, condition_position_list, date)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id)
};

class SupplyEvent : public GameEvent {
    QZ7_OBJECT(SupplyEvent, "SUPPLY_EVENT")
public:
    // Each source record carries a unit type or -1, separate from the SupplyEventStruct targets in
    // `list`.
    Ref<List<Ref<SourceEventStruct>>> source_list;
    Date date;
    Ref<VariableConditionList> variable_condition_list;
    int32_t country_id = 0;
    // A country id by its range, not a boolean or a bit mask.
    int32_t flag_id = 0;
    // Takes 0 .. 4, one value more than the four seasons a convoy's decrease array is indexed by.
    int32_t season_flag = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, source_list, date, variable_condition_list)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, flag_id, season_flag)
};

// Its `list` holds the StrengthEventStruct areas.
class StrengthEvent : public GameEvent {
    QZ7_OBJECT(StrengthEvent, "STRENGTH_EVENT")
public:
    Date date;
    Ref<VariableConditionList> variable_condition_list;
    // Unit presence conditions. They need this field because `list` is taken up by the strength
    // areas.
    Ref<Mobilization2ConditionList> condition_position_list;
    int32_t country_id = 0;
    int32_t flag_id = 0;
    int32_t season_flag = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, variable_condition_list, condition_position_list)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, flag_id, season_flag)
};

// Carries the units themselves in unit_list, while the presence conditions that decide on it are
// in `list`. Both dates and the position are held by value.
class UnitEvent : public GameEvent {
    QZ7_OBJECT(UnitEvent, "UNIT_EVENT")
public:
    Date date;
    Date failsafe_date;
    MapPosition map_position;
    Ref<VariableConditionList> variable_condition_list;
    Ref<List<Ref<Unit>>> unit_list;
    bool full_research = false;
    int32_t country_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, failsafe_date, map_position, variable_condition_list, unit_list)
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, full_research)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id)
};

// Adds integers only. It has no date and no condition fields, so its timing and conditions rest on
// what it inherits from GameEvent.
class FreeUnitEvent : public GameEvent {
    QZ7_OBJECT(FreeUnitEvent, "FREE_UNIT_EVENT")
public:
    int32_t country_id = 0;
    int32_t transfer_id = 0;
    int32_t land_percentage = 0;
    int32_t naval_percentage = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, transfer_id, land_percentage, naval_percentage)
};

// Undated, like the free unit event. range is a distance, and partisan_flag is a code of four
// values, 0 .. 3, so it must not be tested as a boolean.
class PartisanEvent : public GameEvent {
    QZ7_OBJECT(PartisanEvent, "PARTISAN_EVENT")
public:
    bool add_unit = false;
    bool restricted = false;
    int32_t country_id = 0;
    int32_t partisan_flag = 0;
    int32_t range = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, add_unit, restricted)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, partisan_flag, range)
};

// Names three countries and has neither a date nor conditions of its own, unlike Surrender2Event,
// which has both but no surrendered_to.
class Surrender1Event : public GameEvent {
    QZ7_OBJECT(Surrender1Event, "SURRENDER_1_EVENT")
public:
    int32_t country_id = 0;
    int32_t transfer_id = 0;
    int32_t surrendered_to = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, transfer_id, surrendered_to)
};

// The dated form of surrender: country conditions are in variable_condition_list, unit presence
// conditions in `list`.
class Surrender2Event : public GameEvent {
    QZ7_OBJECT(Surrender2Event, "SURRENDER_2_EVENT")
public:
    Date date;
    Ref<VariableConditionList> variable_condition_list;
    bool armistice = false;
    int32_t country_id = 0;
    int32_t transfer_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, variable_condition_list)
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, armistice)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, transfer_id)
};

// Tests one condition record and not a list of them, and has no date. Its range row also differs
// from the second kind's: a country, a political event code 0 or 1, and an alignment.
class Mobilization1Event : public GameEvent {
    QZ7_OBJECT(Mobilization1Event, "MOBILIZATION_1_EVENT")
public:
    Ref<MobilizationEventStruct> mobilization;
    Ref<Mobilization1ConditionEventStruct> condition;
    int32_t country_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, mobilization, condition)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id)
};

// Adds a date and country conditions to the mobilization record; the unit presence conditions are
// in `list`.
class Mobilization2Event : public GameEvent {
    QZ7_OBJECT(Mobilization2Event, "MOBILIZATION_2_EVENT")
public:
    Date date;
    Ref<MobilizationEventStruct> mobilization;
    Ref<VariableConditionList> variable_condition_list;
    int32_t country_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, mobilization, variable_condition_list)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id)
};

// Has the date and mobilization record of the second kind, but its country conditions are in
// `list`, so there is no separate field for them.
class Mobilization3Event : public GameEvent {
    QZ7_OBJECT(Mobilization3Event, "MOBILIZATION_3_EVENT")
public:
    Date date;
    Ref<MobilizationEventStruct> mobilization;
    int32_t country_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, mobilization)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id)
};

class BelligerenceEvent : public GameEvent {
    QZ7_OBJECT(BelligerenceEvent, "BELLIGERENCE_EVENT")
public:
    Date date;
    Date failsafe_date;
    Ref<VariableConditionList> variable_condition_list;
    // Plain map cells, unlike the condition records in `list` and variable_condition_list. All
    // three lists belong to one event and are not interchangeable.
    Ref<List<MapPosition>> belligerence_condition_list;
    int32_t country_id = 0;
    // The second country of the pair; both ids have the full country range.
    int32_t belligerence_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, failsafe_date, variable_condition_list,
                    belligerence_condition_list)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, belligerence_id)
};

// Describes a loop as the campaign sets it; the state of a loop in operation is kept in
// LoopCircuit, which refers back to this event.
class LoopEvent : public GameEvent {
    QZ7_OBJECT(LoopEvent, "LOOP_EVENT")
public:
    Ref<List<MapPosition>> finish_list;
    std::optional<MapPosition> map_position;  // the tile its side must hold; none when the loop has no such tile
    int32_t country_id = 0;
    int32_t delay = 0;
    int32_t failed_delay = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, finish_list, map_position)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, delay, failed_delay)
};

// Belongs to an alignment and not to a country, so it has no country_id. Its subject list holds
// map cells.
class VictoryEvent : public GameEvent {
    QZ7_OBJECT(VictoryEvent, "VICTORY_EVENT")
public:
    Date date;
    Ref<NationalMoraleTriggerList> national_morale_trigger_list;
    int32_t alignment = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, national_morale_trigger_list)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, alignment)
    // Older files had no morale triggers: an empty list, never a void one.
    void correct_mismatch(const MismatchValues& unplaced) override;
};

class PopupEvent : public GameEvent {
    QZ7_OBJECT(PopupEvent, "POPUP_EVENT")
public:
    Date date;
    Ref<VariableConditionList> variable_condition_list;
    bool display_first = false;
    int32_t country_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, variable_condition_list)
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, display_first)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id)
};

// Unit presence conditions are in `list` and country conditions in variable_condition_list, while
// alignment_position is a single record.
class MoraleEvent : public GameEvent {
    QZ7_OBJECT(MoraleEvent, "MORALE_EVENT")
public:
    Date date;
    std::string nm_text;
    MapPosition objective_text_position;
    Ref<MoraleEventStruct> alignment_position;
    Ref<VariableConditionList> variable_condition_list;
    int32_t country_id = 0;
    // Signed: a negative value takes morale away. nm_turns counts turns and is not part of the
    // amount.
    int32_t nm = 0;
    int32_t nm_turns = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, nm_text, objective_text_position, alignment_position,
                    variable_condition_list)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, nm, nm_turns)
};

class DecisionEvent final : public GameEvent {
    QZ7_OBJECT(DecisionEvent, "DECISION_EVENT")
public:
    // Three colour parts packed into one integer, the lowest byte first: 224 + 54528 + 12582912 =
    // 12637664.
    static constexpr int32_t kOlderShadowRgb = 224 + 213 * 256 + 192 * 65536;

    std::string ai_response_popup;
    std::string mpp_text;
    Date date;
    MapPosition map_position;
    Ref<NationalMoraleTriggerList> national_morale_trigger_list;
    Ref<VariableConditionList> variable_condition_list;
    int32_t text_rgb = 0;
    // A new event starts with a shadow of 0; kOlderShadowRgb is applied only by correct_mismatch.
    int32_t shadow_rgb = 0;
    bool display_first = false;
    int32_t country_id = 0;
    int32_t ai_response = 0;
    // Valid from 1, so the default 0 marks an event whose number is still to be set.
    int32_t decision = 0;
    int32_t mpp = 0;
    int32_t mpp_turns = 0;
    // The references are missing from these groups because the colours need the hand-written
    // visitor below.
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, display_first)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, ai_response, decision, mpp, mpp_turns)
    // Older files had no colours: black text on the parchment shadow, and no morale triggers.
    void correct_mismatch(const MismatchValues& unplaced) override;

protected:
    // The two colours follow the texts, dates and lists.
    void visit_references(FieldVisitor& v) override;
};

class PurchaseEvent : public GameEvent {
    QZ7_OBJECT(PurchaseEvent, "PURCHASE_EVENT")
public:
    // An array of arrays of unit numbers. Outer and inner arrays may each start at 0 or 1, so loop
    // from the lower bound and not from a fixed index.
    Ref<Array<Ref<Array<int32_t>>>> unit_array;
    Date date;
    MapPosition map_position;
    Ref<List<MapPosition>> friendly_position_list;
    Ref<TacticalConditionList> tactical_condition_list;
    // Unit presence conditions, as are those of cancel_list; the country conditions of this kind
    // are in `list`.
    Ref<Mobilization2ConditionList> activate_list;
    Ref<Mobilization2ConditionList> cancel_list;
    bool skip_funds_check = false;
    int32_t country_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, unit_array, date, map_position, friendly_position_list,
                    tactical_condition_list, activate_list, cancel_list)
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, skip_funds_check)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id)
};

class ResearchEvent : public GameEvent {
    QZ7_OBJECT(ResearchEvent, "RESEARCH_EVENT")
public:
    // The first index is the research category 0 .. 19, the second starts at 0 and ends at the
    // highest research level at most. The elements are percentages.
    Ref<Array<Ref<Array<int32_t>>>> research_array;
    Date date;
    Ref<List<MapPosition>> friendly_position_list;
    Ref<TacticalConditionList> tactical_condition_list;
    Ref<Mobilization2ConditionList> activate_list;
    Ref<Mobilization2ConditionList> cancel_list;
    bool skip_funds_check = false;
    int32_t country_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, research_array, date, friendly_position_list,
                    tactical_condition_list, activate_list, cancel_list)
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, skip_funds_check)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id)
};

// Shares the condition lists of the purchase and research kinds, but has no array of amounts: all
// it aims at is the one country in diplomacy_id.
class DiplomacyEvent : public GameEvent {
    QZ7_OBJECT(DiplomacyEvent, "DIPLOMACY_EVENT")
public:
    Date date;
    Ref<List<MapPosition>> friendly_position_list;
    Ref<TacticalConditionList> tactical_condition_list;
    Ref<Mobilization2ConditionList> activate_list;
    Ref<Mobilization2ConditionList> cancel_list;
    bool skip_funds_check = false;
    int32_t country_id = 0;
    int32_t diplomacy_id = 0;
    QZ7_FIELD_GROUP(GameEvent, visit_references, date, friendly_position_list, tactical_condition_list,
                    activate_list, cancel_list)
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, skip_funds_check)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, diplomacy_id)
};

// An operational plan of the computer opponent. Two plans are the same plan when they have the
// same country, kind and goal cell, whichever objects they are.
class PlanEvent final : public GameEvent {
    QZ7_OBJECT(PlanEvent, "PLAN_EVENT")
public:
    Ref<List<MapPosition>> goal_position_list;  // the goal first; never empty
    Date date;
    Ref<List<MapPosition>> friendly_position_list;
    Ref<Mobilization2ConditionList> activate_list;
    Ref<Mobilization2ConditionList> cancel_list;
    Ref<TacticalConditionList> tactical_condition_list;
    bool hold = false;
    int32_t country_id = 0;
    int32_t id = 0;  // plan kind 0 .. 14
    int32_t steal = 0;
    int32_t min_size = 0;
    int32_t max_size = 0;
    // Not set by make, and separate from initial_size: want_one_fewer lowers initial_size and
    // leaves this one alone.
    int32_t size = 0;
    int32_t initial_size = 0;
    int32_t build_length = 0;
    int32_t length = 0;
    // A unit type, or -1, which must be tested before it is used as an index.
    int32_t unit_id = 0;
    int32_t edge_id = 0;
    int32_t turns_passed = 0;
    // The four reals start at 0 and are visited through visit_reals, a group no other event kind
    // here extends.
    float start_ratio = 0.0f;
    float cancel_ratio = 0.0f;
    float tactical_defence = 0.0f;
    float tactical_threat = 0.0f;

    // The lists are kept as given, not copied.
    static Ref<PlanEvent> make(const Ref<Object>& list, const std::string& name, const std::string& popup,
                               int32_t trigger, bool flag, int32_t type, int32_t country_id, int32_t level,
                               int32_t id, int32_t min_size, int32_t max_size, int32_t build_length,
                               int32_t length, int32_t unit_id, int32_t edge_id,
                               const Ref<List<MapPosition>>& goal_position_list, const Date& date, int32_t steal,
                               bool hold, const Ref<List<MapPosition>>& friendly_position_list,
                               const Ref<TacticalConditionList>& tactical_condition_list,
                               const Ref<Mobilization2ConditionList>& activate_list,
                               const Ref<Mobilization2ConditionList>& cancel_list,
                               const Ref<GlobalVariableStruct>& global_variable, const Ref<LinkStruct>& link);

    // Reads the first cell without a test, so a plan must have its goal list before it is compared
    // or asked for its goal. A plan fresh from make_ref has none yet.
    MapPosition goal() const { return goal_position_list->first(); }
    // A unit the plan counted on left it: the plan wants one fewer, and never fewer than none (every
    // rule reads the wish against a count of units).
    void want_one_fewer() {
        // The test stops the count at zero: 2 becomes 1, then 0, and further calls change nothing.
        if (initial_size > 0) initial_size -= 1;
    }
    bool same_plan(const PlanEvent& other) const;
    // Forwards to same_plan, so equality through an Object reference follows the same country,
    // kind and goal rule.
    bool is_equal(Object& other) override;

    // This order follows the fields, not the arguments of make, which takes
    // tactical_condition_list before the activate and cancel lists. All of these are references,
    // so take care which order you are copying.
    QZ7_FIELD_GROUP(GameEvent, visit_references, goal_position_list, date, friendly_position_list, activate_list,
                    cancel_list, tactical_condition_list)
    QZ7_FIELD_GROUP(GameEvent, visit_booleans, hold)
    QZ7_FIELD_GROUP(GameEvent, visit_integers, country_id, id, steal, min_size, max_size, size, initial_size,
                    build_length, length, unit_id, edge_id, turns_passed)
    QZ7_FIELD_GROUP(GameEvent, visit_reals, start_ratio, cancel_ratio, tactical_defence, tactical_threat)
};

// One unit under way in a circuit, with its own waypoints and turn count, so units of the same
// circuit can be at different stages.
class LoopStruct : public Object {
    QZ7_OBJECT(LoopStruct, "LOOP_STRUCT")
public:
    Ref<Unit> unit;
    Ref<PlanEvent> plan;  // void when the unit serves no plan
    Ref<List<MapPosition>> waypoint_list;
    int32_t turns_passed = 0;
    void visit_fields(FieldVisitor& v) override;
};

// One loop in operation: the units in it, the event it comes from, and its start and finish cells.
class LoopCircuit : public Object {
    QZ7_OBJECT(LoopCircuit, "LOOP_CIRCUIT")
public:
    Ref<List<Ref<LoopStruct>>> unit_list;
    Ref<LoopEvent> loop_event;
    Ref<List<MapPosition>> start_list;
    Ref<List<MapPosition>> finish_list;
    // These delays are fields of the circuit itself, so changing them leaves the values in
    // loop_event as they were.
    int32_t delay = 0;
    int32_t failed_delay = 0;
    void visit_fields(FieldVisitor& v) override;
};

}  // namespace qz7
