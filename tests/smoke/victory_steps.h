#pragma once
// The victory conditions in the smoke run: on the campaign selection, with "Europe 1914" chosen, the
// victory conditions button must be offered; it opens the campaign's picture, which must be on the
// screen as its file holds it (saved as a picture), and the picture's button closes it again. One step
// per tick, numbered 200 to 209 in the driver's steps.
#include <string>

#include "platform/gfx/bitmap.h"
#include "tests/smoke/reports_steps.h"

namespace qz7 {
class SelectCampaignDialog;
}

namespace qz7::smoke {

class VictorySteps {
  public:
    static constexpr int kFirstStep = 200;
    static constexpr int kLastStep = 209;

    // On the selection with the campaign chosen: true when the run takes over (the step set to its first).
    bool start(qz7::SelectCampaignDialog& selection, int& step, const DriverHands& hands);
    // One tick of the run; hands the selection back at step `back` when done.
    void drive(plat::ui::Window* modal, int& step, int back, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }

    // The selection is back from the picture. It is not painted again (its flag stays off), since no
    // window is repainted where one above it closes.
    bool returned() const { return returned_; }

    std::string screenshot_path;
    bool ok = false;

  private:
    bool started_ = false;
    bool returned_ = false;
    int ticks_ = 0;
    plat::gfx::Bitmap picture_;
    plat::gfx::Point origin_;
};

}  // namespace qz7::smoke
