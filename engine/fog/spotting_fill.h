#pragma once
// What stands on a tile looks around it by a breadth-first fill of hex steps, bounded by its spotting
// ranges. The inner-area bounds keep the view off the map's frame (the outermost columns, the last row,
// row 0 of the even columns); the seed itself may stand anywhere.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/hex/unrolled_walk.h"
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

// step (current, distance of current) -> the view passes on into an unvisited neighbour; visit
// (position, distance in hexes) for every tile taken from the queue but the first `listed`, which the
// caller already holds. Every step costs one hex. What a step answers depends on the tile it leaves
// alone: the range left there, its water and what stands on it. A step to a tile beyond `range` (the
// view's range, for a step that keeps to one) is refused before the step reads anything.
template <class Step, class Visit>
void spotting_flood(Game& game, SpottingNodes& nodes, size_t listed, float range, Step&& step, Visit&& visit) {
    while (!nodes.queue_empty()) {
        // Named, not a structured binding: the step lambda below captures the position.
        const auto taken = take_next(nodes);
        const MapPosition p = taken.first;
        const float here = nodes.cost(*taken.second);
        if (listed > 0) {
            --listed;
        } else {
            visit(p, static_cast<int32_t>(here));
        }
        const float distance = here + 1.0f;
        // A tile at the range takes no step, so its neighbours are not looked at.
        if (!(range >= distance) && shortcuts_on()) continue;
        // A step that refuses one neighbour refuses all, so it is asked once, for the first new
        // neighbour, and its answer holds for the others.
        int32_t answer = -1;  // not asked yet
        // Inlined into each of the eight steps of the walk: most return at the first test.
        auto reach = [&](Direction, const MapPosition& n) __attribute__((always_inline)) {
            auto& next = nodes.at(n);
            if (answer == 0 || nodes.reached(next)) return;
            if (answer < 0) answer = step(p, here) ? 1 : 0;
            if (answer == 0) return;
            nodes.reach(next);
            nodes.push(n);
            nodes.set_cost(next, distance);
        };
        for_each_neighbour_unrolled<walk_order, Bounds::inner_area>(p, game.map_width, game.map_height,
                                                                    reach);
    }
}

// The fill of a view whose step keeps to range, and of any step.
template <class Step, class Visit>
void spotting_fill(Game& game, const MapPosition& seed, int32_t range, Step&& step, Visit&& visit) {
    SpottingNodes nodes(game.map_width, game.map_height);
    start_flood(nodes, seed);
    spotting_flood(game, nodes, 0, static_cast<float>(range), step, visit);
}

template <class Step, class Visit>
void spotting_fill(Game& game, const MapPosition& seed, Step&& step, Visit&& visit) {
    SpottingNodes nodes(game.map_width, game.map_height);
    start_flood(nodes, seed);
    spotting_flood(game, nodes, 0, std::numeric_limits<float>::infinity(), step, visit);
}

// Takes a fill that stopped at range (tiles, in its order, with their distances) on as far as the step
// of wider_range lets it, visiting only the tiles it adds: the tiles within range came in the same order
// whatever the range, and those at the range were refused every step for the range alone, so asking
// their steps again, in the same order, goes on exactly as a wider fill from the seed would have.
template <class Step, class Visit>
void extend_spotting_fill(Game& game, const std::vector<std::pair<MapPosition, int32_t>>& tiles,
                          int32_t range, int32_t wider_range, Step&& step, Visit&& visit) {
    SpottingNodes nodes(game.map_width, game.map_height);
    nodes.new_flood();
    size_t frontier = 0;
    for (const auto& [p, distance] : tiles) {
        auto& node = nodes.at(p);
        nodes.reach(node);
        nodes.set_cost(node, static_cast<float>(distance));
        if (!(static_cast<float>(range) >= nodes.cost(node) + 1.0f)) {
            nodes.push(p);
            ++frontier;
        }
    }
    spotting_flood(game, nodes, frontier, static_cast<float>(wider_range), step, visit);
}

// The steps of the views, as the game's step routines of these names answer them for an unvisited
// neighbour of current, one hex further; a failure leaves the line of the routine.
bool spotting_land_step(Game& game, const Unit* spotter, int32_t range, const MapPosition& current, float here,
                        bool friendly_view);
bool spotting_open_step(Game& game, int32_t range, const MapPosition& current, float here, bool friendly_view);

// The positions the game's spotting lists of these names hold, appended to out in the lists' order:
// calculate_spotted_unit_list, calculate_spotted_resource_list, calculate_spotting_range_land_list and
// calculate_spotting_range_naval_list. A failure passes on without the routine's line.
void spotted_units(Game& game, const MapPosition& seed, bool friendly_view, std::vector<MapPosition>& out);
void spotted_resources(Game& game, const MapPosition& seed, bool friendly_view, std::vector<MapPosition>& out);
void watched_land(Game& game, const MapPosition& start, bool friendly_view, std::vector<MapPosition>& out);
void watched_sea(Game& game, const MapPosition& start, bool friendly_view, std::vector<MapPosition>& out);

// A new list of the positions, compared by value.
Ref<PositionList> position_list(const std::vector<MapPosition>& positions);

// Runs one of the list routines above into out, emptied first, leaving the line of the game's list
// routine of that name when it fails; the fog rebuilds ask hundreds of lists and read each once.
template <class List>
void list_into(Game& game, const char* routine, std::vector<MapPosition>& out, List&& list) {
    out.clear();
    try {
        list();
    } catch (...) {
        engine_failure(game.execution_path, routine);
    }
}

// The views asked during one rebuild of a fog-of-war map. The rebuild asks each spotter's views several
// times over, with ranges that differ by a bonus at most, while nothing on the map changes. A fill takes
// the tiles in order of their distance, and the tiles within a range r, and their order, do not depend on
// how far beyond r the fill goes on; so the run keeps the last land and open view it made, with each
// tile's distance, and answers a view of the same spotter with a range no wider from that.
class SpottingRun {
  public:
    explicit SpottingRun(const Game& game);
    ~SpottingRun();
    SpottingRun(const SpottingRun&) = delete;
    SpottingRun& operator=(const SpottingRun&) = delete;

    // The run open for the game on this thread, or none.
    static SpottingRun* of(const Game& game);

    struct View {
        bool complete = false;
        MapPosition seed;
        const Unit* spotter = nullptr;
        bool friendly_view = false;
        int32_t range = 0;
        std::vector<std::pair<MapPosition, int32_t>> tiles;  // in the fill's order, with their distances

        bool answers(const MapPosition& s, const Unit* u, bool fv, int32_t r) const {
            return complete && seed == s && spotter == u && friendly_view == fv && range >= r;
        }
    };
    View land;
    View open;

  private:
    const Game* game_;
    SpottingRun* outer_;
};

// Runs the view through a fill with the step, which keeps to range, or from the run's copy of it when a
// run keeps one.
template <class Step, class Visit>
void spotting_view(Game& game, SpottingRun::View* kept, const MapPosition& seed, const Unit* spotter,
                   int32_t range, bool friendly_view, Step&& step, Visit&& visit) {
    if (kept == nullptr) {
        spotting_fill(game, seed, range, step, [&](const MapPosition& p, int32_t) { visit(p); });
        return;
    }
    auto keep = [&](const MapPosition& p, int32_t distance) { kept->tiles.emplace_back(p, distance); };
    const bool same_view = kept->complete && kept->seed == seed && kept->spotter == spotter &&
                           kept->friendly_view == friendly_view;
    if (same_view && kept->range < range) {
        kept->complete = false;
        extend_spotting_fill(game, kept->tiles, kept->range, range, step, keep);
        kept->range = range;
        kept->complete = true;
    } else if (!kept->answers(seed, spotter, friendly_view, range)) {
        kept->complete = false;
        kept->tiles.clear();
        spotting_fill(game, seed, range, step, keep);
        kept->seed = seed;
        kept->spotter = spotter;
        kept->friendly_view = friendly_view;
        kept->range = range;
        kept->complete = true;
    }
    for (const auto& [p, distance] : kept->tiles) {
        if (distance > 0 && distance > range) break;  // the seed is seen at any range
        visit(p);
    }
}

// The land view of a spotter (void for a resource) and the open view, which sees over land and sea
// alike: the naval view of units and the view of resources.
template <class Visit>
void land_view(Game& game, const MapPosition& seed, const Ref<Unit>& spotter, int32_t range,
               bool friendly_view, Visit&& visit) {
    SpottingRun* run = SpottingRun::of(game);
    spotting_view(
        game, run != nullptr ? &run->land : nullptr, seed, spotter.get(), range, friendly_view,
        [&](const MapPosition& current, float here) {
            return spotting_land_step(game, spotter.get(), range, current, here, friendly_view);
        },
        visit);
}

template <class Visit>
void open_view(Game& game, const MapPosition& seed, int32_t range, bool friendly_view, Visit&& visit) {
    SpottingRun* run = SpottingRun::of(game);
    spotting_view(
        game, run != nullptr ? &run->open : nullptr, seed, nullptr, range, friendly_view,
        [&](const MapPosition& current, float here) {
            return spotting_open_step(game, range, current, here, friendly_view);
        },
        visit);
}

}  // namespace qz7
