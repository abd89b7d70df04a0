#pragma once
// The towns the computer took, as the player meets them: the activity summary that opens the player's
// turn names, for each country that took towns of the other side in the computer's turn, the towns it
// took ("Russia took Lyck, Lötzen"). Over the turns a run plays, the first summary that holds such a
// line is kept once it has been up a few ticks: the panel must be on the screen and show the line, and
// every town it names must now be held by that country's side. Watched on every tick before the run's
// own steps, which then click the summary away as before.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/values.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

class TownsTakenSteps {
  public:
    bool wanted() const { return !screenshot_path.empty(); }
    // True while a summary with the line is being kept: the tick is taken.
    bool watch(qz7::MainWindow& w, plat::ui::Window* modal, const DriverHands& hands);
    bool ok() const;

    std::string screenshot_path;

  private:
    // The line checked against the map: the towns it names, each held by the taker's side.
    bool towns_held(qz7::MainWindow& w, const std::string& line, int32_t country_id) const;

    bool saved_ = false, line_ok_ = false;
    int ticks_ = 0;
};

// The player's towns of every kind lost in the computer's turn: as the computer's first turn begins,
// one named town of each kind that the player's side holds (a port, a village, a city, a capital and a
// fortress, where one stands free of units; else the garrison is taken off as a capture would, in a
// minor country's town before a great power's) is given to a great power of the computer's side. The summary that opens the player's next turn must name
// every one of them in that country's line of the towns it took; the panel is saved once settled.
class TownsLostSteps {
  public:
    bool wanted() const { return !screenshot_path.empty(); }
    // On every tick: sets the hook on the computer's turn once a game runs, then watches for the
    // summary; true while a summary with the line is being kept.
    bool watch(qz7::MainWindow& w, plat::ui::Window* modal, const DriverHands& hands);
    bool ok() const;

    std::string screenshot_path;

  private:
    void hand_over(qz7::MainWindow& w);
    struct Handed {
        std::string name;
        const char* kind;
        qz7::MapPosition at;
        bool named = false;
        bool held = false;  // by the computer's side when the summary shows
    };
    std::vector<Handed> handed_;
    int32_t taker_ = 0;
    bool armed_ = false, handed_over_ = false, saved_ = false;
    int ticks_ = 0;
};

}  // namespace qz7::smoke
