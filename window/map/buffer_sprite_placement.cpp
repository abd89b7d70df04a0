// Placement of one frame in the buffer of the current zoom: the map composed at zooms 1 to 3, and the
// overlays of animations and cursors at every zoom.
#include "app/failure_handling.h"
#include "engine/core/failure.h"
#include "window/map/frame_placement.h"
#include "window/map_painting.h"

namespace qz7 {

using plat::ddraw::SurfaceRef;

void MainWindow::draw_sprite_to_buffer(const SurfaceRef& surface, const SpriteFrame& frame, int32_t x, int32_t y,
                                       int32_t dx, int32_t dy, bool to_zoom_buffer) try {
    const SurfaceRef& target = to_zoom_buffer ? zoom_buffer_surface : map_buffer_surface;
    if (!surface || !target) raise_void_call();
    const TileCorner corner = buffer_corner(*this, x, y);
    const int32_t visible_width = visible_map_pixel_width(), visible_height = visible_map_pixel_height();
    const FrameFit fit{false, tile_height(), visible_height, false, true};
    const std::optional<FramePlacement> p =
        place_frame(*this, surface, frame, x, y, corner.px + dx, corner.py + dy, fit);
    // A frame that crosses the buffer's edge and was not cut to it is left out whole.
    if (!p || p->px < 0 || p->px + p->frame.width > visible_width || p->py < 0 ||
        p->py + p->frame.height > visible_height)
        return;
    if (!to_zoom_buffer && is_strength_plate_sheet(surface))
        strength_plates_in_buffer.push_back({p->px, p->py, p->px + p->frame.width, p->py + p->frame.height});
    log_directx_failure(*this, "draw_sprite_to_buffer",
                        DrawingRoutines::draw_sprite_to_surface(*target, p->px, p->py, *p->source, p->frame, p->keyed,
                                                                true));
}
QZ7_WINDOW_GUARD("draw_sprite_to_buffer")

}  // namespace qz7
