#pragma once
// The step test of the range fills, Game::queueable_range_tile, for the fills that run it inline on
// their own record of the tiles they reached: cost_from() gives the cost of the route to `from` and
// to_reached() whether `to` was reached, each asked where the test comes to it.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/paths/edge_rules.h"
#include "engine/ranges/kept_fills.h"
#include "engine/ranges/range_flood.h"

namespace qz7 {

// `way` is the direction of the step where the fill knows it; without it the test finds it.
template <class CostFrom, class Reached>
bool range_step_open(Game& game, int32_t range, int32_t mode, float step_cost, const MapPosition& from,
                     const MapPosition& to, CostFrom&& cost_from, Reached&& to_reached, bool any_tile,
                     std::optional<Direction> way = std::nullopt) {
    const Terrain* feature = game.campaign->terrain_map->item(to).get();
    if (feature && feature->movement_cost == Game::impassable_movement_cost) return false;
    const Tile& there = *game.tile_at(to);
    if (!any_tile && there.type_id != mode && there.type_id != Game::land_and_water_tile_type_id)
        return false;
    if (static_cast<float>(range) < cost_from() + step_cost) return false;
    if (to_reached()) return false;
    if (!any_tile) {
        const Tile& here = *game.tile_at(from);
        if (here.type_id != Game::water_tile_type_id && there.type_id == Game::land_tile_type_id) {
            if (way) return !coastline_blocks(CoastlineTable::land, *way, here.edge_id);
            const std::optional<int32_t> direction = step_direction(from, to);
            if (direction && land_edge_rule_cuts(here.edge_id, *direction)) return false;
        }
    }
    return true;
}

// The test as a step of breadth_first_fill, failing as the guarded routine does.
inline std::optional<float> range_step(Game& game, int32_t range, int32_t mode, float step_cost,
                                       const MapPosition& from, const MapPosition& to, Direction way,
                                       float cost_from, bool to_reached, bool any_tile) {
    return queued_cost(as_routine(game.execution_path, "queueable_range_tile",
                                  [&] {
                                      return range_step_open(
                                          game, range, mode, step_cost, from, to, [&] { return cost_from; },
                                          [&] { return to_reached; }, any_tile, way);
                                  }),
                       cost_from + step_cost);
}

// Whether the unit would strike target standing on from: calculate_unit_strike_range_list with the unit
// put on from, worked out without putting it there (the fill reads the unit and the tiles, not the
// unit map); a failure leaves that routine's line.
bool strike_range_has(Game& game, const Ref<Unit>& a_unit, const MapPosition& from, const MapPosition& target);

// The movement range of the unit from start, as calculate_unit_movement_range_list (or with other_side
// calculate_unit_movement_range_list_for_ai_enemy_units) makes it with nothing excluded, or null when
// that range surely holds goal: the flood of a land unit or a ship stops there.
Ref<List<Ref<MapEdge>>> movement_range_unless_reaching(Game& game, const Ref<Unit>& a_unit, bool other_side,
                                                        const MapPosition& start, const MapPosition& goal);

// False when calculate_best_attack_unit_strike_range_list(from, excluded, candidates) with the unit put
// on the empty tile from is sure to be empty, or (with a target) sure not to hold the target: no tile of
// its fill, or of the candidates in its reach, bears an enemy resource or a unit of the other side or of
// a country at war with the unit's (what combatable_units may take). Worked out
// without putting the unit there; true says only that the list may hold something.
bool best_attack_strikes_possible(Game& game, const Ref<Unit>& a_unit, const MapPosition& from,
                                  const Ref<PositionList>& excluded, const Ref<PositionList>& candidates,
                                  const std::optional<MapPosition>& target = std::nullopt);

// The tiles within range steps of one each from start, over tiles of the mode, in the order the range
// fill takes them up, start first: the fill of the reach tests and of the counts of units in range,
// kept between asks (kept_fills.h).
inline std::shared_ptr<const KeptFills::Tiles> unit_step_tiles(Game& game, const MapPosition& start,
                                                               int32_t range, int32_t mode) {
    const KeptFills::Key key{start, range, mode, KeptFills::Rule::unit_steps, false};
    return game.prepared_kept_fills().tiles(game, key, [&](KeptFills::Tiles& taken) {
        breadth_first_fill<float>(
            game.map_width, game.map_height, start, range_neighbours(game.map_width, game.map_height),
            [&](const MapPosition& p, float) {
                taken.push_back(p);
                return false;
            },
            [&](const MapPosition& p, const MapPosition& n, Direction d, float cost, const float* known) {
                if (reached_by_a_step(start, n, known)) return std::optional<float>();
                return range_step(game, range, mode, 1.0f, p, n, d, cost, known != nullptr, false);
            });
    });
}

}  // namespace qz7
