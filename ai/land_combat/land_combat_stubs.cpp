// Stand-ins until their work is built, for the computer's land attacks: each notes its call and does
// nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_land_unit_combat() try { turn_ui().handler_called("animate_land_unit_combat", 0); }
QZ7_TURN_GUARD("animate_land_unit_combat")

}  // namespace qz7
