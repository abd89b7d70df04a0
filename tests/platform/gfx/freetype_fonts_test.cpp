#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/freetype_fonts.h"

namespace plat::gfx {
namespace {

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
    set_font_engine(engine_);
    DcRef dc = create_compatible_dc(nullptr);
    dc->select(std::make_shared<Bitmap>(80, 30, rgb(255, 255, 255)));
    dc->select(create_font(LogFont{16, 0, FW_NORMAL, false, false, DEFAULT_CHARSET, DEFAULT_QUALITY, "Arial"}));
    dc->set_bk_mode(TRANSPARENT);
    dc->set_text_color(0);
    Rect r{10, 5, 40, 21};
    draw_text(*dc, "HHHHHHHH", r, DT_SINGLELINE | DT_VCENTER);
    set_font_engine(nullptr);
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            if (dc->get_pixel(x, y) == rgb(255, 255, 255)) continue;
            ++dark;
            EXPECT_TRUE(r.contains({x, y})) << x << "," << y;
        }
    EXPECT_GT(dark, 40);
}

}  // namespace
}  // namespace plat::gfx
