#pragma once
// The distance by sea from one position to several goals, out of one flood that goes on from where it
// stopped for each goal further away: each answer is the one a flood of its own would give.
#include <cstdint>
#include <optional>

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

// The distance by sea to one goal from many positions, out of one flood backwards from the goal that
// goes on from where it stopped for each position further away. The steps of a sea step count the
// same both ways, but whether a step is open depends on its direction, so the flood takes a step from
// p to the tile it reached only where the forward step from p onto that tile is open. A position it
// reaches has the steps SeaDistances(game, position).steps_to(goal) gives (both are the least count of
// open steps); a position it cannot reach has none, and its caller asks the forward flood, whose
// answer there is the steps to the last position it took.
class SeaDistancesTo {
  public:
    SeaDistancesTo(Game& game, const MapPosition& goal);
    SeaDistancesTo(const SeaDistancesTo&) = delete;
    SeaDistancesTo& operator=(const SeaDistancesTo&) = delete;

    // The steps by sea from `from` to the goal, or none where the backward flood does not give them.
    std::optional<int32_t> steps_from(const MapPosition& from);

  private:
    Game& game_;
    MapPosition goal_;
    int32_t region_;
    bool usable_;  // false for a goal no forward flood steps onto
    FloodNodes<int32_t, false> nodes_;
};

}  // namespace qz7
