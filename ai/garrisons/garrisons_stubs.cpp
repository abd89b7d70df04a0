// Stand-ins until their work is built, for the computer's garrisons and the cover of its cities: each notes
// its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_protection_of_land_garrison_positions() try {
    turn_ui().handler_called("animate_protection_of_land_garrison_positions", 0);
}
QZ7_TURN_GUARD("animate_protection_of_land_garrison_positions")

void MainWindow::animate_protection_of_cities() try {
    turn_ui().handler_called("animate_protection_of_cities", 0);
}
QZ7_TURN_GUARD("animate_protection_of_cities")

}  // namespace qz7
