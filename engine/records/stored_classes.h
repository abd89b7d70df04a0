#pragma once
// The stored classes' code compiled once, in stored_classes.cpp, instead of in every file that makes,
// copies or visits records: each record's vtable and inline virtual members (where its QZ7_OBJECT
// names are defined), and the members the containers define below their class bodies (names, blank
// factory, destructor, field visit) and those of the reference fields, for the kinds the records hold,
// which the declarations below tell the other files are made there. The containers' small members stay
// inline. A container kind missing from the list still works (each file that uses it compiles its own
// copy); a record class missing from QZ7_STORED_RECORDS has no class_name() to link.
#include <string>

#include "engine/core/array.h"
#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/core/paged_grid.h"

// clang-format off
// Every stored record class.
#define QZ7_STORED_RECORDS(X)                                                                                 \
    X(GameObject) X(MapObject) X(Tile) X(Terrain) X(Resource) X(Fortification) X(GameEvent)                   \
    X(TerritoryEvent) X(AnnexationEvent) X(WarEntryEvent) X(ConvoyEvent) X(ResourceEvent) X(SupplyEvent)      \
    X(StrengthEvent) X(UnitEvent) X(FreeUnitEvent) X(PartisanEvent) X(Surrender1Event) X(Surrender2Event)     \
    X(Mobilization1Event) X(Mobilization2Event) X(Mobilization3Event) X(BelligerenceEvent) X(LoopEvent)       \
    X(VictoryEvent) X(PopupEvent) X(MoraleEvent) X(DecisionEvent) X(PurchaseEvent) X(ResearchEvent)           \
    X(DiplomacyEvent) X(PlanEvent) X(LoopStruct) X(LoopCircuit) X(StoredTime) X(SavedGameState) X(SavedGame)  \
    X(Campaign) X(MapPathPosition) X(MapEdge) X(RaiderEdge) X(ReplayStruct) X(ProductionStruct) X(HqStruct)   \
    X(NormalizationStruct) X(DataMapEntry) X(ConvoyEntry) X(MilitaryStrengthStruct) X(ResourceData)           \
    X(Verification) X(Sprite) X(BelligerenceStruct) X(MppTurnsStruct) X(NmTurnsStruct) X(LossesStruct)        \
    X(UnitBuildStruct) X(Research) X(Diplomacy) X(Country) X(CombatTargetStruct) X(KillsStruct) X(Unit)       \
    X(LandUnit) X(Hq) X(Artillery) X(Engineers) X(Paratroops) X(AirFleet) X(Carrier) X(Sub) X(Transport)      \
    X(Weather) X(Economy) X(Morale) X(TerrainStruct) X(ResourceStruct) X(DamageStruct)                        \
    X(ReinforceReformationStruct) X(Font) X(MapText) X(OffensiveDefensivePowerStruct) X(Options)              \
    X(GlobalVariableStruct) X(LinkStruct) X(VariableConditionEventStruct) X(NationalMoraleTriggerStruct)      \
    X(Mobilization2ConditionEventStruct) X(Mobilization1ConditionEventStruct) X(MobilizationEventStruct)      \
    X(MoraleEventStruct) X(StrengthEventStruct) X(SupplyEventStruct) X(SourceEventStruct)                     \
    X(TacticalConditionEventStruct)

// The container kinds the records hold, each as its template and element kind.
#define QZ7_STORED_CONTAINERS(X)                                                                              \
    X(List, Ref<TerritoryEvent>) X(List, Ref<AnnexationEvent>) X(List, Ref<WarEntryEvent>)                    \
    X(List, Ref<ConvoyEvent>) X(List, Ref<ResourceEvent>) X(List, Ref<SupplyEvent>)                           \
    X(List, Ref<StrengthEvent>) X(List, Ref<UnitEvent>) X(List, Ref<FreeUnitEvent>)                           \
    X(List, Ref<PartisanEvent>) X(List, Ref<Surrender1Event>) X(List, Ref<Surrender2Event>)                   \
    X(List, Ref<Mobilization1Event>) X(List, Ref<Mobilization2Event>) X(List, Ref<Mobilization3Event>)        \
    X(List, Ref<BelligerenceEvent>) X(List, Ref<LoopEvent>) X(List, Ref<VictoryEvent>)                        \
    X(List, Ref<PopupEvent>) X(List, Ref<MoraleEvent>) X(List, Ref<DecisionEvent>)                            \
    X(List, Ref<PurchaseEvent>) X(List, Ref<ResearchEvent>) X(List, Ref<DiplomacyEvent>)                      \
    X(List, Ref<PlanEvent>) X(List, Ref<BelligerenceStruct>) X(List, Ref<MppTurnsStruct>)                     \
    X(List, Ref<NmTurnsStruct>) X(List, Ref<DataMapEntry>) X(List, Ref<Weather>) X(List, Ref<TerrainStruct>)  \
    X(List, Ref<ResourceStruct>) X(List, Ref<DamageStruct>) X(List, Ref<ReinforceReformationStruct>)          \
    X(List, Ref<LoopCircuit>) X(List, Ref<LoopStruct>) X(List, Ref<VariableConditionEventStruct>)             \
    X(List, Ref<Mobilization2ConditionEventStruct>) X(List, Ref<TacticalConditionEventStruct>)                \
    X(List, Ref<NationalMoraleTriggerStruct>) X(List, Ref<SupplyEventStruct>)                                 \
    X(List, Ref<SourceEventStruct>) X(List, Ref<StrengthEventStruct>) X(List, Ref<Unit>)                      \
    X(List, Ref<Object>) X(List, Ref<List<MapPosition>>) X(List, Ref<MapEdge>) X(List, Ref<ReplayStruct>)     \
    X(List, Ref<Array<int32_t>>) X(List, Ref<GameObject>) X(List, Ref<ProductionStruct>)                      \
    X(List, Ref<HqStruct>) X(List, MapPosition) X(List, int32_t) X(List, float) X(List, std::string)          \
    X(SortedList, std::string) X(SortedList, Ref<ProductionStruct>) X(SortedList, Ref<HqStruct>)              \
    X(Array, int32_t) X(Array, float) X(Array, Date) X(Array, Ref<OffensiveDefensivePowerStruct>)             \
    X(Array, Ref<ResourceData>) X(Array, Ref<MilitaryStrengthStruct>) X(Array, Ref<Array<int32_t>>)           \
    X(Array, Ref<SortedList<std::string>>) X(Array, Ref<CombatTargetStruct>) X(Array, Ref<Country>)           \
    X(Array, std::string) X(Map, int32_t) X(Map, float) X(Map, MapPosition) X(Map, Ref<Tile>)                 \
    X(Map, Ref<GameObject>) X(Map, Ref<Terrain>) X(Map, Ref<Resource>) X(Map, Ref<Unit>)                      \
    X(Map, Ref<MapText>) X(Map, Ref<PlanEvent>) X(Map, Ref<List<MapPosition>>) X(PagedMap, int32_t)           \
    X(PagedMap, float)

// clang-format on

// The members of Kind<T> defined below its class body (a sorted list adds only its names to the
// list's), each declared with `prefix`: `extern template` here, `template` where they are made.
#define QZ7_CONTAINER_NAMES(prefix, Kind, T)         \
    prefix const char* Kind<T>::static_class_name(); \
    prefix const char* Kind<T>::class_name() const;  \
    prefix std::shared_ptr<Object> Kind<T>::new_blank() const;
#define QZ7_CONTAINER_CODE_List(prefix, T)            \
    QZ7_CONTAINER_NAMES(prefix, List, T)              \
    prefix List<T>::~List();                          \
    prefix void List<T>::visit_fields(FieldVisitor&); \
    prefix void List<T>::visit_elements(FieldVisitor&);
#define QZ7_CONTAINER_CODE_SortedList(prefix, T) QZ7_CONTAINER_NAMES(prefix, SortedList, T)
#define QZ7_CONTAINER_CODE_GRID(prefix, Kind, T) \
    QZ7_CONTAINER_NAMES(prefix, Kind, T)         \
    prefix Kind<T>::~Kind();                     \
    prefix void Kind<T>::visit_fields(FieldVisitor&);
#define QZ7_CONTAINER_CODE_Array(prefix, T) QZ7_CONTAINER_CODE_GRID(prefix, Array, T)
#define QZ7_CONTAINER_CODE_Map(prefix, T) QZ7_CONTAINER_CODE_GRID(prefix, Map, T)
#define QZ7_CONTAINER_CODE_PagedMap(prefix, T) QZ7_CONTAINER_CODE_GRID(prefix, PagedMap, T)
// The members of the reference field of class C.
#define QZ7_REF_FIELD_CODE(prefix, ...)                                                 \
    prefix std::shared_ptr<Object> TypedRefField<__VA_ARGS__>::get() const;             \
    prefix Object* TypedRefField<__VA_ARGS__>::object() const;                          \
    prefix bool TypedRefField<__VA_ARGS__>::set(const std::shared_ptr<Object>& object); \
    prefix const char* TypedRefField<__VA_ARGS__>::target_class() const;

namespace qz7 {

#define QZ7_DECLARE_RECORD(C) class C;
QZ7_STORED_RECORDS(QZ7_DECLARE_RECORD)
#undef QZ7_DECLARE_RECORD

#define QZ7_EXTERN_CONTAINER(Kind, T) \
    QZ7_CONTAINER_CODE_##Kind(extern template, T) QZ7_REF_FIELD_CODE(extern template, Kind<T>)
QZ7_STORED_CONTAINERS(QZ7_EXTERN_CONTAINER)
#undef QZ7_EXTERN_CONTAINER

#define QZ7_EXTERN_REF_FIELD(C) QZ7_REF_FIELD_CODE(extern template, C)
QZ7_STORED_RECORDS(QZ7_EXTERN_REF_FIELD)
QZ7_EXTERN_REF_FIELD(Object)
#undef QZ7_EXTERN_REF_FIELD

}  // namespace qz7
