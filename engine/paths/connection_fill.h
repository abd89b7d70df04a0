#pragma once
// The flood fill shared by the land and naval connection maps: seeds found column by column number
// their regions in order; each seed's fill has its own visited grid and numbers only cells still at 0.
#include <deque>
#include <vector>

#include "engine/core/grid.h"
#include "engine/core/ref.h"
#include "engine/core/shortcuts.h"

namespace qz7 {

// in_area (x, y): the cell takes part at all; is_seed (position): a cell of the area that may start a
// region; queueable (from, to, visited): the step test, which refuses a visited cell whatever else it
// reads; neighbours (position, out): the neighbours in visiting order, returning how many. Most
// neighbours of a cell in open sea or open country were visited already, so the fill refuses those
// itself without asking the step test.
template <class InArea, class IsSeed, class Queueable, class Neighbours>
void fill_connection_map(Map<int32_t>& map, InArea in_area, IsSeed is_seed, Queueable queueable,
                         Neighbours neighbours) {
    int32_t counter = 0;
    // One visited grid serves every seed: a map with many small seas would otherwise allocate and
    // clear a full grid per sea. Each fill must start from a clear grid, so the cells the last fill
    // marked are cleared before the next one. The cells of the map and of the grid are read in place:
    // every position the fill reads passed in_area, which keeps it on the map.
    auto visited = Map<int32_t>::make(map.width(), map.height());
    int32_t* const seen = visited->data();
    int32_t* const region = map.data();
    const auto cell = [w = static_cast<size_t>(map.width())](const MapPosition& p) {
        return static_cast<size_t>(p.y) * w + static_cast<size_t>(p.x);
    };
    // A fill that marks more cells than a sixteenth of the map is cleared by clearing the whole
    // grid, which costs less than clearing its cells one by one and keeps the list short on a map of
    // wide seas.
    const size_t most_marked = visited->cells().size() / 16;
    std::vector<MapPosition> marked;
    bool marked_all = true;  // every cell the last fill marked is in `marked`
    std::deque<MapPosition> queue;
    const bool shortcuts = shortcuts_on();
    for (int32_t x = 0; x < map.width(); ++x) {
        for (int32_t y = 0; y < map.height(); ++y) {
            const MapPosition seed{x, y};
            if (!in_area(x, y) || region[cell(seed)] != 0 || !is_seed(seed)) continue;
            ++counter;
            if (marked_all) {
                for (const MapPosition& m : marked) seen[cell(m)] = 0;
            } else {
                visited->fill(0);
            }
            marked.clear();
            marked_all = true;
            queue.assign(1, seed);
            while (!queue.empty()) {
                const MapPosition p = queue.front();
                queue.pop_front();
                seen[cell(p)] = 1;
                if (marked_all) {
                    if (marked.size() < most_marked) {
                        marked.push_back(p);
                    } else {
                        marked_all = false;
                        marked.clear();
                        marked.shrink_to_fit();
                    }
                }
                if (region[cell(p)] == 0) region[cell(p)] = counter;
                MapPosition next[8];
                const int32_t count = neighbours(p, next);
                for (int32_t i = 0; i < count; ++i) {
                    if (!in_area(next[i].x, next[i].y)) continue;
                    if (shortcuts && seen[cell(next[i])] != 0) continue;
                    if (queueable(p, next[i], visited)) {
                        seen[cell(next[i])] = 1;
                        queue.push_back(next[i]);
                    }
                }
            }
        }
    }
}

// The eight neighbours in the order north-east, south-east, south-west, north-west, north, east,
// south, west; odd columns lie half a row lower. No bounds are applied.
inline int32_t hex_neighbours(const MapPosition& p, MapPosition out[8]) {
    const int32_t x = p.x;
    const int32_t y = p.y;
    const bool odd = (x % 2) != 0;
    out[0] = odd ? MapPosition{x + 1, y} : MapPosition{x + 1, y - 1};
    out[1] = odd ? MapPosition{x + 1, y + 1} : MapPosition{x + 1, y};
    out[2] = odd ? MapPosition{x - 1, y + 1} : MapPosition{x - 1, y};
    out[3] = odd ? MapPosition{x - 1, y} : MapPosition{x - 1, y - 1};
    out[4] = {x, y - 1};
    out[5] = {x + 2, y};
    out[6] = {x, y + 1};
    out[7] = {x - 2, y};
    return 8;
}

}  // namespace qz7
