// The phases and event scripts whose rules are not written yet. Each notes its call and its argument
// (the decision number, a switch as 0 or 1, the number of countries listed) with the turn seam, so the
// order of a whole end of turn can be followed; the games run on without them.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::handle_country_surrender(const Ref<List<int32_t>>& country_ids) try {
    turn_ui().handler_called("handle_country_surrender", country_ids->count());
} QZ7_TURN_GUARD("handle_country_surrender")

void MainWindow::handle_surrender_1_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_surrender_1_scripts", decision_id);
} QZ7_TURN_GUARD("handle_surrender_1_scripts")

void MainWindow::handle_surrender_2_scripts(int32_t decision_id) try {
    turn_ui().handler_called("handle_surrender_2_scripts", decision_id);
} QZ7_TURN_GUARD("handle_surrender_2_scripts")

void MainWindow::handle_end_of_turn_decision_scripts(bool during_country_surrender) try {
    turn_ui().handler_called("handle_end_of_turn_decision_scripts", during_country_surrender ? 1 : 0);
} QZ7_TURN_GUARD("handle_end_of_turn_decision_scripts")

void MainWindow::handle_beginning_of_turn_decision_scripts() try {
    turn_ui().handler_called("handle_beginning_of_turn_decision_scripts", 0);
} QZ7_TURN_GUARD("handle_beginning_of_turn_decision_scripts")

}  // namespace qz7
