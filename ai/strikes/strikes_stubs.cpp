// Stand-ins until their work is built, for the computer's strikes from the air and by artillery, and its
// paratroop drops: each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_bomber_unit_combat() try {
    turn_ui().handler_called("animate_bomber_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_bomber_unit_combat")

void MainWindow::animate_tactical_bomber_unit_combat() try {
    turn_ui().handler_called("animate_tactical_bomber_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_tactical_bomber_unit_combat")

void MainWindow::animate_air_fleet_unit_combat() try {
    turn_ui().handler_called("animate_air_fleet_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_air_fleet_unit_combat")

void MainWindow::animate_airship_unit_combat() try {
    turn_ui().handler_called("animate_airship_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_airship_unit_combat")

void MainWindow::animate_artillery_unit_combat() try {
    turn_ui().handler_called("animate_artillery_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_artillery_unit_combat")

void MainWindow::animate_paratroop_unit_combat() try {
    turn_ui().handler_called("animate_paratroop_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_paratroop_unit_combat")

}  // namespace qz7
