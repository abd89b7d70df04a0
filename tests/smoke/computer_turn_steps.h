#pragma once
// The computer's turn in the smoke run, shown as a player watches it: End turn from the first game
// screen, the replay tap counting the computer's records; when the second is handed over (its first
// action then stands on the map) the screen is saved; among its records must be an attack from a tile
// of the computer's side, an attack of one of its warships or carriers, a move made while the land
// units regroup and one made while its garrisons are relieved. A first computer turn without all of
// them is followed by up to two more. The game then goes back to the driver, which checks the next
// turn's date; the error log must be empty. One step per tick, numbered 160 to 169 in the driver's steps.
// With a purchase picture asked for, production has no delay: one of the computer's first two turns
// must place a unit its campaign scripts bought, with an arrival record, and once the turn is back the
// map is centred on the new unit and saved. The computer, playing the Allies, must have dug a trench
// under one of its units next to the front.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/values.h"
#include "tests/smoke/reports_steps.h"

namespace qz7::smoke {

class ComputerTurnSteps {
  public:
    static constexpr int kFirstStep = 160;
    static constexpr int kLastStep = 169;

    // From the first game screen: true when the run takes over (step set to the first of its own).
    bool start(int& step, qz7::MainWindow& w, const DriverHands& hands);
    // One tick of the run; hands the game back at step 11 (the next turn awaited) when done.
    void drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands);
    bool owns(int step) const { return wanted() && step >= kFirstStep && step <= kLastStep; }
    bool wanted() const { return !screenshot_path.empty(); }
    bool ok() const {
        return !wanted() ||
               (saved_ && attack_seen_ && naval_attack_seen_ && regrouping_seen_ && naval_regrouping_seen_ &&
                replacement_seen_ && defence_seen_ && town_cover_seen_ && sea_lift_seen_ && error_log_empty_ &&
                trench_dug_ &&
                (purchase_path.empty() || purchase_saved_));
    }

    std::string screenshot_path;
    std::string purchase_path;

  private:
    bool started_ = false, saved_ = false, attack_seen_ = false, error_log_empty_ = false;
    bool purchase_saved_ = false, purchase_centred_ = false, trench_dug_ = false, regrouping_seen_ = false;
    bool replacement_seen_ = false, naval_attack_seen_ = false, defence_seen_ = false;
    bool town_cover_seen_ = false, naval_regrouping_seen_ = false, sea_lift_seen_ = false;
    std::vector<qz7::MapPosition> trenches_before_;
    std::string routine_;
    std::optional<qz7::MapPosition> arrival_;
    int arrival_turn_ = 0;
    int records_ = 0;
    int turns_ = 0;
    qz7::Date turn_date_;
};

}  // namespace qz7::smoke
