// The ranges of the campaign's rule tables: weather, economy, morale, terrain, resources, damage,
// reinforcement, and the map's texts.
#include "engine/records/field_range_table.h"

namespace qz7::field_range_table {

// Hands the adder one table per record. The record names are those given to QZ7_OBJECT and the
// field names those given to the visitor in visit_fields. Both are plain strings here, so the
// compiler does not notice when a rename on one side is not followed on the other. Booleans and
// texts get no entry.
void add_rule_table_ranges(const RangeAdder& add) {
    {
        std::vector<FieldRange> w;
        for (const char* f : {"primary_seasonal_array", "secondary_seasonal_array", "sea_seasonal_array"}) {
            auto i = indexed(f, 1, 4);
            w.insert(w.end(), i.begin(), i.end());
        }
        // Each further .item in a name goes one level down: primary_seasonal_array.item is one
        // season's array, primary_seasonal_array.item.item one percentage in it. The inner arrays
        // begin at 0 or below, unlike the outer ones, which begin at 1. The limits of primary,
        // secondary and sea are their highest codes, so a new code needs its limit raised here.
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
        // Eighteen percentages, which with initial_morale make up the nineteen names of
        // QZ7_MORALE_FIELDS. A field added to that macro is declared and visited at once, but gets
        // a range only when it is named here too.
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
    // The eight names of QZ7_TERRAIN_STRUCT_FIELDS, written out by hand. Seven may go as far below
    // zero as above it; me stops at -1.
    add("TERRAIN_STRUCT", "",
        {{"tdb", -kMostUnits, kMostUnits}, {"sdb", -kMostUnits, kMostUnits}, {"adb", -kMostUnits, kMostUnits},
         {"bdb", -kMostUnits, kMostUnits}, {"ndb", -kMostUnits, kMostUnits}, {"cdb", -kMostUnits, kMostUnits},
         {"udb", -kMostUnits, kMostUnits}, {"me", -1, kMostTurns}});
    // A resource's national morale value is what losing or taking it moves a country's morale by.
    add("RESOURCE_STRUCT", "",
        {{"value", 0, kMostResourceValue}, {"max_strength", 0, kMostUnitStrength},
         {"national_morale_value", -kMostMorale, kMostMorale}});
    // Losses are written as positive amounts, so neither entry admits a negative one.
    add("DAMAGE_STRUCT", "", {percent("trigger"), {"min_strength_loss", 0, kMostUnitStrength},
                              {"max_strength_loss", 0, kMostUnitStrength}});
    add("REINFORCE_REFORMATION_STRUCT", "",
        {cost("reinforce_cost"), cost("elite_reinforce_cost"), {"min_supply", 0, kMostUnitStrength},
         cost("reformation_cost"), turns("reformation_delay")});
    // A text is placed by its offsets in pixels from its cell.
    add("MAP_TEXT", "", {colour("color"), colour("background"), {"vertical", -65535, 65535}, {"horizontal", -65535, 65535}});
    // Zero lies in all three ranges, and it is the value a new Font has for them.
    add("FONT", "", {{"size", 0, 999}, {"weight", 0, 1000}, {"quality", 0, 6}});
}

}  // namespace qz7::field_range_table
