#pragma once
// The reports dialog in the smoke run: Ctrl+I on the first game screen opens it, the pointer rests on
// the strength pie, the picture is checked against the dialog's skin and saved, and the close button
// returns to the game screen. One step per tick, numbered 100 to 109 in the driver's game steps.
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/players_screen_step.h"

namespace plat::ui {
class Window;
}
namespace qz7 {
class GameDialog;
class MainWindow;
}

namespace qz7::smoke {

// Whether a map position lies on the view inside its outer columns and rows, where a click reaches it.
bool tile_on_inner_view(qz7::MainWindow& w, const qz7::MapPosition& p);

// The pixels that differ between two pictures inside a rectangle.
int changed_pixels(const plat::gfx::Bitmap& a, const plat::gfx::Bitmap& b, const plat::gfx::Rect& r);

// The first land unit of the player ready to strike (neither headquarters nor anti-air) with a seen
// enemy beside it that it may fight, the view brought over the two as the mini map would bring it.
struct UnitAndTarget {
    qz7::MapPosition unit, target;
};
std::optional<UnitAndTarget> unit_beside_seen_enemy(qz7::MainWindow& w);

// What the driver lends the steps: its input and its pictures.
struct DriverHands {
    std::function<void(SDL_Keycode, SDL_Scancode)> ctrl_key;
    // A key without modifiers; a letter brings its text after the press, as a keyboard gives it.
    std::function<void(SDL_Keycode, SDL_Scancode, const char* text)> key;
    std::function<void(int, int)> click;
    std::function<void(int, int)> move;
    std::function<plat::gfx::Bitmap()> screenshot;
    std::function<void(const std::string&, const plat::gfx::Bitmap&)> save_png;
    // The game menu's button at a place (1: End turn).
    std::function<void(qz7::MainWindow&, int)> press_game_button;
};

// A game dialog on the screen: shown, with its buffer and a real size.
bool dialog_up(const qz7::GameDialog* d);
// A click at the middle of a rectangle, as a player clicks a button or a panel.
void click_centre(const DriverHands& hands, const plat::gfx::Rect& r);

class ReportsSteps {
  public:
    static constexpr int kFirstStep = 100;
    static constexpr int kLastStep = 109;

    // From the first game screen: true when the run takes over (step set to the first of its own).
    bool start(int& step, const DriverHands& hands);
    // One tick of the run; hands the game back to the player's screen when done.
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }

    std::string screenshot_path;
    bool ok = false;

  private:
    bool started_ = false;
    int ticks_ = 0;
    int pie_x_ = 0, pie_y_ = 0;
};

}  // namespace qz7::smoke
