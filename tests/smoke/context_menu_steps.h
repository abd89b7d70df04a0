#pragma once
// The unit context menu in the real window: a right click on a unit of the player opens the menu (its
// picture is kept), Esc leaves it, and a left click on another unit of the player must select that
// unit: the closed menu leaves nothing behind that swallows the click.
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/players_screen_step.h"

namespace qz7 {
class MainWindow;
}

namespace qz7::smoke {

// A click of the mouse button as SDL delivers it, at a point of the game's logical screen.
void push_button(SDL_Window* window, int x, int y, Uint8 button);

class ContextMenuSteps {
  public:
    static constexpr int kFirstStep = 150;
    static constexpr int kLastStep = 159;
    // The step after the run: the player's screen again.
    static constexpr int kDone = kPlayersScreenStep;

    struct Hooks {
        std::function<void(int, int)> click;
        std::function<SDL_Window*()> window;
        std::function<plat::gfx::Bitmap()> screenshot;
        std::function<void(const std::string&, const plat::gfx::Bitmap&)> save_png;
        std::function<void(qz7::MainWindow&, int)> press_game_button;
    };

    bool wanted() const { return !screenshot_path.empty() && !started; }
    // One step per tick from kFirstStep; returns the next step.
    int step(qz7::MainWindow& w, int current, const Hooks& hooks);

    std::string screenshot_path;
    bool started = false;
    bool ok = false;

  private:
    // Two units of the player on the view: the one right-clicked and the one clicked afterwards.
    bool find_units(qz7::MainWindow& w);
    int ticks_ = 0;
    qz7::MapPosition first_, second_;
};

}  // namespace qz7::smoke
