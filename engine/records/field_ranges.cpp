#include "engine/records/field_ranges.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/pointer_numbers.h"
#include "engine/records/campaign.h"
#include "engine/records/small_records.h"

namespace qz7 {
namespace {

using namespace limits;

// Ranges shared by many fields.
FieldRange country(std::string_view f) { return {f, 0, kLastCountry}; }
FieldRange percent(std::string_view f) { return {f, 0, kMostPercent}; }
FieldRange turns(std::string_view f) { return {f, 0, kMostTurns}; }
FieldRange units(std::string_view f) { return {f, 0, kMostUnits}; }
FieldRange distance(std::string_view f) { return {f, 0, kMostDistance}; }
FieldRange mpp(std::string_view f) { return {f, -kMostMpp, kMostMpp}; }
FieldRange cost(std::string_view f) { return {f, 0, kMostCost}; }
FieldRange entries(std::string_view f) { return {f, 0, kMostEntries}; }
FieldRange colour(std::string_view f) { return {f, 0, kWhite}; }
// Which side a condition or record takes: none, the Allies or the Axis.
FieldRange alignment(std::string_view f) { return {f, 0, 2}; }
// An array the rules index from `lower` to `upper`: it starts there or below and holds at least as
// many entries (the structure checks see that it covers the whole span; wider ones are harmless).
std::vector<FieldRange> indexed(const std::string& f, int32_t lower, int32_t upper) {
    static std::deque<std::string> names;  // the table's field names live as long as the table
    names.push_back(f + ".lower");
    const std::string_view l = names.back();
    names.push_back(f + ".count");
    const std::string_view c = names.back();
    return {{l, 0, static_cast<double>(lower)}, {c, static_cast<double>(upper - lower + 1), kMostEntries}};
}

std::vector<FieldRange> joined(std::initializer_list<std::vector<FieldRange>> parts) {
    std::vector<FieldRange> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A list of records or positions of any length.
std::vector<FieldRange> lists(std::initializer_list<std::string_view> names) {
    static std::deque<std::string> keys;
    std::vector<FieldRange> out;
    for (std::string_view n : names) {
        keys.push_back(std::string(n) + ".count");
        out.push_back(entries(keys.back()));
    }
    return out;
}

std::vector<ClassRanges> make_table() {
    std::vector<ClassRanges> t;
    const auto add = [&](std::string_view name, std::string_view base, std::vector<FieldRange> fields) {
        t.push_back({name, base, std::move(fields)});
    };

    // Map objects. A frame index picks a picture of the layer's sheet; an edge is a bit per side; a
    // cost of -1 marks impassable terrain.
    add("GAME_OBJECT", "", {{"type_id", 0, 3}, {"index", 0, 65535}});
    add("MAP_OBJECT", "GAME_OBJECT", {{"movement_cost", -1, kMostTurns}});
    // A tile's edge also carries its outline, the four bits above the sixteenth.
    add("TILE", "MAP_OBJECT", {country("country_id"), country("control_id"), {"edge_id", 0, 0xFFFFF}});
    add("TERRAIN", "MAP_OBJECT", {{"id", 0, 255}, {"edge_id", 0, kAllSides}});
    add("RESOURCE", "TERRAIN", {{"strength", 0, kMostUnitStrength}, {"level", 0, kMostResearchLevel}});
    add("FORTIFICATION", "RESOURCE", {});

    // Units.
    add("UNIT", "GAME_OBJECT",
        {lists({"battle_honours"})[0], {"id", 0, kLastUnitType}, country("country_id"), country("control_id"),
         {"edge_id", 0, kAllSides}, {"strength", 0, kMostUnitStrength}, {"action_points", 0, kMostUnits},
         {"strikes", 0, kMostUnits}, {"intercepts", 0, kMostUnits}, {"supply", 0, kMostUnitStrength},
         {"level_1", 0, kMostResearchLevel}, {"level_2", 0, kMostResearchLevel}, {"level_3", 0, kMostResearchLevel},
         {"exceeded_builds", 0, kMostUnits}, cost("cost"), {"experience", 0, kMostExperience},
         {"morale", -kMostMorale, kMostMorale}});
    add("LAND_UNIT", "UNIT", {{"entrenchment", 0, kMostUnitStrength}, {"hq_rating", 0, kMostHqRating}});
    add("HQ", "LAND_UNIT", joined({lists({"attached_unit_list", "attachment_range_list"}), {{"mode", 0, 2}}}));
    add("ARTILLERY", "LAND_UNIT", {{"mode", 0, 2}, {"reserve_shells", 0, kMostUnits}});
    add("ENGINEERS", "LAND_UNIT", {{"fortification_edge_id", 0, kAllSides}});
    add("PARATROOPS", "LAND_UNIT", {});
    add("AIR_FLEET", "LAND_UNIT", {{"mode", 0, 2}});
    add("CARRIER", "UNIT", {{"mode", 0, 2}, {"cap_mode", 0, 2}, {"carrier_strength", 0, kMostUnitStrength}});
    add("SUB", "UNIT", {{"mode", 0, 2}});
    add("TRANSPORT", "UNIT", {});
    {
        std::vector<FieldRange> kills;
        for (const char* f : {"hq_kills", "corps_kills", "army_kills", "tank_kills", "engineers_kills", "paratroops_kills",
                              "partisans_kills", "rocket_detachment_kills", "air_fleet_kills", "strategic_bombers_kills",
                              "battleship_kills", "cruiser_kills", "carrier_kills", "sub_kills",
                              "amphibious_transport_kills", "transport_kills"})
            kills.push_back({f, 0, kMostEntries});
        add("KILLS_STRUCT", "", kills);
    }
    {
        // A combat template: whole-number ranges and points, then the attack and defence values the
        // combat rules multiply by strengths and round.
        std::vector<FieldRange> c;
        for (const char* f : {"tt", "sl", "sn", "rm", "ap", "srk", "opr", "dm", "spla", "spld", "spna", "spnd"})
            c.push_back({f, 0, kMostUnits});
        for (const char* f : {"o", "d", "sa", "ta", "aa", "ba", "na", "ca", "ua", "ra", "sd", "td", "ad", "bd", "nd",
                              "cd", "ud", "sr", "de"})
            c.push_back({f, 0, kMostUnits});
        add("COMBAT_TARGET_STRUCT", "", c);
    }

    // The campaign: its layers (every one of the tile map's size, which the structure checks hold),
    // the rule tables and the script lists.
    {
        std::vector<FieldRange> c = indexed("country_array", 0, kLastCountry);
        static std::deque<std::string> keys;
        const auto key = [&](const std::string& k) -> std::string_view {
            keys.push_back(k);
            return keys.back();
        };
#define QZ7_LAYER_SIDES(Type, f)                      \
    if (std::string_view(#f) != "country_array") {    \
        c.push_back({key(#f ".width"), 1, kMostMapSide}); \
        c.push_back({key(#f ".height"), 1, kMostMapSide}); \
    }
        QZ7_CAMPAIGN_REFERENCES(QZ7_LAYER_SIDES)
#undef QZ7_LAYER_SIDES
        const auto more = joined(
            {{{"weather_map.cell", 0, kMostEntries},
              country("control_map.cell"),
              // Fog: 0 unseen, up to the strength a spotter sees with.
              {"fog_of_war_map.cell", 0, kMostUnits},
              {"resource_fog_of_war_map.cell", 0, kMostUnits},
              {"ai_fog_of_war_map.cell", 0, kMostUnits},
              {"ai_resource_fog_of_war_map.cell", 0, kMostUnits},
              entries("waypoint_map.cell.count"),
              {"movement_cost_list.item", -1, kMostTurns},
              {"combat_list.item", 0, kMostUnits},
              colour("text_color_list.item"),
              {"ai_script_stamp_array.lower", 0, 1},
              {"ai_script_stamp_array.item", -kMostEntries, kMostEntries},
              {"event_script_stamp_array.lower", 0, 1},
              {"event_script_stamp_array.item", -kMostEntries, kMostEntries},
              {"global_variables_array.item", -kMostEntries, kMostEntries},
              {"decision_variables_array.item", -kMostEntries, kMostEntries},
              {"season", 1, 4},
              turns("countdown_start"),
              {"min_land_operational_supply", 0, kMostUnitStrength},
              {"min_land_connection_operational_supply", 0, kMostUnitStrength},
              {"min_air_operational_supply", 0, kMostUnitStrength},
              {"min_air_connection_operational_supply", 0, kMostUnitStrength}},
             lists({"weather_zone_list", "terrain_defence_list", "resource_list", "movement_cost_list", "combat_list",
                    "damage_list", "reinforce_reformation_list", "text_color_list", "master_plan_event_list",
                    "master_garrison_event_list", "master_fortification_event_list", "master_offensive_event_list",
                    "master_amphibious_event_list", "master_transport_event_list",
                    "master_amphibious_minor_event_list", "master_transport_minor_event_list",
                    "master_fleet_event_list", "master_purchase_event_list", "master_diplomacy_event_list",
                    "master_research_event_list", "plan_event_list", "purchase_event_list", "diplomacy_event_list",
                    "research_event_list", "loop_list", "convoy_event_list", "resource_event_list",
                    "supply_event_list", "strength_event_list", "unit_event_list", "free_unit_event_list",
                    "partisan_event_list", "surrender_1_event_list", "surrender_2_event_list",
                    "annexation_event_list", "territory_event_list", "war_entry_event_list",
                    "mobilization_1_event_list", "mobilization_2_event_list", "mobilization_3_event_list",
                    "belligerence_event_list", "loop_event_list", "victory_event_list", "popup_event_list",
                    "morale_event_list", "decision_event_list", "ai_script_stamp_array", "event_script_stamp_array",
                    "axis_exclusion_position_list", "allied_exclusion_position_list"}),
             indexed("global_variables_array", 1, kGlobalVariables), indexed("decision_variables_array", 1, kDecisions)});
        c.insert(c.end(), more.begin(), more.end());
        add("CAMPAIGN", "", c);
    }

    // Countries. The rules hold a country's treasury and morale to the same bounds as the table.
    static_assert(Country::kMaxMpp == kMostMpp && Country::kMaxMorale == kMostMorale);
    add("COUNTRY", "",
        joined({lists({"belligerence_list", "mpp_turns_list", "nm_turns_list", "capitals_list", "industrial_centers_list",
                       "supply_centers_list", "initial_units_list", "production_list"}),
                indexed("combat_target_info", 0, kLastUnitType), indexed("production_date_array", 0, kLastUnitType),
                {country("id"), country("parent_id"), country("allied_parent_id"), country("axis_parent_id"),
                 country("occupier_id"), alignment("alignment"), {"build_flag", 0, 1}, {"scorched_earth_flag", 0, 1},
                 {"aircraft_operation_flag", 0, 1}, {"cooperative_flag", 0, 1}, {"mpp", -kMostDebt, kMostMpp},
                 {"morale", 0, kMostMorale}, {"initial_morale", 1, kMostMorale}, {"industrial_modifier", 0, kMostIndustry},
                 {"mobilization", 0, kFullMobilization}, percent("max_occupational_efficiency"),
                 percent("build_penalty"), turns("fortification_delay"), {"paratroops_supply", 0, kMostUnitStrength},
                 units("max_hq_attachments"), distance("max_hq_attachment_range"), cost("max_surrender_mpp")}}));
    add("BELLIGERENCE_STRUCT", "", {country("id"), {"belligerence", -kMostPercent, kMostPercent}});
    add("MPP_TURNS_STRUCT", "", {mpp("mpp"), turns("turns")});
    add("NM_TURNS_STRUCT", "", {{"nm", -kMostMorale, kMostMorale}, turns("turns")});
    {
        // A turn's tallies: each a sum of a turn's purses and costs, the morale one a country's morale.
        std::vector<FieldRange> l = indexed("unit_losses_array", 0, kLastUnitType);
        static std::deque<std::string> keys;
        l.push_back({"unit_losses_array.item", 0, kMostEntries});
        for (const char* f : {"mpp_collected_list", "mpp_units_spent_list", "mpp_reinforcements_spent_list",
                              "mpp_upgrades_spent_list", "mpp_units_lost_list", "mpp_convoy_losses_list",
                              "mpp_convoy_gains_list", "mpp_naval_losses_list", "mpp_sub_losses_list",
                              "mpp_resource_losses_list", "mpp_bomber_losses_list", "mpp_research_spent_list",
                              "mpp_diplomacy_spent_list", "mpp_plunder_list", "national_morale_list"}) {
            keys.push_back(std::string(f) + ".count");
            l.push_back(entries(keys.back()));
            keys.push_back(std::string(f) + ".item");
            l.push_back({keys.back(), -kMostEntries, kMostEntries});
        }
        add("LOSSES_STRUCT", "", l);
    }
    add("UNIT_BUILD_STRUCT", "",
        joined({indexed("limit_array", 0, kLastUnitType), indexed("cost_array", 0, kLastUnitType),
                indexed("delay_array", 0, kLastUnitType), indexed("name_array", 0, kLastUnitType),
                {units("limit_array.item"), cost("cost_array.item"), turns("delay_array.item"),
                 entries("name_array.item.count")},
                lists({"hq_list"})}));
    add("HQ_STRUCT", "", {{"rating", 0, kMostHqRating}});
    {
        // Research: twenty categories; a level's progression and the upgrade tables of unit and
        // resource types.
        std::vector<FieldRange> r;
        for (const char* f : {"cost_array", "level_array", "max_level_array", "chit_array", "max_chits_array",
                              "combat_target_values_increment_array", "increment_array"}) {
            auto i = indexed(f, 0, 19);
            r.insert(r.end(), i.begin(), i.end());
        }
        const auto more = joined(
            {{cost("cost_array.item"), {"level_array.item", 0, kMostResearchLevel},
              {"max_level_array.item", 0, kMostResearchLevel}, units("chit_array.item"), units("max_chits_array.item"),
              {"combat_target_values_increment_array.item", 0, kMostIncrement}, {"increment_array.item", 0, kMostIncrement},
              {"progression_array.lower", 0, 1}, {"progression_array.count", 0, kMostResearchLevel + 2},
              percent("progression_array.item"), {"upgrade_list.count", 0, 64}, {"upgrade_list.item.lower", 1, 1},
              {"upgrade_list.item.count", 3, 3}, cost("upgrade_list.item.item"), {"upgrade_disable_list.count", 0, 64},
              {"upgrade_disable_list.item.lower", 1, 1}, {"upgrade_disable_list.item.count", 3, 3},
              {"upgrade_disable_list.item.item", -kMostCost, kMostCost}, cost("max_mpp"), percent("initial_dive"),
              percent("raid_multiplier"), percent("initial_bombardment"), percent("artillery_accuracy_loss"),
              percent("airship_accuracy_loss"), percent("rail_gun_accuracy_loss"), {"relative_cost", 0, kMostIndustry}}});
        r.insert(r.end(), more.begin(), more.end());
        add("RESEARCH", "", r);
    }
    add("DIPLOMACY", "",
        joined({indexed("chit_array", 1, kLastCountry),
                {units("chit_array.item"), units("max_chits"), cost("minor_friendly_cost"), cost("minor_enemy_cost"),
                 cost("major_friendly_cost"), cost("major_enemy_cost"), percent("influence"),
                 {"effect_min", -kMostPercent, kMostPercent}, {"effect_max", -kMostPercent, kMostPercent},
                 {"bonus", -kMostPercent, kMostPercent}, {"bonus_min", -kMostPercent, kMostPercent},
                 {"bonus_max", -kMostPercent, kMostPercent}}}));

    // Rule tables.
    {
        std::vector<FieldRange> w;
        for (const char* f : {"primary_seasonal_array", "secondary_seasonal_array", "sea_seasonal_array"}) {
            auto i = indexed(f, 1, 4);
            w.insert(w.end(), i.begin(), i.end());
        }
        const auto more = joined({{{"primary_seasonal_array.item.lower", -kMostEntries, 0}, entries("primary_seasonal_array.item.count"),
                                   percent("primary_seasonal_array.item.item"),
                                   {"secondary_seasonal_array.item.lower", -kMostEntries, 0},
                                   entries("secondary_seasonal_array.item.count"),
                                   percent("secondary_seasonal_array.item.item"), {"sea_seasonal_array.item.lower", -kMostEntries, 0},
                                   entries("sea_seasonal_array.item.count"), percent("sea_seasonal_array.item.item"),
                                   {"adjacent_zone_list.item", 1, kMostEntries}, {"zone", 0, 2}, {"primary", 0, 2},
                                   {"secondary", 0, 3}, {"sea", 0, 2}},
                                  lists({"adjacent_zone_list"})});
        w.insert(w.end(), more.begin(), more.end());
        add("WEATHER", "", w);
    }
    add("ECONOMY", "",
        {{"turn_length", 0, kLongestTurn}, {"spring_length", 0, kLongestTurn}, {"summer_length", 0, kLongestTurn},
         {"fall_length", 0, kLongestTurn}, {"winter_length", 0, kLongestTurn}, turns("normalization_period")});
    {
        std::vector<FieldRange> m;
        for (const char* f : {"liberation_land_min_bonus", "liberation_land_max_bonus", "liberation_land_min_loss",
                              "liberation_land_max_loss", "surrender_land_min_bonus", "surrender_land_max_bonus",
                              "surrender_land_min_loss", "surrender_land_max_loss", "liberation_naval_min_bonus",
                              "liberation_naval_max_bonus", "liberation_naval_min_loss", "liberation_naval_max_loss",
                              "surrender_naval_min_bonus", "surrender_naval_max_bonus", "surrender_naval_min_loss",
                              "surrender_naval_max_loss", "operational_min_loss", "operational_max_loss"})
            m.push_back(percent(f));
        m.push_back({"initial_morale", 0, kMostMorale});
        add("MORALE", "", m);
    }
    add("TERRAIN_STRUCT", "",
        {{"tdb", -kMostUnits, kMostUnits}, {"sdb", -kMostUnits, kMostUnits}, {"adb", -kMostUnits, kMostUnits},
         {"bdb", -kMostUnits, kMostUnits}, {"ndb", -kMostUnits, kMostUnits}, {"cdb", -kMostUnits, kMostUnits},
         {"udb", -kMostUnits, kMostUnits}, {"me", -1, kMostTurns}});
    // A resource's national morale value is what losing or taking it moves a country's morale by.
    add("RESOURCE_STRUCT", "",
        {{"value", 0, kMostResourceValue}, {"max_strength", 0, kMostUnitStrength},
         {"national_morale_value", -kMostMorale, kMostMorale}});
    add("DAMAGE_STRUCT", "", {percent("trigger"), {"min_strength_loss", 0, kMostUnitStrength},
                              {"max_strength_loss", 0, kMostUnitStrength}});
    add("REINFORCE_REFORMATION_STRUCT", "",
        {cost("reinforce_cost"), cost("elite_reinforce_cost"), {"min_supply", 0, kMostUnitStrength},
         cost("reformation_cost"), turns("reformation_delay")});
    // A text is placed by its offsets in pixels from its cell.
    add("MAP_TEXT", "", {colour("color"), colour("background"), {"vertical", -65535, 65535}, {"horizontal", -65535, 65535}});
    add("FONT", "", {{"size", 0, 999}, {"weight", 0, 1000}, {"quality", 0, 6}});

    // Events and scripts.
    add("GAME_EVENT", "", {lists({"list"})[0], percent("trigger"), {"type", 0, 99}, {"ai", 0, 2}, {"level", 0, 99}});
    add("TERRITORY_EVENT", "GAME_EVENT", {country("country_id"), country("transfer_id")});
    add("ANNEXATION_EVENT", "GAME_EVENT", {country("country_id"), country("transfer_id")});
    add("WAR_ENTRY_EVENT", "GAME_EVENT", {country("country_id"), alignment("alignment")});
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
    add("MORALE_EVENT", "GAME_EVENT",
        joined({lists({"variable_condition_list"}),
                {country("country_id"), {"nm", -kMostMorale, kMostMorale}, turns("nm_turns")}}));
    add("DECISION_EVENT", "GAME_EVENT",
        joined({lists({"national_morale_trigger_list", "variable_condition_list"}),
                {colour("text_rgb"), colour("shadow_rgb"), country("country_id"), {"ai_response", 0, kMostPercent},
                 {"decision", 1, kDecisions}, mpp("mpp"), turns("mpp_turns")}}));
    add("PURCHASE_EVENT", "GAME_EVENT",
        joined({{{"unit_array.lower", 0, 1}, entries("unit_array.count")},
                lists({"friendly_position_list", "tactical_condition_list", "activate_list", "cancel_list"}),
                {{"unit_array.item.lower", 0, 1}, entries("unit_array.item.count"), units("unit_array.item.item"),
                 country("country_id")}}));
    add("RESEARCH_EVENT", "GAME_EVENT",
        joined({indexed("research_array", 0, 19),
                lists({"friendly_position_list", "tactical_condition_list", "activate_list", "cancel_list"}),
                {{"research_array.item.lower", 0, 0}, {"research_array.item.count", 1, kMostResearchLevel + 1},
                 percent("research_array.item.item"), country("country_id")}}));
    add("DIPLOMACY_EVENT", "GAME_EVENT",
        joined({lists({"friendly_position_list", "tactical_condition_list", "activate_list", "cancel_list"}),
                {country("country_id"), country("diplomacy_id")}}));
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
    add("MOBILIZATION_EVENT_STRUCT", "",
        {{"min", -kFullMobilization, kFullMobilization}, {"max", -kFullMobilization, kFullMobilization},
         alignment("alignment")});
    add("MORALE_EVENT_STRUCT", "", {alignment("alignment")});
    add("STRENGTH_EVENT_STRUCT", "",
        {distance("min_distance"), distance("max_distance"), {"min_strength_loss", 0, kMostUnitStrength},
         {"max_strength_loss", 0, kMostUnitStrength}, {"min_morale_adjustment", -kMostPercent, kMostPercent},
         {"max_morale_adjustment", -kMostPercent, kMostPercent}, alignment("alignment"), country("country_id")});
    add("SUPPLY_EVENT_STRUCT", "", {{"min", 0, kMostUnitStrength}, {"max", 0, kMostUnitStrength}});
    add("SOURCE_EVENT_STRUCT", "", {{"unit_id", -1, kLastUnitType}});
    add("TACTICAL_CONDITION_EVENT_STRUCT", "", {{"id", 0, 99}});
    add("LOOP_CIRCUIT", "", joined({lists({"unit_list", "start_list", "finish_list"}), {turns("delay"), turns("failed_delay")}}));
    add("LOOP_STRUCT", "", joined({lists({"waypoint_list"}), {turns("turns_passed")}}));
    add("DATA_MAP_ENTRY", "", {{"x", 0, kMostMapSide - 1}, {"y", 0, kMostMapSide - 1}});

    // Records of the turn and of saved games, which a campaign's untyped slots could name.
    add("MAP_PATH_POSITION", "", {{"x", 0, kMostMapSide - 1}, {"y", 0, kMostMapSide - 1}, {"distance", 0, kMostEntries}});
    add("MAP_EDGE", "", {{"weight", 0, kMostEntries}});
    add("RAIDER_EDGE", "", {});
    add("REPLAY_STRUCT", "",
        joined({lists({"list"}),
                {{"value_1", -kMostEntries, kMostEntries}, {"value_2", -kMostEntries, kMostEntries},
                 {"value_3", -kMostEntries, kMostEntries}, {"value_4", -kMostEntries, kMostEntries}, {"type", 0, 99},
                 country("country_id")}}));
    add("PRODUCTION_STRUCT", "", {});
    add("NORMALIZATION_STRUCT", "", {{"level", 0, kMostResearchLevel}, {"intelligence", 0, kMostResearchLevel}});
    add("CONVOY_ENTRY", "", {country("country_id"), country("transfer_id"), {"x", 0, kMostMapSide - 1},
                             {"y", 0, kMostMapSide - 1}});
    {
        std::vector<FieldRange> m;
        std::vector<FieldRange> r;
#define QZ7_STRENGTH_RANGE(f) m.push_back({#f, 0, kMostEntries});
#define QZ7_RESOURCE_COUNT_RANGE(f) r.push_back({#f, 0, kMostEntries});
        QZ7_MILITARY_STRENGTH_FIELDS(QZ7_STRENGTH_RANGE)
        QZ7_RESOURCE_DATA_FIELDS(QZ7_RESOURCE_COUNT_RANGE)
#undef QZ7_STRENGTH_RANGE
#undef QZ7_RESOURCE_COUNT_RANGE
        add("MILITARY_STRENGTH_STRUCT", "", m);
        add("RESOURCE_DATA", "", r);
    }
    add("VERIFICATION", "", {{"size", 0, 0x7fffffff}, {"date_stamp", -0x7fffffff, 0x7fffffff}});
    add("SPRITE", "", {{"width", 0, 65535}, {"height", 0, 65535}, {"source_x", 0, 65535}, {"source_y", 0, 65535}});
    add("OPTIONS", "", {{"difficulty", 0, 99}, {"computer_experience_bonus", 0, kMostExperience}});
    add("SAVED_GAME", "",
        joined({lists({"losses_summary_list", "activity_summary_list", "research_summary_list", "victory_summary_list",
                       "replay_list"}),
                {{"reloads_count", 0, 0x7fffffff}}}));
    add("TIME", "", {{"hour", 0, 23}, {"minute", 0, 59}, {"second", 0, 59}});
    // The computer's weighing of a major's units by kind: sums of strengths and factors, any finite value.
    add("OFFENSIVE_DEFENSIVE_POWER_STRUCT", "",
        {{"land", -kMostQuotient, kMostQuotient}, {"air", -kMostQuotient, kMostQuotient},
         {"naval", -kMostQuotient, kMostQuotient}});
    // What a saved game keeps outside its campaign. The load holds the view and the game menu's page to
    // the map and the menu it comes to; here they are held to what any map or menu could take.
    add("SAVED_GAME_STATE", "",
        joined({lists({"game_references", "window_references", "game_reference_names", "window_reference_names",
                       "missed_splash_texts", "old_losses_summary_texts",
                       "old_activity_summary_texts", "old_research_summary_texts", "losses_summary_countries",
                       "activity_summary_countries", "research_summary_countries", "missed_splash_countries",
                       "old_losses_summary_countries", "old_activity_summary_countries",
                       "old_research_summary_countries", "game_menu_button_states", "convoy_mpp_sent_array",
                       "convoy_mpp_lost_array"}),
                {entries("game_references.item.count"), entries("window_references.item.count"),
                 country("losses_summary_countries.item"), country("activity_summary_countries.item"),
                 country("research_summary_countries.item"), country("missed_splash_countries.item"),
                 country("old_losses_summary_countries.item"), country("old_activity_summary_countries.item"),
                 country("old_research_summary_countries.item"),
                 // The random stream's value is a residue of its modulus other than 0; the draws taken are
                 // a 64-bit count in two halves, the low one any 32 bits.
                 {"random_value", 1, 2147483646}, {"random_steps_low", -2147483648.0, 2147483647},
                 {"random_steps_high", 0, 2147483647}, {"combat_mode", 0, kMostEntries},
                 // A layout newer than the program's is refused by the kept state's own checks, by name.
                 {"kept_layout", 0, 2147483647},
                 {"attacker_type_value", -kMostQuotient, kMostQuotient},
                 {"defender_type_value", -kMostQuotient, kMostQuotient}, {"map_offset_x", 0, kMostMapSide - 1},
                 {"map_offset_y", 0, kMostMapSide - 1}, {"game_menu_buttons_offset", 0, 5},
                 {"last_game_menu_buttons_offset", 0, 5}, {"unit_controlled_movement_weight", 0, 1 << 20},
                 {"game_menu_button_states.lower", 0, 1}, {"game_menu_button_states.item", 0, 99},
                 {"convoy_mpp_sent_array.lower", 0, 1}, {"convoy_mpp_sent_array.item", 0, kMostCost},
                 {"convoy_mpp_lost_array.lower", 0, 1}, {"convoy_mpp_lost_array.item", 0, kMostCost}}}));
    return t;
}

const std::vector<ClassRanges>& table() {
    static const std::vector<ClassRanges> t = make_table();
    return t;
}

}  // namespace

std::span<const ClassRanges> declared_field_ranges() { return table(); }

const FieldRange* declared_range(std::string_view class_name, std::string_view field) {
    static const std::map<std::string_view, const ClassRanges*> by_name = [] {
        std::map<std::string_view, const ClassRanges*> m;
        for (const ClassRanges& c : table()) m[c.class_name] = &c;
        return m;
    }();
    for (int depth = 0; depth < 8 && !class_name.empty(); ++depth) {
        const auto found = by_name.find(class_name);
        if (found == by_name.end()) return nullptr;
        for (const FieldRange& f : found->second->fields) {
            if (f.field == field) return &f;
        }
        class_name = found->second->base;
    }
    return nullptr;
}


namespace {

std::string value_text(double v, bool real) {
    if (!real) return std::to_string(static_cast<int64_t>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string cell_text(int32_t x, int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

bool is_container(const Object& o) { return std::string_view(o.class_name()).find('[') != std::string_view::npos; }

// Walks the campaign (or another root) once, every object where it is first met (the layers last, so
// that a plan in a list and in cells is named by its list), and names each record the way the
// campaign's checks do, so that a tool can place the sentence at the source of the value.
class RangeWalk final : public FieldVisitor {
public:
    RangeWalk(Object& root, size_t expected, const RangeWalkBounds* bounds = nullptr)
        : root_(root), seen_(expected), bounds_(bounds) {
        met_.reserve(expected);
    }

    std::vector<OutOfRange> run() {
        Met root;
        root.object = &root_;
        root.scope = owner_scope(root_.class_name());
        first_met(root_);
        meet(root);
        // The campaign's own values are named by their fields alone.
        whats_[0] = "";
        records_[0] = "";
        visit(0);
        // What a layer's cells hold is walked before the next layer.
        size_t q = 0, l = 0;
        while (q < queue_.size() || l < layers_.size()) visit(q < queue_.size() ? queue_[q++] : layers_[l++]);
        if (dropped_ > 0) issues_.push_back({"", "", "and " + std::to_string(dropped_) + " more values outside their ranges"});
        return std::move(issues_);
    }

    void field(const char*, bool&) override {}
    void field(const char* name, int32_t& value) override { number(name, value, false); }
    void field(const char* name, float& value) override { number(name, value, true); }
    void field(const char*, std::string&) override {}
    void field(const char*, Date&) override {}
    void field(const char*, std::optional<Date>&) override {}
    void field(const char*, MapPosition&) override {}
    void field(const char*, std::optional<MapPosition>&) override {}
    void length(const char* name, int32_t& n) override {
        if (std::string_view(name) == "width") width_ = n;
        check(name, n, false, [&] { return what(at_) + " " + name; });
    }
    // The walk only looks, and the campaign holds every object it meets until the walk ends.
    void field(const char* name, RefField& value) override {
        Object* target = value.object();
        const bool item = container_;
        const int32_t k = item ? next_item() : 0;
        if (!target || left_to_others(*target, item) || !first_met(*target)) return;
        Met m;
        m.object = target;
        m.parent = at_;
        m.name = name;
        m.k = k;
        m.item = item;
        m.width = width_;
        m.lower = lower_;
        if (is_container(*target)) {
            m.container = true;
            m.scope = child_scope(*scope_, name);
            m.top = !item && at_ == 0 ? name : "";
        } else {
            m.scope = owner_scope(target->class_name());
        }
        const bool layer = at_ == 0 && std::string_view(target->class_name()).starts_with("MAP[");
        (layer ? layers_ : queue_).push_back(meet(m));
    }

private:
    // Where the ranges of an object's numbers are declared: its record class, or for a container the
    // record class that holds it and the path of fields from there ("unit_array.item."). The ranges
    // found are kept by the address of the field's name, which is the visitors' literal, in the order
    // they were first asked for: an object gives its fields in the same order every time, so the search
    // starts at the field asked for last (a container's elements) and goes on to the one after it.
    struct Scope {
        std::string_view owner;
        std::string path;
        std::vector<std::pair<const char*, const FieldRange*>> ranges;
        size_t last = 0;
        std::unordered_map<const char*, std::unique_ptr<Scope>> children;  // by the field's name
    };

    // An object to visit and where it was met, by its place in `met_` (the campaign's is 0). Its names
    // are made only when a value of it or of what it holds is reported, from those of its holder.
    struct Met {
        Object* object = nullptr;
        Scope* scope = nullptr;
        std::string_view top;  // for a container held by the campaign itself, its field name
        bool container = false;
        // Where it was met: in the field `name` of the holder, or as its element k (`item`), while
        // the holder's width and lower bound read as recorded.
        uint32_t parent = 0;
        const char* name = "";
        int32_t k = 0;
        bool item = false;
        int32_t width = 0;
        int32_t lower = 0;
    };
    // The holder's state at the time one of its values is named.
    struct At {
        uint32_t m;
        int32_t width;
        int32_t lower;
    };

    // Whether the walk meets o for the first time; o then takes the next place in `met_`.
    bool first_met(const Object& o) {
        const auto next = static_cast<uint32_t>(met_.size() + 1);
        return seen_.insert(&o, next) == next;
    }
    uint32_t meet(const Met& m) {
        met_.push_back(m);
        return static_cast<uint32_t>(met_.size() - 1);
    }

    void visit(uint32_t m) {
        at_ = m;
        scope_ = met_[m].scope;
        container_ = met_[m].container;
        items_ = 0;
        lower_ = 0;
        width_ = 0;
        met_[m].object->visit_fields(*this);
    }

    int32_t next_item() { return items_++; }
    At here() const { return {at_, width_, lower_}; }

    const std::string& what(uint32_t m) const {
        auto found = whats_.find(m);
        if (found != whats_.end()) return found->second;
        const Met& p = met_[m];
        const At at{p.parent, p.width, p.lower};
        std::string w;
        if (p.container) w = p.item ? item_what(at, p.k) : member_what(at, p.name);
        else w = p.item ? element_what(at, p.k, *p.object) : member_what(at, p.name);
        return whats_.emplace(m, std::move(w)).first->second;
    }
    const std::string& record(uint32_t m) const {
        auto found = records_.find(m);
        if (found != records_.end()) return found->second;
        const Met& p = met_[m];
        const Met& at = met_[p.parent];
        std::string r;
        if (p.container) {
            r = at.object == &root_ ? what(m) : record(p.parent);
        } else {
            // Records are named from the campaign's own fields and lists down; what they hold
            // belongs to them.
            r = at.object == &root_ || !at.top.empty() ? what(m) : record(p.parent);
            // The checks name a cell of any layer by the cell alone.
            if (r.starts_with("cell (")) r.resize(r.find(')') + 1);
        }
        return records_.emplace(m, std::move(r)).first->second;
    }

    // A record or container held by a record's field.
    std::string member_what(const At& at, const char* name) const {
        if (met_[at.m].object == &root_) {
            if (std::string_view(name) == "morale") return "the morale rules";
            return name;
        }
        return what(at.m) + " " + name;
    }
    // The k-th element of the container being visited (from 0), as the campaign's checks name it.
    std::string position(const At& at, int32_t k) const {
        if (is_map(at) && at.width > 0) return cell_text(k % at.width, k / at.width);
        if (std::string_view(met_[at.m].object->class_name()).starts_with("ARRAY[")) return std::to_string(at.lower + k);
        return std::to_string(k + 1);
    }
    bool is_map(const At& at) const { return std::string_view(met_[at.m].object->class_name()).starts_with("MAP["); }
    std::string element_what(const At& at, int32_t k, Object& element) const {
        const Met& holder = met_[at.m];
        const std::string_view f = holder.top;
        const std::string n = position(at, k);
        if (is_map(at) && !f.empty()) {
            if (f == "unit_map") return "the unit at " + n;
            if (f == "raider_map") return "the raider at " + n;
            if (f == "resource_map") return "the resource at " + n;
            if (f == "tile_map") return "cell " + n;
            return "cell " + n + " " + std::string(f);
        }
        if (f == "country_array") return "country " + n;
        if (f.ends_with("_event_list")) {
            auto* e = dynamic_cast<GameEvent*>(&element);
            return std::string(f) + " " + n + (e ? " \"" + e->name + "\"" : "");
        }
        if (f == "weather_zone_list") return "weather zone " + n;
        if (f == "damage_list" || f == "resource_list" || f == "reinforce_reformation_list") return std::string(f) + " row " + n;
        const std::string& w = what(at.m);
        if (holder.scope->owner == "COUNTRY" && holder.scope->path == "initial_units_list.") {
            return w.substr(0, w.size() - std::string_view(" initial_units_list").size()) + " initial unit " + n;
        }
        return w + " " + n;
    }
    std::string item_what(const At& at, int32_t k) const {
        const std::string_view f = met_[at.m].top;
        const std::string n = position(at, k);
        if (is_map(at) && !f.empty()) return "cell " + n + " " + std::string(f);
        if (f == "combat_list" || f == "movement_cost_list") return std::string(f) + " entry " + n;
        return what(at.m) + " " + n;
    }

    void number(const char* name, double value, bool real) {
        if (container_) {
            const std::string_view n(name);
            if (n == "lower") {
                lower_ = static_cast<int32_t>(value);
                check(name, value, real, [&] { return what(at_) + " lower"; });
            } else {
                const int32_t k = next_item();
                check(name, value, real, [&] { return item_what(here(), k); });
            }
            return;
        }
        // A DataMapEntry's unit is named by the entry, as the checks name an initial unit.
        check(name, value, real, [&] { return at_ == 0 ? std::string(name) : what(at_) + " " + name; });
    }

    // `naming` names the value; it is called only for a value that is reported.
    template <class Naming>
    void check(const char* name, double value, bool real, Naming&& naming) {
        const FieldRange* range = lookup(name);
        if (range && value >= range->low && value <= range->high) return;
        if (issues_.size() >= kMostIssues) {
            ++dropped_;
            return;
        }
        const std::string v = value_text(value, real);
        const std::string& r = record(at_);
        const Scope& s = *scope_;
        if (!range) {
            issues_.push_back(
                {r, v, naming() + " " + v + " is a number no campaign holds (" + std::string(s.owner) + " " + s.path + name + ")"});
        } else {
            issues_.push_back(
                {r, v, naming() + " " + v + " is outside " + value_text(range->low, real) + ".." + value_text(range->high, real)});
        }
    }

    const FieldRange* lookup(const char* name) {
        Scope& s = *scope_;
        const size_t n = s.ranges.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t at = (s.last + i) % n;
            if (s.ranges[at].first == name) {
                s.last = at;
                return s.ranges[at].second;
            }
        }
        const FieldRange* r = declared_range(s.owner, s.path + name);
        s.ranges.emplace_back(name, r);
        s.last = n;
        return r;
    }

    Scope* owner_scope(const char* class_name) {
        std::unique_ptr<Scope>& s = owners_[class_name];
        if (!s) {
            s = std::make_unique<Scope>();
            s->owner = class_name;
        }
        return s.get();
    }
    Scope* child_scope(Scope& holder, const char* name) {
        std::unique_ptr<Scope>& s = holder.children[name];
        if (!s) {
            s = std::make_unique<Scope>();
            s->owner = holder.owner;
            s->path = holder.path + name + ".";
        }
        return s.get();
    }

    bool left_to_others(const Object& target, bool item) const {
        if (!bounds_) return false;
        const auto has = [](const std::vector<const Object*>& v, const Object* o) {
            return std::find(v.begin(), v.end(), o) != v.end();
        };
        return has(bounds_->objects, &target) || (item && has(bounds_->element_holders, met_[at_].object));
    }

    static constexpr size_t kMostIssues = 200;

    Object& root_;
    const RangeWalkBounds* bounds_;
    // Every object met, the root first, numbered in `seen_` by its place here plus one.
    std::vector<Met> met_;
    PointerNumbers seen_;
    // The object being visited, its scope and whether it is a container.
    uint32_t at_ = 0;
    Scope* scope_ = nullptr;
    bool container_ = false;
    int32_t items_ = 0;
    int32_t lower_ = 0;
    int32_t width_ = 0;
    // The objects to visit, in the order met: the layers held by the campaign, and all else.
    std::vector<uint32_t> queue_;
    std::vector<uint32_t> layers_;
    // The names of the objects reported so far, by their places in `met_`.
    mutable std::unordered_map<uint32_t, std::string> whats_;
    mutable std::unordered_map<uint32_t, std::string> records_;
    // The record classes met, by their names' addresses.
    std::unordered_map<const char*, std::unique_ptr<Scope>> owners_;
    std::vector<OutOfRange> issues_;
    size_t dropped_ = 0;
};

}  // namespace

std::vector<OutOfRange> out_of_range_values(Campaign& campaign) {
    return RangeWalk(campaign, expected_objects(campaign)).run();
}

std::vector<OutOfRange> out_of_range_values(Object& root, const RangeWalkBounds& bounds) {
    // A record beside a campaign holds a few hundred objects, not a map's worth.
    return RangeWalk(root, 256, &bounds).run();
}

bool is_out_of_range_sentence(std::string_view sentence) {
    if (sentence.find(" is a number no campaign holds (") != std::string_view::npos) return true;
    if (sentence.starts_with("and ") && sentence.ends_with(" more values outside their ranges")) return true;
    const size_t at = sentence.rfind(" is outside ");
    if (at == std::string_view::npos) return false;
    const std::string_view span = sentence.substr(at + std::string_view(" is outside ").size());
    const size_t dots = span.find("..");
    const auto number = [](std::string_view t) {
        return !t.empty() && t.find_first_not_of("0123456789-+.eE") == std::string_view::npos;
    };
    return dots != std::string_view::npos && number(span.substr(0, dots)) && number(span.substr(dots + 2));
}

size_t expected_objects(const Campaign& campaign) {
    // No more than that of a map of twice Europe's size, which a damaged file's map size cannot inflate.
    constexpr size_t kMost = size_t{1} << 16;
    const auto& tiles = campaign.tile_map;
    if (!tiles) return 0;
    return std::min(kMost, 4 * static_cast<size_t>(tiles->width()) * static_cast<size_t>(tiles->height()));
}

}  // namespace qz7
