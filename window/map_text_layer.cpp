// The campaign's map texts on the map surface.
#include "app/failure_handling.h"
#include "app/main_window.h"

namespace qz7 {

void MainWindow::draw_text_layer_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_text_layer_on_map_surface")

void MainWindow::draw_text_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_text_on_map_surface")

}  // namespace qz7
