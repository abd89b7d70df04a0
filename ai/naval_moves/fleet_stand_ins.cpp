// Stand-ins until their work is built, for the fleets of the computer's fleet plans: each notes its
// call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_fleet_staging() try { turn_ui().handler_called("animate_fleet_staging", 0); }
QZ7_TURN_GUARD("animate_fleet_staging")

void MainWindow::animate_fleet_movement() try { turn_ui().handler_called("animate_fleet_movement", 0); }
QZ7_TURN_GUARD("animate_fleet_movement")

}  // namespace qz7
