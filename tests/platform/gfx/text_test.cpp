/*
 * Checks text measuring and drawing with a font whose characters are plain boxes, so positions can
 * be worked out by arithmetic. At height 14 a cell is 7 wide, and its ink fills 6 columns and the
 * 11 rows of the ascent. Canvas sets up a context with that font, and its ink method finds the
 * drawn area, which the tests compare with the expected rectangle. Tests that compare ink use a
 * new Canvas for each drawing, since older ink would widen the result.
 */
#include <gtest/gtest.h>

#include "platform/gfx/text.h"

namespace plat::gfx {
namespace {

const ColorRef INK = rgb(255, 255, 0), PAPER = rgb(0, 0, 64);

struct Canvas {
    DcRef dc = create_compatible_dc(nullptr);
    Canvas(int w = 140, int h = 40) {
        dc->select(std::make_shared<Bitmap>(w, h, PAPER));
        dc->select(create_font(LogFont{14, 0, FW_SEMIBOLD, false, false, DEFAULT_CHARSET, DEFAULT_QUALITY, "Arial"}));
        dc->set_text_color(INK);
        dc->set_bk_mode(TRANSPARENT);
    }
    // The bounding box of the ink.
    Rect ink() const {
        // Starts inside out, so the first ink pixel sets all four edges. One pixel at (6, 12)
        // gives {6, 12, 7, 13}, with right and bottom just past the ink.
        Rect r{1 << 20, 1 << 20, -1, -1};
        const Bitmap& b = dc->target();
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == INK)
                    r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
        // With no ink found, right is still -1 and an empty rectangle is returned instead of the
        // inside-out one.
        return r.right < 0 ? Rect{} : r;
    }
};

TEST(BoxFont, MetricsFollowTheLogicalFont) {
    Canvas c;
    const TextMetrics m = get_text_metrics(*c.dc);
    EXPECT_EQ(m.height, 14);
    EXPECT_EQ(m.ascent, 11);
    EXPECT_EQ(m.descent, 3);
    EXPECT_EQ(m.ave_char_width, 7);
    // The extent counts '&' as an ordinary character: 4 cells of 7 are 28. draw_text treats it as
    // a prefix unless told otherwise.
    EXPECT_EQ(get_text_extent(*c.dc, "AB&C"), (Size{28, 14}));
    // A negative height is taken by its size, so -20 gives a height of 20.
    c.dc->select(create_font(LogFont{-20, 0, FW_NORMAL, false, false, 0, 0, "Times New Roman"}));
    EXPECT_EQ(get_text_metrics(*c.dc).height, 20);
}

TEST(DrawText, FormatsPlaceTheTextInTheRectangle) {
    // "AB" in the box font at 14: 14 wide, ink 13 wide and 11 high. The rectangle is 100x20 at (10, 5).
    struct Case {
        uint32_t format;
        Rect ink;
        int result;
    };
    // Centred text starts at 10 + (100 - 14) / 2 = 53, and right-aligned text at 110 - 14 = 96. On
    // a single line, vertical centring moves the top down by (20 - 14) / 2 = 3. The result is the
    // text's bottom measured from the rectangle's top, hence 3 + 14 = 17, or 20 at the bottom
    // edge.
    const Case cases[] = {
        {0, {10, 5, 23, 16}, 14},
        {DT_CENTER, {53, 5, 66, 16}, 14},
        {DT_RIGHT, {96, 5, 109, 16}, 14},
        {DT_VCENTER, {10, 5, 23, 16}, 14},  // centring needs a single line
        {DT_VCENTER | DT_RIGHT, {96, 5, 109, 16}, 14},
        {DT_SINGLELINE | DT_VCENTER, {10, 8, 23, 19}, 17},
        {DT_SINGLELINE | DT_VCENTER | DT_CENTER, {53, 8, 66, 19}, 17},
        {DT_SINGLELINE | DT_VCENTER | DT_RIGHT, {96, 8, 109, 19}, 17},
        {DT_SINGLELINE | DT_BOTTOM, {10, 11, 23, 22}, 20},
    };
    for (const Case& k : cases) {
        Canvas c;
        Rect r{10, 5, 110, 25};
        EXPECT_EQ(draw_text(*c.dc, "AB", r, k.format), k.result) << std::hex << k.format;
        EXPECT_EQ(c.ink(), k.ink) << std::hex << k.format;
        // Without DT_CALCRECT the rectangle passed in must come back unchanged.
        EXPECT_EQ(r, (Rect{10, 5, 110, 25}));
    }
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    Canvas c;
    Rect r{10, 5, 40, 12};
    draw_text(*c.dc, "ABCDEFGHIJ", r, DT_LEFT);
    EXPECT_EQ(c.ink(), (Rect{10, 5, 40, 12}));
    Canvas d;
    draw_text(*d.dc, "ABCDEFGHIJ", r, DT_NOCLIP);
    // Ten cells from column 10 end at 80, and the last gap leaves the ink at 79; the bottom is 5 +
    // 11 = 16.
    EXPECT_EQ(d.ink(), (Rect{10, 5, 79, 16}));
    Canvas e;
    Rect centred{10, 5, 40, 25};
    draw_text(*e.dc, "ABCDEFGHIJ", centred, DT_CENTER);  // wider than the rectangle: both sides cut
    EXPECT_EQ(e.ink(), (Rect{11, 5, 40, 16}));  // starts at -10: the gap after the third box is at 10
}

TEST(DrawText, CalcRectMeasuresLinesAndPrefixes) {
    Canvas c;
    struct Case {
        const char* text;
        uint32_t format;
        Rect expected;
    };
    // Widths are cells times 7 and heights lines times 14. "\r\n" is one break and a lone "\r" is
    // another, which makes three lines and 42. With DT_SINGLELINE the newline takes a cell of its
    // own, so six characters give 42. In the tab case B starts at 8 * 7 = 56 and ends at 63.
    const Case cases[] = {
        {"AB\nCDE", DT_CALCRECT, {0, 0, 21, 28}},
        {"AB\r\nCDE\rF", DT_CALCRECT, {0, 0, 21, 42}},
        {"AB\nCDE", DT_CALCRECT | DT_SINGLELINE, {0, 0, 42, 14}},
        {"", DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX, {0, 0, 0, 0}},
        {"A&B", DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX, {0, 0, 21, 14}},
        {"A&B", DT_CALCRECT, {0, 0, 14, 14}},
        {"A&&B", DT_CALCRECT, {0, 0, 21, 14}},
        {"A\tB", DT_CALCRECT | DT_EXPANDTABS, {0, 0, 63, 14}},  // tab stops every 8 average widths
    };
    for (const Case& k : cases) {
        Rect r{0, 0, 32767, 32767};
        draw_text(*c.dc, k.text, r, k.format);
        EXPECT_EQ(r, k.expected) << k.text;
    }
    EXPECT_EQ(c.ink(), Rect{});  // measuring draws nothing
}

TEST(DrawText, PrefixUnderlinesAndOpaqueBackground) {
    Canvas c;
    Rect r{0, 0, 100, 20};
    draw_text(*c.dc, "&x&&", r, DT_LEFT);
    // "x" then "&": two boxes, and an underline under the first cell only (row ascent + 1).
    EXPECT_EQ(c.ink(), (Rect{0, 0, 13, 13}));
    // Column 6 is the gap after the box, so the underline spans the whole cell, not just the ink.
    EXPECT_EQ(c.dc->get_pixel(6, 12), INK);
    EXPECT_EQ(c.dc->get_pixel(7, 12), PAPER);

    Canvas o;
    o.dc->set_bk_mode(OPAQUE);
    o.dc->set_bk_color(rgb(9, 9, 9));
    // The three cells start at 100 - 21 = 79, then 86 and 93. An opaque background fills them over
    // all 14 rows, including the blank, the gaps and the rows below the ink.
    draw_text(*o.dc, "A B", r, DT_RIGHT);
    EXPECT_EQ(o.dc->get_pixel(79, 13), rgb(9, 9, 9));  // line box 21x14 at the right edge
    EXPECT_EQ(o.dc->get_pixel(78, 0), PAPER);
    EXPECT_EQ(o.dc->get_pixel(88, 5), rgb(9, 9, 9));  // the blank
    EXPECT_EQ(o.dc->get_pixel(95, 5), INK);
    EXPECT_EQ(o.dc->get_pixel(99, 5), rgb(9, 9, 9));  // the gap after the last box
}

}  // namespace
}  // namespace plat::gfx
