// The ranges of events and scripts and of the records their lists hold.
#include "engine/records/field_range_table.h"

namespace qz7::field_range_table {

// Fills the field range table with one row per event class and per record class that events hold:
// the class name, the parent class name or an empty string, then the ranges of its numeric fields.
// Rows of the event kinds name GAME_EVENT as parent and list just what they add to its five common
// fields. Field names are the strings the visitors in events.cpp and events.h pass, so renaming a
// field there means renaming it here. Dotted names reach into arrays: ".lower" and ".count" bound
// the array itself, ".item" its elements.
void add_event_ranges(const RangeAdder& add) {
    // lists() returns a collection even for one name, so [0] takes its single entry to fit this
    // plain brace list; the rows below splice whole collections in with joined(). Texts and the
    // boolean flag carry no range.
    add("GAME_EVENT", "", {lists({"list"})[0], percent("trigger"), {"type", 0, 99}, {"ai", 0, 2}, {"level", 0, 99}});
    add("TERRITORY_EVENT", "GAME_EVENT",
        joined({lists({"variable_condition_list"}), {country("country_id"), country("transfer_id")}}));
    add("ANNEXATION_EVENT", "GAME_EVENT", {country("country_id"), country("transfer_id")});
    add("WAR_ENTRY_EVENT", "GAME_EVENT", {country("country_id"), alignment("alignment")});
    // Both trigger fields run to kFullMobilization, so they hold mobilization levels and not
    // country ids. transfer_id is narrower than the country() range of the other kinds: it starts
    // at 1 and ends at the last major, which shuts out the sea and the minors.
    add("CONVOY_EVENT", "GAME_EVENT",
        joined({indexed("season_decrease_array", 1, 4),
                {percent("season_decrease_array.item"), {"country_id_trigger", 0, kFullMobilization}, country("country_id"),
                 {"transfer_id", 1, kLastMajor}, {"transfer_id_trigger", 0, kFullMobilization}, percent("percentage"),
                 percent("max_percentage")}}));
    add("RESOURCE_EVENT", "GAME_EVENT",
        joined({lists({"variable_condition_list", "condition_position_list"}), {country("country_id")}}));
    add("SUPPLY_EVENT", "GAME_EVENT",
        joined({lists({"source_list", "variable_condition_list"}),
                {country("country_id"), country("flag_id"), {"season_flag", 0, 4}}}));
    add("STRENGTH_EVENT", "GAME_EVENT",
        joined({lists({"variable_condition_list", "condition_position_list"}),
                {country("country_id"), country("flag_id"), {"season_flag", 0, 4}}}));
    add("UNIT_EVENT", "GAME_EVENT", joined({lists({"variable_condition_list", "unit_list"}), {country("country_id")}}));
    add("FREE_UNIT_EVENT", "GAME_EVENT",
        {country("country_id"), country("transfer_id"), percent("land_percentage"), percent("naval_percentage")});
    add("PARTISAN_EVENT", "GAME_EVENT", {country("country_id"), {"partisan_flag", 0, 3}, distance("range")});
    add("SURRENDER_1_EVENT", "GAME_EVENT", {country("country_id"), country("transfer_id"), country("surrendered_to")});
    add("SURRENDER_2_EVENT", "GAME_EVENT",
        joined({lists({"variable_condition_list"}), {country("country_id"), country("transfer_id")}}));
    add("MOBILIZATION_1_EVENT", "GAME_EVENT", {country("country_id")});
    add("MOBILIZATION_2_EVENT", "GAME_EVENT", joined({lists({"variable_condition_list"}), {country("country_id")}}));
    add("MOBILIZATION_3_EVENT", "GAME_EVENT", {country("country_id")});
    add("BELLIGERENCE_EVENT", "GAME_EVENT",
        joined({lists({"variable_condition_list", "belligerence_condition_list"}),
                {country("country_id"), country("belligerence_id")}}));
    add("LOOP_EVENT", "GAME_EVENT",
        joined({lists({"finish_list"}), {country("country_id"), turns("delay"), turns("failed_delay")}}));
    add("VICTORY_EVENT", "GAME_EVENT", joined({lists({"national_morale_trigger_list"}), {alignment("alignment")}}));
    add("POPUP_EVENT", "GAME_EVENT", joined({lists({"variable_condition_list"}), {country("country_id")}}));
    // nm is signed, so one event kind can lower national morale as well as raise it.
    add("MORALE_EVENT", "GAME_EVENT",
        joined({lists({"variable_condition_list"}),
                {country("country_id"), {"nm", -kMostMorale, kMostMorale}, turns("nm_turns")}}));
    // decision starts at 1 here, while LINK_STRUCT below accepts 0. A link with decision 0
    // therefore matches no decision event.
    add("DECISION_EVENT", "GAME_EVENT",
        joined({lists({"national_morale_trigger_list", "variable_condition_list"}),
                {colour("text_rgb"), colour("shadow_rgb"), country("country_id"), {"ai_response", 0, kMostPercent},
                 {"decision", 1, kDecisions}, mpp("mpp"), turns("mpp_turns")}}));
    // An array of arrays takes three levels of names: the outer bounds, the bounds of each inner
    // array under ".item", and the numbers under ".item.item". Either level may start at 0 or 1,
    // so readers must go by the stored lower bound.
    add("PURCHASE_EVENT", "GAME_EVENT",
        joined({{{"unit_array.lower", 0, 1}, entries("unit_array.count")},
                lists({"friendly_position_list", "tactical_condition_list", "activate_list", "cancel_list"}),
                {{"unit_array.item.lower", 0, 1}, entries("unit_array.item.count"), units("unit_array.item.item"),
                 country("country_id")}}));
    // The outer array has one element per research category, 0 .. 19. Each inner array must start
    // at 0, and the + 1 in its count lets the last index reach kMostResearchLevel itself.
    add("RESEARCH_EVENT", "GAME_EVENT",
        joined({indexed("research_array", 0, 19),
                lists({"friendly_position_list", "tactical_condition_list", "activate_list", "cancel_list"}),
                {{"research_array.item.lower", 0, 0}, {"research_array.item.count", 1, kMostResearchLevel + 1},
                 percent("research_array.item.item"), country("country_id")}}));
    add("DIPLOMACY_EVENT", "GAME_EVENT",
        joined({lists({"friendly_position_list", "tactical_condition_list", "activate_list", "cancel_list"}),
                {country("country_id"), country("diplomacy_id")}}));
    // unit_id may be -1, which lies outside the unit types 0 .. kLastUnitType, so code must test
    // it before using it as an index into a table by unit type.
    add("PLAN_EVENT", "GAME_EVENT",
        joined({lists({"goal_position_list", "friendly_position_list", "activate_list", "cancel_list",
                       "tactical_condition_list"}),
                {country("country_id"), {"id", 0, kLastPlanKind}, units("steal"), units("min_size"), units("max_size"),
                 units("size"), units("initial_size"), turns("build_length"), turns("length"),
                 {"unit_id", -1, kLastUnitType}, {"edge_id", 0, kAllSides}, turns("turns_passed"),
                 // The ratios a plan is judged by: its defence over its threat (or the reverse), or its
                 // defence alone while nothing threatens it, so any finite quotient of two such sums.
                 {"start_ratio", 0, kMostQuotient}, {"cancel_ratio", 0, kMostQuotient},
                 {"tactical_defence", 0, kMostMorale}, {"tactical_threat", 0, kMostMorale}}}));
    // 0 names no variable: the computer's own plans carry it, and the campaign's checks refuse it
    // wherever a rule tests the variable.
    add("GLOBAL_VARIABLE_STRUCT", "", {{"v", 0, kGlobalVariables}, {"min", -kMostEntries, kMostEntries},
                                       {"max", -kMostEntries, kMostEntries}});
    add("LINK_STRUCT", "", {{"decision", 0, kDecisions}, {"flag", 0, 2}});
    add("VARIABLE_CONDITION_EVENT_STRUCT", "",
        {country("country_id"), alignment("alignment"), {"mobilization", 0, kFullMobilization}});
    add("NATIONAL_MORALE_TRIGGER_STRUCT", "", {country("country_id"), percent("percentage")});
    add("MOBILIZATION_2_CONDITION_EVENT_STRUCT", "",
        {distance("min_distance"), distance("max_distance"), units("min_units"), units("max_units"),
         alignment("alignment"), country("country_id")});
    add("MOBILIZATION_1_CONDITION_EVENT_STRUCT", "",
        {country("country_id"), {"political_event", 0, 1}, alignment("alignment")});
    // Both ends are signed, so the change drawn from them may lower mobilization.
    add("MOBILIZATION_EVENT_STRUCT", "",
        {{"min", -kFullMobilization, kFullMobilization}, {"max", -kFullMobilization, kFullMobilization},
         alignment("alignment")});
    add("MORALE_EVENT_STRUCT", "", {alignment("alignment")});
    // The strength losses are magnitudes and start at 0; the morale adjustments are signed and may
    // go either way.
    add("STRENGTH_EVENT_STRUCT", "",
        {distance("min_distance"), distance("max_distance"), {"min_strength_loss", 0, kMostUnitStrength},
         {"max_strength_loss", 0, kMostUnitStrength}, {"min_morale_adjustment", -kMostPercent, kMostPercent},
         {"max_morale_adjustment", -kMostPercent, kMostPercent}, alignment("alignment"), country("country_id")});
    add("SUPPLY_EVENT_STRUCT", "", {{"min", 0, kMostUnitStrength}, {"max", 0, kMostUnitStrength}});
    add("SOURCE_EVENT_STRUCT", "", {{"unit_id", -1, kLastUnitType}});
    add("TACTICAL_CONDITION_EVENT_STRUCT", "", {{"id", 0, 99}});
    // Loop circuits are not events and name no parent, so the two delays are ranged again here
    // although LOOP_EVENT has fields of the same names.
    add("LOOP_CIRCUIT", "", joined({lists({"unit_list", "start_list", "finish_list"}), {turns("delay"), turns("failed_delay")}}));
    add("LOOP_STRUCT", "", joined({lists({"waypoint_list"}), {turns("turns_passed")}}));
    // Map cells count from 0, so the last valid coordinate is one less than the longest side.
    add("DATA_MAP_ENTRY", "", {{"x", 0, kMostMapSide - 1}, {"y", 0, kMostMapSide - 1}});
}

}  // namespace qz7::field_range_table
