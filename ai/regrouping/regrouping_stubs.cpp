// Stand-ins until their work is built, for the computer's regrouping of its land and air units: each notes
// its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::handle_land_unit_reorganization() try {
    turn_ui().handler_called("handle_land_unit_reorganization", 0);
}
QZ7_TURN_GUARD("handle_land_unit_reorganization")

void MainWindow::handle_air_unit_reorganization() try {
    turn_ui().handler_called("handle_air_unit_reorganization", 0);
}
QZ7_TURN_GUARD("handle_air_unit_reorganization")

}  // namespace qz7
