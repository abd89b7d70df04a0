#pragma once
// A front as the computer left it in the smoke run: on the first game screen F3, the developer's
// switch, gives both sides to the computer and End turn is pressed; the computer plays the war, its
// messages and questions clicked away, until the date reaches the picture's day (by default December
// 1914, the Western Front after the first autumn). F3 then gives the Axis back to the player; on his
// screen the map is centred on the front and saved: every name of the campaign's map written in the
// view must show whole on the screen, in the picture and again once the units that can still act
// have blinked (nothing drawn over a name, not a unit's figure nor its mark), and every capital's and
// victory condition's town in the view must have its name written. The game then
// goes back to the driver, which checks the next turn's date; the error log must be empty. One step per
// tick, numbered 210 to 219 in the driver's steps.
#include <string>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"
#include "tests/smoke/reports_steps.h"
#include "tests/smoke/text_fit.h"

namespace qz7::smoke {

class FrontSteps {
  public:
    static constexpr int kFirstStep = 210;
    static constexpr int kLastStep = 219;

    // From the first game screen: true when the run takes over (step set to the first of its own).
    bool start(int& step, qz7::MainWindow& w, const DriverHands& hands);
    // One tick of the run; hands the game back at step 11 (the next turn awaited) when done.
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    bool owns(int step) const { return wanted() && step >= kFirstStep && step <= kLastStep; }
    bool wanted() const { return !screenshot_path.empty(); }
    bool ok() const { return !wanted() || (saved_ && error_log_empty_ && names_ok_); }

    std::string screenshot_path;
    // The texts the run watches: the names in the picture must show whole on the screen.
    TextFit* texts = nullptr;
    qz7::Date until = qz7::Date::make(1914, 12, 1);
    // Reims, where the line of the autumn ran from Flanders to the Vosges.
    qz7::MapPosition centre{32, 31};
    // The Balkans in the autumn of 1916: Romania's war, the Salonika front and Bulgaria between them.
    void balkans_1916() {
        until = qz7::Date::make(1916, 10, 1);
        centre = {63, 41};
    }
    // The East in December 1914: Poland and Galicia, Russia's armies against Austria-Hungary's.
    void east_1914() { centre = {61, 29}; }

  private:
    bool names_shown(qz7::MainWindow& w, const plat::gfx::Bitmap& shot, const char* when);
    bool started_ = false, handed_back_ = false, centred_ = false, saved_ = false, error_log_empty_ = false;
    bool names_ok_ = true;
    int after_save_ = 0;
};

}  // namespace qz7::smoke
