#pragma once
// The 24 unit types: which record class a unit of each type is, whether it moves on land or at sea,
// and where its templates stand in a set of the stored unit template list ("Snf\unit.snf").
// Campaign tools build units and templates from this table and the engine tests check the rules'
// class tests against it, so both sides agree on one list.
#include <array>
#include <cstdint>
#include <string_view>

namespace qz7 {

inline constexpr int32_t kUnitTypeCount = 24;
inline constexpr int32_t kTemplatesPerSet = 53;
inline constexpr int32_t kTemplateSetCount = 10;  // 1-8 the majors, 9 Allied minors, 10 Axis minors

struct UnitKind {
    int32_t type;                // `id` of the unit
    std::string_view name;       // lower-case source name, from the unit type name table
    std::string_view class_name; // stored class of the unit record
    int32_t type_id;             // 1 land and air, 2 naval and transports
    int32_t template_position;   // first position of the type within a template set (0-based)
    int32_t template_rows;       // rows for the research levels the sprite rule selects
};

inline constexpr std::array<UnitKind, kUnitTypeCount> kUnitKinds{{
    {0, "hq", "HQ", 1, 0, 1},
    {1, "garrison", "LAND_UNIT", 1, 1, 1},
    {2, "corps", "LAND_UNIT", 1, 2, 3},
    {3, "army", "LAND_UNIT", 1, 5, 3},
    {4, "commando", "LAND_UNIT", 1, 8, 1},
    {5, "engineers", "ENGINEERS", 1, 9, 1},
    {6, "paratroops", "PARATROOPS", 1, 10, 1},
    {7, "cavalry", "LAND_UNIT", 1, 11, 3},
    {8, "anti_air", "LAND_UNIT", 1, 14, 1},
    {9, "artillery", "ARTILLERY", 1, 15, 1},
    {10, "rail_gun", "ARTILLERY", 1, 16, 1},
    {11, "airships", "AIR_FLEET", 1, 17, 1},
    {12, "tank_group", "LAND_UNIT", 1, 18, 6},
    {13, "air_fleet", "AIR_FLEET", 1, 24, 6},
    {14, "tactical_bombers", "AIR_FLEET", 1, 30, 6},
    {15, "strategic_bombers", "AIR_FLEET", 1, 36, 6},
    {16, "battleship", "UNIT", 2, 42, 1},
    {17, "cruiser", "UNIT", 2, 43, 1},
    {18, "destroyer", "UNIT", 2, 44, 1},
    {19, "carrier", "CARRIER", 2, 45, 1},
    {20, "sub", "SUB", 2, 46, 1},
    {21, "partisans", "LAND_UNIT", 1, 47, 1},
    {22, "transport", "TRANSPORT", 2, 48, 1},
    {23, "amphibious_transport", "TRANSPORT", 2, 49, 1},
}};

// 1-based position in the template list of the first template of type t in set s.
constexpr int32_t unit_template_index(int32_t set, int32_t type) {
    return (set - 1) * kTemplatesPerSet + 1 + kUnitKinds[static_cast<size_t>(type)].template_position;
}

}  // namespace qz7
