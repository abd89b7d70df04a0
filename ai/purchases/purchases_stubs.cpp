// Stand-ins until their work is built, for what the computer buys: its scripted purchase, research and
// diplomacy events and the units it buys and places: each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::handle_ai_purchases() try { turn_ui().handler_called("handle_ai_purchases", 0); }
QZ7_TURN_GUARD("handle_ai_purchases")

void MainWindow::handle_ai_research() try { turn_ui().handler_called("handle_ai_research", 0); }
QZ7_TURN_GUARD("handle_ai_research")

void MainWindow::handle_ai_diplomacy() try { turn_ui().handler_called("handle_ai_diplomacy", 0); }
QZ7_TURN_GUARD("handle_ai_diplomacy")

void MainWindow::animate_purchases() try { turn_ui().handler_called("animate_purchases", 0); }
QZ7_TURN_GUARD("animate_purchases")

}  // namespace qz7
