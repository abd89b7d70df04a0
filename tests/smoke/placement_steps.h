#pragma once
// Placing a bought unit in the smoke run, with the pointer of the X server: production has no delay; the
// game menu's Buy button opens the purchase dialog, a garrison is bought and the dialog closed, and
// the new units dialog that follows places it: the map must light the tiles where it may go (the
// picture is kept), in the view that placement moved onto them. A click on a tile that it may not
// take is answered by a box saying why (its picture kept), then cancels the placement and brings the
// dialog back, which is closed with the unit left unplaced. End turn, "yes", the computer's turn:
// the new units dialog must open as the next turn begins, and its Place must light the tiles again;
// the refused click and the close follow as before, and the first click on End turn must then ask
// the question of End turn. Each placement is seen in weather: rain over its tiles the first time,
// snow the second, and each lit tile must wear its gold outline over it. One step per tick, numbered 260 to 269 in the driver's
// steps; the game is then quit.
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/pointer_steps.h"

namespace qz7::smoke {

class PlacementSteps : public PointerRun {
  public:
    static constexpr int kFirstStep = 260;
    static constexpr int kLastStep = 269;

    // From the player's first screen: true when the run takes over (the step set to its first).
    bool start(int& step, qz7::MainWindow& w, SDL_Window* window);
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }
    bool ok() const {
        return !wanted() ||
               (lit_ok_ && refused_ok_ && turn_start_ok_ && end_turn_ok_ && in_view_ok_ && told_ok_ && outline_ok_);
    }

  private:
    void fail(int& step, const char* why);
    void set_weather(qz7::MainWindow& w);
    void restore_weather(qz7::MainWindow& w);
    bool outlined_in_weather(qz7::MainWindow& w, const plat::gfx::Bitmap& shot);
    // The lit tiles wear their gold outline in rain (the first placement) and in snow (the second).
    bool outline_ok_ = false;
    std::vector<std::pair<int32_t, int32_t>> weather_before_;  // zone, its weather before
    bool lit_ok_ = false, refused_ok_ = false, turn_start_ok_ = false, end_turn_ok_ = false;
    // The view brought the lit tiles in by itself; the refused click said why before the dialog came back.
    bool in_view_ok_ = false, told_ok_ = false;
    int step_ = 0, turn_ticks_ = 0;
    int round_ = 1;  // the placement after the purchase, then the one as the next turn begins
    plat::gfx::Bitmap placing_;
    std::vector<qz7::MapPosition> tiles_;
};

}  // namespace qz7::smoke
