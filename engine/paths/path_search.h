#pragma once
// The driver that the naval, convoy and generic path lists share, and whose order the land path list's
// own loop on flood nodes keeps (land_path_list.cpp). A search takes positions from
// an open queue (cheapest single step first, first in first out among equal steps) or, when the queue
// is empty, from the front of a fallback list; it records every position it takes up and offers each
// neighbour first to the queue test and then to the fallback test. The record, not a path, is the
// result: the computer opponent walks it back itself and its choices depend on the exact order.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <queue>
#include <type_traits>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "engine/core/shortcuts.h"
#include "engine/hex/hex_grid.h"
#include "engine/records/small_records.h"
#include "engine/supply/flood_grids.h"

namespace qz7 {

class Game;
class Unit;

using EdgeRecord = List<Ref<MapEdge>>;

// Sums of step costs. Whole-number costs saturate, so a campaign with absurd movement costs cannot
// wrap a cost round to a cheap one and send the search back over the map.
inline float path_cost_sum(float cost, float step) {
    return cost + step;
}
inline int32_t path_cost_sum(int32_t cost, int32_t step) {
    const int64_t sum = static_cast<int64_t>(cost) + static_cast<int64_t>(step);
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// A step never pays less than nothing: a negative step would let a ring of steps lower its own costs
// for ever, and a damaged campaign must not hang the game.
inline float non_negative_step(float step) {
    return step < 0.0f ? 0.0f : step;
}
inline int32_t non_negative_step(int32_t step) {
    return step < 0 ? 0 : step;
}

// The open queue: entries ordered as MAP_PATH_POSITION orders them (the larger distance is the
// lesser entry), so the top is the smallest distance; equal distances leave in the order they came.
// The entries are plain values of the same three fields.
class OpenQueue {
  public:
    void put(int32_t x, int32_t y, float distance) { heap_.push(Entry{x, y, distance, next_order_++}); }
    bool is_empty() const { return heap_.empty(); }
    MapPosition take() {
        const Entry& top = heap_.top();
        const MapPosition p{top.x, top.y};
        heap_.pop();
        return p;
    }

  private:
    struct Entry {
        int32_t x = 0;
        int32_t y = 0;
        float distance = 0.0f;
        uint64_t order = 0;
    };
    struct LeavesLater {
        // MapPathPosition::operator<: a < b when a's distance is the larger.
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.distance > b.distance) return true;
            if (b.distance > a.distance) return false;
            return a.order > b.order;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, LeavesLater> heap_;
    uint64_t next_order_ = 0;
};

// The fallback list: appended at its end, taken from its front, each position in it at most once. Its
// marks live in the search's working maps and are cleared with them.
class FallbackList {
  public:
    explicit FallbackList(Map<int32_t>& listed) : listed_(listed) {}
    void append_once(const MapPosition& p) {
        if (listed_.item(p) != 0) return;
        listed_.put(1, p);
        items_.push_back(p);
    }
    bool is_empty() const { return items_.empty(); }
    MapPosition take_front() {
        const MapPosition p = items_.front();
        items_.pop_front();
        listed_.put(0, p);
        return p;
    }

  private:
    Map<int32_t>& listed_;
    std::deque<MapPosition> items_;
};

// The working maps of one search, all of the map's size. With the shortcuts on they are borrowed from
// the flood grids' sets and handed back cleared at the cells the search touched; else made afresh.
template <class Cost>
class PathSearchMaps {
  public:
    PathSearchMaps(int32_t width, int32_t height) {
        if (!shortcuts_on()) {
            fresh_ = std::make_unique<Fresh>(width, height);
            visited = Map<int32_t>::make(width, height);
            costs = Map<Cost>::make(width, height);
            estimates = Map<float>::make(width, height);
            predecessors = &fresh_->predecessors;
            listed = &fresh_->listed;
            return;
        }
        borrowed_.emplace(width, height);
        visited = borrowed_->visited();
        if constexpr (std::is_same_v<Cost, int32_t>) costs = borrowed_->costs();
        else costs = borrowed_->real_costs();
        estimates = borrowed_->distances();
        predecessors = &borrowed_->predecessors();
        listed = borrowed_->listed().get();
    }
    PathSearchMaps(const PathSearchMaps&) = delete;
    PathSearchMaps& operator=(const PathSearchMaps&) = delete;

    // A cell the search writes: the borrowed maps are cleared there when handed back.
    void touch(const MapPosition& p) {
        if (borrowed_) borrowed_->touch(p);
    }

    Ref<Map<int32_t>> visited;
    Ref<Map<Cost>> costs;
    Ref<Map<float>> estimates;
    Map<MapPosition>* predecessors = nullptr;
    Map<int32_t>* listed = nullptr;

  private:
    struct Fresh {
        Fresh(int32_t width, int32_t height) : predecessors(width, height), listed(width, height) {}
        Map<MapPosition> predecessors;
        Map<int32_t> listed;
    };
    std::unique_ptr<Fresh> fresh_;
    std::optional<FloodGrids> borrowed_;
};

// The neighbour walks of the searches. The unit searches keep off the map border (the inner-area
// bounds of the neighbourhood queries); the generic search uses the whole map but never steps north
// from an even column into row 0.
template <class Visit>
void for_each_unit_path_neighbour(const MapPosition& c, int32_t width, int32_t height, Visit&& visit) {
    for_each_neighbour(c, width, height, Bounds::inner_area,
                       [&](Direction d, const MapPosition& n) { visit(compass_of(d), n); });
}

template <class Visit>
void for_each_generic_path_neighbour(const MapPosition& c, int32_t width, int32_t height, Visit&& visit) {
    for_each_neighbour(c, width, height, Bounds::map, [&](Direction d, const MapPosition& n) {
        if (d == Direction::n && c.x % 2 == 0 && n.y == 0) return;
        visit(compass_of(d), n);
    });
}

// One search from start to goal. distance (a, b): the hex step distance; neighbours (c, visit): the
// walk; step (c, next, compass): the step cost; queueable / listable (step, c, next): the step tests;
// take (c, predecessor, cost): called for every position taken up, in order.
template <class Cost, class Distance, class Neighbours, class Step, class Queueable, class Listable,
          class Take>
void run_path_search(PathSearchMaps<Cost>& maps, const MapPosition& start, const MapPosition& goal,
                     Distance&& distance, Neighbours&& neighbours, Step&& step, Queueable&& queueable,
                     Listable&& listable, Take&& take) {
    OpenQueue open;
    FallbackList fallback(*maps.listed);
    maps.estimates->put(distance(start, goal), start);
    maps.touch(start);
    maps.predecessors->put(start, start);
    open.put(start.x, start.y, 0.0f);
    std::optional<MapPosition> current;
    while (current != goal && !(open.is_empty() && fallback.is_empty())) {
        const MapPosition c = open.is_empty() ? fallback.take_front() : open.take();
        current = c;
        maps.visited->put(1, c);
        take(c, maps.predecessors->item(c), maps.costs->item(c));
        if (c == goal) continue;
        neighbours(c, [&](int32_t compass, const MapPosition& next) {
            const Cost cost = step(c, next, compass);
            const bool queued = queueable(cost, c, next);
            if (!queued && !listable(cost, c, next)) return;
            maps.touch(next);
            if (!queued) fallback.append_once(next);
            maps.visited->put(1, next);
            maps.costs->put(path_cost_sum(maps.costs->item(c), cost), next);
            maps.estimates->put(distance(next, goal), next);
            maps.predecessors->put(c, next);
            if (queued) open.put(next.x, next.y, static_cast<float>(cost));
        });
    }
}

// The last rule of every step test: a cell already reached is offered again only by a strictly
// cheaper way.
template <class Cost>
bool unreached_or_cheaper(const Map<int32_t>& visited, const Map<Cost>& costs, const MapPosition& current,
                          const MapPosition& next, Cost step) {
    return visited.item(next) == 0 || path_cost_sum(costs.item(current), step) < costs.item(next);
}

// A cell held by a unit of the side to move, which a search told to avoid friendly units keeps off.
bool held_by_friendly_unit(Game& game, const MapPosition& next);

// Whether a step into next pays the adjacency cost: the moving unit's country is fully mobilized, two
// or more opposing units of its kind stand next to next, and fog of war hides none of that kind there.
bool adjacency_cost_applies(Game& game, const Ref<Unit>& a_unit, const MapPosition& next);

// The record filter of the unit searches: with friendly units avoided, a position held by a unit that
// is not an enemy, or reached from one, is taken up without an edge (the start always has one).
bool path_edge_recorded(Game& game, bool avoid_friendly_units, const MapPosition& start,
                        const MapPosition& current, const MapPosition& predecessor);

}  // namespace qz7
