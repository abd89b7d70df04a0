// PNG, JPEG and GIF through stb_image; BMP through our own reader.
#include <climits>

#include "platform/gfx/bitmap.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace plat::gfx {

// Picks the decoder by content: a leading "BM" goes to decode_bmp, the rest to stb_image, whose
// RGBA bytes are repacked into the bitmap's 32-bit pixels with alpha on top. Failures surface as
// ImageError.
Bitmap decode_image(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return decode_bmp(bytes);
    if (bytes.size() > INT_MAX) throw ImageError("picture file too large");
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        throw ImageError(std::string("unknown picture format: ") + stbi_failure_reason());
    // Checked from the header alone, before stb_image allocates the pixels; the 64-bit product
    // cannot overflow.
    if (w <= 0 || h <= 0 || int64_t{w} * h > Bitmap::max_pixels) throw ImageError("picture size out of range");
    stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (data == nullptr) throw ImageError(std::string("cannot decode picture: ") + stbi_failure_reason());
    Bitmap out(w, h);
    // Four channels are requested, but channels still reports the file's own count: 2 is grey with
    // alpha, 4 is RGBA. Otherwise the top byte is stored as 0 and has_alpha is false.
    const bool alpha = channels == 2 || channels == 4;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = out.row(y);
        const stbi_uc* src = data + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x, src += 4) {
            const uint32_t a = alpha ? src[3] : 0u;
            row[x] = rgb(src[0], src[1], src[2]) | a << 24;
        }
    }
    stbi_image_free(data);
    out.set_has_alpha(alpha);
    return out;
}

}  // namespace plat::gfx
