#pragma once
// Stretches in which a routine works on another connection map than the one the computer's turn
// stands on. However the stretch ends, the land window installs the map without neutral tiles (the
// one the turn, and every nearest-city search, leaves current) and the naval window the variant its
// caller names for the way out.
#include <cstdint>

#include "engine/core/grid.h"
#include "engine/core/ref.h"

namespace qz7 {

class Game;

class LandConnectionWindow {
  public:
    // The map with neutral tiles.
    explicit LandConnectionWindow(Game& game);
    LandConnectionWindow(Game& game, const Ref<Map<int32_t>>& variant);
    ~LandConnectionWindow();
    LandConnectionWindow(const LandConnectionWindow&) = delete;
    LandConnectionWindow& operator=(const LandConnectionWindow&) = delete;

  private:
    Game& game_;
};

class NavalConnectionWindow {
  public:
    NavalConnectionWindow(Game& game, const Ref<Map<int32_t>>& variant,
                          const Ref<Map<int32_t>>& on_the_way_out);
    ~NavalConnectionWindow();
    NavalConnectionWindow(const NavalConnectionWindow&) = delete;
    NavalConnectionWindow& operator=(const NavalConnectionWindow&) = delete;

  private:
    Game& game_;
    Ref<Map<int32_t>> on_the_way_out_;
};

// A search that leaves the map without neutral tiles current would end an open land window early
// and silently: debug builds fail such a search when it starts inside one. Nothing in release builds.
void check_outside_land_connection_window(const Game& game, const char* routine);

}  // namespace qz7
