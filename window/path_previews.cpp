// Previews of a move over a clean copy of the map in the buffer.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::draw_weighted_unit_movement_path_to_buffer(const MapPosition&) try {
}
QZ7_WINDOW_GUARD("draw_weighted_unit_movement_path_to_buffer")

void MainWindow::draw_unit_controlled_movement_path_to_buffer() try {
}
QZ7_WINDOW_GUARD("draw_unit_controlled_movement_path_to_buffer")

void MainWindow::draw_weighted_unit_unload_path_to_buffer(const MapPosition&) try {
}
QZ7_WINDOW_GUARD("draw_weighted_unit_unload_path_to_buffer")

}  // namespace qz7
