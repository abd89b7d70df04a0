/*
 * Draws small pictures through Graphics onto an in-memory device context and reads the target back
 * pixel by pixel. canvas makes the target and alpha makes the attributes for a plain fade, while
 * matrix_over works out the expected colour without calling the drawing code. A picture's pixels
 * are moved into an Image first, then drawn, then compared, so expected values that depend on the
 * source are read through the Image. The last test leaves drawing aside and checks sizes and error
 * statuses for files on disk.
 */
#include "platform/gfx/gdip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>
#include "tests/fixtures/own_temporary_folder.h"

namespace plat::gdip {
namespace {

using gfx::rgb;

gfx::DcRef canvas(int w, int h, gfx::ColorRef fill) {
    gfx::DcRef dc = gfx::create_compatible_dc(nullptr);
    dc->select(std::make_shared<gfx::Bitmap>(w, h, fill));
    return dc;
}

// Scales the alpha output by percent / 100 and leaves the colours alone: 5 gives a factor of 0.05,
// so an opaque source ends with alpha 0.05 * 255 = 12.75, rounded to 13.
ImageAttributes alpha(int percent) {
    ColorMatrix m = ColorMatrix::identity();
    m.m[3][3] = static_cast<float>(percent) / 100.0f;
    ImageAttributes a;
    a.set_color_matrix(m);
    return a;
}

TEST(Gdiplus, AlphaMatrixBlendsOverTheTarget) {
    const Image red(gfx::Bitmap(1, 1, rgb(255, 0, 0)));
    struct Case {
        int percent;
        gfx::ColorRef expected;
    };
    // At 50 percent, alpha is 127.5 rounded up to 128, so red becomes 128 and the blue beneath
    // keeps 127. The 5 percent case gives 13 and 242 in the same way; cutting off the fraction
    // instead of rounding would give 12 and 243.
    const Case cases[] = {
        {0, rgb(0, 0, 255)}, {50, rgb(128, 0, 127)}, {100, rgb(255, 0, 0)}, {5, rgb(13, 0, 242)}};
    for (const Case& c : cases) {
        gfx::DcRef dc = canvas(1, 1, rgb(0, 0, 255));
        Graphics g(*dc);
        const ImageAttributes attributes = alpha(c.percent);
        EXPECT_EQ(g.draw_image(red, {0, 0, 1, 1}, 0, 0, 1, 1, UnitPixel, &attributes), Ok);
        EXPECT_EQ(dc->get_pixel(0, 0), c.expected) << c.percent;
    }
}

// What a colour matrix makes of a pixel drawn over a target pixel, worked out in full for each pixel.
gfx::ColorRef matrix_over(const ColorMatrix& cm, uint32_t p, gfx::ColorRef d) {
    // Red, green, blue and alpha as fractions of one, then a constant 1, which makes matrix row 4
    // an amount added to the outputs.
    const float v[5] = {gfx::red_of(p) / 255.0f, gfx::green_of(p) / 255.0f, gfx::blue_of(p) / 255.0f,
                        static_cast<int>(p >> 24) / 255.0f, 1.0f};
    int o[4];
    for (int j = 0; j < 4; ++j) {
        float sum = 0;
        for (int i = 0; i < 5; ++i) sum += v[i] * cm.m[i][j];
        // The sum is clamped before it is rounded, so negative and oversized sums end at 0 and 255
        // instead of wrapping when packed into a byte.
        o[j] = static_cast<int>(std::lround(std::clamp(sum, 0.0f, 1.0f) * 255.0f));
    }
    const int a = o[3];
    if (a == 0) return d;
    // Adding 127 before dividing by 255 rounds to the nearest integer. With s = 255, t = 0 and a =
    // 13 this is (3315 + 127) / 255 = 13.
    auto mix = [a](int s, int t) { return (s * a + t * (255 - a) + 127) / 255; };
    return rgb(mix(o[0], gfx::red_of(d)), mix(o[1], gfx::green_of(d)), mix(o[2], gfx::blue_of(d)));
}

// Every byte in every channel through matrices that take one input per channel (a fade, channels
// swapped, a constant added, signed zeros) and matrices that mix them.
TEST(Gdiplus, EveryColourMatrixGivesEachPixelItsFullSum) {
    gfx::Bitmap pixels(256, 1);
    // Multiplying by 13 or 7 modulo 256 only reorders the 256 byte values, because both are odd,
    // so no channel misses a value. Pixel 20 has red 20, green 235, blue 140 and alpha 260 - 256 =
    // 4.
    for (uint32_t k = 0; k < 256; ++k)
        pixels.set_pixel(static_cast<int>(k), 0, (((k * 13) % 256) << 24) | (((k * 7) % 256) << 16) | ((255 - k) << 8) | k);
    pixels.set_has_alpha(true);
    const Image image(std::move(pixels));
    std::vector<std::pair<const char*, ColorMatrix>> matrices;
    for (const int percent : {0, 5, 37, 50, 100}) {
        ColorMatrix m = ColorMatrix::identity();
        m.m[3][3] = static_cast<float>(percent) / 100.0f;
        matrices.emplace_back("a fade", m);
    }
    ColorMatrix swapped{};
    // The first index is the input channel and the second the output, so m[2][0] feeds blue into
    // red. A full red input gives blue 204.
    swapped.m[2][0] = swapped.m[0][2] = swapped.m[1][1] = 0.8f, swapped.m[3][3] = 1.0f;
    matrices.emplace_back("red and blue swapped", swapped);
    ColorMatrix offset = ColorMatrix::identity();
    // These push sums out of range on purpose. Green turns negative and clamps to 0, red saturates
    // for inputs above three quarters, and a source alpha of 32 or less rounds to 0 and leaves the
    // target as it was.
    offset.m[4][0] = 0.25f, offset.m[4][3] = -0.125f, offset.m[1][1] = -0.5f;
    matrices.emplace_back("constants added", offset);
    ColorMatrix zeros = ColorMatrix::identity();
    // Negative zero equals zero in a comparison but has different bits. These entries must add
    // nothing to red or alpha, however a coefficient is tested for zero.
    zeros.m[1][0] = zeros.m[0][3] = -0.0f, zeros.m[3][3] = 0.6f;
    matrices.emplace_back("signed zeros", zeros);
    ColorMatrix grey{};
    for (int j = 0; j < 3; ++j) grey.m[0][j] = 0.3f, grey.m[1][j] = 0.59f, grey.m[2][j] = 0.11f;
    grey.m[3][3] = 0.9f;
    matrices.emplace_back("grey", grey);
    ColorMatrix mixed = ColorMatrix::identity();
    // Red and alpha now each depend on two inputs, so neither can be worked out from its own byte
    // alone.
    mixed.m[3][0] = 0.4f, mixed.m[0][3] = 0.3f, mixed.m[4][1] = 0.1f;
    matrices.emplace_back("alpha mixed into red", mixed);
    for (const auto& [name, m] : matrices) {
        // A fresh target for each matrix, because blending reads what is already there.
        gfx::DcRef dc = canvas(256, 1, rgb(40, 90, 200));
        Graphics g(*dc);
        ImageAttributes attributes;
        attributes.set_color_matrix(m);
        ASSERT_EQ(g.draw_image(image, {0, 0, 256, 1}, 0, 0, 256, 1, UnitPixel, &attributes), Ok);
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ(dc->get_pixel(k, 0), matrix_over(m, image.pixels().row(0)[k], rgb(40, 90, 200))) << name << ", pixel " << k;
    }
}

TEST(Gdiplus, PictureAlphaAndOwnSize) {
    gfx::Bitmap pixels(2, 1);
    pixels.set_pixel(0, 0, 0x000000FFu);  // red, alpha 0: leaves the target
    pixels.set_pixel(1, 0, 0xFF00FF00u);  // green, opaque
    pixels.set_has_alpha(true);
    const Image image(std::move(pixels));
    gfx::DcRef dc = canvas(4, 2, rgb(9, 9, 9));
    Graphics g(*dc);
    // With no size given the picture covers its own 2 x 1 pixels, at (1, 1) and (2, 1). The checks
    // at (3, 1) and (2, 0) catch a draw that spills over.
    EXPECT_EQ(g.draw_image(image, 1, 1), Ok);
    EXPECT_EQ(dc->get_pixel(1, 1), rgb(9, 9, 9));
    EXPECT_EQ(dc->get_pixel(2, 1), rgb(0, 255, 0));
    EXPECT_EQ(dc->get_pixel(3, 1), rgb(9, 9, 9));
    EXPECT_EQ(dc->get_pixel(2, 0), rgb(9, 9, 9));
}

// A draw past the target's left edge, at its own width and stretched: each target column takes the
// source column at its share of the way across.
TEST(Gdiplus, ClippedAndStretchedDrawsTakeTheirSourceColumns) {
    gfx::Bitmap pixels(3, 1);
    pixels.set_pixel(0, 0, rgb(255, 0, 0));
    pixels.set_pixel(1, 0, rgb(0, 255, 0));
    pixels.set_pixel(2, 0, rgb(0, 0, 255));
    const Image image(std::move(pixels));
    const gfx::ColorRef red = rgb(255, 0, 0), green = rgb(0, 255, 0), blue = rgb(0, 0, 255), ground = rgb(9, 9, 9);
    struct Case {
        int left, width;
        std::vector<gfx::ColorRef> expected;
    };
    // The source column is the offset from the left edge times 3 / width, rounded down. For left
    // -1 and width 6, target column 0 has offset 1 and takes column 0, red, while column 3 has
    // offset 4 and takes column 2, blue. At width 2, offset 1 gives 1.5 and so green, and blue is
    // skipped.
    const Case cases[] = {
        {-1, 3, {green, blue, ground, ground}},
        {-1, 6, {red, green, green, blue}},
        {1, 2, {ground, red, green, ground}},
    };
    for (const Case& c : cases) {
        gfx::DcRef dc = canvas(4, 1, ground);
        Graphics g(*dc);
        ASSERT_EQ(g.draw_image(image, gfx::rect_from_size(c.left, 0, c.width, 1), 0, 0, 3, 1, UnitPixel, nullptr), Ok);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dc->get_pixel(x, 0), c.expected[size_t(x)]) << c.left << " " << c.width << " at " << x;
    }
}

TEST(Gdiplus, LoadingReportsMissingAndUnreadableFiles) {
    const auto dir = qz7::testing::own_temporary_folder();
    const auto bmp = (dir / "qz7_gdip.bmp").string(), junk = (dir / "qz7_gdip.png").string();
    gfx::save_bmp_file(bmp, gfx::Bitmap(3, 2, rgb(1, 2, 3)));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(junk) << "not a picture";
    const auto image = Image::from_file(bmp);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
    struct Case {
        std::string path;
        Status status;
    };
    for (const Case& c :
         {Case{(dir / "qz7_missing.png").string(), FileNotFound}, Case{junk, UnknownImageFormat}}) {
        try {
            Image::from_file(c.path);
            // Reached when loading returns normally, which would otherwise let the case pass
            // without any check.
            ADD_FAILURE() << c.path;
        } catch (const GdiplusError& e) {
            EXPECT_EQ(e.status(), c.status);
        }
    }
    std::filesystem::remove(bmp);
    std::filesystem::remove(junk);
}

}  // namespace
}  // namespace plat::gdip
