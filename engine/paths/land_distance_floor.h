#pragma once
// A floor under the land distances to one goal, to leave out the fills whose answer could not matter.
//
// Many searches measure calculate_distance_between_land_positions from each of many tiles to one goal
// and keep only an answer below some limit (the nearest so far, a least distance). The fill from a tile
// that reaches the goal walks at least as many steps as the tiles lie apart, each step no cheaper than
// the cheapest tile it may enter, so that product bounds its answer from below; a fill that cannot reach
// the goal answers the cost of the last tile it took, which has no floor. One walk back from the goal
// over the steps the fill may take tells which tiles reach it, kept between floors to the same goal as
// the land distances are (kept_fills.h), and serving every goal that reaches and is reached from the
// goal it was made for. Debug builds run the fill of every tile the floor settles and check it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/values.h"
#include "engine/ranges/kept_fills.h"

namespace qz7 {

class Game;

class LandDistanceFloor {
  public:
    // For the measures calculate_distance_between_land_positions(q, goal, add_terrain_cost,
    // allow_neutral_tiles) on the map as it stands; the map must not change while the floor is used.
    LandDistanceFloor(Game& game, const MapPosition& goal, bool add_terrain_cost, bool allow_neutral_tiles)
        : g_(game), goal_(goal), add_terrain_cost_(add_terrain_cost), allow_neutral_tiles_(allow_neutral_tiles) {}

    // True when the measure from q is surely limit or more; false when it may be less.
    bool at_least(const MapPosition& q, float limit);

  private:
    void walk_back();
    KeptFills::LandWalkBack walked_back() const;
    // The tiles the fill from the goal reaches, in the same form.
    KeptFills::LandWalkBack walked_ahead() const;

    Game& g_;
    MapPosition goal_;
    bool add_terrain_cost_;
    bool allow_neutral_tiles_;
    bool walked_ = false;
    // The tiles from which the goal can be reached, kept between floors to the same goal.
    std::shared_ptr<const KeptFills::LandWalkBack> walk_;
};

}  // namespace qz7
