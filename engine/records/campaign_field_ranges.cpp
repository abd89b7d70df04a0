// The ranges of the campaign itself and of its countries: their treasuries, tallies, builds, research
// and diplomacy.
#include "engine/records/field_range_table.h"

#include "engine/records/campaign.h"
#include "engine/records/country.h"

namespace qz7::field_range_table {

void add_campaign_and_country_ranges(const RangeAdder& add) {
    // The campaign: its layers (every one of the tile map's size, which the structure checks hold),
    // the rule tables and the script lists.
    {
        std::vector<FieldRange> c = indexed("country_array", 0, kLastCountry);
        // Owns the names built at run time. It is static because the ranges may hold views of them
        // after this function returns, and a deque because push_back leaves the strings already in
        // it where they are; a growing vector would move them and break earlier views.
        static std::deque<std::string> keys;
        // Stores the name first and returns a view of the stored copy. A view of the argument
        // would dangle, as the argument is a temporary that ends with the statement.
        const auto key = [&](const std::string& k) -> std::string_view {
            keys.push_back(k);
            return keys.back();
        };
// For tile_map this adds tile_map.width and tile_map.height, each 1..kMostMapSide. country_array
// is the one reference in the list that is not a map, so it is skipped by name; another non-map
// entry in that list would need the same exception.
#define QZ7_LAYER_SIDES(Type, f)                      \
    if (std::string_view(#f) != "country_array") {    \
        c.push_back({key(#f ".width"), 1, kMostMapSide}); \
        c.push_back({key(#f ".height"), 1, kMostMapSide}); \
    }
        // Taking the names from the header's list gives a new layer its side ranges without an
        // edit here. The ranges of its cells are written by hand below.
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
        // Adds the hand-written ranges to the layer sizes, so that the campaign is registered with
        // one complete list. A list newly added to the header's rule references also needs its
        // name in the lists group above.
        c.insert(c.end(), more.begin(), more.end());
        // The name is the one Campaign gives itself in QZ7_OBJECT.
        add("CAMPAIGN", "", c);
    }

    // Countries. The rules hold a country's treasury and morale to the same bounds as the table.
    static_assert(Country::kMaxMpp == kMostMpp && Country::kMaxMorale == kMostMorale);
    // The treasury may go below zero, down to -kMostDebt. Current morale may reach 0 but
    // initial_morale starts at 1, so a country can be worn down to nothing yet cannot begin there.
    // The flags are integers held to 0 or 1.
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
    // nm is signed and spans the full morale scale both ways, so one entry can be as large as the
    // distance between a country's lowest and highest morale.
    add("NM_TURNS_STRUCT", "", {{"nm", -kMostMorale, kMostMorale}, turns("turns")});
    {
        // A turn's tallies: each a sum of a turn's purses and costs, the morale one a country's morale.
        std::vector<FieldRange> l = indexed("unit_losses_array", 0, kLastUnitType);
        // Keeps the built names alive for the same reason as the campaign's keys; it is a separate
        // deque, local to this block.
        static std::deque<std::string> keys;
        l.push_back({"unit_losses_array.item", 0, kMostEntries});
        // Each name yields two entries: mpp_plunder_list gives mpp_plunder_list.count for the
        // length and mpp_plunder_list.item for the values.
        for (const char* f : {"mpp_collected_list", "mpp_units_spent_list", "mpp_reinforcements_spent_list",
                              "mpp_upgrades_spent_list", "mpp_units_lost_list", "mpp_convoy_losses_list",
                              "mpp_convoy_gains_list", "mpp_naval_losses_list", "mpp_sub_losses_list",
                              "mpp_resource_losses_list", "mpp_bomber_losses_list", "mpp_research_spent_list",
                              "mpp_diplomacy_spent_list", "mpp_plunder_list", "national_morale_list"}) {
            keys.push_back(std::string(f) + ".count");
            l.push_back(entries(keys.back()));
            keys.push_back(std::string(f) + ".item");
            // The tallies may be negative, unlike the unit losses above, which start at 0.
            l.push_back({keys.back(), -kMostEntries, kMostEntries});
        }
        add("LOSSES_STRUCT", "", l);
    }
    // Four arrays run side by side over the unit types, 0..kLastUnitType. Limit, cost and delay
    // hold one number per type; name_array holds a list per type, so its range is on the length of
    // that list.
    add("UNIT_BUILD_STRUCT", "",
        joined({indexed("limit_array", 0, kLastUnitType), indexed("cost_array", 0, kLastUnitType),
                indexed("delay_array", 0, kLastUnitType), indexed("name_array", 0, kLastUnitType),
                {units("limit_array.item"), cost("cost_array.item"), turns("delay_array.item"),
                 entries("name_array.item.count")},
                lists({"hq_list"})}));
    // The same upper bound as Checker::unit_values uses for the hq_rating of a land unit.
    add("HQ_STRUCT", "", {{"rating", 0, kMostHqRating}});
    {
        // Research: twenty categories; a level's progression and the upgrade tables of unit and
        // resource types.
        std::vector<FieldRange> r;
        // These seven arrays share the category index 0..19. progression_array and the two upgrade
        // lists have other shapes and get their bounds below.
        for (const char* f : {"cost_array", "level_array", "max_level_array", "chit_array", "max_chits_array",
                              "combat_target_values_increment_array", "increment_array"}) {
            auto i = indexed(f, 0, 19);
            r.insert(r.end(), i.begin(), i.end());
        }
        // A progression may start at 0 or 1 and has at most kMostResearchLevel + 2 entries, so a
        // full one starting at 0 ends at index kMostResearchLevel + 1. Each row of the upgrade
        // lists has a lower bound of 1 and a count of 3, which makes its indices exactly 1..3.
        // Rows of upgrade_disable_list may hold negative values, down to -kMostCost.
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
    // chit_array starts at 1, so country 0 has no entry, unlike country_array, which starts at 0.
    // The effect and bonus values are signed. Each minimum and maximum has its own range; a range
    // covers a single field and says nothing about which of the two is larger.
    add("DIPLOMACY", "",
        joined({indexed("chit_array", 1, kLastCountry),
                {units("chit_array.item"), units("max_chits"), cost("minor_friendly_cost"), cost("minor_enemy_cost"),
                 cost("major_friendly_cost"), cost("major_enemy_cost"), percent("influence"),
                 {"effect_min", -kMostPercent, kMostPercent}, {"effect_max", -kMostPercent, kMostPercent},
                 {"bonus", -kMostPercent, kMostPercent}, {"bonus_min", -kMostPercent, kMostPercent},
                 {"bonus_max", -kMostPercent, kMostPercent}}}));
}

}  // namespace qz7::field_range_table
