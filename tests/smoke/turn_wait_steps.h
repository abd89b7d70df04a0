#pragma once
// Where the seconds of the computer's turn go, as a player who only waits meets them: End turn from the
// first game screen, "Yes" to its question, and nothing more clicked (a decision put to the player is
// answered at once with its first button) until the End button is the player's again; as many turns
// as asked. Each turn's time is split into the pop-ups that closed by themselves, by kind, the time of
// the computer's turn with no pop-up up, and the rest of the end of turn's work; one line a part on
// stderr. One step per tick, numbered 230 to 239 in the driver's steps.
#include <chrono>
#include <map>
#include <string>

#include "engine/core/values.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

class TurnWaitSteps {
  public:
    static constexpr int kFirstStep = 230;
    static constexpr int kLastStep = 239;

    // From the first game screen: true when the run takes over (step set to its first).
    bool start(int& step, qz7::MainWindow& w, const DriverHands& hands);
    // One tick of the run; hands the game back at step 11 (the next turn awaited) when done.
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    bool owns(int step) const { return wanted() && step >= kFirstStep && step <= kLastStep; }
    bool wanted() const { return turns > 0; }
    bool ok() const { return !wanted() || measured_ == turns; }

    int turns = 0;

  private:
    using Clock = std::chrono::steady_clock;
    void account(const std::string& part);
    void report(int turn) const;

    bool started_ = false;
    bool answered_ = false;
    int measured_ = 0;
    qz7::Date turn_date_;
    Clock::time_point turn_start_, last_tick_;
    // Seconds by part of the turn, and how often each pop-up came.
    std::map<std::string, double> seconds_;
    std::map<std::string, int> shown_;
    const void* last_popup_ = nullptr;
    int32_t last_ticks_ = 0;
};

}  // namespace qz7::smoke
