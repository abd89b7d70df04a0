// Strength digits and marker texts in the buffer of the current zoom.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::draw_strength_value_to_buffer(int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_strength_value_to_buffer")

void MainWindow::draw_resource_strength_value_to_buffer(int32_t, int32_t) try {
}
QZ7_WINDOW_GUARD("draw_resource_strength_value_to_buffer")

void MainWindow::draw_resource_level_value_to_buffer(int32_t, int32_t) try {
}
QZ7_WINDOW_GUARD("draw_resource_level_value_to_buffer")

void MainWindow::draw_mode_value_to_buffer(int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_mode_value_to_buffer")

}  // namespace qz7
