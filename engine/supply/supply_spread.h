#pragma once
// Land supply of many sources at once. Where a supply run only keeps the best offer each tile receives
// (the supply map, and the supply of units from resources), the fills of sources that share an owner
// and a controller all pass the same steps, so one spread from all of them, always taking the tile with
// the most supply left, gives every tile the best of their fills while touching each tile once instead
// of once for every source in reach.
#include <cstdint>
#include <map>
#include <optional>
#include <queue>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/shortcuts.h"
#include "engine/supply/supply_fill.h"

namespace qz7 {

// A source of a spread, with the routines its own fill would be: a failing step leaves the lines of the
// step and of the fill of the source whose offer it was passing on.
struct SpreadSeed {
    MapPosition at;
    int32_t value;
    const char* step_routine;
    const char* fill_routine;
};

// Seeds grouped by the owner and controller of their source, in a stable order.
using SpreadGroups = std::map<std::pair<int32_t, int32_t>, std::vector<SpreadSeed>>;

// Called from a catch block: leaves the line of the step, when the failure is in one, and of the fill of
// the source, and passes the failure on.
[[noreturn]] inline void spread_failure(Game& game, const SpreadSeed& from, bool in_step) {
    try {
        if (in_step) engine_failure(game.execution_path, from.step_routine);
        throw;
    } catch (...) {
        engine_failure(game.execution_path, from.fill_routine);
    }
}

// The working cells of one spread: with the shortcuts on, two sets of supply flood nodes borrowed for
// it, where a tile's best offer is "unreached" until the spread first writes it; else arrays of the
// map's size made for it.
class SpreadCells {
  public:
    SpreadCells(int32_t width, int32_t height, int32_t unreached) : unreached_(unreached) {
        if (shortcuts_on()) {
            best_nodes_.emplace(width, height);
            origin_nodes_.emplace(width, height);
            best_nodes_->new_flood();
            origin_nodes_->new_flood();
        } else {
            best_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), unreached);
            origin_.assign(best_.size(), 0);
        }
    }
    int32_t& best(size_t i) {
        if (!best_nodes_) return best_[i];
        auto& n = best_nodes_->at(i);
        if (!best_nodes_->reached(n)) {
            best_nodes_->reach(n);
            SupplyNodes::set_cost(n, unreached_);
        }
        return SupplyNodes::cost_word(n);
    }
    // Read only where an offer was written with it.
    int32_t& origin(size_t i) { return origin_nodes_ ? SupplyNodes::cost_word(origin_nodes_->at(i)) : origin_[i]; }

  private:
    int32_t unreached_;
    std::optional<SupplyNodes> best_nodes_;
    std::optional<SupplyNodes> origin_nodes_;
    std::vector<int32_t> best_;
    std::vector<int32_t> origin_;
};

// visit (position, supply left) once for every tile the sources reach, with the most any of them has
// left there; a seed is visited with its own value even when that is below 0, as a fill visits its seed.
// A failure leaves the lines the fill of the source whose offer is passed on would have left.
template <class Visit>
void land_supply_spread(Game& game, SupplyRun& run, SideRule rule, bool axis, int32_t owner, int32_t controller,
                        std::span<const SpreadSeed> seeds, Visit&& visit) {
    constexpr int32_t unreached = INT32_MIN;
    const int32_t width = game.map_width;
    const int32_t height = game.map_height;
    SpreadCells cells(width, height, unreached);
    // The most left that any offer brought to a tile, and the seed whose offer it is.
    const auto best_at = [&](size_t i) -> int32_t& { return cells.best(i); };
    const auto origin_at = [&](size_t i) -> int32_t& { return cells.origin(i); };
    auto index = [&](const MapPosition& p) { return static_cast<size_t>(p.y) * static_cast<size_t>(width) + p.x; };
    // (supply left, cell) packed into one number that orders as the pair does, the most left on top.
    std::priority_queue<int64_t> queue;
    auto entry = [](int32_t left, size_t cell) {
        return static_cast<int64_t>(left) * (int64_t{1} << 32) + static_cast<int64_t>(cell);
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        const SpreadSeed& seed = seeds[i];
        run.at(seed.at);  // a seed off the map fails here
        int32_t& b = best_at(index(seed.at));
        if (seed.value > b) {
            b = seed.value;
            origin_at(index(seed.at)) = static_cast<int32_t>(i);
            queue.push(entry(seed.value, index(seed.at)));
        }
    }
    std::optional<LandSupplySource> source;
    while (!queue.empty()) {
        const int32_t left = static_cast<int32_t>(queue.top() >> 32);
        const int32_t cell = static_cast<int32_t>(queue.top() & 0xffffffff);
        queue.pop();
        if (left != best_at(static_cast<size_t>(cell))) continue;  // a better offer came after this one
        const MapPosition p{cell % width, cell / width};
        const SpreadSeed& from = seeds[static_cast<size_t>(origin_at(static_cast<size_t>(cell)))];
        try {
            visit(p, left);
        } catch (...) {
            spread_failure(game, from, false);
        }
        // Inlined into each of the eight steps of the walk: most return at the first test.
        auto step = [&](Direction d, const MapPosition& n) __attribute__((always_inline)) {
            int32_t& b = best_at(index(n));
            // Supply never grows on the way, so a tile already offered as much is passed over at once.
            if (b >= left) return;
            const SupplyCell& next = run.at(n);
            const int64_t after = static_cast<int64_t>(left) - supply_step_cost(next, d);
            if (after < 0 || after <= b) return;
            try {
                if (!source) source.emplace(game, 0, owner, controller);
                if (!land_supply_enters(game, rule, axis, *source, run.at(p), next, d)) return;
            } catch (...) {
                spread_failure(game, from, true);
            }
            b = static_cast<int32_t>(after);
            origin_at(index(n)) = origin_at(static_cast<size_t>(cell));
            queue.push(entry(b, index(n)));
        };
        for_each_neighbour_unrolled<supply_order, Bounds::map>(p, width, height, step);
    }
}

}  // namespace qz7
