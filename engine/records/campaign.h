/*
 * Five X-macros list most fields of Campaign by type and name, and each user expands them with its
 * own X. The class expands them into member declarations, and visit_fields in campaign.cpp expands
 * them again to hand the same names and members to a visitor, so the two cannot drift apart for a
 * listed field. The range table and the checker's walk over event lists expand some of them too.
 * Their order is the stored order, so moving an entry changes the layout a visitor sees. A type
 * with a bare comma would split into two macro arguments and needs an alias first.
 */
#pragma once
// Campaign: the whole scenario as one object graph, which is at once the content of a campaign file
// and the live state of a running game: countries, the map layers, dates and texts, rule tables,
// scripted events, the computer's scripts and plans, script variables and rule switches.
#include <string>

#include "engine/core/array.h"
#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/records/country.h"
#include "engine/records/events.h"
#include "engine/records/game_object.h"
#include "engine/records/rule_tables.h"
#include "engine/records/stored_classes.h"
#include "engine/records/unit.h"

namespace qz7 {

using ObjectLayer = Map<Ref<GameObject>>;  // a layer of map objects of any kind
using IntLayer = Map<int32_t>;

// Every reference of the campaign in stored order: X(type, name).
#define QZ7_CAMPAIGN_REFERENCES(X)                                                                         \
    X(Array<Ref<Country>>, country_array)                                                                  \
    X(Map<Ref<Tile>>, tile_map) X(ObjectLayer, river_map) X(Map<Ref<Terrain>>, terrain_map)                \
    X(ObjectLayer, rail_map) X(ObjectLayer, road_map) X(Map<Ref<Resource>>, resource_map)                  \
    X(ObjectLayer, symbol_map) X(Map<Ref<Unit>>, unit_map) X(ObjectLayer, naval_map)                        \
    X(Map<Ref<Unit>>, raider_map) X(ObjectLayer, intelligence_map) X(ObjectLayer, trench_map)              \
    X(Map<Ref<MapText>>, text_map) X(IntLayer, weather_map) X(IntLayer, control_map)                       \
    X(IntLayer, fog_of_war_map) X(IntLayer, resource_fog_of_war_map) X(IntLayer, ai_fog_of_war_map)        \
    X(IntLayer, ai_resource_fog_of_war_map) X(Map<Ref<PlanEvent>>, plan_map)                               \
    X(Map<Ref<List<MapPosition>>>, waypoint_map)
// Expanded between end_date and center_position in both the class and visit_fields. Each name is
// also the field name a visitor receives, since it is turned into a string there, so renaming a
// member renames the stored field.
#define QZ7_CAMPAIGN_TEXTS(X) X(name) X(description) X(author) X(ai_author)
// Checker::for_each_listed_event expands this list as well and keeps the lists whose elements are
// references to a class derived from GameEvent. A new event list added here is therefore walked by
// the checker with no further edit, while economy, morale and the plain number lists drop out at
// compile time. The range table names its lists by hand and needs its own entry.
#define QZ7_CAMPAIGN_RULE_REFERENCES(X)                                                                    \
    X(List<Ref<Weather>>, weather_zone_list) X(Economy, economy)                                           \
    X(List<Ref<TerrainStruct>>, terrain_defence_list) X(List<Ref<ResourceStruct>>, resource_list)          \
    X(List<int32_t>, movement_cost_list) X(List<float>, combat_list) X(List<Ref<DamageStruct>>, damage_list) \
    X(List<Ref<ReinforceReformationStruct>>, reinforce_reformation_list) X(Morale, morale)                 \
    X(List<int32_t>, text_color_list)                                                                      \
    X(List<Ref<PlanEvent>>, master_plan_event_list) X(List<Ref<PlanEvent>>, master_garrison_event_list)    \
    X(List<Ref<PlanEvent>>, master_fortification_event_list)                                               \
    X(List<Ref<PlanEvent>>, master_offensive_event_list) X(List<Ref<PlanEvent>>, master_amphibious_event_list) \
    X(List<Ref<PlanEvent>>, master_transport_event_list)                                                   \
    X(List<Ref<PlanEvent>>, master_amphibious_minor_event_list)                                            \
    X(List<Ref<PlanEvent>>, master_transport_minor_event_list) X(List<Ref<PlanEvent>>, master_fleet_event_list) \
    X(List<Ref<PurchaseEvent>>, master_purchase_event_list)                                                \
    X(List<Ref<DiplomacyEvent>>, master_diplomacy_event_list)                                              \
    X(List<Ref<ResearchEvent>>, master_research_event_list) X(List<Ref<PlanEvent>>, plan_event_list)       \
    X(List<Ref<PurchaseEvent>>, purchase_event_list) X(List<Ref<DiplomacyEvent>>, diplomacy_event_list)    \
    X(List<Ref<ResearchEvent>>, research_event_list) X(List<Ref<LoopCircuit>>, loop_list)                  \
    X(List<Ref<ConvoyEvent>>, convoy_event_list) X(List<Ref<ResourceEvent>>, resource_event_list)          \
    X(List<Ref<SupplyEvent>>, supply_event_list) X(List<Ref<StrengthEvent>>, strength_event_list)          \
    X(List<Ref<UnitEvent>>, unit_event_list) X(List<Ref<FreeUnitEvent>>, free_unit_event_list)             \
    X(List<Ref<PartisanEvent>>, partisan_event_list) X(List<Ref<Surrender1Event>>, surrender_1_event_list) \
    X(List<Ref<Surrender2Event>>, surrender_2_event_list) X(List<Ref<AnnexationEvent>>, annexation_event_list) \
    X(List<Ref<TerritoryEvent>>, territory_event_list) X(List<Ref<WarEntryEvent>>, war_entry_event_list)   \
    X(List<Ref<Mobilization1Event>>, mobilization_1_event_list)                                            \
    X(List<Ref<Mobilization2Event>>, mobilization_2_event_list)                                            \
    X(List<Ref<Mobilization3Event>>, mobilization_3_event_list)                                            \
    X(List<Ref<BelligerenceEvent>>, belligerence_event_list) X(List<Ref<LoopEvent>>, loop_event_list)      \
    X(List<Ref<VictoryEvent>>, victory_event_list) X(List<Ref<PopupEvent>>, popup_event_list)              \
    X(List<Ref<MoraleEvent>>, morale_event_list) X(List<Ref<DecisionEvent>>, decision_event_list)          \
    X(Array<int32_t>, ai_script_stamp_array) X(Array<int32_t>, event_script_stamp_array)                   \
    X(List<MapPosition>, axis_exclusion_position_list) X(List<MapPosition>, allied_exclusion_position_list) \
    X(Array<int32_t>, global_variables_array) X(Array<int32_t>, decision_variables_array)
// Declared with the initial value false, so a flag that no file or caller sets reads as off.
#define QZ7_CAMPAIGN_BOOLEANS(X)                                                                           \
    X(objectives) X(borders) X(show_convoy_map) X(show_war_map) X(show_countdown) X(research) X(diplomacy)  \
    X(purchases) X(reinforcement) X(elite_reinforcement) X(upgrades) X(operational_movement_land)          \
    X(operational_movement_air) X(rail_operational_movement) X(transports) X(amphibious_transports)        \
    X(disbanding) X(rebasing) X(consumable_diplomacy_chits) X(consumable_research_chits)                   \
    X(unit_placement_variation) X(randomized_tiles) X(rail_resource_supply) X(railheads) X(home_builds)    \
    X(axis_turn) X(axis_started) X(game_over) X(c) X(t) X(d) X(scenario) X(tuvo)
// Declared with the initial value 0. For season that is none of the four season constants and lies
// outside the 1..4 of the range table, so a new campaign needs update_season or a loaded value
// before its season is used.
#define QZ7_CAMPAIGN_INTEGERS(X)                                                                           \
    X(season) X(countdown_start) X(min_land_operational_supply) X(min_land_connection_operational_supply)  \
    X(min_air_operational_supply) X(min_air_connection_operational_supply)

// The references may be void: correct_mismatch tests tile_map before it reads a width from it, and
// the checker reports a missing layer or list instead of following it.
class Campaign : public Object {
    QZ7_OBJECT(Campaign, "CAMPAIGN")
public:
    // The values are stored through the season field and match its range of 1..4, so renumbering
    // them would change what existing campaigns mean.
    static constexpr int32_t kSpring = 1;
    static constexpr int32_t kSummer = 2;
    static constexpr int32_t kFall = 3;
    static constexpr int32_t kWinter = 4;

// These take the same arguments as the visiting macros in campaign.cpp, a type and a name for
// references and a name alone for the rest. They are undefined again below, which keeps them out
// of every file that includes this header.
#define QZ7_DECLARE_REF(Type, f) Ref<Type> f;
#define QZ7_DECLARE_TEXT(f) std::string f;
#define QZ7_DECLARE_BOOL(f) bool f = false;
#define QZ7_DECLARE_INT(f) int32_t f = 0;
    QZ7_CAMPAIGN_REFERENCES(QZ7_DECLARE_REF)
    Date date;
    // The three dates and center_position stand outside the macros. A member written by hand like
    // these needs its own line in visit_fields at the same place, or no visitor would ever see it.
    Date start_date;
    Date end_date;
    QZ7_CAMPAIGN_TEXTS(QZ7_DECLARE_TEXT)
    MapPosition center_position;
    QZ7_CAMPAIGN_RULE_REFERENCES(QZ7_DECLARE_REF)
    QZ7_CAMPAIGN_BOOLEANS(QZ7_DECLARE_BOOL)
    QZ7_CAMPAIGN_INTEGERS(QZ7_DECLARE_INT)
#undef QZ7_DECLARE_REF
#undef QZ7_DECLARE_TEXT
#undef QZ7_DECLARE_BOOL
#undef QZ7_DECLARE_INT

    void set_tile_map(const Ref<Map<Ref<Tile>>>& m) { tile_map = m; }
    // Replaces the whole layer, not its cells. The new one should have the tile map's width and
    // height: Checker::layer reports any other size.
    void set_intelligence_map(const Ref<ObjectLayer>& m) { intelligence_map = m; }
    void set_fog_of_war_map(const Ref<IntLayer>& m) { fog_of_war_map = m; }
    void set_resource_fog_of_war_map(const Ref<IntLayer>& m) { resource_fog_of_war_map = m; }
    void set_ai_fog_of_war_map(const Ref<IntLayer>& m) { ai_fog_of_war_map = m; }
    // Leaves season as it was; call update_season afterwards when the new date may have crossed a
    // change of season.
    void set_date(const Date& d) { date = d; }
    void set_axis_turn(bool b) { axis_turn = b; }
    void set_game_over(bool b) { game_over = b; }
    // The range table indexes this array from 1 to kGlobalVariables, and decision_variables_array
    // from 1 to kDecisions, so a replacement keeps those bounds.
    void set_global_variables_array(const Ref<Array<int32_t>>& a) { global_variables_array = a; }
    void set_decision_variables_array(const Ref<Array<int32_t>>& a) { decision_variables_array = a; }

    // The season of a date: day 21 of months 3, 6, 9 and 12 begins spring, summer, fall and winter.
    static int32_t season_of(const Date& d);
    // Works from the current date, so it comes after set_date. season_of takes the first change
    // still ahead: June 20 is before the June change and gives kSpring, June 21 gives kSummer, and
    // December 21 passes all four tests and gives kWinter again.
    void update_season() { season = season_of(date); }

    // Goes through the references, dates, texts, center_position, rule references, booleans and
    // integers in that order. References go through visit_value, and plain values straight to the
    // visitor's field.
    void visit_fields(FieldVisitor& v) override;
    // Older files had no trench layer: an empty one of the map's size.
    void correct_mismatch(const MismatchValues& unplaced) override;
};

}  // namespace qz7
