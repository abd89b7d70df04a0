#pragma once
// The buffers of the dialogs' partial redraws: a memory device context holding a bitmap of an area's
// size, compatible with the dialog's screen, which keeps a clean background or a finished graph.
#include "platform/gfx/dc.h"

namespace qz7 {

void make_area_buffer(const plat::gfx::Dc& screen, const plat::gfx::Rect& area, plat::gfx::DcRef& dc,
                      plat::gfx::BitmapRef& bitmap);

}  // namespace qz7
