#pragma once
// Checks of the map made with the pointer of the X server, as a player moves and clicks it (XPointer).
//   LaterTurnHoverSteps: End turn is clicked and answered "yes", the computer plays its turn, the
//     summaries are clicked away; then a unit of the player beside a seen enemy is clicked, the pointer
//     slides over the enemy, and the target cursor and the estimated losses must show on the screen
//     (the picture is kept). Steps 240 to 249 of the driver.
//   FigureClickSteps: in the first turn, the units are hidden and shown again with the game menu's
//     button to find a unit's picture on the screen; a click on the top of the figure (its head) must
//     select that unit (the picture is kept). Steps 250 to 259.
// Each lets go of the selection before the game goes back to the driver.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/reports_steps.h"
#include "tests/smoke/x_pointer.h"

namespace qz7::smoke {

// What each run with the X server's pointer keeps: the pointer, and the date of the turn it began in.
class PointerRun {
  public:
    bool wanted() const { return !screenshot_path.empty(); }

    std::string screenshot_path;

  protected:
    // Once, with a picture asked for and XTEST at hand: the pointer taken and the step set to `first`.
    bool begin(int& step, int first, qz7::MainWindow& w, SDL_Window* window);
    // The pointer slid to the centre of a button and pressed.
    void click_centre(const plat::gfx::Rect& r);

    std::unique_ptr<XPointer> pointer_;
    qz7::Date first_date_;
    int ticks_ = 0;

  private:
    bool started_ = false;
};

class LaterTurnHoverSteps : public PointerRun {
  public:
    static constexpr int kFirstStep = 240;
    static constexpr int kLastStep = 249;

    // From the player's first screen: true when the run takes over (the step set to its first).
    bool start(int& step, qz7::MainWindow& w, SDL_Window* window);
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }
    bool ok() const { return !wanted() || ok_; }

  private:
    bool find(qz7::MainWindow& w);
    bool ok_ = false;
    qz7::MapPosition unit_, enemy_;
    plat::gfx::Bitmap before_;
};

class FigureClickSteps : public PointerRun {
  public:
    static constexpr int kFirstStep = 250;
    static constexpr int kLastStep = 259;

    // From the player's first screen: true when the run takes over (the step set to its first).
    bool start(int& step, qz7::MainWindow& w, SDL_Window* window, const DriverHands& hands);
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }
    bool ok() const { return !wanted() || ok_; }

  private:
    bool ok_ = false;
    qz7::MapPosition unit_;
    plat::gfx::Bitmap shown_;
};

}  // namespace qz7::smoke
