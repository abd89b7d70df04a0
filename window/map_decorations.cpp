// Decorations of units and resources on the map surface.
#include "app/failure_handling.h"
#include "app/main_window.h"

namespace qz7 {

void MainWindow::draw_grid_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_grid_on_map_surface")

void MainWindow::draw_counter_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_counter_on_map_surface")

void MainWindow::draw_unit_flag_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_unit_flag_on_map_surface")

void MainWindow::draw_resource_resource_flag_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_resource_resource_flag_on_map_surface")

void MainWindow::draw_strength_value_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_strength_value_on_map_surface")

void MainWindow::draw_resource_strength_value_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_resource_strength_value_on_map_surface")

void MainWindow::draw_unit_level_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_unit_level_on_map_surface")

void MainWindow::draw_carrier_mode_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_carrier_mode_on_map_surface")

void MainWindow::draw_unit_activation_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_unit_activation_on_map_surface")

}  // namespace qz7
