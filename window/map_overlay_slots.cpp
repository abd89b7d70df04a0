// Overlays of the composed map whose painters come with their own work.
#include "app/failure_handling.h"
#include "app/main_window.h"

namespace qz7 {

// Each overlay painter here has an empty body, so a call leaves the map surface as it was.
// draw_map_layers_on_background calls them all and fixes their order in the stack, some only when
// an option or display setting is on. The border painter is also called by the war map, once for
// each piece.
void MainWindow::draw_weather_border_on_map_surface() try {
}
// The body is a function try block, so this macro has to supply its handler and must directly
// follow the closing brace.
QZ7_WINDOW_GUARD("draw_weather_border_on_map_surface")

void MainWindow::draw_storms_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_storms_on_map_surface")

void MainWindow::draw_primary_weather_border_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_primary_weather_border_on_map_surface")

void MainWindow::draw_frozen_sea_border_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_frozen_sea_border_on_map_surface")

void MainWindow::draw_convoy_paths_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_convoy_paths_on_map_surface")

void MainWindow::draw_border_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_border_on_map_surface")

void MainWindow::draw_intelligence_spotted_units_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_intelligence_spotted_units_on_map_surface")

void MainWindow::draw_raiders_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_raiders_on_map_surface")

void MainWindow::draw_chat_list_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_chat_list_on_map_surface")

void MainWindow::draw_land_supply_values_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_land_supply_values_on_map_surface")

void MainWindow::draw_national_morale_on_map_surface() try {
}
QZ7_WINDOW_GUARD("draw_national_morale_on_map_surface")

}  // namespace qz7
