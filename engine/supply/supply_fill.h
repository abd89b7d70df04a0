#pragma once
// The flood fill that spreads supply from one source: breadth first from the seed, re-entering a tile
// whenever a cheaper way to it turns up, so every tile ends at its cheapest cost from the seed. The step
// test decides which neighbours are entered (and keeps the cost within the source's value, which ends
// the fill); the visit action runs on every tile taken from the queue, once per time it is taken.
#include <array>
#include <cstdint>

#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/supply/flood_grids.h"

namespace qz7 {

// Supply looks at the straight neighbours first and the diagonal ones after.
inline constexpr std::array<Direction, 8> supply_order = {Direction::n,  Direction::e,  Direction::s,
                                                          Direction::w,  Direction::ne, Direction::se,
                                                          Direction::sw, Direction::nw};

// The cost of entering next by a step in direction d: the tile's own cost, plus its terrain's unless a
// road on it leads back the way the step came. Never below 0: a damaged campaign with negative costs
// would otherwise let a ring of tiles lower its own costs for ever.
int32_t land_supply_step_cost(Game& game, Direction d, const MapPosition& next);

// step_cost (direction, next) -> cost; step (cost, current, next, visited, costs) -> enter or not;
// visit (position, cost so far).
template <class StepCost, class Step, class Visit>
void supply_fill(Game& game, const MapPosition& seed, StepCost&& step_cost, Step&& step, Visit&& visit) {
    FloodGrids grids(game.map_width, game.map_height);
    std::deque<MapPosition>& queue = grids.queue();
    queue.push_back(seed);
    while (!queue.empty()) {
        const MapPosition p = queue.front();
        grids.mark(p);
        queue.pop_front();
        const int32_t c = grids.costs()->item(p);
        visit(p, c);
        for_each_neighbour(p, game.map_width, game.map_height, Bounds::map, supply_order,
                           [&](Direction d, const MapPosition& n) {
                               // A step never costs less than nothing, so a neighbour already reached
                               // at cost c or less is refused by every step; most neighbours are.
                               if (grids.visited()->item(n) != 0 && grids.costs()->item(n) <= c) return;
                               const int32_t cost = step_cost(d, n);
                               if (!step(cost, p, n, grids.visited(), grids.costs())) return;
                               grids.mark(n);
                               queue.push_back(n);
                               // The step kept c + cost within an INTEGER source value.
                               grids.costs()->put(c + cost, n);
                           });
    }
}

// Whether a unit may draw on the resource of the source tile: the tile's owner and the unit's country
// both cooperate, or the tile is occupied and its controller and the unit's country cooperate, or the
// unit answers to the tile's controller.
bool may_draw_on(Game& game, const Ref<Tile>& source_tile, const Unit& u);

// Whether the unit is of the side the flag names (true Axis, false Allied).
inline bool unit_of_side(Game& game, bool axis, const Ref<Unit>& u) {
    return axis ? game.axis_unit(u) : game.allied_unit(u);
}

}  // namespace qz7
