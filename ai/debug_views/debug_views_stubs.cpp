// Stand-ins until their work is built, for the developer's views of the computer's plans: each notes its
// call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::display_unit_plan_info() try { turn_ui().handler_called("display_unit_plan_info", 0); }
QZ7_TURN_GUARD("display_unit_plan_info")

void MainWindow::display_position_plan_info() try {
    turn_ui().handler_called("display_position_plan_info", 0);
}
QZ7_TURN_GUARD("display_position_plan_info")

}  // namespace qz7
