// The range flood fill: the tiles within a cost budget of a position, over land, water or any tile.
// Each tile is taken up once, by the first route that reaches it, so with uneven step costs a tile may
// keep a dearer cost than its cheapest route; the callers rely on exactly that.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/ranges/kept_fills.h"
#include "engine/ranges/range_flood.h"
#include "engine/ranges/range_steps.h"

namespace qz7 {

// The caller's grids are read lazily, visited only once the tile and the budget have passed. A
// step that uses up the range exactly is allowed. any_tile waives the tile type and coastline
// tests, but not impassable terrain or the budget.
bool Game::queueable_range_tile(int32_t range, int32_t mode, float step_cost, const MapPosition& from,
                                const MapPosition& to, const Ref<IntegerMap>& visited, const Ref<RealMap>& costs,
                                bool any_tile) try {
    return range_step_open(*this, range, mode, step_cost, from, to, [&] { return costs->item(from); },
                           [&] { return visited->item(to) != 0; }, any_tile);
} QZ7_ENGINE_GUARD("queueable_range_tile")

Ref<PositionList> Game::calculate_range_list_from_position(const MapPosition& position, int32_t range,
                                                           int32_t mode, bool without_terrain_cost,
                                                           bool any_tile) try {
    QZ7_COUNT_QUERY("calculate_range_list_from_position");
    // The key holds every argument the fill depends on; one added to the fill but not to the key
    // would let a fill kept for other values answer.
    const KeptFills::Key key{position, range, mode,
                             without_terrain_cost ? KeptFills::Rule::tile_costs
                                                  : KeptFills::Rule::tile_and_terrain_costs,
                             any_tile};
    const auto tiles = prepared_kept_fills().tiles(*this, key, [&](KeptFills::Tiles& taken) {
        breadth_first_fill<float>(
            map_width, map_height, position, range_neighbours(map_width, map_height),
            [&](const MapPosition& current, float) {
                taken.push_back(current);
                // Never ends early: the kept tiles have to be the whole fill.
                return false;
            },
            [&](const MapPosition& current, const MapPosition& next, Direction d, float cost, const float* known) {
                if (reached_by_a_step(position, next, known)) return std::optional<float>();
                int32_t step = mode == water_tile_type_id ? 1 : tile_at(next)->movement_cost;
                const Terrain* feature = campaign->terrain_map->item(next).get();
                // With a tile cost of 2 and a feature of 3 the step costs 5, or 2 without terrain
                // cost. On water the feature is added to 1 instead.
                if (feature && !without_terrain_cost) step += feature->movement_cost;
                const float s = static_cast<float>(step);
                return range_step(*this, range, mode, s, current, next, d, cost, known != nullptr, any_tile);
            });
    });
    // A fresh list for each call, so changes by the caller do not touch the kept tiles. Those
    // include the start, which is left out here.
    auto result = make_ref<PositionList>();
    result->compare_objects();
    for (const MapPosition& p : *tiles) {
        if (p != position) result->extend(p);
    }
    return result;
} QZ7_ENGINE_GUARD("calculate_range_list_from_position")

bool Game::position_within_range_of_other_position(const MapPosition& position, const MapPosition& other,
                                                   int32_t range, int32_t mode) try {
    bool found = false;
    breadth_first_fill<float>(
        map_width, map_height, position, range_neighbours(map_width, map_height),
        [&](const MapPosition& current, float) {
            // The start is taken first, so a position is in range of itself even with range 0.
            found = current == other;
            return found;
        },
        [&](const MapPosition& current, const MapPosition& next, Direction d, float cost, const float* known) {
            if (reached_by_a_step(position, next, known)) return std::optional<float>();
            float step = mode == water_tile_type_id ? 1.0f : static_cast<float>(tile_at(next)->movement_cost);
            const auto* road = dynamic_cast<const Terrain*>(campaign->road_map->item(next).get());
            const Terrain* feature = campaign->terrain_map->item(next).get();
            // The side of next that faces current: only the road on the tile being entered is
            // looked at, not one on current.
            const int32_t back = compass_of(opposite(d));
            if (road && ((static_cast<uint32_t>(road->edge_id) >> back) & 1u) != 0) {
                // A road replaces the feature's cost: tile 2 with feature 3 costs 1.99 instead of
                // 5. The range list above ignores roads, so it can lack a tile that is found here.
                // Impassable terrain is still refused by range_step.
                step = step - 0.01f;
            } else if (feature && feature->movement_cost != 0) {
                step = step + static_cast<float>(feature->movement_cost);
            }
            return range_step(*this, range, mode, step, current, next, d, cost, known != nullptr, false);
        });
    return found;
} QZ7_ENGINE_GUARD("position_within_range_of_other_position")

}  // namespace qz7
