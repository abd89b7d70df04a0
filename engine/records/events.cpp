/*
 * Holds the out-of-line parts of the event records: the lookup from event kind to the class of its
 * subject list, the splitter that feeds the header's field macro, the common fields' setter and
 * visitors, and the defaults for older files. Visitors hand over the parent's fields before an
 * heir's own, under fixed names. Plans are built by PlanEvent::make and compared by country, kind
 * and goal, not by object. The loop records visit their fields in one flat pass, since they are
 * not heirs of GameEvent.
 */
#include "engine/records/events.h"

namespace qz7 {

// Compares the class name given to QZ7_OBJECT, letter for letter. A name in neither table nor the
// two tests falls through to map cells, as "LOOP_EVENT" does, so a new kind with another element
// class must be entered here.
std::string_view event_list_class(std::string_view event_class) {
    // Each kind in this table also has a variable_condition_list of its own, which leaves `list`
    // free for the unit presence conditions.
    static constexpr std::string_view kConditions[] = {"POPUP_EVENT",         "MORALE_EVENT",
                                                       "UNIT_EVENT",          "BELLIGERENCE_EVENT",
                                                       "SURRENDER_2_EVENT",   "MOBILIZATION_2_EVENT",
                                                       "DECISION_EVENT"};
    // These kinds have no variable_condition_list field; their country conditions are held in
    // `list` itself.
    static constexpr std::string_view kCountryConditions[] = {"WAR_ENTRY_EVENT", "MOBILIZATION_3_EVENT", "PLAN_EVENT",
                                                              "PURCHASE_EVENT",  "RESEARCH_EVENT",       "DIPLOMACY_EVENT"};
    for (std::string_view k : kConditions)
        if (k == event_class) return "LIST[MOBILIZATION_2_CONDITION_EVENT_STRUCT]";
    for (std::string_view k : kCountryConditions)
        if (k == event_class) return "LIST[VARIABLE_CONDITION_EVENT_STRUCT]";
    if (event_class == "SUPPLY_EVENT") return "LIST[SUPPLY_EVENT_STRUCT]";
    if (event_class == "STRENGTH_EVENT") return "LIST[STRENGTH_EVENT_STRUCT]";
    return "LIST[MAP_POSITION]";
}

// Turns the macro's argument text into names: "date, nm_text" gives "date" and "nm_text". Blanks
// are dropped wherever they stand, so a group wrapped over two lines splits the same way.
std::vector<std::string> detail::split_field_names(std::string_view text) {
    std::vector<std::string> names;
    std::string current;
    for (char c : text) {
        if (c == ',') {
            names.push_back(current);
            current.clear();
        } else if (c != ' ' && c != '\n' && c != '\t') {
            current += c;
        }
    }
    // The last name has no comma after it and is added here. An empty text thus gives one empty
    // name, not an empty vector.
    names.push_back(current);
    return names;
}

// Heirs with a make of their own hide this one and must call it as GameEvent::make. The objects
// behind the references are shared with the caller, not cloned.
void GameEvent::make(const Ref<Object>& a_list, const std::string& a_name, const std::string& a_popup,
                     const std::string& an_image, const std::string& a_sound, int32_t a_trigger, bool a_flag,
                     int32_t a_type, int32_t an_ai, int32_t a_level, const Ref<GlobalVariableStruct>& a_global_variable,
                     const Ref<LinkStruct>& a_link) {
    list = a_list;
    name = a_name;
    popup = a_popup;
    image = an_image;
    sound = a_sound;
    trigger = a_trigger;
    flag = a_flag;
    type = a_type;
    ai = an_ai;
    level = a_level;
    global_variable = a_global_variable;
    link = a_link;
}

void GameEvent::visit_references(FieldVisitor& v) {
    visit_value(v, "list", list);
    v.field("name", name);
    v.field("popup", popup);
    v.field("image", image);
    v.field("sound", sound);
    visit_value(v, "global_variable", global_variable);
    visit_value(v, "link", link);
}

void GameEvent::visit_booleans(FieldVisitor& v) { v.field("flag", flag); }

void GameEvent::visit_integers(FieldVisitor& v) {
    v.field("trigger", trigger);
    v.field("type", type);
    v.field("ai", ai);
    v.field("level", level);
}

// Replaces the list only when it is void, so one that was read from the file is kept.
void TerritoryEvent::correct_mismatch(const MismatchValues&) {
    if (variable_condition_list.is_void()) variable_condition_list = make_ref<VariableConditionList>();
}

void VictoryEvent::correct_mismatch(const MismatchValues&) {
    if (national_morale_trigger_list.is_void()) national_morale_trigger_list = make_ref<NationalMoraleTriggerList>();
}

// Written by hand because the field macro has no way to send a value through v.colour. It must
// still call the parent first, as the macro does, or the common fields would be left out.
void DecisionEvent::visit_references(FieldVisitor& v) {
    GameEvent::visit_references(v);
    visit_value(v, "ai_response_popup", ai_response_popup);
    visit_value(v, "mpp_text", mpp_text);
    visit_value(v, "date", date);
    visit_value(v, "map_position", map_position);
    visit_value(v, "national_morale_trigger_list", national_morale_trigger_list);
    visit_value(v, "variable_condition_list", variable_condition_list);
    v.colour("text_rgb", text_rgb);
    v.colour("shadow_rgb", shadow_rgb);
}

void DecisionEvent::correct_mismatch(const MismatchValues&) {
    // A plain integer has no void state to test, so the colours are set outright, while the list
    // below is replaced only if void.
    text_rgb = 0;
    shadow_rgb = kOlderShadowRgb;
    if (national_morale_trigger_list.is_void()) national_morale_trigger_list = make_ref<NationalMoraleTriggerList>();
}

// Mind the argument order: country_id stands between type and level, where GameEvent::make takes
// ai. size, initial_size, turns_passed and the four reals are not set and stay 0 until the caller
// fills them.
Ref<PlanEvent> PlanEvent::make(const Ref<Object>& list, const std::string& name, const std::string& popup,
                               int32_t trigger, bool flag, int32_t type, int32_t country_id, int32_t level, int32_t id,
                               int32_t min_size, int32_t max_size, int32_t build_length, int32_t length,
                               int32_t unit_id, int32_t edge_id, const Ref<List<MapPosition>>& goal_position_list,
                               const Date& date, int32_t steal, bool hold,
                               const Ref<List<MapPosition>>& friendly_position_list,
                               const Ref<TacticalConditionList>& tactical_condition_list,
                               const Ref<Mobilization2ConditionList>& activate_list,
                               const Ref<Mobilization2ConditionList>& cancel_list,
                               const Ref<GlobalVariableStruct>& global_variable, const Ref<LinkStruct>& link) {
    auto p = make_ref<PlanEvent>();
    // A plan gets no image, no sound and play mode code 0.
    p->GameEvent::make(list, name, popup, "", "", trigger, flag, type, 0, level, global_variable, link);
    p->country_id = country_id;
    p->id = id;
    p->min_size = min_size;
    p->max_size = max_size;
    p->build_length = build_length;
    p->length = length;
    p->unit_id = unit_id;
    p->edge_id = edge_id;
    p->goal_position_list = goal_position_list;
    p->date = date;
    p->steal = steal;
    p->hold = hold;
    p->friendly_position_list = friendly_position_list;
    p->tactical_condition_list = tactical_condition_list;
    p->activate_list = activate_list;
    p->cancel_list = cancel_list;
    return p;
}

// Sizes, dates and ratios do not count: two plans of country 3, kind 5 and one goal cell are equal
// even if one wants 4 units and the other 9. Goals are read only once country and kind agree, and
// then both goal lists must hold a cell.
bool PlanEvent::same_plan(const PlanEvent& other) const {
    return country_id == other.country_id && id == other.id && goal() == other.goal();
}

// The cast gives null for any object that is not a plan, so comparing with another kind of event
// is false and not an error.
bool PlanEvent::is_equal(Object& other) {
    const auto* plan = dynamic_cast<const PlanEvent*>(&other);
    return plan && same_plan(*plan);
}

void LoopStruct::visit_fields(FieldVisitor& v) {
    visit_value(v, "unit", unit);
    visit_value(v, "plan", plan);
    visit_value(v, "waypoint_list", waypoint_list);
    v.field("turns_passed", turns_passed);
}

void LoopCircuit::visit_fields(FieldVisitor& v) {
    visit_value(v, "unit_list", unit_list);
    visit_value(v, "loop_event", loop_event);
    visit_value(v, "start_list", start_list);
    visit_value(v, "finish_list", finish_list);
    v.field("delay", delay);
    v.field("failed_delay", failed_delay);
}

}  // namespace qz7
