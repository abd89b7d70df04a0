#pragma once
// Two scripted events of "Europe 1914" in the real window, brought forward into the first turns of a
// new game on the Axis side:
//   - the Treaty of Bucharest (a territory event) comes due at the Allied end of the first turn: its
//     message shows during the computer's turn, and the activity summary that opens the player's next
//     turn announces it over the map with the Dobruja already Bulgarian, which is saved;
//   - Germany's first decision on submarine warfare is asked as the player's next turn begins: the
//     decision box is checked against its skin, saved, and answered "yes" with a click.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/values.h"
#include "platform/gfx/bitmap.h"

namespace qz7 {
class MainWindow;
}

namespace qz7::smoke {

class ScriptedEventSteps {
  public:
    // What the driver lends: clicks at program coordinates, the screen's picture, PNG files and the
    // game-menu buttons by place.
    struct Hooks {
        std::function<void(int, int)> click;
        std::function<plat::gfx::Bitmap()> screenshot;
        std::function<void(const std::string&, const plat::gfx::Bitmap&)> save_png;
        std::function<void(qz7::MainWindow&, int)> press_game_button;
    };
    // The driver's steps: the first game screen hands over at kFirstStep, and kEndTurnStep ends the
    // turn as every run does.
    static constexpr int kFirstStep = 110;
    static constexpr int kLastStep = 119;
    static constexpr int kEndTurnStep = 10;

    explicit ScriptedEventSteps(Hooks hooks) : hooks_(std::move(hooks)) {}

    std::string territory_path;  // the summary over the changed borders
    std::string decision_path;   // the decision box

    bool wanted() const { return !territory_path.empty() || !decision_path.empty(); }
    // True when this tick belongs to these steps: the hand-over step, or a message or box they keep.
    bool drive(qz7::MainWindow& w, int& new_game_step);
    // Whether everything asked for was seen, with a line on stderr for what was not.
    bool ok() const;

  private:
    void bring_forward(qz7::MainWindow& w);
    bool keep_territory_summary(qz7::MainWindow& w);
    bool answer_decision(qz7::MainWindow& w);

    Hooks hooks_;
    int ticks_seen_ = 0;
    bool territory_centred_ = false;
    bool brought_forward_ = false;
    bool territory_message_seen_ = false, territory_saved_ = false, territory_ok_ = false;
    bool decision_clicked_ = false, decision_ok_ = false, decision_answered_ = false;
    int32_t decision_number_ = 0;
    std::vector<MapPosition> ceded_;
};

}  // namespace qz7::smoke
