#pragma once
// The flood fill that spreads supply from one source: breadth first from the seed, re-entering a tile
// whenever a cheaper way to it turns up, so every tile ends at its cheapest cost from the seed. The step
// test decides which neighbours are entered (and keeps the cost within the source's value, which ends
// the fill); the visit action runs on every tile taken from the queue, once per time it is taken.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/hex/unrolled_walk.h"
#include "engine/supply/flood_grids.h"
#include "engine/supply/supply_grid.h"

namespace qz7 {

// Supply looks at the straight neighbours first and the diagonal ones after.
inline constexpr std::array<Direction, 8> supply_order = {Direction::n,  Direction::e,  Direction::s,
                                                          Direction::w,  Direction::ne, Direction::se,
                                                          Direction::sw, Direction::nw};

// The cost of entering next by a step in direction d (see supply_step_cost).
int32_t land_supply_step_cost(Game& game, Direction d, const MapPosition& next);

// step_cost (direction, next) -> cost; step (cost, direction, current, next, visited, costs) -> enter or
// not; visit (position, cost so far).
template <class StepCost, class Step, class Visit>
void supply_fill(Game& game, const MapPosition& seed, StepCost&& step_cost, Step&& step, Visit&& visit) {
    FloodGrids grids(game.map_width, game.map_height);
    grids.start(seed);
    while (!grids.queue_empty()) {
        const MapPosition p = grids.take();
        const int32_t c = grids.cost_at(p);
        visit(p, c);
        for_each_neighbour_unrolled<supply_order, Bounds::map>(p, game.map_width, game.map_height,
                                                               [&](Direction d, const MapPosition& n) {
                               // A step never costs less than nothing, so a neighbour already reached
                               // at cost c or less is refused by every step; most neighbours are.
                               if (grids.visited_at(n) != 0 && grids.cost_at(n) <= c) return;
                               const int32_t cost = step_cost(d, n);
                               if (!step(cost, d, p, n, grids.visited(), grids.costs())) return;
                               grids.mark(n);
                               grids.push(n);
                               // The step kept c + cost within an INTEGER source value.
                               grids.cost_at(n) = c + cost;
                           });
    }
}

// Which tiles land supply enters: any land not held by the neutral country (the supply map), or only
// the land of the side (unit supply).
enum class SideRule { not_neutral, of_side };

// Where land supply comes from: its value, and the owner and controller of its tile or HQ.
struct LandSupplySource {
    LandSupplySource(Game& game, int32_t value, int32_t owner, int32_t controller);
    static LandSupplySource of_resource(Game& game, const Ref<Resource>& resource, const MapPosition& seed);
    static LandSupplySource of_hq(Game& game, const Ref<Unit>& hq);

    int32_t value;
    int32_t owner;
    int32_t controller;
    bool owner_known = false;  // owner_fully_mobilized is known without a lookup that could fail
    bool owner_fully_mobilized = false;

    // The owner's mobilization looked up in the game (which fails as the lookup does).
    bool looked_up_mobilized(Game& game) const;
};

// Whether land supply of the source passes from current into next, whatever it has left; d is the
// direction of the step (none when the tiles are not neighbours).
inline bool land_supply_enters(Game& game, SideRule rule, bool axis, const LandSupplySource& source,
                               const SupplyCell& current, const SupplyCell& next,
                               std::optional<Direction> d) {
    if (next.impassable) return false;
    if (next.type_id != Game::land_tile_type_id && next.type_id != Game::land_and_water_tile_type_id)
        return false;
    if (rule == SideRule::not_neutral) {
        if (next.control_id == Game::neutral_country_id) return false;
    } else if (control_alignment(game, next) != (axis ? Game::axis_alignment : Game::allied_alignment)) {
        return false;
    }
    // Mobilization is the owners' affair, the exemption the controllers'.
    if (source.controller != next.control_id) {
        const bool source_mobilized =
            source.owner_known ? source.owner_fully_mobilized : source.looked_up_mobilized(game);
        if (!(source_mobilized && owner_fully_mobilized(game, next))) return false;
    }
    if (current.type_id != Game::water_tile_type_id && next.type_id == Game::land_tile_type_id && d &&
        ((current.coast_blocks_land >> static_cast<uint32_t>(*d)) & 1u) != 0)
        return false;
    return true;
}


// Whether supply that reached current at current_cost passes on into next at step_cost more: it is
// within the source's value, comes cheaper than any way to next found so far, and enters. The tests are
// pure, so the cheap ones come first: most neighbours a fill tries are ones it has already reached as
// cheaply, or beyond the source's value.
inline bool land_supply_step(Game& game, SideRule rule, bool axis, int32_t step_cost, const LandSupplySource& source,
                             const SupplyCell& current, int32_t current_cost, const SupplyCell& next,
                             std::optional<Direction> d, bool next_visited, int32_t next_cost) {
    const int64_t reached = static_cast<int64_t>(current_cost) + step_cost;
    if (source.value < reached) return false;
    if (next_visited && !(reached < next_cost)) return false;
    return land_supply_enters(game, rule, axis, source, current, next, d);
}

// The fill of one land supply source over the tiles' copies of a supply run: supply_fill with the land
// step, on one node array per thread marked by a rising number, so a fill neither allocates nor clears
// anything. The source is read when the first step is tested, as the steps the game offers on their own
// read it, and a failing step leaves the log line of the game's step of that name.
template <class MakeSource, class Visit>
void land_supply_fill(Game& game, const MapPosition& seed, SideRule rule, bool axis, const char* step_routine,
                      MakeSource&& make_source, Visit&& visit) {
    SupplyRun run(game);
    SupplyNodes nodes(game.map_width, game.map_height);
    start_flood(nodes, seed);
    std::optional<LandSupplySource> source;
    const int32_t width = game.map_width;
    const int32_t height = game.map_height;
    while (!nodes.queue_empty()) {
        // Named, not a structured binding: the step lambda below captures the position.
        const auto taken = take_next(nodes);
        const MapPosition p = taken.first;
        const int32_t c = nodes.cost(*taken.second);
        visit(p, c);
        const SupplyCell* here = nullptr;
        // Inlined into each of the eight steps of the walk: most return at the first test.
        auto step = [&](Direction d, const MapPosition& n) __attribute__((always_inline)) {
            auto& next_node = nodes.at(n);
            const bool next_visited = nodes.reached(next_node);
            // A step never costs less than nothing, so a neighbour already reached at cost c or less is
            // refused by every step; most neighbours are.
            if (next_visited && nodes.cost(next_node) <= c) return;
            const SupplyCell& next = run.at(n);
            const int32_t cost = supply_step_cost(next, d);
            try {
                if (!source) source.emplace(make_source());
                if (here == nullptr) here = &run.at(p);
                if (!land_supply_step(game, rule, axis, cost, *source, *here, c, next, d, next_visited,
                                      next_visited ? nodes.cost(next_node) : 0))
                    return;
            } catch (...) {
                engine_failure(game.execution_path, step_routine);
            }
            nodes.reach(next_node);
            nodes.push(n);
            // The step kept c + cost within an INTEGER source value.
            nodes.set_cost(next_node, c + cost);
        };
        for_each_neighbour_unrolled<supply_order, Bounds::map>(p, width, height, step);
    }
}

// Whether a unit may draw on the resource of the source tile: the tile's owner and the unit's country
// both cooperate, or the tile is occupied and its controller and the unit's country cooperate, or the
// unit answers to the tile's controller.
bool may_draw_on(Game& game, const Ref<Tile>& source_tile, const Unit& u);

// A land unit of the side at p draws on supply offered by a resource on source_tile: the supply of a
// unit rises to the offer, an HQ's to 8 or 10.
void offer_land_unit_supply(Game& game, bool axis, const Ref<Tile>& source_tile, const MapPosition& p,
                            int32_t offer);

// The positions of the units the HQ at seed could command as things stand: those that
// calculate_potential_hq_attachment_list_from_position lists, each at least once, in no set order.
std::vector<MapPosition> potential_hq_attachments(Game& game, bool axis, const MapPosition& seed);

// Whether the unit is of the side the flag names (true Axis, false Allied).
inline bool unit_of_side(Game& game, bool axis, const Ref<Unit>& u) {
    return axis ? game.axis_unit(u) : game.allied_unit(u);
}

}  // namespace qz7
