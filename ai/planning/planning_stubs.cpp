// Stand-ins until their work is built, for the computer's own plans: the removal of failed plans and the
// assignment of units left over: each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::handle_plan_removals() try { turn_ui().handler_called("handle_plan_removals", 0); }
QZ7_TURN_GUARD("handle_plan_removals")

void MainWindow::handle_plan_secondary_assignment() try {
    turn_ui().handler_called("handle_plan_secondary_assignment", 0);
}
QZ7_TURN_GUARD("handle_plan_secondary_assignment")

}  // namespace qz7
