#pragma once
// What stands on a tile looks around it by a breadth-first fill of hex steps, bounded by its spotting
// ranges. The inner-area bounds keep the view off the map's frame (the outermost columns, the last row,
// row 0 of the even columns); the seed itself may stand anywhere.
#include <cstdint>

#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/supply/flood_grids.h"

namespace qz7 {

// Airships fly only in the campaigns of the earlier era.
inline bool air_kind(const Game& game, int32_t unit_id) {
    return unit_id == Game::air_fleet_id || unit_id == Game::tactical_bombers_id ||
           unit_id == Game::strategic_bombers_id || unit_id == Game::carrier_id ||
           (unit_id == Game::airships_id && !game.campaign->tuvo);
}

struct SpottingRanges {
    int32_t land = 1;
    int32_t naval = 1;
};

// Which of the adjustments a caller of the ranges applies: the computer's difficulty bonus to a unit's
// land and naval ranges and to a resource's, and the blindness of a carrier without aircraft.
struct SpottingRangeRules {
    bool unit_bonus_land;
    bool unit_bonus_naval;
    bool resource_bonus;
    bool empty_carrier_blind;
};

// The ranges of the unit at seed or, when there is none, of the resource there; at least 1 each.
SpottingRanges spotting_ranges(Game& game, const MapPosition& seed, const SpottingRangeRules& rules);

// step (current, next, visited, distances) -> the view passes; visit (position) for every tile taken
// from the queue. Every step costs one hex.
template <class Step, class Visit>
void spotting_fill(Game& game, const MapPosition& seed, Step&& step, Visit&& visit) {
    FloodGrids grids(game.map_width, game.map_height);
    grids.visited()->item(seed);  // a seed off the map fails here, before any unchecked cell
    grids.push(seed);
    while (!grids.queue_empty()) {
        const MapPosition p = grids.pop();
        grids.mark(p);
        visit(p);
        for_each_neighbour(p, game.map_width, game.map_height, Bounds::inner_area, walk_order,
                           [&](Direction, const MapPosition& n) {
                               // Every step refuses a neighbour already queued.
                               if (grids.visited_at(n) != 0) return;
                               if (!step(p, n, grids.visited(), grids.distances())) return;
                               grids.mark(n);
                               grids.push(n);
                               grids.distance_at(n) = grids.distance_at(p) + 1.0f;
                           });
    }
}

// The land view of a spotter (void for a resource) and the open view, which sees over land and sea
// alike: the naval view of units and the view of resources.
template <class Visit>
void land_view(Game& game, const MapPosition& seed, const Ref<Unit>& spotter, int32_t range,
               bool friendly_view, Visit&& visit) {
    spotting_fill(
        game, seed,
        [&](const MapPosition& current, const MapPosition& next, const Ref<IntegerMap>& visited,
            const Ref<RealMap>& distances) {
            return game.queueable_spotting_land_tile(spotter, range, 1.0f, current, next, visited, distances,
                                                     friendly_view);
        },
        visit);
}

template <class Visit>
void open_view(Game& game, const MapPosition& seed, int32_t range, bool friendly_view, Visit&& visit) {
    spotting_fill(
        game, seed,
        [&](const MapPosition& current, const MapPosition& next, const Ref<IntegerMap>& visited,
            const Ref<RealMap>& distances) {
            return game.queueable_spotting_tile(range, 1.0f, current, next, visited, distances,
                                                friendly_view);
        },
        visit);
}

}  // namespace qz7
