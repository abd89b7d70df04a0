/*
 * Draws pies on small in-memory bitmaps and checks which pixels are painted and in what colour.
 * The first test turns the bitmap into rows of text through draw_pie and compares them with
 * pictures in the table. The second paints four wedges in turn on one bitmap and compares the
 * painted area with a whole disc. The last covers reversed, empty and huge rectangles, where the
 * return value matters as well as the pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/dc.h"

namespace plat::gfx {
namespace {

// A pie drawn on a small canvas, read back as text: '.' untouched, 'o' the brush, 'x' the pen.
struct PieCase {
    const char* what;
    // The right and bottom edges lie outside the shape: a box from 1 to 12 paints columns 1 to 11.
    Rect box;
    // These give the directions of the two radials from the centre, and the wedge runs
    // counter-clockwise from the first to the second. Swapping them selects the rest of the
    // ellipse.
    Point from, to;
    bool brush, pen;
    // Rows from top to bottom, all of one length. The size of this picture also sets the size of
    // the bitmap, so it must include the untouched margin.
    std::vector<std::string> picture;
};

std::vector<std::string> draw_pie(const PieCase& c, int width, int height) {
    const ColorRef canvas = rgb(1, 2, 3), fill = rgb(0, 200, 0);
    DcRef dc = create_compatible_dc(nullptr);
    dc->select(std::make_shared<Bitmap>(width, height, canvas));
    // Brush and pen are both selected in either case, so the picture does not depend on what a new
    // context starts with.
    dc->select(c.brush ? create_solid_brush(fill) : null_brush());
    dc->select(c.pen ? black_pen() : null_pen());
    EXPECT_TRUE(dc->pie(c.box.left, c.box.top, c.box.right, c.box.bottom, c.from.x, c.from.y, c.to.x, c.to.y));
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const ColorRef p = dc->get_pixel(x, y);
            // The canvas colour is close to black but not equal to it, so pen pixels, which are 0,
            // stay distinct from untouched ones. A '?' shows a colour that is none of the three,
            // such as a blended edge, and makes the comparison fail.
            row += p == canvas ? '.' : p == fill ? 'o' : p == 0 ? 'x' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A circle of 11 pixels across centred on pixel (6, 6): three o'clock is (11, 6), twelve (6, 1).
TEST(Pie, WedgesRunCounterClockwiseBetweenTheRadials) {
    const Rect circle{1, 1, 12, 12};
    const PieCase cases[] = {
        {"a quarter from three to twelve o'clock", circle, {11, 6}, {6, 1}, true, true,
         {".............",
          "......xxx....",
          "......xoox...",
          "......xooox..",
          "......xoooox.",
          "......xoooox.",
          "......xxxxxx.",
          ".............",
          ".............",
          ".............",
          ".............",
          ".............",
          "............."}},
        {"the other three quarters, radials swapped", circle, {6, 1}, {11, 6}, true, true,
         {".............",
          "....xxx......",
          "...xoox......",
          "..xooox......",
          ".xoooox......",
          ".xoooox......",
          ".xoooooxxxxx.",
          ".xooooooooox.",
          ".xooooooooox.",
          "..xooooooox..",
          "...xooooox...",
          "....xxxxx....",
          "............."}},
        {"equal radials give the whole circle", circle, {11, 6}, {11, 6}, true, true,
         {".............",
          "....xxxxx....",
          "...xooooox...",
          "..xooooooox..",
          ".xooooooooox.",
          ".xooooooooox.",
          ".xooooooooox.",
          ".xooooooooox.",
          ".xooooooooox.",
          "..xooooooox..",
          "...xooooox...",
          "....xxxxx....",
          "............."}},
        {"a hollow brush leaves the outline", circle, {11, 6}, {6, 1}, false, true,
         {".............",
          "......xxx....",
          "......x..x...",
          "......x...x..",
          "......x....x.",
          "......x....x.",
          "......xxxxxx.",
          ".............",
          ".............",
          ".............",
          ".............",
          ".............",
          "............."}},
        {"a hollow pen leaves the fill", circle, {11, 6}, {6, 1}, true, false,
         {".............",
          "......ooo....",
          "......oooo...",
          "......ooooo..",
          "......oooooo.",
          "......oooooo.",
          "......oooooo.",
          ".............",
          ".............",
          ".............",
          ".............",
          ".............",
          "............."}},
        {"the upper half of a flat ellipse", {1, 1, 16, 10}, {15, 5}, {1, 5}, true, true,
         {".................",
          ".....xxxxxxx.....",
          "...xxoooooooxx...",
          "..xooooooooooox..",
          ".xooooooooooooox.",
          ".xxxxxxxxxxxxxxx.",
          ".................",
          ".................",
          ".................",
          ".................",
          "................."}},
    };
    for (const PieCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row is read without a check, so a case needs at least one row.
        const int width = static_cast<int>(c.picture.front().size()), height = static_cast<int>(c.picture.size());
        EXPECT_EQ(draw_pie(c, width, height), c.picture);
    }
}

TEST(Pie, NeighbouringWedgesShareTheirRadialAndLeaveNoGap) {
    // Four quarters of one circle, each in its own colour: every pixel of the disc is painted.
    const ColorRef canvas = rgb(1, 2, 3);
    DcRef dc = create_compatible_dc(nullptr);
    dc->select(std::make_shared<Bitmap>(40, 40, canvas));
    // Without a pen the wedges meet brush to brush; an outline would cover the seams and could
    // hide a gap.
    dc->select(null_pen());
    // Three, twelve, nine and six o'clock round the centre (20, 20), with the first point repeated
    // so that q + 1 closes the circle when q is 3. The quarters are therefore painted upper right,
    // upper left, lower left, lower right, with red 10, 20, 30 and 40.
    const Point radials[5] = {{39, 20}, {20, 0}, {0, 20}, {20, 39}, {39, 20}};
    for (int q = 0; q < 4; ++q) {
        dc->select(create_solid_brush(rgb(10 * (q + 1), 0, 0)));
        dc->pie(1, 1, 40, 40, radials[q].x, radials[q].y, radials[q + 1].x, radials[q + 1].y);
    }
    DcRef whole = create_compatible_dc(nullptr);
    whole->select(std::make_shared<Bitmap>(40, 40, canvas));
    // No brush is selected here, so the disc is filled with the context's default brush. That
    // colour only has to differ from the canvas, as the loop compares painted with unpainted.
    whole->select(null_pen());
    whole->pie(1, 1, 40, 40, 39, 20, 39, 20);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Comparing for equality catches both a gap between wedges and a pixel painted outside
            // the disc.
            ASSERT_EQ(dc->get_pixel(x, y) != canvas, whole->get_pixel(x, y) != canvas) << x << "," << y;
        }
    // Clockwise-later quarters win where they overlap: the radials belong to both neighbours.
    EXPECT_EQ(dc->get_pixel(30, 20), rgb(40, 0, 0));
    // One pixel well inside each of the first three quarters, to show that later wedges did not
    // paint over them.
    EXPECT_EQ(dc->get_pixel(30, 10), rgb(10, 0, 0));
    EXPECT_EQ(dc->get_pixel(10, 10), rgb(20, 0, 0));
    EXPECT_EQ(dc->get_pixel(10, 30), rgb(30, 0, 0));
}

// The far radial points use both limits of int. The lower one is written as a subtraction because
// 2147483648 does not fit an int and so cannot simply be negated as one.
TEST(Pie, AReversedOrEmptyRectangleAndFarPointsAreSafe) {
    const ColorRef canvas = rgb(1, 2, 3);
    DcRef dc = create_compatible_dc(nullptr);
    dc->select(std::make_shared<Bitmap>(20, 20, canvas));
    // A reversed rectangle is the same rectangle.
    EXPECT_TRUE(dc->pie(15, 15, 5, 5, 14, 10, 14, 10));
    EXPECT_NE(dc->get_pixel(10, 10), canvas);
    // Empty rectangles draw nothing.
    DcRef blank = create_compatible_dc(nullptr);
    blank->select(std::make_shared<Bitmap>(20, 20, canvas));
    // A box of no width, then one of no height: both calls succeed although there is nothing to
    // paint.
    EXPECT_TRUE(blank->pie(5, 5, 5, 15, 0, 0, 1, 1));
    EXPECT_TRUE(blank->pie(5, 5, 15, 5, 0, 0, 1, 1));
    // Radial points and rectangles far off the bitmap neither overflow nor hang.
    EXPECT_TRUE(blank->pie(-500000, -500000, 500000, 500000, 2147483647, 0, -2147483647 - 1, 5));
    // Both edges fit an int but the width, 4000000000, does not, and the call must report failure.
    EXPECT_FALSE(blank->pie(-2000000000, 0, 2000000000, 10, 0, 0, 0, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The huge pie is centred about (0, 0) and its wedge is roughly the upper half, so its
            // lower edge runs along the top rows of the bitmap. Those rows are left out, and the
            // rest must still be canvas after all the calls on this context.
            if (y > 5) {
                ASSERT_EQ(blank->get_pixel(x, y), canvas) << x << "," << y;
            }
        }
}

}  // namespace
}  // namespace plat::gfx
