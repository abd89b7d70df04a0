// The ranges of units, their tallies of kills and their combat templates.
#include "engine/records/field_range_table.h"

namespace qz7::field_range_table {

// Registers the number and list ranges class by class, each under its stored name and that of its
// base, so LAND_UNIT adds only its own two fields to those of UNIT. The field names are plain
// strings that have to match the names given in the visit methods; the compiler does not check
// them.
void add_unit_ranges(const RangeAdder& add) {
    // The [0] takes the one entry that lists() makes for a single name, so that it can stand among
    // the other ranges in the braces.
    add("UNIT", "GAME_OBJECT",
        {lists({"battle_honours"})[0], {"id", 0, kLastUnitType}, country("country_id"), country("control_id"),
         {"edge_id", 0, kAllSides}, {"strength", 0, kMostUnitStrength}, {"action_points", 0, kMostUnits},
         {"strikes", 0, kMostUnits}, {"intercepts", 0, kMostUnits}, {"supply", 0, kMostUnitStrength},
         {"level_1", 0, kMostResearchLevel}, {"level_2", 0, kMostResearchLevel}, {"level_3", 0, kMostResearchLevel},
         {"exceeded_builds", 0, kMostUnits}, cost("cost"), {"experience", 0, kMostExperience},
         {"morale", -kMostMorale, kMostMorale}});
    add("LAND_UNIT", "UNIT", {{"entrenchment", 0, kMostUnitStrength}, {"hq_rating", 0, kMostHqRating}});
    // Here two list fields and a number range have to become one table, hence joined().
    add("HQ", "LAND_UNIT", joined({lists({"attached_unit_list", "attachment_range_list"}), {{"mode", 0, 2}}}));
    add("ARTILLERY", "LAND_UNIT", {{"mode", 0, 2}, {"reserve_shells", 0, kMostUnits}});
    add("ENGINEERS", "LAND_UNIT", {{"fortification_edge_id", 0, kAllSides}});
    // Registered with no ranges because its one own field, prepared, is a boolean. TRANSPORT is
    // empty likewise: it adds only a reference and a boolean.
    add("PARATROOPS", "LAND_UNIT", {});
    add("AIR_FLEET", "LAND_UNIT", {{"mode", 0, 2}});
    add("CARRIER", "UNIT", {{"mode", 0, 2}, {"cap_mode", 0, 2}, {"carrier_strength", 0, kMostUnitStrength}});
    add("SUB", "UNIT", {{"mode", 0, 2}});
    add("TRANSPORT", "UNIT", {});
    {
        std::vector<FieldRange> kills;
        // Repeats the names of QZ7_KILLS_FIELDS by hand, so a tally added there has to be added
        // here too.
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
        // The empty base name marks a record with no parent entry, as for KILLS_STRUCT.
        add("COMBAT_TARGET_STRUCT", "", c);
    }
}

}  // namespace qz7::field_range_table
