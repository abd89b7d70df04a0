#pragma once
// The hover after the dialogs of the game menu, in the smoke run: a unit of the player beside a seen
// enemy is selected and the enemy hovered (the target cursor must come); the selection is let go, a
// dialog is opened with its Ctrl key and closed with its button, and the same hover must bring the
// target cursor again; so for the purchase, research, diplomacy and reports. One step per tick, numbered 190
// to 199 in the driver's game steps.
#include "engine/records/small_records.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

class HoverSteps {
  public:
    static constexpr int kFirstStep = 190;
    static constexpr int kLastStep = 199;

    bool wanted() const { return run && !started_; }
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }
    // One tick; hands the game back to the player's screen when done.
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);

    bool run = false;
    bool ok = false;

  private:
    void finish(qz7::MainWindow& w, int& step, const DriverHands& hands, bool passed, const char* why);
    bool find(qz7::MainWindow& w);
    bool started_ = false;
    int ticks_ = 0;
    int dialog_ = 0;  // the dialogs opened and closed so far
    qz7::MapPosition unit_, enemy_, away_;
};

}  // namespace qz7::smoke
