/*
 * Runs the FreeType font engine against installed Liberation fonts and checks which face a request
 * yields, how its height is read, where text leaves ink and how that ink is blended. Requests go
 * through a LogFont to the engine's realize, and the resulting face is either measured, drawn
 * directly into bitmaps, or used by draw_text through the globally set engine.
 */
#include "platform/gfx/freetype_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace plat::gfx {
namespace {

// Skips its tests on machines without the fonts, since the expected names and pixels depend on
// them. A skip or a failed assertion in SetUp keeps the test body from running, so the tests can
// use engine_ without a null check.
class RealFonts : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"))
            GTEST_SKIP() << "Liberation fonts are not installed";
        engine_ = make_freetype_font_engine();
        ASSERT_NE(engine_, nullptr);
    }
    std::shared_ptr<const FontFace> face(const char* name, int height, int weight = FW_NORMAL) {
        LogFont lf;
        lf.face = name, lf.height = height, lf.weight = weight;
        return engine_->realize(lf);
    }
    std::shared_ptr<FontEngine> engine_;
};

TEST_F(RealFonts, FaceMapWeightsAndCellHeight) {
    struct Case {
        const char* face;
        int height, weight;
        const char* description_starts;
    };
    // A weight of 600 already selects the bold file, and "ARIAL BLACK" shows that names match
    // whatever their case and get bold with extra emboldening even at weight 400.
    const Case cases[] = {
        {"Arial", 14, 400, "Liberation Sans Regular"},
        {"Arial", 14, 600, "Liberation Sans Bold"},
        {"Arial", 36, 700, "Liberation Sans Bold"},
        {"ARIAL BLACK", 16, 400, "Liberation Sans Bold emboldened"},
        {"Times New Roman", 15, 400, "Liberation Serif Regular"},
        {"Courier New", 16, 400, "Liberation Mono Regular"},
    };
    for (const Case& c : cases) {
        const auto f = face(c.face, c.height, c.weight);
        // rfind with position 0 can match only at the start, so this is a prefix test and any text
        // after the face name is ignored.
        EXPECT_EQ(f->description().rfind(c.description_starts, 0), 0u) << c.face << ": " << f->description();
        EXPECT_EQ(f->metrics().height, c.height) << c.face;  // a positive height is the cell height
        EXPECT_GT(f->metrics().ascent, f->metrics().descent);
    }
    // A negative height is the character height; the cell is taller.
    EXPECT_GT(face("Arial", -14)->metrics().height, 14);
    EXPECT_FALSE(face("Tahoma", 16, 600)->description().empty());
    EXPECT_GT(face("Arial", 16)->advance('W'), face("Arial", 16)->advance('i'));
    EXPECT_EQ(face("Courier New", 16)->advance('W'), face("Courier New", 16)->advance('i'));
}

TEST_F(RealFonts, DrawTextInksInsideTheClippedRectangle) {
    // Sets an engine for all later text drawing, so it is taken back with a null right after
    // draw_text, before the checks.
    set_font_engine(engine_);
    DcRef dc = create_compatible_dc(nullptr);
    dc->select(std::make_shared<Bitmap>(80, 30, rgb(255, 255, 255)));
    dc->select(
        create_font(LogFont{16, 0, FW_NORMAL, false, false, DEFAULT_CHARSET, DEFAULT_QUALITY, "Arial"}));
    dc->set_bk_mode(TRANSPARENT);
    dc->set_text_color(0);
    // 30 wide and 16 high, as high as the font's cell. Eight capital H's are wider than that, so
    // the text has to be cut off at the right edge.
    Rect r{10, 5, 40, 21};
    draw_text(*dc, "HHHHHHHH", r, DT_SINGLELINE | DT_VCENTER);
    set_font_engine(nullptr);
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            if (dc->get_pixel(x, y) == rgb(255, 255, 255)) continue;
            // Anything not white counts as ink, including grey edges. The minimum at the end keeps
            // the test from passing when nothing is drawn.
            ++dark;
            EXPECT_TRUE(r.contains({x, y})) << x << "," << y;
        }
    EXPECT_GT(dark, 40);
}

// Anti-aliased ink is mixed into what lies below channel by channel, rounded to nearest; a pixel the
// glyph does not cover keeps its whole word. The coverage is read back from white ink drawn on black,
// and the same characters are drawn at each position within four pixels.
TEST_F(RealFonts, InkIsMixedIntoTheBackgroundByCoverageRoundedToNearest) {
    const auto f = face("Arial", 14, FW_SEMIBOLD);
    const std::string text = "Wag%&@Infantry";
    // The top bytes here and in the background are not zero and differ, so the comparison shows
    // which word a pixel's top byte came from.
    const ColorRef ink = rgb(200, 90, 31) | 0x33000000u;
    auto background = [](int x, int y) { return rgb(x * 13, y * 29, x * y) | 0x5A000000u; };
    for (int shift = 0; shift < 4; ++shift) {
        Bitmap coverage(200, 24, 0), picture(200, 24);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) picture.set_pixel(x, y, background(x, y));
        // Glyphs two pixels apart, so that no two cover the same pixel.
        int pen = 3 + shift;
        for (char c : text) {
            // White on black gives (255 * a + 127) / 255 = a, so the red channel of this bitmap is
            // the coverage itself. Both draws need the same pen position, or coverage and picture
            // would not line up.
            f->draw(coverage, pen, 2, static_cast<uint8_t>(c), rgb(255, 255, 255), coverage.bounds());
            f->draw(picture, pen, 2, static_cast<uint8_t>(c), ink, picture.bounds());
            pen += f->advance(static_cast<uint8_t>(c)) + 2;
        }
        int partly = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int a = red_of(coverage.pixel(x, y));
                const ColorRef under = background(x, y);
                // Adding 127 before the division rounds to nearest. With s = 200, t = 13 and a =
                // 128 the sum is 27251 + 127, which gives 107; without the 127 it would be cut
                // down to 106.
                auto mix = [a](int s, int t) { return (s * a + t * (255 - a) + 127) / 255; };
                const ColorRef want =
                    a == 0 ? under
                           : rgb(mix(red_of(ink), red_of(under)), mix(green_of(ink), green_of(under)),
                                 mix(blue_of(ink), blue_of(under)));
                ASSERT_EQ(picture.pixel(x, y), want)
                    << "shift " << shift << " at " << x << "," << y << " coverage " << a;
                partly += a > 0 && a < 255;
            }
        // Requires real anti-aliasing, because with coverage of just 0 and 255 the rounding would
        // never be put to the test.
        EXPECT_GT(partly, 100);
    }
}

}  // namespace
}  // namespace plat::gfx
