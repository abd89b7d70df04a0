// The selection highlight of a unit on the map surface.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::draw_unit_selection_highlight_on_map_surface(const MapPosition&) try {
}
QZ7_WINDOW_GUARD("draw_unit_selection_highlight_on_map_surface")

}  // namespace qz7
