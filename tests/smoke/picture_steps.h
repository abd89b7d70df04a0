#pragma once
// What a picture run of the smoke driver keeps: where its picture goes, whether it has begun, whether
// its checks held, and how long it has waited.
#include <string>

#include "platform/gfx/color.h"
#include "tests/smoke/players_screen_step.h"

namespace qz7::smoke {

class PictureSteps {
  public:
    // The step after the run: the player's screen again.
    static constexpr int kDone = kPlayersScreenStep;

    bool wanted() const { return !screenshot_path.empty() && !started; }

    std::string screenshot_path;
    bool started = false;
    bool ok = false;

  protected:
    static bool same_colour(plat::gfx::ColorRef a, plat::gfx::ColorRef b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

    int ticks_ = 0;
};

}  // namespace qz7::smoke
