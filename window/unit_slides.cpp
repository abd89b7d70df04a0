// Slides and flights of one unit's picture over the working copy of the map.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::draw_moving_unit_to_buffer(MovingUnitForm, const MapPosition&, int32_t, int32_t) try {
}
QZ7_WINDOW_GUARD("draw_moving_unit_to_buffer")

void MainWindow::animate_slide(const Ref<Unit>&, const MapPosition&, const MapPosition&, int32_t) try {
}
QZ7_WINDOW_GUARD("animate_slide")

void MainWindow::animate_air_unit_slide(const Ref<Unit>&, const MapPosition&, const MapPosition&) try {
}
QZ7_WINDOW_GUARD("animate_air_unit_slide")

}  // namespace qz7
