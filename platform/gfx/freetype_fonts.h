#pragma once
// The real backend's text: FreeType glyphs of fonts found through fontconfig. The Windows faces map to
// their metric-compatible Liberation fonts ("Arial Black" is Liberation Sans Bold, emboldened); other
// names go to fontconfig's best match. A positive height is the cell height, as in GDI.
#include <memory>

#include "platform/gfx/text.h"

namespace plat::gfx {

// Null when FreeType or fontconfig cannot start.
std::shared_ptr<FontEngine> make_freetype_font_engine();

}  // namespace plat::gfx
