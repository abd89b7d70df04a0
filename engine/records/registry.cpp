/*
 * Enters the engine's record classes, and the container types that hold them, in a ClassRegistry
 * through a single function that makes one add call per type. A container is a type of its own for
 * each element type, so Unit, List<Ref<Unit>> and Map<Ref<Unit>> take three separate entries. Two
 * macro lists spare the repetition: one expands to a class and its list, the other to the list
 * alone. Nothing is returned or kept here; the result is what the registry passed in holds
 * afterwards.
 */
#include "engine/core/array.h"
#include "engine/core/class_registry.h"
#include "engine/core/grid.h"
#include "engine/core/paged_grid.h"
#include "engine/records/power_struct.h"
#include "engine/records/campaign.h"
#include "engine/records/game_list.h"
#include "engine/records/options.h"
#include "engine/records/saved_game.h"
#include "engine/records/small_records.h"

namespace qz7 {

// Every event class, each also stored in a list of its own kind.
#define QZ7_EVENT_CLASSES(X)                                                                              \
    X(TerritoryEvent) X(AnnexationEvent) X(WarEntryEvent) X(ConvoyEvent) X(ResourceEvent) X(SupplyEvent)  \
    X(StrengthEvent) X(UnitEvent) X(FreeUnitEvent) X(PartisanEvent) X(Surrender1Event) X(Surrender2Event) \
    X(Mobilization1Event) X(Mobilization2Event) X(Mobilization3Event) X(BelligerenceEvent) X(LoopEvent)   \
    X(VictoryEvent) X(PopupEvent) X(MoraleEvent) X(DecisionEvent) X(PurchaseEvent) X(ResearchEvent)       \
    X(DiplomacyEvent) X(PlanEvent)

// Records stored in lists of their own class.
#define QZ7_LISTED_RECORDS(X)                                                                             \
    X(BelligerenceStruct) X(MppTurnsStruct) X(NmTurnsStruct) X(DataMapEntry) X(Weather) X(TerrainStruct)  \
    X(ResourceStruct) X(DamageStruct) X(ReinforceReformationStruct) X(LoopCircuit) X(LoopStruct)          \
    X(VariableConditionEventStruct) X(Mobilization2ConditionEventStruct) X(TacticalConditionEventStruct)  \
    X(NationalMoraleTriggerStruct) X(SupplyEventStruct) X(SourceEventStruct) X(StrengthEventStruct) X(Unit)

// Each type is added once in the whole function, macros included. Keep it so when moving a class:
// one that joins QZ7_EVENT_CLASSES gets its own add from the macro and must lose its explicit
// line, while one that joins QZ7_LISTED_RECORDS must keep that line.
void register_engine_classes(ClassRegistry& r) {
    // Map objects and units.
    r.add<GameObject>();
    r.add<MapObject>();
    r.add<Tile>();
    r.add<Terrain>();
    r.add<Resource>();
    r.add<Fortification>();
    r.add<Unit>();
    r.add<LandUnit>();
    r.add<Hq>();
    r.add<Artillery>();
    r.add<Engineers>();
    r.add<Paratroops>();
    r.add<AirFleet>();
    r.add<Carrier>();
    r.add<Sub>();
    r.add<Transport>();
    r.add<KillsStruct>();
    r.add<CombatTargetStruct>();

    // Campaign, countries, options and rule tables.
    r.add<Campaign>();
    r.add<Country>();
    r.add<BelligerenceStruct>();
    r.add<MppTurnsStruct>();
    r.add<NmTurnsStruct>();
    r.add<LossesStruct>();
    r.add<UnitBuildStruct>();
    r.add<Research>();
    r.add<Diplomacy>();
    r.add<Options>();
    r.add<Weather>();
    r.add<Economy>();
    r.add<Morale>();
    r.add<TerrainStruct>();
    r.add<ResourceStruct>();
    r.add<DamageStruct>();
    r.add<ReinforceReformationStruct>();
    r.add<MapText>();
    r.add<Font>();

    // Events, conditions and sea loops.
    r.add<GameEvent>();
// Two adds for each event class: PopupEvent gives an entry for PopupEvent and one for
// List<Ref<PopupEvent>>. GameEvent stands outside the macro because it is added without a list.
#define QZ7_ADD_WITH_LIST(C) \
    r.add<C>();              \
    r.add<List<Ref<C>>>();
    QZ7_EVENT_CLASSES(QZ7_ADD_WITH_LIST)
#undef QZ7_ADD_WITH_LIST
#define QZ7_ADD_LIST(C) r.add<List<Ref<C>>>();
    QZ7_LISTED_RECORDS(QZ7_ADD_LIST)
#undef QZ7_ADD_LIST
    r.add<GlobalVariableStruct>();
    r.add<LinkStruct>();
    // The list of this class is already in by now, through QZ7_LISTED_RECORDS, so a list can come
    // before its element class.
    r.add<VariableConditionEventStruct>();
    r.add<NationalMoraleTriggerStruct>();
    r.add<Mobilization2ConditionEventStruct>();
    r.add<Mobilization1ConditionEventStruct>();
    r.add<MobilizationEventStruct>();
    r.add<MoraleEventStruct>();
    r.add<StrengthEventStruct>();
    r.add<SupplyEventStruct>();
    r.add<SourceEventStruct>();
    r.add<TacticalConditionEventStruct>();
    r.add<LoopCircuit>();
    r.add<LoopStruct>();

    // Small records.
    r.add<MapPathPosition>();
    r.add<MapEdge>();
    r.add<RaiderEdge>();
    r.add<ReplayStruct>();
    r.add<ProductionStruct>();
    r.add<HqStruct>();
    r.add<NormalizationStruct>();
    r.add<DataMapEntry>();
    r.add<ConvoyEntry>();
    r.add<MilitaryStrengthStruct>();
    r.add<ResourceData>();
    r.add<Verification>();
    r.add<Sprite>();

    // Saved games.
    r.add<SavedGame>();
    r.add<StoredTime>();
    r.add<SavedGameState>();
    r.add<List<Ref<Object>>>();
    // The game's working state a saved game keeps beside its campaign.
    r.add<PagedMap<int32_t>>();
    r.add<PagedMap<float>>();
    r.add<OffensiveDefensivePowerStruct>();
    r.add<Array<Ref<OffensiveDefensivePowerStruct>>>();
    r.add<Array<Ref<ResourceData>>>();
    r.add<Array<Ref<MilitaryStrengthStruct>>>();
    r.add<List<Ref<List<MapPosition>>>>();
    r.add<List<Ref<MapEdge>>>();
    // ReplayStruct is held in a plain List here and in a GameList further down; the GameList is
    // the type of SavedGame's replay_list. One entry does not stand for the other.
    r.add<List<Ref<ReplayStruct>>>();

    // Containers of plain values.
    r.add<List<MapPosition>>();
    // Behind SavedGameState's Integers and a weather zone's adjacent_zone_list.
    r.add<List<int32_t>>();
    r.add<List<float>>();
    // SavedGame::SummaryList and SavedGameState::Texts are both aliases of this type, so the one
    // entry serves both.
    r.add<List<std::string>>();
    r.add<SortedList<std::string>>();
    // The inner array of Weather's seasonal arrays; the outer type, an Array of references to this
    // one, needs its own entry below.
    r.add<Array<int32_t>>();
    r.add<Array<float>>();
    r.add<Array<Date>>();
    r.add<Map<int32_t>>();
    r.add<Map<float>>();

    // Containers of references.
    r.add<Array<Ref<Array<int32_t>>>>();
    r.add<List<Ref<Array<int32_t>>>>();
    r.add<Array<Ref<SortedList<std::string>>>>();
    r.add<Array<Ref<CombatTargetStruct>>>();
    r.add<Array<Ref<Country>>>();
    r.add<GameList<Ref<GameObject>>>();
    r.add<GameList<Ref<ReplayStruct>>>();
    r.add<SortedList<Ref<ProductionStruct>>>();
    r.add<SortedList<Ref<HqStruct>>>();
    r.add<Map<Ref<Tile>>>();
    r.add<Map<Ref<GameObject>>>();
    r.add<Map<Ref<Terrain>>>();
    r.add<Map<Ref<Resource>>>();
    r.add<Map<Ref<Unit>>>();
    r.add<Map<Ref<MapText>>>();
    r.add<Map<Ref<PlanEvent>>>();
    r.add<Map<Ref<List<MapPosition>>>>();
}

}  // namespace qz7
