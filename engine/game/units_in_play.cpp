// The units in play, on the map, aboard and away on the sea loops.
#include "engine/game/units_in_play.h"

#include "engine/game.h"

namespace qz7 {

void for_each_unit_in_play(Game& g,
                           const std::function<void(const Ref<Unit>&, const std::optional<MapPosition>&)>& visit) {
    for (int32_t x = 0; x < g.map_width; ++x)
        for (int32_t y = 0; y < g.map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Unit> u = g.unit_at(p);
            if (!u) continue;
            visit(u, p);
            if (const Ref<Transport> t = u.as<Transport>(); t && t->unit) visit(t->unit, p);
        }
    for (const Ref<LoopCircuit>& circuit : *g.campaign->loop_list)
        for (const Ref<LoopStruct>& traveller : *circuit->unit_list)
            if (traveller->unit) visit(traveller->unit, std::nullopt);
}

}  // namespace qz7
