// Stand-ins until their work is built, for the computer's defensive positions: capitals, special units, weak
// fronts and fortification: each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_protective_movement_of_special_units() try {
    turn_ui().handler_called("animate_protective_movement_of_special_units", 0);
}
QZ7_TURN_GUARD("animate_protective_movement_of_special_units")

void MainWindow::animate_protective_movement_of_land_units() try {
    turn_ui().handler_called("animate_protective_movement_of_land_units", 0);
}
QZ7_TURN_GUARD("animate_protective_movement_of_land_units")

void MainWindow::animate_protective_movement_of_naval_units() try {
    turn_ui().handler_called("animate_protective_movement_of_naval_units", 0);
}
QZ7_TURN_GUARD("animate_protective_movement_of_naval_units")

void MainWindow::animate_protection_of_capitals() try {
    turn_ui().handler_called("animate_protection_of_capitals", 0);
}
QZ7_TURN_GUARD("animate_protection_of_capitals")

void MainWindow::animate_protection_of_weak_fronts() try {
    turn_ui().handler_called("animate_protection_of_weak_fronts", 0);
}
QZ7_TURN_GUARD("animate_protection_of_weak_fronts")

void MainWindow::animate_fortification() try { turn_ui().handler_called("animate_fortification", 0); }
QZ7_TURN_GUARD("animate_fortification")

}  // namespace qz7
