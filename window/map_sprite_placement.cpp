// Placement of one frame on the map surface.
#include "app/failure_handling.h"
#include "app/main_window.h"

namespace qz7 {

void MainWindow::draw_sprite_on_map_surface(const plat::ddraw::SurfaceRef& surface, const SpriteFrame& sprite, int32_t x,
                                            int32_t y) try {
    (void)surface, (void)sprite, (void)x, (void)y;
}
QZ7_WINDOW_GUARD("draw_sprite_on_map_surface")

}  // namespace qz7
