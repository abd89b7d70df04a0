// Stand-ins until their work is built, for the computer's defensive positions: capitals, special units, weak
// fronts and fortification: each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_protective_movement_of_naval_units() try {
    turn_ui().handler_called("animate_protective_movement_of_naval_units", 0);
}
QZ7_TURN_GUARD("animate_protective_movement_of_naval_units")

}  // namespace qz7
