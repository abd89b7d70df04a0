// Stand-ins until their work is built, for the computer's economy: research and diplomacy spending,
// restrengthening, upgrades and entrenchment: each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

// Each handler passes its own name and a zero to handler_called on the window's TurnUi, and itself
// reads or changes nothing of the game. The handlers share no state and do not call one another,
// so nothing here depends on the order in which they run.
void MainWindow::handle_ai_research_assignment() try {
    turn_ui().handler_called("handle_ai_research_assignment", 0);
}
// A function whose body is a try block needs a handler straight after its closing brace, and this
// macro has to provide it. Nothing may be put between the two.
QZ7_TURN_GUARD("handle_ai_research_assignment")

void MainWindow::handle_ai_diplomacy_assignment() try {
    turn_ui().handler_called("handle_ai_diplomacy_assignment", 0);
}
QZ7_TURN_GUARD("handle_ai_diplomacy_assignment")

void MainWindow::animate_restrengthening_of_units_in_capitals() try {
    turn_ui().handler_called("animate_restrengthening_of_units_in_capitals", 0);
}
QZ7_TURN_GUARD("animate_restrengthening_of_units_in_capitals")

void MainWindow::animate_restrengthening_of_units_in_cities_and_fortifications() try {
    turn_ui().handler_called("animate_restrengthening_of_units_in_cities_and_fortifications", 0);
}
QZ7_TURN_GUARD("animate_restrengthening_of_units_in_cities_and_fortifications")

void MainWindow::animate_restrengthening_of_land_units() try {
    turn_ui().handler_called("animate_restrengthening_of_land_units", 0);
}
QZ7_TURN_GUARD("animate_restrengthening_of_land_units")

void MainWindow::animate_restrengthening_of_land_units_special() try {
    // Ordinary and special passes report under different names, so whoever receives the call can
    // tell them apart.
    turn_ui().handler_called("animate_restrengthening_of_land_units_special", 0);
}
QZ7_TURN_GUARD("animate_restrengthening_of_land_units_special")

void MainWindow::animate_restrengthening_of_naval_units() try {
    turn_ui().handler_called("animate_restrengthening_of_naval_units", 0);
}
QZ7_TURN_GUARD("animate_restrengthening_of_naval_units")

void MainWindow::animate_restrengthening_of_naval_units_special() try {
    turn_ui().handler_called("animate_restrengthening_of_naval_units_special", 0);
}
QZ7_TURN_GUARD("animate_restrengthening_of_naval_units_special")

void MainWindow::animate_upgrades_of_land_units() try {
    // The name is a plain literal, written once in the call and once in the guard; renaming a
    // handler means changing both along with the definition.
    turn_ui().handler_called("animate_upgrades_of_land_units", 0);
}
QZ7_TURN_GUARD("animate_upgrades_of_land_units")

void MainWindow::animate_upgrades_of_land_units_special() try {
    turn_ui().handler_called("animate_upgrades_of_land_units_special", 0);
}
QZ7_TURN_GUARD("animate_upgrades_of_land_units_special")

void MainWindow::animate_upgrades_of_naval_units() try {
    turn_ui().handler_called("animate_upgrades_of_naval_units", 0);
}
QZ7_TURN_GUARD("animate_upgrades_of_naval_units")

void MainWindow::animate_upgrades_of_naval_units_special() try {
    turn_ui().handler_called("animate_upgrades_of_naval_units_special", 0);
}
QZ7_TURN_GUARD("animate_upgrades_of_naval_units_special")

void MainWindow::animate_upgrades_of_resources() try {
    turn_ui().handler_called("animate_upgrades_of_resources", 0);
}
QZ7_TURN_GUARD("animate_upgrades_of_resources")

void MainWindow::animate_entrenchment() try { turn_ui().handler_called("animate_entrenchment", 0); }
// The guard belongs to the one-line body above just as it does to the longer ones.
QZ7_TURN_GUARD("animate_entrenchment")

}  // namespace qz7
