/*
 * Tests drawing helpers, the cutting of sprite sheets and the opening of web addresses without a
 * main window. The tests that draw or open something switch to the null backend themselves, then
 * read back pixels, the recorded text calls or the list of opened addresses. Those recordings
 * gather over calls, so the tests with tables clear them before each case.
 */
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

// Frames count from 1, along each row and then down. With 1024 / 128 = 8 columns, frame 10 has the
// zero-based index 9, which is row 1, column 1, at (128, 64). In the 876 by 280 sheet there are 4
// columns, so frame 9 opens the third row at (0, 80).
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
    // This sheet holds 2 by 2 frames, so 5 is the first index past the end; it throws and does not
    // wrap round.
    EXPECT_THROW(SpriteArray::make(130, 70, 64, 32).item(5), std::exception);
}

// The scheme may be http or https in any case, and spaces around the address are dropped. A space
// inside it, an empty host, another scheme or an empty text makes the call return false and open
// nothing.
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
    // The desktop receives the trimmed text, not the one passed in.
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
    // One pixel left of the text's own corner, and the next check one above it, both places that
    // the text itself does not ink.
    EXPECT_EQ(dc->get_pixel(9, 5) & 0xFFFFFF, black);
    EXPECT_EQ(dc->get_pixel(10, 4) & 0xFFFFFF, black);
    EXPECT_EQ(dc->get_pixel(30, 20) & 0xFFFFFF, plat::gfx::rgb(9, 9, 9));
}


// Each copy is a separate text call, so the record shows the order as well as the place. The
// outline runs clockwise from the upper left. With shadow and outline both on, the eight outline
// copies alone are drawn; the shadow by itself is a single copy at (1, 1).
TEST(DrawOutlinedText, EightOutlineCopiesComeBeforeTheTextAndReplaceTheShadow) {
    auto& nb = plat::test::use_null_backend();
    plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(nullptr);
    dc->select(std::make_shared<plat::gfx::Bitmap>(60, 30));
    const plat::gfx::Rect box{10, 5, 50, 25};
    struct Case {
        bool shadow, outline;
        std::vector<std::pair<int, int>> shifts;  // of the outline colour's copies, in order
    };
    const Case cases[] = {
        {false, true, {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}},
        {true, true, {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}},
        {true, false, {{1, 1}}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shadow " << c.shadow << ", outline " << c.outline);
        nb.texts.clear();
        DrawingRoutines::draw_outlined_text(*dc, nullptr, "Verdun", box, TEXT_LEFT, Fonts::arial_14_semibold_font(),
                                            white, black, c.shadow, false, c.outline);
        // One more call than there are shifts: the text itself, which is drawn in every case.
        ASSERT_EQ(nb.texts.size(), c.shifts.size() + 1);
        for (size_t i = 0; i < c.shifts.size(); ++i) {
            EXPECT_EQ(nb.texts[i].color, black);
            EXPECT_EQ(nb.texts[i].rect, box.offset(c.shifts[i].first, c.shifts[i].second));
        }
        EXPECT_EQ(nb.texts.back().color, white) << "the text last, on top";
        EXPECT_EQ(nb.texts.back().rect, box);
    }
}

TEST(DrawSpriteToDc, TheCornerColourIsTransparentInsideTheSpriteToo) {
    plat::test::use_null_backend();
    const plat::gfx::ColorRef key = plat::gfx::rgb(255, 0, 255), ink = plat::gfx::rgb(0, 90, 0),
                              under = plat::gfx::rgb(10, 20, 30);
    plat::gfx::DcRef sheet = plat::gfx::create_compatible_dc(nullptr);
    sheet->select(std::make_shared<plat::gfx::Bitmap>(20, 10, key));
    sheet->target().fill({12, 2, 18, 8}, ink);
    // The hole proves that the colour is left out wherever it occurs, not just in the border
    // around the ink.
    sheet->set_pixel(14, 4, key);  // a hole of the key colour inside frame 2
    plat::gfx::DcRef target = plat::gfx::create_compatible_dc(nullptr);
    target->select(std::make_shared<plat::gfx::Bitmap>(30, 30, under));
    // Frame 2 starts at x 10 of the sheet and is drawn at (5, 5), so sheet pixel (12, 2) lands on
    // (7, 7), the hole (14, 4) on (9, 9) and the frame's corner on (5, 5).
    const SpriteFrame frame{10, 10, 10, 0};
    DrawingRoutines::draw_sprite_to_dc(*target, 5, 5, *sheet, frame, true);
    EXPECT_EQ(target->get_pixel(7, 7), ink);
    EXPECT_EQ(target->get_pixel(9, 9), under) << "the hole";
    EXPECT_EQ(target->get_pixel(5, 5), under);
    DrawingRoutines::draw_sprite_to_dc(*target, 5, 5, *sheet, frame, false);
    EXPECT_EQ(target->get_pixel(9, 9), key) << "opaque: the hole is drawn";
}

}  // namespace
}  // namespace qz7
