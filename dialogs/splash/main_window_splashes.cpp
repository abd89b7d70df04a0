// The splash dialogs, the decision box and the AI information box of the main window, each made on
// first use and kept for the whole run.
#include "app/main_window.h"
#include "dialogs/ai/ai_dialog.h"
#include "dialogs/messages/decision_message_main_dialog.h"
#include "dialogs/splash/splash_message_dialog.h"
#include "dialogs/splash/splash_summaries.h"
#include "dialogs/splash/splash_turn_dialogs.h"

namespace qz7 {

namespace {

template <typename T>
T& once(std::unique_ptr<T>& slot, MainWindow& main) {
    if (!slot) slot = std::make_unique<T>(main);
    return *slot;
}

}  // namespace

SplashMessageDialog& MainWindow::splash_message_dialog() { return once(splash_message_dialog_, *this); }
SplashTurnSummaryDialog& MainWindow::splash_turn_summary_dialog() { return once(splash_turn_summary_dialog_, *this); }
SplashVictorySummaryDialog& MainWindow::splash_victory_summary_dialog() {
    return once(splash_victory_summary_dialog_, *this);
}
SplashConvoyMppSummaryDialog& MainWindow::splash_convoy_mpp_summary_dialog() {
    return once(splash_convoy_mpp_summary_dialog_, *this);
}
SplashRaiderSummaryDialog& MainWindow::splash_raider_summary_dialog() {
    return once(splash_raider_summary_dialog_, *this);
}
SplashSummaryDialog& MainWindow::splash_summary_dialog() { return once(splash_summary_dialog_, *this); }
DecisionMessageMainDialog& MainWindow::decision_message_main_dialog() {
    return once(decision_message_main_dialog_, *this);
}
AiDialog& MainWindow::ai_dialog() { return once(ai_dialog_, *this); }

}  // namespace qz7
