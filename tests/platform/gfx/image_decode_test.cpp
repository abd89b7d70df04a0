#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/gfx/bitmap.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace plat::gfx {
namespace {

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
    EXPECT_EQ(j.pixel(8, 8) >> 24, 0u);

    // A 1x1 GIF whose only pixel is palette entry 0, red.
    const std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 255,  0, 0, 0,  0,
                                      0,   ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, ';'};
    const Bitmap g = decode_image(gif);
    EXPECT_EQ(g.width(), 1);
    EXPECT_EQ(rgb_part(g.pixel(0, 0)), rgb(255, 0, 0));

    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_THROW(decode_image(junk), ImageError);
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2));
    EXPECT_THROW(decode_image(cut), ImageError);
}

TEST(ImageDecode, GifFirstFrameInterlacedWithTransparency) {
    // Written by tests/fixtures/platform/make_gif_fixture.py: long enough for 12-bit codes and a
    // dictionary reset, interlaced, palette entry 3 transparent.
    const Bitmap g = load_image_file(QZ7_FIXTURES "/platform/interlaced_random.gif");
    ASSERT_EQ(g.width(), 160);
    ASSERT_EQ(g.height(), 120);
    EXPECT_TRUE(g.has_alpha());
    const uint32_t palette[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0};
    uint32_t seed = 1;
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t index = (seed >> 8) % 5 ? (seed >> 16) % 4 : 0;
            wrong += g.pixel(x, y) != palette[index];
        }
    EXPECT_EQ(wrong, 0);

    // Damaged copies: cut short, or with the code stream spoiled, never read outside the file.
    std::vector<uint8_t> bytes;
    {
        std::FILE* f = std::fopen(QZ7_FIXTURES "/platform/interlaced_random.gif", "rb");
        ASSERT_NE(f, nullptr);
        for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    for (size_t cut : {size_t{10}, size_t{30}, size_t{40}, bytes.size() / 2}) {
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut));
        try {
            decode_image(part);  // a frame cut inside its data is drawn as far as it goes
        } catch (const ImageError&) {
        }
    }
    std::vector<uint8_t> spoiled = bytes;
    for (size_t i = 60; i < spoiled.size() - 2; i += 7) spoiled[i] = 0xFF;
    try {
        decode_image(spoiled);
    } catch (const ImageError&) {
    }
}

}  // namespace
}  // namespace plat::gfx
