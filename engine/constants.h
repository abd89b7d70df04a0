#pragma once
// The numeric codes of the game, grouped as the engine's constant classes. The game object inherits
// them, so rule code names a code directly (is_minor_country_id (id), amphibious_transport_id).
// Every value here is part of the campaign file format or of the rules: never renumber one.
#include <cstdint>

namespace qz7 {

struct CountryIdConstants {
    static constexpr int32_t sea_country_id = 0;
    static constexpr int32_t first_major_country_id = 1;
    static constexpr int32_t last_major_country_id = 8;
    static constexpr int32_t neutral_country_id = 9;
    static constexpr int32_t first_minor_country_id = 10;
    static constexpr int32_t last_minor_country_id = 65;
    static constexpr int32_t country_count = 66;

    static constexpr bool is_non_minor_country_id(int32_t id) { return id >= 0 && id <= 9; }
    static constexpr bool is_major_country_id(int32_t id) { return id >= 1 && id <= 8; }
    static constexpr bool is_minor_country_id(int32_t id) { return id >= 10 && id <= 65; }
};

// Tile sizes in pixels per zoom level; the engine keeps zoom 0 and never reads them.
struct TileConstants {
    static constexpr int32_t tile_width_at(int32_t zoom) {
        switch (zoom) {
            case 0:
            case 4:
                return 128;
            case 1:
                return 112;
            case 2:
                return 96;
            case 3:
                return 80;
            default:
                return 0;
        }
    }
    static constexpr int32_t tile_height_at(int32_t zoom) { return tile_width_at(zoom) / 2; }
    static constexpr int32_t map_surface_tile_width = 64;
    static constexpr int32_t map_surface_tile_height = 32;
    static constexpr int32_t mini_map_tile_width = 2;
};

// A unit's `id`: its unit type.
struct UnitIdConstants {
    static constexpr int32_t hq_id = 0;
    static constexpr int32_t garrison_id = 1;
    static constexpr int32_t corps_id = 2;
    static constexpr int32_t army_id = 3;
    static constexpr int32_t commando_id = 4;
    static constexpr int32_t engineers_id = 5;
    static constexpr int32_t paratroops_id = 6;
    static constexpr int32_t cavalry_id = 7;
    static constexpr int32_t anti_air_id = 8;
    static constexpr int32_t artillery_id = 9;
    static constexpr int32_t rail_gun_id = 10;
    static constexpr int32_t airships_id = 11;
    static constexpr int32_t tank_group_id = 12;
    static constexpr int32_t air_fleet_id = 13;
    static constexpr int32_t tactical_bombers_id = 14;
    static constexpr int32_t strategic_bombers_id = 15;
    static constexpr int32_t battleship_id = 16;
    static constexpr int32_t cruiser_id = 17;
    static constexpr int32_t destroyer_id = 18;
    static constexpr int32_t carrier_id = 19;
    static constexpr int32_t sub_id = 20;
    static constexpr int32_t partisans_id = 21;
    static constexpr int32_t transport_id = 22;
    static constexpr int32_t amphibious_transport_id = 23;
    static constexpr int32_t unit_type_count = 24;

    static constexpr bool is_warship_id(int32_t id) { return id >= battleship_id && id <= carrier_id; }
    static constexpr bool is_transport_id(int32_t id) {
        return id == transport_id || id == amphibious_transport_id;
    }
};

// A terrain object's `id`: its terrain type, in the order of the terrain type names. Rivers, roads
// and rails lie in their own layers but carry their type too.
struct TerrainIdConstants {
    static constexpr int32_t river_terrain_id = 0;
    static constexpr int32_t forest_terrain_id = 1;
    static constexpr int32_t marsh_terrain_id = 2;
    static constexpr int32_t tropical_hill_terrain_id = 3;
    static constexpr int32_t tropical_marsh_terrain_id = 4;
    static constexpr int32_t hill_terrain_id = 5;
    static constexpr int32_t mountain_terrain_id = 6;
    static constexpr int32_t tropical_mountain_terrain_id = 7;
    static constexpr int32_t desert_terrain_id = 8;
    static constexpr int32_t jungle_terrain_id = 9;
    static constexpr int32_t field_terrain_id = 10;
    static constexpr int32_t bocage_terrain_id = 11;
    static constexpr int32_t oasis_terrain_id = 12;
    static constexpr int32_t depression_terrain_id = 13;
    static constexpr int32_t road_terrain_id = 14;
    static constexpr int32_t rail_terrain_id = 15;
    static constexpr int32_t terrain_type_count = 16;
};

// A resource's `id`.
struct ResourceIdConstants {
    static constexpr int32_t port_id = 0;
    static constexpr int32_t oil_id = 1;
    static constexpr int32_t mine_id = 2;
    static constexpr int32_t village_id = 3;
    static constexpr int32_t city_id = 4;
    static constexpr int32_t capital_id = 5;
    static constexpr int32_t fortification_id = 6;
    static constexpr int32_t fortress_id = 7;
    static constexpr int32_t resource_type_count = 8;

    static constexpr bool is_city_resource_id(int32_t id) {
        return id == village_id || id == city_id || id == capital_id || id == fortress_id;
    }
};

struct PoliticalAlignmentConstants {
    static constexpr int32_t neutral_alignment = 0;
    static constexpr int32_t axis_alignment = 1;
    static constexpr int32_t allied_alignment = 2;
};

// `type_id` of a unit (its kind) and of a tile (land, water or both).
struct TypeIdConstants {
    static constexpr int32_t land_type_id = 1;
    static constexpr int32_t naval_type_id = 2;
    static constexpr int32_t land_tile_type_id = 1;
    static constexpr int32_t water_tile_type_id = 2;
    static constexpr int32_t land_and_water_tile_type_id = 3;
};

// The `ai` field of a scripted event: which play mode the event is written for.
struct AiIdConstants {
    static constexpr int32_t any_mode_ai = 0;
    static constexpr int32_t axis_computer_ai = 1;
    static constexpr int32_t allied_computer_ai = 2;
    static constexpr int32_t allied_person_ai = 3;
    static constexpr int32_t axis_person_ai = 4;
};

// The `id` of a computer plan: its kind. A build-up plan (2 to 7) turns into the plan it builds up
// (8, 10 to 14) when it matures.
struct PlanIdConstants {
    static constexpr int32_t garrison_plan_id = 0;
    static constexpr int32_t fortify_plan_id = 1;
    static constexpr int32_t build_up_offensive_plan_id = 2;
    static constexpr int32_t build_up_amphibious_plan_id = 3;
    static constexpr int32_t build_up_transport_plan_id = 4;
    static constexpr int32_t build_up_amphibious_minor_plan_id = 5;
    static constexpr int32_t build_up_transport_minor_plan_id = 6;
    static constexpr int32_t build_up_fleet_plan_id = 7;
    static constexpr int32_t offensive_plan_id = 8;
    static constexpr int32_t defensive_plan_id = 9;
    static constexpr int32_t amphibious_plan_id = 10;
    static constexpr int32_t transport_plan_id = 11;
    static constexpr int32_t amphibious_minor_plan_id = 12;
    static constexpr int32_t transport_minor_plan_id = 13;
    static constexpr int32_t fleet_plan_id = 14;
    static constexpr int32_t plan_type_count = 15;
};

// A plan's `steal`: from which other kinds of plan it may take units (unmarked units it always may).
struct StealIdConstants {
    static constexpr int32_t no_steal_id = 0;
    static constexpr int32_t offensive_steal_id = 1;
    static constexpr int32_t defensive_steal_id = 2;
    static constexpr int32_t offensive_and_defensive_steal_id = 3;
};

// The `id` of a tactical condition: which threats to its position make it fail. Other values never
// fail.
struct TacticalIdConstants {
    static constexpr int32_t any_threat_tactical_id = 0;
    static constexpr int32_t land_threat_tactical_id = 1;
    static constexpr int32_t air_threat_tactical_id = 2;
    static constexpr int32_t naval_threat_tactical_id = 3;
};

// A country's `build_flag`: any value but the open one places its supply sources and purchases on the
// tiles it owns only, not on captured or cooperative ground.
struct BuildFlagConstants {
    static constexpr int32_t open_build_flag = 0;
};

// A country's `aircraft_operation_flag`: any value but the open one keeps its air units over its own
// tiles.
struct AircraftOperationFlagConstants {
    static constexpr int32_t open_aircraft_operation_flag = 0;
};

// A country's `cooperative_flag`: a cooperative country opens its tiles to its partners' units only
// with the open value.
struct CooperativeFlagConstants {
    static constexpr int32_t open_cooperative_flag = 0;
};

// A decision variable's value, and the `type` of a decision event: when it leaves the event list.
struct DecisionEventConstants {
    static constexpr int32_t unanswered_decision = 0;
    static constexpr int32_t no_decision = 1;
    static constexpr int32_t yes_decision = 2;
    static constexpr int32_t removed_at_first_chance_decision_type = 0;
    static constexpr int32_t removed_when_asked_decision_type = 1;
    static constexpr int32_t kept_decision_type = 2;
};

// Research categories, the index of every per-category research array.
struct ResearchConstants {
    static constexpr int32_t infantry_weapons = 0;
    static constexpr int32_t armored_warfare = 1;
    static constexpr int32_t aerial_warfare = 2;
    static constexpr int32_t heavy_bombers = 3;
    static constexpr int32_t naval_warfare = 4;
    static constexpr int32_t long_range_aircraft = 5;
    static constexpr int32_t advanced_subs = 6;
    static constexpr int32_t artillery_weapons = 7;
    static constexpr int32_t airship_improvements = 8;
    static constexpr int32_t ground_attack_weapons = 9;
    static constexpr int32_t motorization = 10;
    static constexpr int32_t anti_submarine_warfare = 11;
    static constexpr int32_t anti_aircraft_radar = 12;
    static constexpr int32_t amphibious_warfare = 13;
    static constexpr int32_t trench_warfare = 14;
    static constexpr int32_t shell_production = 15;
    static constexpr int32_t intelligence = 16;
    static constexpr int32_t infrastructure = 17;
    static constexpr int32_t production_technology = 18;
    static constexpr int32_t industrial_technology = 19;
    static constexpr int32_t research_category_count = 20;
};

// Compass sides of a tile; bits 0 to 7 of a road or river overlay's `edge_id` follow them.
struct DirectionConstants {
    static constexpr int32_t north = 0;
    static constexpr int32_t north_east = 1;
    static constexpr int32_t east = 2;
    static constexpr int32_t south_east = 3;
    static constexpr int32_t south = 4;
    static constexpr int32_t south_west = 5;
    static constexpr int32_t west = 6;
    static constexpr int32_t north_west = 7;
};

// Seasons begin on day 21 of months 3, 6, 9 and 12.
struct SeasonConstants {
    static constexpr int32_t spring = 1;
    static constexpr int32_t summer = 2;
    static constexpr int32_t fall = 3;
    static constexpr int32_t winter = 4;
};

// A weather zone's climate.
struct WeatherZoneConstants {
    static constexpr int32_t temperate_zone = 0;
    static constexpr int32_t frozen_zone = 1;
    static constexpr int32_t desert_zone = 2;
};

// A weather zone's ground condition (`primary`).
struct PrimarySeasonalEffectsConstants {
    static constexpr int32_t clear_ground = 0;
    static constexpr int32_t mud_ground = 1;
    static constexpr int32_t frozen_ground = 2;
};

// A weather zone's weather (`secondary`).
struct SecondarySeasonalEffectsConstants {
    static constexpr int32_t clear_weather = 0;
    static constexpr int32_t rain_weather = 1;
    static constexpr int32_t snow_weather = 2;
    static constexpr int32_t sandstorm_weather = 3;
};

// A weather zone's sea state (`sea`).
struct SeaSeasonalEffectsConstants {
    static constexpr int32_t calm_sea = 0;
    static constexpr int32_t storm_sea = 1;
    static constexpr int32_t ice_sea = 2;
};

struct MonthConstants {
    static constexpr int32_t january = 1;
    static constexpr int32_t february = 2;
    static constexpr int32_t march = 3;
    static constexpr int32_t april = 4;
    static constexpr int32_t may = 5;
    static constexpr int32_t june = 6;
    static constexpr int32_t july = 7;
    static constexpr int32_t august = 8;
    static constexpr int32_t september = 9;
    static constexpr int32_t october = 10;
    static constexpr int32_t november = 11;
    static constexpr int32_t december = 12;
};

// Entries of the campaign's `movement_cost_list` (counted from 1), and the movement cost that closes a
// terrain feature to ground units.
struct MovementCostConstants {
    static constexpr int32_t impassable_movement_cost = -1;
    static constexpr int32_t river_crossing_cost_entry = 14;
    static constexpr int32_t adjacent_enemy_cost_entry = 15;
    static constexpr int32_t attack_cost_entry = 16;
    static constexpr int32_t mud_cost_entry = 17;
    static constexpr int32_t frozen_cost_entry = 18;
    static constexpr int32_t rain_cost_entry = 19;
    static constexpr int32_t snow_cost_entry = 20;
    static constexpr int32_t sandstorm_cost_entry = 21;
    static constexpr int32_t storm_cost_entry = 22;
    // The moves bought with MPP, priced as a percentage of the unit's cost.
    static constexpr int32_t operational_move_cost_entry = 23;
    static constexpr int32_t transport_cost_entry = 24;
    static constexpr int32_t amphibious_transport_cost_entry = 25;
};

// Game-wide values the engine's own rules use.
struct CombatConstants {
    static constexpr int32_t full_mobilization = 100;
    static constexpr int32_t full_belligerence = 100;
    static constexpr int32_t partial_naval_supply = 5;
    static constexpr float morale_ceiling = 15.0f;
    static constexpr float morale_loss_floor = 5.0f;
    static constexpr int32_t experience_ceiling_entry = 12;  // of the campaign's combat_list
    static constexpr int32_t new_commander_rating = 5;
};

// Modes of the units that have them (air fleets and carrier air groups, artillery, HQs, subs).
struct AirFleetModeConstants {
    static constexpr int32_t ground_attack_mode = 0;
    static constexpr int32_t intercept_mode = 1;
    static constexpr int32_t escort_mode = 2;
};

// A carrier's air mode and its air patrol setting.
struct CarrierModeConstants {
    static constexpr int32_t fighter_air_mode = 0;
    static constexpr int32_t naval_tactical_air_mode = 1;
    static constexpr int32_t mixed_air_mode = 2;
    static constexpr int32_t automatic_cap_mode = 0;
    static constexpr int32_t intercept_cap_mode = 1;
    static constexpr int32_t escort_cap_mode = 2;
};

// An artillery unit covers its neighbours only in its first mode.
struct ArtilleryModeConstants {
    static constexpr int32_t covering_artillery_mode = 0;
};

struct HqModeConstants {
    static constexpr int32_t automatic_hq_mode = 0;
    static constexpr int32_t auto_assisted_hq_mode = 1;
    static constexpr int32_t manual_hq_mode = 2;
};

struct SubModeConstants {
    static constexpr int32_t hunt_sub_mode = 0;
    static constexpr int32_t silent_sub_mode = 1;
};

// What a combat value is measured against: the `tt` of a unit's combat values.
struct TargetTypeConstants {
    static constexpr int32_t soft_target = 0;
    static constexpr int32_t tank_target = 1;
    static constexpr int32_t air_target = 2;
    static constexpr int32_t bomber_target = 3;
    static constexpr int32_t naval_target = 4;
    static constexpr int32_t carrier_target = 5;
    static constexpr int32_t submarine_target = 6;
    static constexpr int32_t strategic_target = 7;
};

// Values of the fog-of-war map of the side to move.
struct FogOfWarConstants {
    static constexpr int32_t unknown_fog = 0;
    static constexpr int32_t hidden_fog = 1;
    static constexpr int32_t spotted_fog = 2;
    static constexpr int32_t own_fog = 3;
};

}  // namespace qz7
