#pragma once
// What the surrender, armistice and relocation handlers share: the search of a new place for a unit
// that must leave, a unit's surrender with its notice, the morale swing of a fall, the battle honours of
// the victors and the tile owners and holders kept across a provisional change.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/values.h"

namespace qz7 {

class Game;
class MainWindow;

// The nearest position of the operate list of the unit at the position that the test accepts (closer
// than 1000 steps), else the nearest of its purchase placement list (closer than 10000). Of equally near
// positions the first listed wins. The window keeps both lists as searched.
std::optional<MapPosition> new_place_for_unit(MainWindow& w, const MapPosition& at,
                                              const std::function<bool(const MapPosition&)>& acceptable);

// How a unit's surrender is paced and what it costs.
enum class UnitSurrender {
    paced,     // a wait after its message, the wait cursor before its summary line
    redrawn,   // no wait after its message; the map redrawn after it has gone
    at_capital,  // the capital's defender: paced, but no loss is booked and no name marked
};

// The unit at the position surrenders: its tile shown, its message and summary line, the loss booked
// for its commander and its name marked as lost (partisans have none), then it leaves the map.
void surrender_unit(MainWindow& w, const MapPosition& at, UnitSurrender how);

// The surrender bonus (the winner's units heartened) and loss (the loser's dismayed) of unit morale.
void surrender_bonus(Game& g, int32_t country_id);
void surrender_loss(Game& g, int32_t country_id);

// Every unit of the side to move on the country's soil gets its name and the year ("France\t'17").
void award_battle_honours(MainWindow& w, int32_t country_id);

// The owner and holder of every tile, put back in place later: the tile objects stay the same.
class TileOwnership {
  public:
    explicit TileOwnership(Game& g);
    void restore(Game& g) const;

  private:
    std::vector<std::pair<int32_t, int32_t>> cells_;
};

// The map in the surrender handlers' order: x outer, y inner.
template <class F>
void for_each_position(int32_t width, int32_t height, F&& f) {
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y) f(MapPosition{x, y});
}

}  // namespace qz7
