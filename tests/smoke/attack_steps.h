#pragma once
// The attack run of the smoke test: the player's first unit that has an enemy beside it is selected,
// the enemy hovered (the target cursor and the estimated losses must show; the picture is kept), then
// clicked, and the run waits for the end of the combat before the turn goes on.
#include <functional>
#include <string>

#include "app/main_window.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/players_screen_step.h"

namespace smoke {

// What the steps need of the driver.
struct Hooks {
    std::function<void(int, int)> click, move;
    std::function<plat::gfx::Bitmap()> screenshot;
    std::function<void(const std::string&, const plat::gfx::Bitmap&)> save_png;
    std::function<void(qz7::MainWindow&, int)> press_game_button;
    // The desktop's pointer put where the click goes: the window reads it back after the fight.
    std::function<void(int, int)> warp;
};

class AttackSteps {
  public:
    std::string screenshot_path;
    bool started = false;
    // Steps 60 to 69 of the new game; the last hands back to the player's screen.
    void drive(qz7::MainWindow& w, const Hooks& h, int& step);
    // Nothing was asked, the start had no enemy beside the player's units, or every check passed.
    bool ok() const { return screenshot_path.empty() || skipped || (hover_ok && struck_ok); }

  private:
    bool find_attack(qz7::MainWindow& w);
    bool skipped = false, hover_ok = false, struck_ok = false;
    qz7::MapPosition from, target;
    int ticks = 0;
    int32_t strikes_before = 0;
    plat::gfx::Bitmap before;
};

}  // namespace smoke
