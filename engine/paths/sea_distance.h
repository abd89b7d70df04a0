#pragma once
// The distance by sea from one position to several goals, out of one flood that goes on from where it
// stopped for each goal further away: each answer is the one a flood of its own would give.
#include <cstdint>

#include "engine/game.h"
#include "engine/movement/flood_nodes.h"

namespace qz7 {

class SeaDistances {
  public:
    SeaDistances(Game& game, const MapPosition& start);
    SeaDistances(const SeaDistances&) = delete;
    SeaDistances& operator=(const SeaDistances&) = delete;

    // The steps by sea to the goal, as calculate_naval_distance counts them.
    int32_t steps_to(const MapPosition& goal);
    // The distance as calculate_distance_between_naval_positions gives it: across sea regions the
    // count of steps on the map.
    float distance_to(const MapPosition& goal);

  private:
    Game& game_;
    MapPosition start_;
    int32_t region_;
    FloodNodes<int32_t, false> nodes_;
    int32_t last_taken_ = 0;  // the steps to the position the flood took up last
};

}  // namespace qz7
