// Which way each unit on the map faces.
#include "app/failure_handling.h"
#include "app/main_window.h"

namespace qz7 {

void MainWindow::verify_mirror_status_of_unit_map() try {
}
QZ7_WINDOW_GUARD("verify_mirror_status_of_unit_map")

}  // namespace qz7
