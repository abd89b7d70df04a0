#pragma once
// The "?" that takes the place of the strength of a raider the other side has seen.
#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"

namespace qz7 {

// The mark's box from its corner: as wide and as high as "?" in Arial Black 16, so that the mark,
// written centred in the smaller semibold font, stands whole.
plat::gfx::Rect raider_mark_box(plat::gfx::Dc& dc, plat::gfx::Point corner);

}  // namespace qz7
