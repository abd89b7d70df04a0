#pragma once
// The developer's view of the computer's plans in the smoke run: on the first game screen F9 assesses
// every side and the backquote opens the summary in the AI information box; its legend and the
// threatened towns must be listed, and the picture is kept. A click on the first threatened town's line
// closes the box, centres the map on that town and clicks it: the town is selected. One step per
// tick, numbered 170 to 179 in the driver's game steps; then the player's screen is handed back.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/core/values.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

class AiViewSteps {
  public:
    static constexpr int kFirstStep = 170;
    static constexpr int kLastStep = 179;

    // What the run types: a key pressed and released, and a character.
    struct Keys {
        std::function<void(SDL_Keycode, SDL_Scancode)> key;
        std::function<void(const char*)> text;
    };

    // From the first game screen: true when the run takes over (step set to the first of its own).
    bool start(int& step, const Keys& keys);
    // One tick of the run; hands the game back to the player's screen when done.
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }
    bool wanted() const { return !screenshot_path.empty(); }

    std::string screenshot_path;
    bool ok = false;

  private:
    bool started_ = false;
    int ticks_ = 0;
    qz7::MapPosition picked_;
};

}  // namespace qz7::smoke
