#pragma once
// A scripted blow that strikes the player's units again and again, as the player meets it. On the first
// screen of a new game on the Axis side, "The Yser inundation" of Europe 1914 is brought forward to this
// turn and moved onto two German units of the opening position, of those it may strike the farthest from
// any Allied unit (its conditions and its strike as the campaign gives them, only the place and the date
// changed); End turn is
// then pressed three times:
//   - the first two ends with message pop-ups on: the blow's pop-up must come up, with its own text, at
//     each end the player makes;
//   - then the player switches the pop-ups off in the game's options (Ctrl+O): at the third end none
//     may come up;
//   - and the summary that opens each of the player's next three turns must show the blow's text, as the
//     computer's end of turn struck the units again.
// The first pop-up and the first summary are saved; the units' strength must have fallen. Then key L
// shows the last turn's summary again, given fourteen entries of which the first four take more than a
// line: its panels must show every entry once (the second panel is saved beside the first summary). One step
// per tick, numbered 330 to 339 in the driver's game steps; the game is handed back to the driver's
// quit at the end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/values.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

class RepeatedBlowSteps {
  public:
    static constexpr int kFirstStep = 330;
    static constexpr int kLastStep = 339;
    // The driver's step that checks the date of the new turn and quits the game.
    static constexpr int kQuitStep = 11;
    static constexpr int kEnds = 3;
    // The ends made with message pop-ups on; the others with them off.
    static constexpr int kEndsWithPopups = 2;
    // The last turn's summary shown again with key L: its entries, the first of them long.
    static constexpr int kLongSummaryEntries = 14;
    static constexpr int kLongEntries = 4;

    bool wanted() const { return !summary_path.empty(); }
    // From the first game screen: true when the run takes over (step set to the first of its own).
    bool start(int& step, qz7::MainWindow& w, const DriverHands& hands);
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    static bool owns(int step) { return step >= kFirstStep && step <= kLastStep; }
    bool ok() const;

    std::string summary_path;  // the first summary that shows the blow
    std::string popup_path;    // the first pop-up of the blow

  private:
    bool bring_forward(qz7::MainWindow& w);
    int32_t struck_strength(qz7::MainWindow& w, std::string* shown = nullptr) const;
    // The turn's splashes: the blow's pop-up counted, the summary read; true when one took the tick.
    bool watch_splashes(qz7::MainWindow& w, plat::ui::Window* modal, const DriverHands& hands);
    void end_turn(qz7::MainWindow& w, int& step, const DriverHands& hands);
    void show_long_summary(qz7::MainWindow& w, const DriverHands& hands);
    std::string long_summary_path() const;

    std::string text_;
    int32_t flag_ = 0;
    qz7::MapPosition spot_;
    int32_t reach_ = 0, country_ = 0;  // of the strike
    bool brought_forward_ = false, done_ = false;
    int32_t strength_before_ = 0, strength_after_ = 0;
    int ends_ = 0;  // End turn pressed so far
    qz7::Date turn_date_;
    // By end: the blow's pop-ups seen, whether the player's next summary showed its text.
    std::array<int, kEnds + 1> popups_{};
    std::array<bool, kEnds + 1> told_in_summary_{};
    bool popup_counted_ = false, popup_saved_ = false, summary_saved_ = false;
    bool popups_switched_off_ = false;
    std::vector<std::string> listed_panel_;  // the last summary panel listed without the blow, or read
    // The long summary: its entries, those its panels showed, the panels.
    std::vector<std::string> long_summary_, long_summary_seen_;
    int long_summary_panels_ = 0;
    bool reading_long_summary_ = false, long_summary_ok_ = false, long_summary_saved_ = false;
    int ticks_ = 0;
};

}  // namespace qz7::smoke
