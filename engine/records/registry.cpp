#include "engine/core/array.h"
#include "engine/core/class_registry.h"
#include "engine/core/grid.h"
#include "engine/records/game_list.h"
#include "engine/records/small_records.h"

namespace qz7 {

void register_engine_classes(ClassRegistry& r) {
    r.add<GameObject>();
    r.add<Unit>();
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

    r.add<List<MapPosition>>();
    r.add<GameList<Ref<GameObject>>>();
    r.add<GameList<Ref<ReplayStruct>>>();
    r.add<SortedList<Ref<ProductionStruct>>>();
    r.add<SortedList<Ref<HqStruct>>>();
    r.add<Map<int32_t>>();
    r.add<Map<float>>();
}

}  // namespace qz7
