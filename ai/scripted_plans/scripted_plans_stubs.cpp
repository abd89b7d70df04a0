// Stand-ins until their work is built, for the campaign's scripted plans: activation, the units they gather,
// maturing and the wars they declare: each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::handle_plan_primary_assignment() try {
    turn_ui().handler_called("handle_plan_primary_assignment", 0);
}
QZ7_TURN_GUARD("handle_plan_primary_assignment")

void MainWindow::handle_plan_declarations_of_war() try {
    turn_ui().handler_called("handle_plan_declarations_of_war", 0);
}
QZ7_TURN_GUARD("handle_plan_declarations_of_war")

}  // namespace qz7
