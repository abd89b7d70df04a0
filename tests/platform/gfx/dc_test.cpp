/*
 * Draws into small in-memory bitmaps through device contexts and compares the pixels with values
 * worked out by hand or by a slower second method. Most tests start from contexts with a known
 * fill or with pixels that encode their own position, so a result shows both what was copied and
 * from where. Blits and stretches take their conversion colours, brush and stretch mode from the
 * destination context, so these are set before the call under test. Where a drawing could touch
 * too much, the whole bitmap is compared and not just the pixels expected to change.
 */
#include "platform/gfx/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace plat::gfx {
namespace {

// A fresh context holds a 1x1 monochrome bitmap, so a colour bitmap of the wanted size has to be
// selected before colours or positions mean anything. The context and bitmap are new on each call,
// so tests and loop rounds share no pixels.
DcRef memory_dc(int w, int h, ColorRef fill) {
    DcRef dc = create_compatible_dc(nullptr);
    dc->select(std::make_shared<Bitmap>(w, h, fill));
    return dc;
}

// A source whose pixel (x, y) is rgb(x, y, 9), so every copied pixel says where it came from.
DcRef numbered_dc(int w, int h) {
    // x and y each take one colour byte, so positions stay distinct for sizes up to 256.
    DcRef dc = memory_dc(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dc->set_pixel(x, y, rgb(x, y, 9));
    return dc;
}

// Scans the whole target, so comparing the returned set with an expected one catches stray pixels
// as well as missing ones. Being a set, it lets the expected side insert shared corners twice.
std::set<std::pair<int, int>> pixels_of_color(const Dc& dc, ColorRef c) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < dc.target().height(); ++y)
        for (int x = 0; x < dc.target().width(); ++x)
            if (dc.get_pixel(x, y) == c) out.insert({x, y});
    return out;
}

// Its blue part is 3 while numbered_dc writes 9, so an untouched pixel can't be mistaken for a
// copied one.
const ColorRef BG = rgb(1, 2, 3);

TEST(BitBlt, ClipsSourceAndDestinationAtTheEdges) {
    struct Case {
        int x, y, w, h, sx, sy;
        Rect changed;  // in the destination; every changed pixel holds source (x + sx - dx, y + sy - dy)
    };
    // In the fourth row a 4x4 source read from (2, 3) has two columns and one row left, hence {0,
    // 0, 2, 1}. In the fifth, source column x - 1 - 2 reaches 0 at x = 3, so column 3 alone
    // changes.
    const Case cases[] = {
        {0, 0, 4, 4, 0, 0, {0, 0, 4, 4}},
        {-1, -1, 4, 4, 0, 0, {0, 0, 3, 3}},  // destination left/top outside
        {4, 4, 4, 4, 0, 0, {4, 4, 6, 6}},    // destination right/bottom outside
        {0, 0, 4, 4, 2, 3, {0, 0, 2, 1}},    // source runs out: the rest stays
        {1, 1, 3, 3, -2, 0, {3, 1, 4, 4}},   // source starts left of its bitmap
        {0, 0, 0, 5, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " from " << c.sx << "," << c.sy);
        DcRef src = numbered_dc(4, 4);
        DcRef dst = memory_dc(6, 6, BG);
        // A blit that is clipped, or has no width at all, still reports success.
        EXPECT_TRUE(bit_blt(*dst, c.x, c.y, c.w, c.h, src.get(), c.sx, c.sy, SRCCOPY));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                // For the fifth case, pixel (3, 1) expects source (3 - 1 - 2, 1 - 1 + 0), which is
                // rgb(0, 0, 9). Pixels outside the changed rectangle must still be BG, so writing
                // too much fails too.
                const ColorRef expected =
                    c.changed.contains({x, y}) ? rgb(x - c.x + c.sx, y - c.y + c.sy, 9) : BG;
                ASSERT_EQ(dst->get_pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(BitBlt, RasterOperationsAndPixels) {
    DcRef dst = memory_dc(3, 1, rgb(0xF0, 0x0F, 0x55));
    DcRef src = memory_dc(3, 1, rgb(0x3C, 0x3C, 0xFF));
    struct Case {
        uint32_t rop;
        ColorRef expected;
    };
    // Each colour byte is combined separately. For SRCAND: F0 & 3C = 30, 0F & 3C = 0C and 55 & FF
    // = 55. For SRCINVERT: F0 ^ 3C = CC, 0F ^ 3C = 33 and 55 ^ FF = AA.
    const Case cases[] = {
        {SRCCOPY, rgb(0x3C, 0x3C, 0xFF)},    {SRCAND, rgb(0x30, 0x0C, 0x55)},
        {SRCPAINT, rgb(0xFC, 0x3F, 0xFF)},   {SRCINVERT, rgb(0xCC, 0x33, 0xAA)},
        {NOTSRCCOPY, rgb(0xC3, 0xC3, 0x00)}, {BLACKNESS, 0},
        {WHITENESS, rgb(255, 255, 255)},     {DSTINVERT, rgb(0x0F, 0xF0, 0xAA)},
    };
    for (const Case& c : cases) {
        // The previous operation overwrote the destination, and operations such as SRCAND and
        // DSTINVERT read it, so each case needs the starting colour again.
        dst->target().fill(dst->target().bounds(), rgb(0xF0, 0x0F, 0x55));
        EXPECT_TRUE(bit_blt(*dst, 0, 0, 3, 1, src.get(), 0, 0, c.rop));
        EXPECT_EQ(dst->get_pixel(1, 0), c.expected) << std::hex << c.rop;
    }
    EXPECT_TRUE(bit_blt(*dst, 0, 0, 3, 1, nullptr, 0, 0, BLACKNESS));  // no source needed
    // The brush alone, and the brush with the destination.
    dst->select(create_solid_brush(rgb(0x12, 0x34, 0x56)));
    EXPECT_TRUE(bit_blt(*dst, 0, 0, 3, 1, nullptr, 0, 0, PATCOPY));
    EXPECT_EQ(dst->get_pixel(2, 0), rgb(0x12, 0x34, 0x56));
    // PATCOPY left the brush colour here; without this refill PATINVERT would XOR the brush with
    // itself and give black.
    dst->target().fill(dst->target().bounds(), rgb(0xF0, 0x0F, 0x55));
    EXPECT_TRUE(bit_blt(*dst, 0, 0, 3, 1, nullptr, 0, 0, PATINVERT));
    EXPECT_EQ(dst->get_pixel(2, 0), rgb(0xF0 ^ 0x12, 0x0F ^ 0x34, 0x55 ^ 0x56));
    // SRCCOPY reads a source, so a null one makes the call fail, unlike the brush and blackness
    // operations above.
    EXPECT_FALSE(bit_blt(*dst, 0, 0, 3, 1, nullptr, 0, 0, SRCCOPY));

    EXPECT_EQ(dst->get_pixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(dst->get_pixel(3, 0), CLR_INVALID);
    EXPECT_EQ(dst->set_pixel(0, 1, 5), CLR_INVALID);
    dst->target().set_pixel(2, 0, 0xFF123456u);  // raw word, as a surface fill writes it
    EXPECT_EQ(dst->get_pixel(2, 0), 0x00123456u);
}

TEST(BitBlt, OverlappingCopyWithinOneBitmap) {
    DcRef dc = numbered_dc(5, 1);
    // A plain left-to-right copy would read pixels it had just written and spread rgb(0, 0, 9)
    // along the row. Pixel 4 has to end as the old pixel 3, rgb(3, 0, 9).
    bit_blt(*dc, 1, 0, 4, 1, dc.get(), 0, 0, SRCCOPY);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(dc->get_pixel(x, 0), rgb(x - 1, 0, 9));
}

// The masked method: monochrome mask from the source's background colour, then AND, AND, XOR.
void masked_blit(Dc& target, int x, int y, int w, int h, Dc& source, int sx, int sy, ColorRef key) {
    DcRef mask = create_compatible_dc(&target), inverse = create_compatible_dc(&target),
          composite = create_compatible_dc(&target), copy = create_compatible_dc(&target);
    // Both masks must be monochrome: the conversion from colour to one bit is what compares each
    // source pixel with the background colour. Bitmaps compatible with a colour target would just
    // receive a copy of the colours.
    mask->select(create_monochrome_bitmap(w, h));
    inverse->select(create_monochrome_bitmap(w, h));
    composite->select(create_compatible_bitmap(target, w, h));
    copy->select(create_compatible_bitmap(target, w, h));
    // The key becomes the source's background colour for one blit, in which matching pixels turn
    // white in the mask and the others black. The old colour is put back afterwards, so the
    // caller's context is unchanged.
    const ColorRef saved = source.set_bk_color(key);
    bit_blt(*mask, 0, 0, w, h, &source, sx, sy, SRCCOPY);
    source.set_bk_color(saved);
    bit_blt(*inverse, 0, 0, w, h, mask.get(), 0, 0, NOTSRCCOPY);
    bit_blt(*composite, 0, 0, w, h, &target, x, y, SRCCOPY);
    // Expanding the mask to colour uses the text and background colours of the composite's own
    // context, still the default black and white. The target therefore survives under key pixels
    // and goes black under the sprite.
    bit_blt(*composite, 0, 0, w, h, mask.get(), 0, 0, SRCAND);
    bit_blt(*copy, 0, 0, w, h, &source, sx, sy, SRCCOPY);
    bit_blt(*copy, 0, 0, w, h, inverse.get(), 0, 0, SRCAND);
    // Each pixel is black in at least one of the two pictures, so XOR merges them without mixing
    // colours. Sprite pixel (3, 1) meets black in the composite and comes out as rgb(3, 1, 9).
    bit_blt(*composite, 0, 0, w, h, copy.get(), 0, 0, SRCINVERT);
    bit_blt(target, x, y, w, h, composite.get(), 0, 0, SRCCOPY);
}

TEST(TransparentBlit, MaskedMethodAndDirectKeyGiveTheSamePixels) {
    const ColorRef key = rgb(255, 0, 255);
    DcRef sprite = numbered_dc(6, 5);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {5, 4}, {3, 2}}) sprite->set_pixel(x, y, key);
    sprite->target().set_pixel(2, 2, 0xAB000000u | key);  // top byte ignored: still transparent
    // Both targets start identical, and the whole bitmaps are compared below, so a difference
    // outside the sprite's rectangle counts as well.
    DcRef a = numbered_dc(8, 8), b = numbered_dc(8, 8);
    a->set_text_color(rgb(7, 7, 7)), a->set_bk_color(rgb(8, 8, 8));  // must not leak into the result
    masked_blit(*a, 2, 1, 6, 5, *sprite, 0, 0, key);
    EXPECT_TRUE(transparent_blt(*b, 2, 1, 6, 5, *sprite, 0, 0, key));
    EXPECT_EQ(a->target().pixels(), b->target().pixels());
    EXPECT_EQ(b->get_pixel(2, 1), rgb(2, 1, 9));  // under a key pixel: target kept
    EXPECT_EQ(b->get_pixel(4, 3), rgb(4, 3, 9));  // under the keyed pixel with a top byte
    EXPECT_EQ(b->get_pixel(5, 2), rgb(3, 1, 9));  // sprite pixel (3, 1)
}

TEST(Bitmaps, CompatibleBitmapsFollowTheReference) {
    DcRef fresh = create_compatible_dc(nullptr);
    EXPECT_TRUE(create_compatible_bitmap(*fresh, 2, 2)->is_monochrome());  // as GDI: the 1x1 default
    DcRef colour = memory_dc(1, 1, 0);
    EXPECT_FALSE(create_compatible_bitmap(*colour, 2, 2)->is_monochrome());
    DcRef window = Dc::on_bitmap(std::make_shared<Bitmap>(4, 4));
    EXPECT_FALSE(create_compatible_bitmap(*window, 2, 2)->is_monochrome());
    EXPECT_EQ(window->select(std::make_shared<Bitmap>(1, 1)), nullptr);  // bound to its bitmap
    Bitmap dib(2, 1);
    dib.set_pixel(0, 0, 0x7F00FF00u);
    // The new bitmap drops the top byte: 0x7F00FF00 becomes 0x0000FF00.
    EXPECT_EQ(create_di_bitmap(*window, dib)->pixel(0, 0), 0x0000FF00u);
}

TEST(StretchBlt, ShrinkingCombinesRowsByTheStretchMode) {
    // 200x100 stripes two rows high: rows 0-1 yellow, 2-3 cyan, and so on; stretched to 276x76.
    const ColorRef yellow = rgb(255, 255, 0), cyan = rgb(0, 255, 255), green = rgb(0, 255, 0);
    DcRef src = memory_dc(200, 100, 0);
    for (int y = 0; y < 100; ++y) src->target().fill({0, y, 200, y + 1}, y % 4 < 2 ? yellow : cyan);
    struct Case {
        int mode;
        // Expected colours of the first six target rows. Row 3 is the one that tells the modes
        // apart: it covers source rows 3 (cyan) and 4 (yellow), whose AND is green and OR is
        // white, while COLORONCOLOR keeps row 3 alone.
        ColorRef rows[6];
    };
    // Target row i takes source rows floor(i*100/76) .. floor((i+1)*100/76) - 1: 0 | 1 | 2 | 3,4 | 5 | 6.
    const Case cases[] = {
        {0, {yellow, yellow, cyan, green, yellow, cyan}},  // default mode: AND of the rows
        {COLORONCOLOR, {yellow, yellow, cyan, cyan, yellow, cyan}},
        {WHITEONBLACK, {yellow, yellow, cyan, rgb(255, 255, 255), yellow, cyan}},
    };
    for (const Case& c : cases) {
        DcRef dst = memory_dc(276, 76, BG);
        // Mode 0 stands for not setting a mode, which tests the context's default.
        if (c.mode) dst->set_stretch_blt_mode(c.mode);
        ASSERT_TRUE(stretch_blt(*dst, 0, 0, 276, 76, *src, 0, 0, 200, 100, SRCCOPY));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(dst->get_pixel(0, i), c.rows[i]) << "mode " << c.mode << " row " << i;
            EXPECT_EQ(dst->get_pixel(275, i), c.rows[i]);
        }
    }
}

TEST(StretchBlt, EnlargesByNearestPixelAndClips) {
    DcRef src = numbered_dc(2, 2);
    DcRef dst = memory_dc(5, 5, BG);
    // Target column x reads source column floor((x - 1) * 2 / 4): columns 1 and 2 read 0, columns
    // 3 and 4 read 1. Row and column 0 lie outside the stretch and keep BG.
    ASSERT_TRUE(stretch_blt(*dst, 1, 1, 4, 4, *src, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dst->get_pixel(0, 0), BG);
    EXPECT_EQ(dst->get_pixel(1, 1), rgb(0, 0, 9));
    EXPECT_EQ(dst->get_pixel(2, 2), rgb(0, 0, 9));
    EXPECT_EQ(dst->get_pixel(3, 2), rgb(1, 0, 9));
    EXPECT_EQ(dst->get_pixel(4, 4), rgb(1, 1, 9));
    EXPECT_FALSE(stretch_blt(*dst, 0, 0, -1, 1, *src, 0, 0, 2, 2, SRCCOPY));
}

// Every target pixel of a stretch against its definition: the source pixel it maps onto copied by a
// one-pixel bit_blt with the same operation, or in the modes that combine, the AND (OR) of every
// source pixel that maps onto it; pixels that map outside the source stay as they were.
TEST(StretchBlt, EveryPixelIsItsBlockOfTheSource) {
    struct Case {
        const char* name;
        // The target rectangle, then the source rectangle. The target bitmap is 16x12 and the
        // source 40x24, so several cases reach past an edge.
        int x, y, w, h, sx, sy, sw, sh;
    };
    const Case cases[] = {
        {"shrunk", 1, 2, 20, 11, 0, 0, 37, 23},
        {"enlarged", 0, 0, 19, 13, 1, 1, 7, 5},
        {"narrower and taller", 2, 0, 13, 17, 3, 2, 30, 6},
        {"cut off by the target", -5, -3, 30, 20, 0, 0, 23, 14},
        {"partly outside the source", 0, 1, 15, 10, -4, 20, 20, 9},
    };
    const int modes[] = {0, COLORONCOLOR, WHITEONBLACK};
    const uint32_t rops[] = {SRCCOPY, SRCINVERT, NOTSRCCOPY};
    uint32_t seed = 5;
    // A fixed seed and wrapping unsigned arithmetic give the same pictures on each run. Callers
    // shift the result right because the lowest bits of such a generator repeat after very few
    // steps.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    DcRef colour = memory_dc(40, 24, 0), mono = create_compatible_dc(nullptr);
    mono->select(create_monochrome_bitmap(40, 24));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            colour->target().set_pixel(x, y, next() >> 4 & 0xFFFFFF);
            mono->target().set_pixel(x, y, next() >> 9 & 1 ? 0xFFFFFFu : 0u);
        }
    for (const Case& c : cases)
        for (const int mode : modes)
            for (const uint32_t rop : rops)
                for (const bool from_mono : {false, true}) {
                    // Monochrome sources combine by their converted colours, which the definition
                    // below does not follow: they are taken one pixel at a time only.
                    if (from_mono && mode != COLORONCOLOR) continue;
                    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode) + " rop " + std::to_string(rop) +
                                 (from_mono ? " from monochrome" : ""));
                    const Dc& src = from_mono ? *mono : *colour;
                    // A random ground makes SRCINVERT depend on the destination, and shows whether
                    // pixels that should stay were written.
                    DcRef ground = memory_dc(16, 12, 0);
                    for (int y = 0; y < 12; ++y)
                        for (int x = 0; x < 16; ++x) ground->target().set_pixel(x, y, next() >> 5 & 0xFFFFFF);
                    DcRef stretched = memory_dc(16, 12, 0), expected = memory_dc(16, 12, 0);
                    for (Dc* d : {stretched.get(), expected.get()}) {
                        d->target().copy_from(ground->target(), 0, 0);
                        if (mode) d->set_stretch_blt_mode(mode);
                        // These colours replace the two values of a monochrome source, so both
                        // contexts need the same ones. Being neither black nor white, they also
                        // reveal a skipped conversion.
                        d->set_text_color(rgb(200, 10, 30));
                        d->set_bk_color(rgb(5, 90, 250));
                    }
                    ASSERT_TRUE(stretch_blt(*stretched, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, rop));
                    // The part of the source rectangle that exists. The last case asks for columns
                    // -4 to 15 and rows 20 to 28, and gets columns 0 to 15 and rows 20 to 23.
                    const Rect read = intersect(rect_from_size(c.sx, c.sy, c.sw, c.sh), src.target().bounds());
                    const bool combine = mode == 0 || mode == WHITEONBLACK;
                    // Gives the half-open range of source columns or rows behind target index i.
                    // Shrinking 37 to 20, i = 1 gives 1 to 3, so pixels 1 and 2 combine. Enlarging
                    // 7 to 19, i = 0 would give 0 to 0, so the end is raised to a + 1 and a block
                    // is never empty.
                    const auto block = [combine](int i, int n, int source_n, int from) {
                        const int a = static_cast<int>(int64_t{i} * source_n / n);
                        const int b = combine ? std::max(static_cast<int>(int64_t{i + 1} * source_n / n), a + 1) : a + 1;
                        return std::pair<int, int>{from + a, from + b};
                    };
                    for (int ty = std::max(c.y, 0); ty < std::min(c.y + c.h, 12); ++ty)
                        for (int tx = std::max(c.x, 0); tx < std::min(c.x + c.w, 16); ++tx) {
                            const auto [col_a, col_b] = block(tx - c.x, c.w, c.sw, c.sx);
                            const auto [row_a, row_b] = block(ty - c.y, c.h, c.sh, c.sy);
                            std::optional<std::pair<int, int>> first;
                            uint32_t combined = 0;
                            for (int yy = std::max(row_a, read.top); yy < std::min(row_b, read.bottom); ++yy)
                                for (int xx = std::max(col_a, read.left); xx < std::min(col_b, read.right); ++xx) {
                                    const uint32_t v = src.target().pixel(xx, yy) & 0xFFFFFF;
                                    // The first pixel is taken as it is: an AND begun from the
                                    // initial 0 could never leave black.
                                    combined = !first ? v : mode == 0 ? combined & v : combined | v;
                                    if (!first) first = std::pair<int, int>{xx, yy};
                                }
                            // No source pixel lies behind this target pixel, so the expected
                            // bitmap keeps its ground here.
                            if (!first) continue;
                            if (!combine) {
                                // Blitting from the source context itself, not from a colour read
                                // out of it, lets a monochrome source go through the usual
                                // conversion.
                                ASSERT_TRUE(bit_blt(*expected, tx, ty, 1, 1, &src, first->first, first->second, rop));
                                continue;
                            }
                            // Pixels combine before the raster operation is applied. The order
                            // matters: NOTSRCCOPY of an AND is not the AND of the inverted pixels.
                            DcRef one = memory_dc(1, 1, 0);
                            one->target().set_pixel(0, 0, combined);
                            ASSERT_TRUE(bit_blt(*expected, tx, ty, 1, 1, one.get(), 0, 0, rop));
                        }
                    ASSERT_EQ(stretched->target().pixels(), expected->target().pixels());
                }
}

TEST(Lines, EndPointExcludedSoAClosedBoxHasAllCorners) {
    DcRef dc = memory_dc(8, 8, 0);
    dc->select(create_pen(PS_SOLID, 1, rgb(255, 255, 255)));
    dc->move_to(1, 1);
    dc->line_to(5, 1);
    dc->line_to(5, 4);
    dc->line_to(1, 4);
    // Each line leaves out its end point, which the next line draws as its start. This last one
    // leaves out (1, 1), already drawn by the first.
    dc->line_to(1, 1);
    std::set<std::pair<int, int>> expected;
    for (int x = 1; x <= 5; ++x) expected.insert({x, 1}), expected.insert({x, 4});
    for (int y = 1; y <= 4; ++y) expected.insert({1, y}), expected.insert({5, y});
    EXPECT_EQ(pixels_of_color(*dc, rgb(255, 255, 255)), expected);
    // The position moves to the end point even though that pixel isn't drawn by the line.
    EXPECT_EQ(dc->current_position(), (Point{1, 1}));

    struct Case {
        Point from, to;
        std::set<std::pair<int, int>> pixels;
    };
    // On the slope from (0, 0) to (4, 2), the exact heights at x = 1 and x = 3 are 0.5 and 1.5,
    // and both go to the larger y. A line with equal ends draws nothing.
    const Case cases[] = {
        {{0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {{2, 2}, {2, 2}, {}},
        {{-3, 0}, {2, 0}, {{0, 0}, {1, 0}}},  // clipped by the bitmap
        {{-2000000000, 1},
         {2000000000, 1},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},  // no time spent outside
        {{5, -2000000000}, {5, 2000000000}, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        DcRef d = memory_dc(6, 6, 0);
        // A pen of width 0 still draws lines one pixel wide.
        d->select(create_pen(PS_SOLID, 0, rgb(255, 0, 0)));
        d->move_to(c.from.x, c.from.y);
        d->line_to(c.to.x, c.to.y);
        EXPECT_EQ(pixels_of_color(*d, rgb(255, 0, 0)), c.pixels) << c.to.x << "," << c.to.y;
    }
}

TEST(Lines, WidePenFootprintAndNullPen) {
    DcRef dc = memory_dc(10, 10, 0);
    dc->select(create_pen(PS_SOLID, 2, rgb(0, 0, 255)));
    dc->move_to(2, 5);
    dc->line_to(6, 5);
    std::set<std::pair<int, int>> expected;
    // Each point covers its own pixel and the ones left of and above it, so row 5 also fills row 4
    // and x = 2 reaches column 1. Column 6 is included: unlike a thin line, the wide one covers
    // its end point.
    for (int x = 1; x <= 6; ++x) expected.insert({x, 4}), expected.insert({x, 5});
    EXPECT_EQ(pixels_of_color(*dc, rgb(0, 0, 255)), expected);
    dc->select(null_pen());
    dc->line_to(0, 0);
    EXPECT_EQ(pixels_of_color(*dc, rgb(0, 0, 255)).size(), expected.size());

    // Upwards and to the left the block reaches the same pixel up and left of each point.
    DcRef up = memory_dc(10, 10, 0);
    up->select(create_pen(PS_SOLID, 2, rgb(0, 0, 255)));
    up->move_to(3, 6);
    up->line_to(3, 2);
    up->line_to(0, 2);
    std::set<std::pair<int, int>> block;
    for (int y = 1; y <= 6; ++y) block.insert({2, y}), block.insert({3, y});
    // At x = 0 the block would reach column -1, which the bitmap cuts off.
    for (int x = 0; x <= 3; ++x) block.insert({x, 1}), block.insert({x, 2});
    EXPECT_EQ(pixels_of_color(*up, rgb(0, 0, 255)), block);
}

TEST(Areas, PolygonFillModesRectanglesAndRegions) {
    // A five-pointed star: its centre is inside twice, so ALTERNATE leaves it out and WINDING fills it.
    const Point star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    EXPECT_FALSE(Region::polygon(star, ALTERNATE).contains(10, 10));
    EXPECT_TRUE(Region::polygon(star, WINDING).contains(10, 10));
    EXPECT_TRUE(Region::polygon(star, ALTERNATE).contains(10, 3));
    EXPECT_FALSE(Region::polygon(star, ALTERNATE).contains(1, 18));

    // An arrowhead: filled with the brush, outlined with the pen.
    DcRef dc = memory_dc(12, 12, 0);
    dc->select(create_solid_brush(rgb(0, 255, 0)));
    dc->select(create_pen(PS_SOLID, 1, rgb(255, 0, 0)));
    const Point arrow[] = {{1, 1}, {10, 5}, {1, 9}};
    // Three points are enough, since the polygon closes itself: the red pixel at (1, 5) lies on
    // the edge from the last point back to the first.
    EXPECT_TRUE(dc->polygon(arrow));
    EXPECT_EQ(dc->get_pixel(1, 1), rgb(255, 0, 0));
    EXPECT_EQ(dc->get_pixel(1, 5), rgb(255, 0, 0));
    EXPECT_EQ(dc->get_pixel(4, 5), rgb(0, 255, 0));
    EXPECT_EQ(dc->get_pixel(11, 5), 0u);

    const Region triangle = Region::polygon(arrow, ALTERNATE);
    EXPECT_EQ(triangle.bounds(), (Rect{1, 1, 9, 9}));  // right and bottom edges excluded
    DcRef filled = memory_dc(12, 12, 0);
    // The brush is passed in and no pen takes part, so (1, 9), a corner of the arrow, stays
    // unpainted.
    fill_rgn(*filled, triangle, Brush{BS_SOLID, rgb(9, 9, 9)});
    EXPECT_EQ(filled->get_pixel(4, 5), rgb(9, 9, 9));
    EXPECT_EQ(filled->get_pixel(1, 9), 0u);

    // Corners far outside cost no time and wrap nothing: only the visible rows are scanned.
    const Point huge[] = {{-2000000000, -2000000000}, {2000000000, 3}, {3, 2000000000}};
    DcRef big = memory_dc(4, 4, 0);
    big->select(null_pen());
    EXPECT_TRUE(big->polygon(huge));
    // No brush was selected, so the white comes from the context's default brush.
    EXPECT_EQ(big->get_pixel(0, 0), rgb(255, 255, 255));
    EXPECT_FALSE(Region::polygon(huge, ALTERNATE).empty());

    DcRef box = memory_dc(6, 6, 0);
    box->select(null_pen());
    box->select(create_solid_brush(rgb(1, 1, 1)));
    // With a pen this box would cover columns and rows 1 to 4; without one it covers 1 to 3, which
    // is 3 * 3 = 9 pixels.
    box->rectangle(1, 1, 5, 5);  // a null pen draws one pixel smaller
    EXPECT_EQ(pixels_of_color(*box, rgb(1, 1, 1)).size(), 9u);
    box->select(create_pen(PS_SOLID, 1, rgb(2, 2, 2)));
    // The pen takes the border of the 6x6 box, 36 - 16 = 20 pixels, and the brush fills the 4x4
    // inside, covering the earlier nine.
    box->rectangle(0, 0, 6, 6);
    EXPECT_EQ(pixels_of_color(*box, rgb(2, 2, 2)).size(), 20u);
    EXPECT_EQ(pixels_of_color(*box, rgb(1, 1, 1)).size(), 16u);
}

}  // namespace
}  // namespace plat::gfx
