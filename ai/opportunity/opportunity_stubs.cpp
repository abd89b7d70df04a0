// Stand-ins until their work is built, for the computer's opportunity moves: empty enemy places taken and
// weak neighbours struck: each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_opportunity_movement(const std::optional<MapPosition>& position) try {
    turn_ui().handler_called("animate_opportunity_movement", position ? 1 : 0);
} QZ7_TURN_GUARD("animate_opportunity_movement")

}  // namespace qz7
