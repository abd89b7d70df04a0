/*
 * Checks the painted class icon in its plain and green variants by probing chosen pixels, then
 * compares the icons linked into the program with a fresh painting of each. The linked icons can
 * be looked up with load_icon once add_program_icons has run.
 */
#include "platform/ui/icons.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/program_icons.h"
#include "tools/assetgen/icons.h"

namespace qz7::assetgen {
namespace {

uint32_t alpha(const Bitmap& b, int x, int y) {
    return b.pixel(x, y) >> 24;
}

TEST(ClassIcon, IsARoundBadgeWithSmoothEdges) {
    for (bool green : {false, true}) {
        SCOPED_TRACE(green);
        const Bitmap icon = paint_class_icon(green);
        ASSERT_EQ(icon.width(), 64);
        ASSERT_EQ(icon.height(), 64);
        EXPECT_TRUE(icon.has_alpha());
        struct Probe {
            int x, y;
            uint32_t low, high;  // the alpha range expected there
        };
        // The pixel centre of (9, 9) is about 31.8 from the middle of the 64 by 64 picture, right
        // on the badge's edge, so its alpha must lie strictly between 0 and 255; a hard edge would
        // give one of the two ends.
        for (const Probe& p : {Probe{0, 0, 0, 0}, Probe{63, 63, 0, 0}, Probe{32, 32, 255, 255},
                               Probe{32, 1, 255, 255}, Probe{9, 9, 1, 254}}) {
            EXPECT_GE(alpha(icon, p.x, p.y), p.low) << p.x << "," << p.y;
            EXPECT_LE(alpha(icon, p.x, p.y), p.high) << p.x << "," << p.y;
        }
        // Fully transparent pixels carry no colour of their own.
        int coloured_holes = 0;
        for (uint32_t p : icon.pixels()) coloured_holes += p >> 24 == 0 && p != 0;
        EXPECT_EQ(coloured_holes, 0);
    }
}

TEST(ClassIcon, TheGreenVariantDiffersOnlyInItsField) {
    const Bitmap plain = paint_class_icon(false), green = paint_class_icon(true);
    auto channel = [](uint32_t p, int shift) { return static_cast<int>(p >> shift & 0xFF); };
    // A point of the field away from the sabres, and a point of the brass rim.
    const uint32_t field = green.pixel(32, 52), plain_field = plain.pixel(32, 52);
    // Shift 8 picks the green byte. If the field's lowest byte were 50, its green would have to be
    // at least 111.
    EXPECT_GT(channel(field, 8), channel(field, 0) + 60);
    EXPECT_GT(channel(field, 8), channel(plain_field, 8) + 40);
    EXPECT_EQ(green.pixel(32, 1), plain.pixel(32, 1));
}

TEST(ProgramIcons, TheLinkedResourcesAreTheGeneratorsPictures) {
    add_program_icons();
    for (auto [id, green] :
         {std::pair{MainWindow::class_icon, false}, std::pair{MainWindow::class_icon_green, true}}) {
        const std::optional<plat::gfx::Bitmap> icon = plat::ui::load_icon(id);
        ASSERT_TRUE(icon) << id;
        EXPECT_TRUE(icon->has_alpha());
        EXPECT_EQ(icon->pixels(), paint_class_icon(green).pixels()) << id;
    }
    EXPECT_FALSE(plat::ui::load_icon(102));
}

}  // namespace
}  // namespace qz7::assetgen
