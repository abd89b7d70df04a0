#pragma once
// The one game object. GameEngine holds the state of a running game; Game adds every rule routine
// of the engine, one section per calculation class, each section in its own file under
// engine/game/sections/ so that the rule families grow side by side. Only Game is ever made.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/core/array.h"
#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/core/paged_grid.h"
#include "engine/core/random.h"
#include "engine/paths/land_distance_field.h"
#include "engine/core/ref.h"
#include "engine/records/campaign.h"
#include "engine/records/game_list.h"
#include "engine/records/stored_sprite_list.h"
#include "engine/records/options.h"
#include "engine/records/power_struct.h"
#include "engine/records/small_records.h"

namespace qz7 {

using PositionList = List<MapPosition>;
using IntegerMap = Map<int32_t>;
using RealMap = Map<float>;
// The grids that stay zero but on a few cells (engine/core/paged_grid.h).
using PagedIntegerMap = PagedMap<int32_t>;
using PagedRealMap = PagedMap<float>;

class MovementGrids;
class UnitIndex;
class KeptFills;
class KeptAiFog;
class KeptNavalMaps;
class KeptResourceCells;
class AssessmentGrids;

class GameEngine : public CountryIdConstants,
                   public TileConstants,
                   public UnitIdConstants,
                   public TerrainIdConstants,
                   public ResourceIdConstants,
                   public PoliticalAlignmentConstants,
                   public TypeIdConstants,
                   public PlanIdConstants,
                   public AiIdConstants,
                   public StealIdConstants,
                   public TacticalIdConstants,
                   public ResearchConstants,
                   public DirectionConstants,
                   public SeasonConstants,
                   public WeatherZoneConstants,
                   public PrimarySeasonalEffectsConstants,
                   public SecondarySeasonalEffectsConstants,
                   public SeaSeasonalEffectsConstants,
                   public MonthConstants,
                   public MovementCostConstants,
                   public CombatConstants,
                   public AirFleetModeConstants,
                   public CarrierModeConstants,
                   public ArtilleryModeConstants,
                   public HqModeConstants,
                   public SubModeConstants,
                   public TargetTypeConstants,
                   public BuildFlagConstants,
                   public AircraftOperationFlagConstants,
                   public CooperativeFlagConstants,
                   public FogOfWarConstants,
                   public DecisionEventConstants {
public:
    Ref<Campaign> campaign;
    Ref<Options> options;
    std::string execution_path;
    // Shared with the other games until this one changes them (stored_sprite_list.h). The resource list
    // is the game's own from the start: its fortification templates are placed on the map themselves.
    StoredSpriteList road_sprite_data_list;
    StoredSpriteList rail_sprite_data_list;
    Ref<GameList<Ref<GameObject>>> resource_sprite_data_list;
    StoredSpriteList unit_sprite_data_list;
    Ref<Array<Ref<ResourceData>>> resource_info_array;
    Ref<Array<Ref<MilitaryStrengthStruct>>> military_strength_info_array;
    Ref<List<Ref<ConvoyEvent>>> active_convoy_event_list;
    Ref<List<Ref<PositionList>>> active_convoy_event_path_list;
    Ref<List<Ref<ConvoyEvent>>> inactive_convoy_event_list;
    Ref<List<Ref<ConvoyEvent>>> inactive_special_convoy_event_list;
    Ref<List<Ref<PositionList>>> inactive_convoy_event_path_list;
    Ref<IntegerMap> land_connection_map;
    Ref<IntegerMap> land_connection_map_without_enemy_tiles;
    Ref<IntegerMap> land_connection_map_without_neutral_tiles;
    Ref<IntegerMap> land_connection_map_with_neutral_tiles;
    Ref<IntegerMap> land_connection_map_with_full_mobilization;
    Ref<IntegerMap> naval_connection_map;
    Ref<IntegerMap> naval_connection_map_without_blocking_tiles_and_ports;
    Ref<IntegerMap> naval_connection_map_with_blocking_tiles;
    Ref<IntegerMap> naval_connection_map_with_blocking_tiles_and_ports;
    Ref<PagedIntegerMap> combat_map;
    Ref<PagedIntegerMap> supply_map;
    Ref<PagedIntegerMap> resource_strength_map;
    Ref<PagedIntegerMap> naval_map_snapshot_old;
    Ref<PagedIntegerMap> naval_map_snapshot_new;
    Ref<PagedIntegerMap> transport_map_snapshot_old;
    Ref<PagedIntegerMap> transport_map_snapshot_new;
    Ref<PagedRealMap> offensive_power_map;
    Ref<PagedRealMap> defensive_power_map;
    Ref<PagedRealMap> tactical_land_threat_map;
    Ref<PagedRealMap> tactical_air_threat_map;
    Ref<PagedRealMap> tactical_naval_threat_map;
    Ref<PagedRealMap> tactical_land_defence_map;
    Ref<PagedRealMap> tactical_air_defence_map;
    Ref<PagedRealMap> tactical_naval_defence_map;
    Ref<PositionList> sorted_offensive_land_unit_list;
    Ref<PositionList> sorted_offensive_naval_unit_list;
    Ref<PositionList> sorted_defensive_land_unit_list;
    Ref<PositionList> sorted_defensive_naval_unit_list;
    Ref<PositionList> sorted_amphibious_transport_list;
    Ref<PositionList> sorted_naval_fleet_list;
    Ref<PositionList> sorted_threatened_city_by_land_list;
    Ref<PositionList> sorted_threatened_city_by_air_list;
    Ref<PositionList> sorted_threatened_city_by_naval_list;
    Ref<PositionList> sorted_threatened_port_by_land_list;
    Ref<PositionList> sorted_threatened_port_by_air_list;
    Ref<PositionList> sorted_threatened_port_by_naval_list;
    Ref<Array<Ref<OffensiveDefensivePowerStruct>>> total_offensive_power_info_array;
    Ref<Array<Ref<OffensiveDefensivePowerStruct>>> total_defensive_power_info_array;
    RandomGenerator rnd;
    bool debug_ai = false;
    bool quick_logic = false;
    int32_t zoom = 0;
    int32_t map_width = 0;
    int32_t map_height = 0;

    // State that the calculation classes declare.
    std::string attacker_type_value_string;           // combat
    std::string defender_type_value_string;           // combat
    std::string defender_type_carrier_value_string;   // combat
    std::string defender_bonus_value_string;          // combat
    std::string attacker_type_resource_value_string;  // combat
    std::string defender_type_resource_value_string;  // combat
    Ref<IntegerMap> control_values_map;               // map control
    Ref<IntegerMap> connected_resource_map;           // resources
    Ref<PositionList> sub_to_be_moved_list;           // computer's positions
    Ref<List<int32_t>> sub_to_be_moved_convoy_list;   // computer's positions
    Ref<List<int32_t>> maxed_out_convoy_list;         // computer's positions
    bool attacker_suppression = false;                // combat
    bool defender_suppression = false;                // combat
    int32_t combat_mode = 0;                          // computer's combat
    float attacker_type_value = 0.0f;                 // combat
    float defender_type_value = 0.0f;                 // combat
    // Land connection windows open now (engine/paths/connection_windows.h).
    int32_t open_land_connection_windows = 0;
    // What the movement floods keep between floods (engine/movement/movement_grids.h).
    std::shared_ptr<MovementGrids> movement_grids;
    // Where the units stand, for the rules that look over the map for them (engine/game/unit_index.h).
    std::shared_ptr<UnitIndex> unit_index;
    // The range fills kept between the asks for them (engine/ranges/kept_fills.h).
    std::shared_ptr<KeptFills> kept_fills;
    // What the opponent of the side to move saw at the last rebuild of its fog (engine/fog/kept_ai_fog.h).
    std::shared_ptr<KeptAiFog> kept_ai_fog;
    // The sea region maps kept between the computer's turns (engine/paths/kept_naval_maps.h).
    std::shared_ptr<KeptNavalMaps> kept_naval_maps;
    // The tiles that hold a resource, kept between the scans for them (engine/game/resource_cells.h).
    std::shared_ptr<KeptResourceCells> kept_resource_cells;
    // The computer assessment's grids of power and threat used again (engine/planning/assessment_grids.h).
    std::shared_ptr<AssessmentGrids> assessment_grids;

protected:
    GameEngine() = default;
};

class Game final : public GameEngine {
public:
    // A new game on a loaded campaign: stored sprite lists from the program folder, the working grids
    // of the campaign's map size, empty lists and arrays, and a random stream seeded from the clock.
    static Ref<Game> make(const Ref<Campaign>& a_campaign, const Ref<Options>& a_options,
                          const std::string& a_execution_path);
    // The same with the time of day given, so a game's random stream can be reproduced.
    static Ref<Game> make_at(const Ref<Campaign>& a_campaign, const Ref<Options>& a_options,
                             const std::string& a_execution_path, const Time& time_of_day);

#include "engine/game/sections/ai_combat_calculations.inc"
#include "engine/game/sections/ai_diplomacy_calculations.inc"
#include "engine/game/sections/ai_planning_calculations.inc"
#include "engine/game/sections/ai_position_calculations.inc"
#include "engine/game/sections/ai_purchasing_calculations.inc"
#include "engine/game/sections/ai_research_calculations.inc"
#include "engine/game/sections/combat_calculations.inc"
#include "engine/game/sections/fog_of_war_calculations.inc"
#include "engine/game/sections/game_engine.inc"
#include "engine/game/sections/hex_queries.inc"
#include "engine/game/sections/map_calculations.inc"
#include "engine/game/sections/military_and_country_calculations.inc"
#include "engine/game/sections/path_and_range_calculations.inc"
#include "engine/game/sections/range_queries.inc"
#include "engine/game/sections/resource_calculations.inc"
#include "engine/game/sections/unit_attribute_calculations.inc"
#include "engine/game/sections/unit_movement_calculations.inc"
#include "engine/game/sections/unit_supply_calculations.inc"
};

}  // namespace qz7
