/*
 * Ends one or more turns and measures where the waiting time goes, from the "Yes" to End turn's
 * question until the player's screen is back with a new date. On each tick drive works out what is
 * on the screen and charges the time since the previous tick to that part. When the turn is over
 * it prints the parts, then either ends the next turn or hands the step back to the driver.
 */
#include "tests/smoke/turn_wait_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "dialogs/messages/decision_message_main_dialog.h"
#include "dialogs/messages/message_boxes.h"
#include "dialogs/splash/splash_dialog.h"
#include "engine/game.h"

namespace qz7::smoke {

bool TurnWaitSteps::start(int& step, qz7::MainWindow& w, const DriverHands& hands) {
    if (!wanted() || started_) return false;
    started_ = true;
    std::fprintf(stderr, "turn waits: show computer moves %d, quick animation %d, quick computer turns %d, "
                         "message pop-ups %d, last turn summary %d, computer's pop-ups %d\n",
                 w.show_moves, w.quick_animation, w.quick_logic, w.messages_popups, w.last_turn_summary,
                 w.messages_ai_turn);
    // The date the turn starts from; drive takes the turn as over only when the campaign's date
    // differs from it.
    turn_date_ = w.game->campaign->date;
    answered_ = false;
    hands.press_game_button(w, 1);
    step = kFirstStep;
    return true;
}

void TurnWaitSteps::account(const std::string& part) {
    const Clock::time_point now = Clock::now();
    // The whole interval goes to the part seen now: ticks at 0.0, 0.4 and 1.0 s charge 0.4 s to
    // the second tick's part and 0.6 s to the third's. No interval is dropped, so the parts add up
    // to the turn's total.
    seconds_[part] += std::chrono::duration<double>(now - last_tick_).count();
    last_tick_ = now;
}

void TurnWaitSteps::report(int turn) const {
    double total = 0;
    for (const auto& [part, s] : seconds_) total += s;
    std::fprintf(stderr, "turn waits: turn %d took %.1f s from Yes to the End button\n", turn, total);
    for (const auto& [part, s] : seconds_) {
        const auto n = shown_.find(part);
        if (n != shown_.end())
            std::fprintf(stderr, "turn waits:   %5.1f s  %s (%d)\n", s, part.c_str(), n->second);
        else
            std::fprintf(stderr, "turn waits:   %5.1f s  %s\n", s, part.c_str());
    }
}

void TurnWaitSteps::drive(qz7::MainWindow& w, plat::ui::Window* modal, int& step, const DriverHands& hands) {
    if (!answered_) {
        // End turn's question: the clock starts with its "Yes".
        if (auto* box = dynamic_cast<qz7::QuestionMessageMainDialog*>(modal); dialog_up(box)) {
            click_centre(hands, box->yes_button_rect());
            answered_ = true;
            turn_start_ = last_tick_ = Clock::now();
            seconds_.clear();
            shown_.clear();
            last_popup_ = nullptr;
        }
        return;
    }
    const char* side = w.ai_turn ? "computer's turn" : "the player's side";
    if (auto* splash = dynamic_cast<qz7::SplashDialog*>(modal)) {
        const std::string part = std::string(side) + ": " + splash->class_name();
        account(part);
        // The splash objects are kept for the run: a count that starts again is the next one shown.
        if (splash != last_popup_ || splash->delay_ticks < last_ticks_) ++shown_[part];
        last_popup_ = splash;
        // With 12 kept here, the same splash at 13 on the next tick is still one showing, while at
        // 0 it counts as another.
        last_ticks_ = splash->delay_ticks;
        return;
    }
    // Forgotten as soon as no splash is up, so the same object coming back later is counted again.
    last_popup_ = nullptr;
    if (auto* decision = dynamic_cast<qz7::DecisionMessageMainDialog*>(modal); dialog_up(decision)) {
        account(std::string(side) + ": a decision, answered at once");
        click_centre(hands, decision->button_rect_array().front());
        return;
    }
    const bool players_screen =
        w.show_game && w.initialized && !modal && w.logo_drawn_once && !w.ai_turn && !w.run_end_turn;
    if (!players_screen || w.game->campaign->date == turn_date_) {
        account(modal ? std::string(side) + ": " + modal->class_name()
                      : std::string(side) + ": the map, no pop-up");
        return;
    }
    account(std::string(side) + ": the map, no pop-up");
    ++measured_;
    report(measured_);
    if (measured_ < turns) {
        turn_date_ = w.game->campaign->date;
        // Stops the accounting until the next "Yes", which also clears the parts; the wait for the
        // question belongs to no turn.
        answered_ = false;
        hands.press_game_button(w, 1);
        return;
    }
    step = 11;
}

}  // namespace qz7::smoke
