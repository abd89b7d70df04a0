#pragma once
// Saving and loading in the smoke run, from the player's screen of the third turn: the view put on
// the campaign's centre and the screen kept, the game menu's Save button, the name prompt (its picture
// saved) taken with Enter, the notice that the game has been saved, Quit and "yes" back to the main
// screen, its second button, the list of saved games with a copy of the save as a newer version would
// write it listed in red and chosen (its sentence under the list; the list's picture saved), then the
// new save chosen and loaded; the loaded game's screen, put on the same centre, must show what the kept one
// showed: the same units, MPP and date, the date box and the mini map pixel for pixel. Then End turn twice,
// each to the next turn, and the driver quits. One step per tick, numbered 170 to 189 in the driver's steps.
// With a wheel picture asked for, the save is copied twenty times under older names before the list
// opens, and on the list the X server's wheel is rolled over its rows: a notch towards the player must
// show the second page (its picture saved), a notch away the first again, before the save is chosen.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/reports_steps.h"

namespace qz7 {
class LoadGameDialog;
}

namespace qz7::smoke {

class XPointer;

class SaveLoadSteps {
  public:
    static constexpr int kFirstStep = 170;
    static constexpr int kLastStep = 189;

    bool wanted() const { return !prompt_path.empty(); }
    // From the player's screen once the game stands in its third turn: true when the run takes over.
    bool start(int& step, qz7::MainWindow& w, const DriverHands& hands);
    // One tick of the run; hands the game back at step 11 (the next turn awaited, then the quit).
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    bool owns(int step) const { return wanted() && step >= kFirstStep && step <= kLastStep; }
    SaveLoadSteps();
    ~SaveLoadSteps();
    bool ok() const {
        return !wanted() || (saved_ && loaded_ && same_game_ && same_screen_ && turns_after_ == 2 &&
                             (wheel_path.empty() || wheel_ok_));
    }

    std::string prompt_path;
    std::string list_path;
    std::string loaded_path;       // the loaded game's screen
    std::string wheel_path;        // the list's second page, turned by the wheel
    SDL_Window* window = nullptr;  // the game's, for the X server's pointer

  private:
    // What the game holds that the screen shows: each unit (place, type, country, strength), the
    // majors' MPP and the date, as text.
    static std::string game_state(qz7::MainWindow& w);
    void compare_screens(qz7::MainWindow& w, const plat::gfx::Bitmap& after);
    // Older copies of the save, enough for a second page of the list.
    void copy_save(qz7::MainWindow& w) const;
    // One tick of the wheel on the list: true while it still has the tick.
    bool roll_wheel(qz7::LoadGameDialog& list, const DriverHands& hands);

    bool started_ = false, saved_ = false, loaded_ = false, same_game_ = false, same_screen_ = false;
    bool wheel_ok_ = false;
    int wheel_step_ = 0;
    std::unique_ptr<XPointer> pointer_;
    int ticks_ = 0;
    int turns_after_ = 0;
    int waited_ = 0;
    // The copy of the save as a later version's, which the list must refuse at once.
    static constexpr const char* kNewerName = "Saved by a newer version";
    int32_t newer_row_ = 0;
    std::string save_name_;
    std::string state_before_;
    plat::gfx::Bitmap screen_before_;
    qz7::Date turn_date_;
};

}  // namespace qz7::smoke
