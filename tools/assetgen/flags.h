#pragma once
// The national flags of every country id, drawn at whatever size a sheet gives them.
#include "tools/assetgen/paint.h"

namespace qz7::assetgen {

// Fills the whole of cloth with the flag of country 1 to 65 (others get a blank grey cloth).
void paint_flag_cloth(Bitmap& cloth, int country);
// The flag inside a one-pixel dark frame that covers the rectangle (x, y, w, h) of b.
void paint_framed_flag(Bitmap& b, int x, int y, int w, int h, int country);

}  // namespace qz7::assetgen
