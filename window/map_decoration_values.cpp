// Strength, level and mode markers with their value texts on the map surface.
#include "app/failure_handling.h"
#include "app/main_window.h"

namespace qz7 {

void MainWindow::draw_unit_strength_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_unit_strength_on_map_surface")

void MainWindow::draw_unit_mode_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_unit_mode_on_map_surface")

void MainWindow::draw_resource_level_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_resource_level_on_map_surface")

void MainWindow::draw_resource_strength_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_resource_strength_on_map_surface")

void MainWindow::draw_resource_level_value_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_resource_level_value_on_map_surface")

void MainWindow::draw_mode_value_on_map_surface(int32_t x, int32_t y) try {
    (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_mode_value_on_map_surface")

}  // namespace qz7
