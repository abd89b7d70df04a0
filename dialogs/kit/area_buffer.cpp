/*
 * Makes a fresh context and bitmap and joins them; drawing counts from 0, 0, not from the area's
 * corner.
 */
#include "dialogs/kit/area_buffer.h"

namespace qz7 {

void make_area_buffer(const plat::gfx::Dc& screen, const plat::gfx::Rect& area, plat::gfx::DcRef& dc,
                      plat::gfx::BitmapRef& bitmap) {
    dc = plat::gfx::create_compatible_dc(&screen);
    bitmap = plat::gfx::create_compatible_bitmap(screen, area.width(), area.height());
    dc->select(bitmap);
}

}  // namespace qz7
