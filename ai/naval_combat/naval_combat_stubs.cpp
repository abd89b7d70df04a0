// Stand-ins until their work is built, for the computer's naval attacks: each notes its call and does
// nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_destroyer_unit_combat() try {
    turn_ui().handler_called("animate_destroyer_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_destroyer_unit_combat")

void MainWindow::animate_carrier_unit_combat() try {
    turn_ui().handler_called("animate_carrier_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_carrier_unit_combat")

void MainWindow::animate_naval_combat() try { turn_ui().handler_called("animate_naval_combat", 0); }
QZ7_TURN_GUARD("animate_naval_combat")

}  // namespace qz7
