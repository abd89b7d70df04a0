#include "platform/gfx/gdip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "tests/fixtures/own_temporary_folder.h"

namespace plat::gdip {
namespace {

using gfx::rgb;

gfx::DcRef canvas(int w, int h, gfx::ColorRef fill) {
    gfx::DcRef dc = gfx::create_compatible_dc(nullptr);
    dc->select(std::make_shared<gfx::Bitmap>(w, h, fill));
    return dc;
}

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

TEST(Gdiplus, PictureAlphaAndOwnSize) {
    gfx::Bitmap pixels(2, 1);
    pixels.set_pixel(0, 0, 0x000000FFu);  // red, alpha 0: leaves the target
    pixels.set_pixel(1, 0, 0xFF00FF00u);  // green, opaque
    pixels.set_has_alpha(true);
    const Image image(std::move(pixels));
    gfx::DcRef dc = canvas(4, 2, rgb(9, 9, 9));
    Graphics g(*dc);
    EXPECT_EQ(g.draw_image(image, 1, 1), Ok);
    EXPECT_EQ(dc->get_pixel(1, 1), rgb(9, 9, 9));
    EXPECT_EQ(dc->get_pixel(2, 1), rgb(0, 255, 0));
    EXPECT_EQ(dc->get_pixel(3, 1), rgb(9, 9, 9));
    EXPECT_EQ(dc->get_pixel(2, 0), rgb(9, 9, 9));
}

TEST(Gdiplus, LoadingReportsMissingAndUnreadableFiles) {
    const auto dir = qz7::testing::own_temporary_folder();
    const auto bmp = (dir / "qz7_gdip.bmp").string(), junk = (dir / "qz7_gdip.png").string();
    gfx::save_bmp_file(bmp, gfx::Bitmap(3, 2, rgb(1, 2, 3)));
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
