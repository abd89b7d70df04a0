// Stand-in until its work is built, for the computer's paratroop drops: it notes its call and does nothing.
#include "app/main_window.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::animate_paratroop_unit_combat() try {
    turn_ui().handler_called("animate_paratroop_unit_combat", 0);
}
QZ7_TURN_GUARD("animate_paratroop_unit_combat")

}  // namespace qz7
