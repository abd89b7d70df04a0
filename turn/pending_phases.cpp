// The phases and event scripts whose rules are not written yet. Each notes its call and its argument
// (the decision number, a switch as 0 or 1, the number of countries listed) with the turn seam, so the
// order of a whole end of turn can be followed; the games run on without them.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {


void MainWindow::handle_territory_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_territory_scripts", decision_id);
} QZ7_TURN_GUARD("handle_territory_scripts")

void MainWindow::handle_partisan_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_partisan_scripts", decision_id);
} QZ7_TURN_GUARD("handle_partisan_scripts")

void MainWindow::handle_loop_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_loop_scripts", decision_id);
} QZ7_TURN_GUARD("handle_loop_scripts")

void MainWindow::handle_loop_increments() try {
    turn_ui().handler_called("handle_loop_increments", 0);
} QZ7_TURN_GUARD("handle_loop_increments")

void MainWindow::handle_loop_arrivals() try {
    turn_ui().handler_called("handle_loop_arrivals", 0);
} QZ7_TURN_GUARD("handle_loop_arrivals")

void MainWindow::handle_fortification_completions() try {
    turn_ui().handler_called("handle_fortification_completions", 0);
} QZ7_TURN_GUARD("handle_fortification_completions")

void MainWindow::handle_unit_intelligence_reports() try {
    turn_ui().handler_called("handle_unit_intelligence_reports", 0);
} QZ7_TURN_GUARD("handle_unit_intelligence_reports")

}  // namespace qz7
