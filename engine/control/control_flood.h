#pragma once
// The breadth-first flood that map control and resource strength share. Unlike the neighbour queries
// these floods look at the straight neighbours first; the order decides which pocket a tile joins
// first and so is part of the result.
#include <array>
#include <deque>

#include "engine/game.h"
#include "engine/hex/hex_grid.h"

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
    std::deque<MapPosition> queue{start};
    while (!queue.empty()) {
        const MapPosition p = queue.front();
        visited->put(1, p);
        queue.pop_front();
        take(p);
        for_each_neighbour(p, game.map_width, game.map_height, Bounds::map, flood_order,
                           [&](Direction d, const MapPosition& q) {
                               if (offer(p, d, q)) {
                                   visited->put(1, q);
                                   queue.push_back(q);
                               }
                           });
    }
}

}  // namespace qz7
