#pragma once
// One pixel format everywhere: 32-bit words laid out like a COLORREF, 0x00BBGGRR. The top byte is
// kept as written, so raw fills of 0xFFFFFFFF and colour keys compare exactly; GDI-like writes put 0
// there, and GDI-like reads ignore it.
#include <cstdint>

namespace plat::gfx {

using ColorRef = uint32_t;

constexpr ColorRef rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}
constexpr int red_of(ColorRef c) { return c & 0xFF; }
constexpr int green_of(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr int blue_of(ColorRef c) { return (c >> 16) & 0xFF; }
constexpr ColorRef rgb_part(ColorRef c) { return c & 0x00FFFFFFu; }

constexpr ColorRef CLR_INVALID = 0xFFFFFFFFu;

}  // namespace plat::gfx
