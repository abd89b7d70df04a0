/*
 * Turns the names and numbers of a campaign source into the integer codes of countries, terrain,
 * resources, research categories and unit types, and fails at the node that holds an unknown one.
 * For the lists kept here the position of a name is its code, so the arrays serve both as
 * vocabulary and as numbering, and the span functions hand them out without copying. code_of
 * accepts either form and looks names up through find_name, while unit types are searched in
 * kUnitKinds, whose records carry their own code. All the tables are constant, so the functions
 * may be called in any order.
 */
#include "tools/campaign/names.h"

#include <array>
#include <string>

#include "engine/records/unit_kinds.h"

namespace qz7::campaign {
namespace {

// The order is the numbering: "sea" is 0, "germany" 6 and "vacant_4" 65, so moving or inserting a
// name changes the code of those after it. An array with too few names still compiles and ends in
// empty entries.
constexpr std::array<std::string_view, 66> kCountries{
    "sea",        "uk",            "france",         "italy",       "russia",         "usa",
    "germany",    "austria_hungary", "ottoman_empire", "neutral",   "albania",        "algeria",
    "arabia",     "austria",       "belarus",        "belgium",     "british_empire", "bulgaria",
    "canada",     "crimea",        "cuba",           "czechoslovakia", "danzig",      "denmark",
    "don_republic", "egypt",       "estonia",        "finland",     "greece",         "holland",
    "hungary",    "iceland",       "ireland",        "japan",       "kazan",          "latvia",
    "lithuania",  "luxembourg",    "libya",          "mesopotamia", "mexico",         "montenegro",
    "morocco_fr", "morocco_sp",    "northern_caucasus", "norway",   "palestine",      "persia",
    "poland",     "portugal",      "romania",        "serbia",      "spain",          "sweden",
    "switzerland", "syria",        "transcaucasia",  "tunisia",     "ukraine",        "yugoslavia",
    "red",        "black",         "vacant_1",       "vacant_2",    "vacant_3",       "vacant_4"};

constexpr std::array<std::string_view, 16> kTerrain{
    "river", "forest", "marsh",  "tropical_hill", "tropical_marsh", "hill",       "mountain", "tropical_mountain",
    "desert", "jungle", "field", "bocage",        "oasis",          "depression", "road",     "rail"};

constexpr std::array<std::string_view, 8> kResources{"port", "oil",     "mine",          "village",
                                                     "city", "capital", "fortification", "fortress"};

constexpr std::array<std::string_view, 20> kResearch{
    "infantry_weapons",   "armored_warfare",       "aerial_warfare",        "heavy_bombers",
    "naval_warfare",      "long_range_aircraft",   "advanced_subs",         "artillery_weapons",
    "airship_improvements", "ground_attack_weapons", "motorization",        "anti_submarine_warfare",
    "anti_aircraft_radar", "amphibious_warfare",   "trench_warfare",        "shell_production",
    "intelligence",       "infrastructure",        "production_technology", "industrial_technology"};

constexpr std::array<std::string_view, 3> kAlignments{"neutral", "axis", "allied"};
constexpr std::array<std::string_view, 3> kClimates{"temperate", "frozen", "desert"};
constexpr std::array<std::string_view, 7> kTargetTypes{"soft", "tank", "air", "bomber", "naval", "carrier",
                                                       "submarine"};

// Lists the valid names only when there are at most 8, so the 66 countries or 20 research
// categories do not flood the message; for those the hint is empty.
std::string joined_hint(std::span<const std::string_view> names) {
    if (names.size() > 8) return "";
    std::string s = " (one of";
    for (auto n : names)
        if (!n.empty()) s += " " + std::string(n);  // an unused code has no name
    return s + ")";
}

}  // namespace

std::span<const std::string_view> country_names() { return kCountries; }
std::span<const std::string_view> terrain_names() { return kTerrain; }
std::span<const std::string_view> resource_names() { return kResources; }
std::span<const std::string_view> research_category_names() { return kResearch; }
std::span<const std::string_view> alignment_names() { return kAlignments; }
std::span<const std::string_view> climate_names() { return kClimates; }
std::span<const std::string_view> target_type_names() { return kTargetTypes; }

std::optional<int32_t> find_name(std::span<const std::string_view> names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// The length of the list bounds a number: with the 16 terrain names 0..15 pass and 16 is refused.
// A list with unused codes needs its own range check first, as surface_value does. Nothing is
// returned after the last fail, so fail must not return.
int32_t code_of(const Node& n, std::span<const std::string_view> names, std::string_view what) {
    if (n.kind == Node::Kind::Integer) return n.as_int(0, static_cast<int32_t>(names.size()) - 1);
    if (n.kind != Node::Kind::Text) n.fail("expected a " + std::string(what) + " name or number");
    if (auto code = find_name(names, n.text)) return *code;
    n.fail("unknown " + std::string(what) + " '" + shown_text(n.text) + "'" + joined_hint(names));
}

int32_t country_of(const Node& n) { return code_of(n, kCountries, "country"); }

int32_t unit_type_of_name(const Node& where, std::string_view name) {
    for (const UnitKind& k : kUnitKinds) {
        // The code comes from the record, not from its position, so kUnitKinds need not be sorted
        // by type.
        if (k.name == name) return k.type;
    }
    where.fail("unknown unit type '" + shown_text(name) + "'");
}

int32_t unit_type_of(const Node& n) {
    if (n.kind == Node::Kind::Integer) return n.as_int(0, kUnitTypeCount - 1);
    return unit_type_of_name(n, n.as_text());
}

int32_t research_category_of_name(const Node& where, std::string_view name) {
    if (auto c = find_name(kResearch, name)) return *c;
    where.fail("unknown research category '" + shown_text(name) + "'");
}

}  // namespace qz7::campaign
