// Moves of units along their paths, shown slide by slide.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::animate_unit_movement(const Ref<List<MapPosition>>&) try {
}
QZ7_WINDOW_GUARD("animate_unit_movement")

void MainWindow::animate_air_unit_movement(const MapPosition&, const MapPosition&) try {
}
QZ7_WINDOW_GUARD("animate_air_unit_movement")

}  // namespace qz7
