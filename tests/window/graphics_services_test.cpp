#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/null/null_backend.h"
#include "window/graphics_services.h"

namespace qz7 {
namespace {

struct SheetCase {
    int sheet_w, sheet_h, frame_w, frame_h;
    int count;
    int probe;  // a frame to look at, 0 for none
    int source_x, source_y;
};

TEST(SpriteArray, CutsWholeFramesRowByRow) {
    const SheetCase cases[] = {
        {1024, 128, 128, 64, 16, 10, 128, 64},  // frame 10 opens the second row's second column
        {1024, 128, 128, 64, 16, 16, 896, 64},  // the last index is the bottom-right frame
        {130, 70, 64, 32, 4, 4, 64, 32},        // strips past the last whole column and row are unused
        {876, 280, 219, 40, 28, 9, 0, 80},
        {50, 70, 64, 32, 0, 0, 0, 0},  // narrower than one frame
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sheet_w << "x" << c.sheet_h << " by " << c.frame_w << "x" << c.frame_h);
        const SpriteArray a = SpriteArray::make(c.sheet_w, c.sheet_h, c.frame_w, c.frame_h);
        EXPECT_EQ(a.count(), c.count);
        if (c.probe) {
            EXPECT_EQ(a.item(c.probe).source_x, c.source_x);
            EXPECT_EQ(a.item(c.probe).source_y, c.source_y);
            EXPECT_EQ(a.item(c.probe).width, c.frame_w);
        }
    }
    EXPECT_THROW(SpriteArray::make(130, 70, 64, 32).item(5), std::exception);
}

TEST(OpenWebAddress, OnlyPlainHttpAddressesReachTheDesktop) {
    auto& nb = plat::test::use_null_backend();
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/iron-fronts", true},
        {"  HTTP://example.org  ", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"http://exa mple.org", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"", false},
    };
    for (const auto& [address, opens] : cases) {
        SCOPED_TRACE(address);
        nb.opened.clear();
        EXPECT_EQ(MainWindow::open_web_address(address), opens);
        EXPECT_EQ(nb.opened.size(), opens ? 1u : 0u);
    }
    MainWindow::open_web_address(" https://example.org/a ");
    EXPECT_EQ(nb.opened.back(), "https://example.org/a");
}

TEST(DrawOutlinedText, OutlineGoesAroundAndTheTextOnTop) {
    plat::test::use_null_backend();
    plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(nullptr);
    dc->select(std::make_shared<plat::gfx::Bitmap>(60, 30, plat::gfx::rgb(9, 9, 9)));
    DrawingRoutines::draw_outlined_text(*dc, nullptr, "I", {10, 5, 50, 25}, TEXT_LEFT, Fonts::arial_15_bold_font(),
                                        white, black, false, false, true);
    // The box font inks a filled box from the cell's top-left: the outline lies one pixel around it.
    EXPECT_EQ(dc->get_pixel(10, 5) & 0xFFFFFF, white);
    EXPECT_EQ(dc->get_pixel(9, 5) & 0xFFFFFF, black);
    EXPECT_EQ(dc->get_pixel(10, 4) & 0xFFFFFF, black);
    EXPECT_EQ(dc->get_pixel(30, 20) & 0xFFFFFF, plat::gfx::rgb(9, 9, 9));
}

}  // namespace
}  // namespace qz7
