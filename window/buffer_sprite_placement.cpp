// Placement of one frame in the buffer of the current zoom.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::draw_sprite_to_buffer(const plat::ddraw::SurfaceRef&, const SpriteFrame&, int32_t, int32_t, int32_t, int32_t, bool) try {
}
QZ7_WINDOW_GUARD("draw_sprite_to_buffer")

}  // namespace qz7
