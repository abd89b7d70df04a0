#pragma once
// The breadth-first flood that map control and resource strength share. Unlike the neighbour queries
// these floods look at the straight neighbours first; the order decides which pocket a tile joins
// first and so is part of the result.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/hex/unrolled_walk.h"

namespace qz7 {

inline constexpr std::array<Direction, 8> flood_order = {Direction::n,  Direction::e,  Direction::s,
                                                         Direction::w,  Direction::ne, Direction::se,
                                                         Direction::sw, Direction::nw};

// Takes positions from the queue head: each is marked visited, handed to take, then to offer with
// each neighbour on the map in flood order; offer answers whether the neighbour joins the queue.
// A position joins at most once because it is marked when it joins.
template <class Take, class Offer>
void run_flood(const Game& game, const MapPosition& start, const Ref<IntegerMap>& visited, Take&& take,
               Offer&& offer) {
    // First in, first out: every position that joins stays in the vector, taken in turn from the head.
    std::vector<MapPosition> queue;
    queue.reserve(64);
    queue.push_back(start);
    for (size_t head = 0; head < queue.size(); ++head) {
        const MapPosition p = queue[head];
        visited->put(1, p);
        take(p);
        for_each_neighbour_unrolled<flood_order, Bounds::map>(p, game.map_width, game.map_height,
                                                              [&](Direction d, const MapPosition& q) {
                                                                  if (offer(p, d, q)) {
                                                                      visited->put(1, q);
                                                                      queue.push_back(q);
                                                                  }
                                                              });
    }
}

}  // namespace qz7
