// Stand-ins until their work is built, for the computer's troops at sea: boarding, voyages and landings:
// each notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_amphibious_transport_move_and_unload() try {
    turn_ui().handler_called("animate_amphibious_transport_move_and_unload", 0);
}
QZ7_TURN_GUARD("animate_amphibious_transport_move_and_unload")

}  // namespace qz7
