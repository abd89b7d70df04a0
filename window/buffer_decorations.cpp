// Decorations of units and resources in the buffer of the current zoom.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

// Each decoration has one method that takes its arguments unnamed and has an empty body, so a call
// draws nothing and leaves the buffer as it was; the methods share no state and can be called in
// any order.
void MainWindow::draw_grid_to_buffer() try {
}
// The body is a function try block, which C++ accepts only with a handler after its closing brace,
// so the guard line has to stay directly behind it.
QZ7_WINDOW_GUARD("draw_grid_to_buffer")

void MainWindow::draw_counter_to_buffer(int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_counter_to_buffer")

void MainWindow::draw_unit_flag_to_buffer(int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_unit_flag_to_buffer")

void MainWindow::draw_unit_strength_to_buffer(int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_unit_strength_to_buffer")

void MainWindow::draw_unit_level_to_buffer(int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_unit_level_to_buffer")

void MainWindow::draw_carrier_mode_to_buffer(int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_carrier_mode_to_buffer")

void MainWindow::draw_unit_mode_to_buffer(int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_unit_mode_to_buffer")

void MainWindow::draw_resource_strength_to_buffer(int32_t, int32_t) try {
}
QZ7_WINDOW_GUARD("draw_resource_strength_to_buffer")

void MainWindow::draw_resource_level_to_buffer(int32_t, int32_t) try {
}
QZ7_WINDOW_GUARD("draw_resource_level_to_buffer")

}  // namespace qz7
