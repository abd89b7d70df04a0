// Picture files come with the game's data and from campaigns: any bytes must give a picture or an
// ImageError, never a crash or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gfx/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        plat::gfx::decode_image(std::span<const uint8_t>(data, size));
    } catch (const plat::gfx::ImageError&) {
    }
    if (size >= 2) {
        try {
            plat::gfx::decode_bmp(std::span<const uint8_t>(data, size));
        } catch (const plat::gfx::ImageError&) {
        }
    }
    return 0;
}
