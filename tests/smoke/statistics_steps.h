#pragma once
// The statistics in the smoke run: from the first game screen two ends of turn (the player's and the
// computer's), then Ctrl+I opens the reports, their losses button the losses dialog and its
// production button the production statistics, whose picture is checked against their skin and
// saved; each is closed again and the game goes back to End turn. One step per tick, numbered 140
// to 149 in the driver's game steps.
#include <string>

#include "engine/core/values.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

class StatisticsSteps {
  public:
    static constexpr int kFirstStep = 140;
    static constexpr int kLastStep = 149;

    // From the first game screen: true when the run takes over (step set to the first of its own).
    bool start(int& step, qz7::MainWindow& w, const DriverHands& hands);
    // One tick of the run; hands the game back at step 10 (End turn) when done.
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }

    std::string screenshot_path;
    bool ok = false;

  private:
    bool started_ = false;
    int ticks_ = 0;
    qz7::Date first_date_;
};

}  // namespace qz7::smoke
