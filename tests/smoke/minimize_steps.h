#pragma once
// Esc and the window manager in the smoke run. Esc asks for a minimize; with no window manager on the
// X server nothing carries it out, so the game must go on painting and taking keys. Then the driver
// plays the window manager: it unmaps the window (an iconify) and maps it again (a restore), and the
// game screen must come back. One step per tick, numbered 180 to 189 in the driver's game steps.
#include <SDL.h>

#include "platform/gfx/bitmap.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

class MinimizeSteps {
  public:
    static constexpr int kFirstStep = 180;
    static constexpr int kLastStep = 189;

    bool wanted() const { return !picture_path.empty() && !started_; }
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }
    // One tick; hands the game back to the player's screen when done.
    void drive(qz7::MainWindow& w, SDL_Window* window, int& step, const DriverHands& hands);

    std::string picture_path;  // the game screen given back after the restore
    bool ok = false;

  private:
    void finish(int& step, bool passed, const char* why);
    bool started_ = false;
    int ticks_ = 0;
    bool grid_ = false;
    plat::gfx::Bitmap before_;
};

}  // namespace qz7::smoke
