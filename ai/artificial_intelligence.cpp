// The computer's turn. It plays nothing yet: it passes, and asks the timer to end the turn.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_artificial_intelligence() try {
    turn_ui().draw_working_text_to_screen("");
    run_end_turn = true;
} QZ7_TURN_GUARD("animate_artificial_intelligence")

}  // namespace qz7
