// The tiles of a side's units, nearest to a position first.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"

namespace qz7 {

Ref<PositionList> Game::sorted_unit_distance_list_from_position(const MapPosition& position, bool enemy) try {
    QZ7_COUNT_QUERY("sorted_unit_distance_list_from_position");
    const Ref<PositionList> units = unit_position_list();
    std::vector<std::pair<float, MapPosition>> ranked;
    for (const MapPosition& p : *units) {
        const Ref<Unit> u = unit_at(p);
        if (!(enemy ? enemy_unit(u) : friendly_unit(u))) continue;
        const float d = calculate_distance_between_positions(p, position);
        // After every tile as near: equal distances keep the column order.
        const auto at = std::upper_bound(ranked.begin(), ranked.end(), d,
                                         [](float key, const auto& e) { return key < e.first; });
        ranked.insert(at, {d, p});
    }
    auto result = make_ref<PositionList>();
    for (const auto& [d, p] : ranked) result->extend(p);
    return result;
} QZ7_ENGINE_GUARD("sorted_unit_distance_list_from_position")

}  // namespace qz7
