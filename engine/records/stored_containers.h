/*
 * Keeps the two lists from which the stored classes' template code is declared here and generated
 * in stored_containers.cpp. Each list takes a macro as X and applies it to its entries, so one
 * list can forward-declare classes, write extern declarations and, in the .cpp, write the matching
 * definitions. A container entry yields two classes, the container and a TypedRefField of it,
 * while a record entry yields a TypedRefField alone. Object is in neither list and is added by
 * hand after the record list, both here and in the .cpp, so those two lines must stay paired.
 */
#pragma once
// The containers the stored classes hold, and the reference fields of every stored class, compiled
// once (in stored_containers.cpp) instead of in every file that builds, copies or visits records:
// the declarations below tell the other files that the code of these classes is made there. A kind
// missing from the lists still works; each file that uses it then compiles its own copy.
#include <string>

#include "engine/core/array.h"
#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/core/paged_grid.h"
#include "engine/records/game_list.h"

// Every stored record class.
#define QZ7_STORED_RECORDS(X)                                                                              \
    X(GameObject) X(MapObject) X(Tile) X(Terrain) X(Resource) X(Fortification) X(GameEvent)               \
    X(TerritoryEvent) X(AnnexationEvent) X(WarEntryEvent) X(ConvoyEvent) X(ResourceEvent) X(SupplyEvent)  \
    X(StrengthEvent) X(UnitEvent) X(FreeUnitEvent) X(PartisanEvent) X(Surrender1Event) X(Surrender2Event) \
    X(Mobilization1Event) X(Mobilization2Event) X(Mobilization3Event) X(BelligerenceEvent) X(LoopEvent)   \
    X(VictoryEvent) X(PopupEvent) X(MoraleEvent) X(DecisionEvent) X(PurchaseEvent) X(ResearchEvent)       \
    X(DiplomacyEvent) X(PlanEvent) X(LoopStruct) X(LoopCircuit) X(StoredTime) X(SavedGameState)           \
    X(SavedGame) X(Campaign) X(MapPathPosition) X(MapEdge) X(RaiderEdge) X(ReplayStruct)                  \
    X(ProductionStruct) X(HqStruct) X(NormalizationStruct) X(DataMapEntry) X(ConvoyEntry)                 \
    X(MilitaryStrengthStruct) X(ResourceData) X(Verification) X(Sprite) X(BelligerenceStruct)             \
    X(MppTurnsStruct) X(NmTurnsStruct) X(LossesStruct) X(UnitBuildStruct) X(Research) X(Diplomacy)        \
    X(Country) X(CombatTargetStruct) X(KillsStruct) X(Unit) X(LandUnit) X(Hq) X(Artillery) X(Engineers)   \
    X(Paratroops) X(AirFleet) X(Carrier) X(Sub) X(Transport) X(Weather) X(Economy) X(Morale)              \
    X(TerrainStruct) X(ResourceStruct) X(DamageStruct) X(ReinforceReformationStruct) X(Font) X(MapText)   \
    X(OffensiveDefensivePowerStruct) X(Options) X(GlobalVariableStruct) X(LinkStruct)                     \
    X(VariableConditionEventStruct) X(NationalMoraleTriggerStruct) X(Mobilization2ConditionEventStruct)   \
    X(Mobilization1ConditionEventStruct) X(MobilizationEventStruct) X(MoraleEventStruct)                  \
    X(StrengthEventStruct) X(SupplyEventStruct) X(SourceEventStruct) X(TacticalConditionEventStruct)

// Every container kind a stored file may hold.
#define QZ7_STORED_CONTAINERS(X)                                                                           \
    X(List<Ref<TerritoryEvent>>) X(List<Ref<AnnexationEvent>>) X(List<Ref<WarEntryEvent>>)                \
    X(List<Ref<ConvoyEvent>>) X(List<Ref<ResourceEvent>>) X(List<Ref<SupplyEvent>>)                       \
    X(List<Ref<StrengthEvent>>) X(List<Ref<UnitEvent>>) X(List<Ref<FreeUnitEvent>>)                       \
    X(List<Ref<PartisanEvent>>) X(List<Ref<Surrender1Event>>) X(List<Ref<Surrender2Event>>)               \
    X(List<Ref<Mobilization1Event>>) X(List<Ref<Mobilization2Event>>) X(List<Ref<Mobilization3Event>>)    \
    X(List<Ref<BelligerenceEvent>>) X(List<Ref<LoopEvent>>) X(List<Ref<VictoryEvent>>)                    \
    X(List<Ref<PopupEvent>>) X(List<Ref<MoraleEvent>>) X(List<Ref<DecisionEvent>>)                        \
    X(List<Ref<PurchaseEvent>>) X(List<Ref<ResearchEvent>>) X(List<Ref<DiplomacyEvent>>)                  \
    X(List<Ref<PlanEvent>>) X(List<Ref<BelligerenceStruct>>) X(List<Ref<MppTurnsStruct>>)                 \
    X(List<Ref<NmTurnsStruct>>) X(List<Ref<DataMapEntry>>) X(List<Ref<Weather>>)                          \
    X(List<Ref<TerrainStruct>>) X(List<Ref<ResourceStruct>>) X(List<Ref<DamageStruct>>)                   \
    X(List<Ref<ReinforceReformationStruct>>) X(List<Ref<LoopCircuit>>) X(List<Ref<LoopStruct>>)           \
    X(List<Ref<VariableConditionEventStruct>>) X(List<Ref<Mobilization2ConditionEventStruct>>)            \
    X(List<Ref<TacticalConditionEventStruct>>) X(List<Ref<NationalMoraleTriggerStruct>>)                  \
    X(List<Ref<SupplyEventStruct>>) X(List<Ref<SourceEventStruct>>) X(List<Ref<StrengthEventStruct>>)     \
    X(List<Ref<Unit>>) X(List<Ref<Object>>) X(List<Ref<List<MapPosition>>>) X(List<Ref<MapEdge>>)         \
    X(List<Ref<ReplayStruct>>) X(List<Ref<Array<int32_t>>>) X(List<MapPosition>) X(List<int32_t>)         \
    X(List<float>) X(List<std::string>) X(SortedList<std::string>) X(SortedList<Ref<ProductionStruct>>)   \
    X(SortedList<Ref<HqStruct>>) X(GameList<Ref<GameObject>>) X(GameList<Ref<ReplayStruct>>)              \
    X(Array<int32_t>) X(Array<float>) X(Array<Date>) X(Array<Ref<OffensiveDefensivePowerStruct>>)         \
    X(Array<Ref<ResourceData>>) X(Array<Ref<MilitaryStrengthStruct>>) X(Array<Ref<Array<int32_t>>>)       \
    X(Array<Ref<SortedList<std::string>>>) X(Array<Ref<CombatTargetStruct>>) X(Array<Ref<Country>>)       \
    X(Map<int32_t>) X(Map<float>) X(Map<Ref<Tile>>) X(Map<Ref<GameObject>>) X(Map<Ref<Terrain>>)          \
    X(Map<Ref<Resource>>) X(Map<Ref<Unit>>) X(Map<Ref<MapText>>) X(Map<Ref<PlanEvent>>)                   \
    X(Map<Ref<List<MapPosition>>>) X(PagedMap<int32_t>) X(PagedMap<float>)

namespace qz7 {

// Turns an entry such as Tile into a forward declaration, which is enough to name it inside
// Ref<...> without including its header. Repeating the declaration of a class that an included
// header already defines is allowed. An entry has to be a real class of this namespace, because an
// alias or a template name does not fit this form. Types that the container list uses but the
// record list lacks, such as Object, MapPosition and Date, have to come from the headers included
// above.
#define QZ7_DECLARE_RECORD(C) class C;
// This pass has to run before the extern passes, since List<Ref<Weather>> cannot be written until
// Weather is a known name. List a new record or container once only: a repeat is harmless in a
// forward declaration, but the .cpp would then define the same instantiation twice, which C++
// forbids. An entry for a nested kind covers its outer level only: List<Ref<Array<int32_t>>> does
// not generate the members of Array<int32_t>, which is listed separately.
QZ7_STORED_RECORDS(QZ7_DECLARE_RECORD)
#undef QZ7_DECLARE_RECORD

#define QZ7_EXTERN_CONTAINER(...) \
    extern template class __VA_ARGS__; \
    extern template class TypedRefField<__VA_ARGS__>;
QZ7_STORED_CONTAINERS(QZ7_EXTERN_CONTAINER)
#undef QZ7_EXTERN_CONTAINER

#define QZ7_EXTERN_REF_FIELD(C) extern template class TypedRefField<C>;
QZ7_STORED_RECORDS(QZ7_EXTERN_REF_FIELD)
QZ7_EXTERN_REF_FIELD(Object)
#undef QZ7_EXTERN_REF_FIELD

}  // namespace qz7
