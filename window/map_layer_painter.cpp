// One layer of the map painted over the visible tiles onto the map surface.
#include "app/failure_handling.h"
#include "window/map_layer.h"

namespace qz7 {

void MainWindow::draw_map_layer_on_map_surface(const MapLayer& layer, const SpriteArray& sprites,
                                               const plat::ddraw::SurfaceRef& surface) try {
    (void)layer, (void)sprites, (void)surface;
}
QZ7_WINDOW_GUARD("draw_map_layer_on_map_surface")

}  // namespace qz7
