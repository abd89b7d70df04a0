/*
 * Encodes small pictures in memory with stb_image_write, adds a GIF written out by hand, and
 * checks the pixels decode_image makes of them. The PNG bytes are kept to the end of the test,
 * where half of them serve as a damaged file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/bitmap.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace plat::gfx {
namespace {

// The encoder may hand over its output in several pieces, so each is added at the end; context is
// the vector given to the write call.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

TEST(ImageDecode, PngKeepsStraightAlphaJpegAndGifAreOpaque) {
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128, 10, 20, 30, 255};
    std::vector<uint8_t> png;
    ASSERT_TRUE(stbi_write_png_to_func(append, &png, 2, 2, 4, rgba, 8));
    const Bitmap p = decode_image(png);
    EXPECT_TRUE(p.has_alpha());
    EXPECT_EQ(p.pixel(0, 0), 0xFF0000FFu);
    // The green survives at alpha 0; premultiplied colours would have become 0 here.
    EXPECT_EQ(p.pixel(1, 0), 0x0000FF00u);
    EXPECT_EQ(p.pixel(0, 1), 0x80FF0000u);
    EXPECT_EQ(p.pixel(1, 1), rgb(10, 20, 30) | 0xFF000000u);

    std::vector<uint8_t> jpeg;
    std::vector<uint8_t> grey(16 * 16 * 3, 200);
    ASSERT_TRUE(stbi_write_jpg_to_func(append, &jpeg, 16, 16, 3, grey.data(), 95));
    const Bitmap j = decode_image(jpeg);
    EXPECT_FALSE(j.has_alpha());
    EXPECT_EQ(j.width(), 16);
    EXPECT_NEAR(red_of(j.pixel(8, 8)), 200, 2);
    // An opaque picture holds 0 in the top byte, not 255, so has_alpha must be asked before that
    // byte is read as opacity.
    EXPECT_EQ(j.pixel(8, 8) >> 24, 0u);

    // A 1x1 GIF whose only pixel is palette entry 0, red.
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255, 0, 0, 0, 0, 0,
                                      ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, ';'};
    const Bitmap g = decode_image(gif);
    EXPECT_EQ(g.width(), 1);
    EXPECT_EQ(rgb_part(g.pixel(0, 0)), rgb(255, 0, 0));

    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_THROW(decode_image(junk), ImageError);
    // Half the PNG still starts with a valid signature, so it fails later in decoding than the
    // junk above.
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2));
    EXPECT_THROW(decode_image(cut), ImageError);
}

}  // namespace
}  // namespace plat::gfx
