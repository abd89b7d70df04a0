#pragma once
// The map overview in the real window: Ctrl+M on the game screen opens it, its picture is checked and
// saved once the markers flash, and a click into the map closes it and centres the game map there.
#include <SDL.h>

#include <functional>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/ui/window.h"
#include "tests/smoke/picture_steps.h"
#include "tests/smoke/players_screen_step.h"

namespace qz7 {
class MainWindow;
}

namespace qz7::smoke {

// What the smoke driver lends the steps.
struct DriverHooks {
    std::function<void(int, int)> click;
    std::function<void(SDL_Keycode, SDL_Scancode)> ctrl_key;
    std::function<plat::gfx::Bitmap()> screenshot;
    std::function<void(const std::string&, const plat::gfx::Bitmap&)> save_png;
    std::function<void(qz7::MainWindow&, int)> press_game_button;
};

class MapOverviewSteps : public PictureSteps {
  public:
    static constexpr int kFirstStep = 90;
    static constexpr int kLastStep = 99;

    // One step per tick from kFirstStep; returns the next step.
    int step(qz7::MainWindow& w, int current, const DriverHooks& hooks);

  private:
    int picked_x_ = -1, picked_y_ = -1;
};

}  // namespace qz7::smoke
