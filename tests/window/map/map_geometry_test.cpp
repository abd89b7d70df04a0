/*
 * Checks the arithmetic that ties window size, zoom, map size and view offsets to tiles and
 * pixels. The tests write the window's size fields directly and call set_zoom, which works out the
 * paddings and rectangles from them, and then read the rectangles, the tile counts and the
 * conversions in both directions. A tile's box is 128 by 64 pixels at zoom 0, columns are 64
 * pixels apart and odd columns stand 32 pixels lower, which is where most of the edge cases come
 * from.
 */
#include <gtest/gtest.h>

#include "tests/window/window_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;

class MapGeometryTest : public WindowTest {};

TEST_F(MapGeometryTest, WorkedWindowsGiveTheirRectanglesAndCounts) {
    struct Case {
        int32_t width, height, zoom, map_w, map_h;
        int32_t width_padding, height_padding;
        Rect game, map;
        int32_t columns, rows;
    };
    // The counts follow from the game rectangle: 967 - 7 = 960 pixels are 15 steps of 64, which
    // gives 16 columns, and 640 pixels are 10 steps, which gives 11 rows. At zoom 2 the step is
    // 48, so 912 / 48 + 1 = 20 columns. The map rectangle keeps the unscaled step: 19 * 64 = 1216
    // = 1247 - 31.
    const Case cases[] = {
        {1024, 768, 0, 40, 30, 0, 0, {7, 21, 967, 661}, {7, 21, 967, 661}, 16, 11},
        {1024, 768, 2, 40, 30, 24, 8, {31, 29, 943, 653}, {31, 29, 1247, 861}, 20, 14},
        {1280, 1024, 0, 40, 30, 0, 0, {7, 21, 1223, 917}, {7, 21, 1223, 917}, 20, 15},
        {1600, 1200, 0, 40, 30, 32, 24, {39, 45, 1511, 1069}, {39, 45, 1511, 1069}, 24, 17},
        {800, 600, 0, 40, 30, 16, 12, {23, 33, 727, 481}, {23, 33, 727, 481}, 12, 8},
        // A map smaller than the view: an odd capped count loses half a tile.
        {1024, 768, 0, 9, 6, 32, 0, {39, 21, 935, 661}, {39, 21, 551, 341}, 9, 6},
    };
    start_map(40, 30);
    MainWindow& w = main();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " zoom " + std::to_string(c.zoom));
        // The four sizes must be in place before set_zoom, since the rectangles and paddings read
        // below are computed there. Writing the fields alone would leave the values of the
        // previous case.
        w.main_window_width = c.width;
        w.main_window_height = c.height;
        w.map_width = c.map_w;
        w.map_height = c.map_h;
        set_zoom(c.zoom);
        EXPECT_EQ(w.width_padding, c.width_padding);
        EXPECT_EQ(w.height_padding, c.height_padding);
        EXPECT_EQ(w.game_rect, c.game);
        EXPECT_EQ(w.map_rect, c.map);
        EXPECT_EQ(w.max_visible_horizontal_tiles(), c.columns);
        EXPECT_EQ(w.max_visible_vertical_tiles(), c.rows);
    }
}

TEST_F(MapGeometryTest, PixelSizesOfTheMap) {
    start_map(1, 3);
    // The width is 64 * (columns + 1), because the last box reaches a full 128 pixels: 64 * 2 =
    // 128 for one column and 64 * 3 = 192 for two. On the mini map the step is 2, which gives 4
    // and 6.
    EXPECT_EQ(main().map_pixel_width(), 128);
    EXPECT_EQ(main().map_pixel_height(), 192);
    EXPECT_EQ(main().mini_map_pixel_width(), 4);
    main().map_width = 2;
    EXPECT_EQ(main().map_pixel_width(), 192);
    EXPECT_EQ(main().mini_map_pixel_width(), 6);
}

TEST_F(MapGeometryTest, TheFilledTileMaskIsABlackDiamondOnWhite) {
    start_map(10, 8);
    const plat::gfx::Dc& mask = *main().filled_tile_dc;
    EXPECT_EQ(mask.get_pixel(0, 0), plat::gfx::rgb(255, 255, 255));
    // The diamond is two pixels wide at its top and bottom rows and grows by two pixels on either
    // side per row, from 63 - 64 in row 0 to 1 - 126 in row 31. The lower half mirrors the upper.
    for (int y : {0, 63}) {
        EXPECT_EQ(mask.get_pixel(62, y), plat::gfx::rgb(255, 255, 255));
        EXPECT_EQ(mask.get_pixel(63, y), 0u);
        EXPECT_EQ(mask.get_pixel(64, y), 0u);
        EXPECT_EQ(mask.get_pixel(65, y), plat::gfx::rgb(255, 255, 255));
    }
    for (int y : {31, 32}) {
        EXPECT_EQ(mask.get_pixel(0, y), plat::gfx::rgb(255, 255, 255));
        EXPECT_EQ(mask.get_pixel(1, y), 0u);
        EXPECT_EQ(mask.get_pixel(126, y), 0u);
        EXPECT_EQ(mask.get_pixel(127, y), plat::gfx::rgb(255, 255, 255));
    }
}

TEST_F(MapGeometryTest, PointsNearTheViewCornerFindTheirTiles) {
    start_map(40, 30);
    MainWindow& w = main();
    // The corner of the view lies on the centre (64, 32) of the box of tile (4, 2). So t + 31 is
    // the last row of that box, and t + 32 already belongs to tile (4, 3).
    w.map_offset_x = 4;
    w.map_offset_y = 2;
    const int32_t l = w.map_rect.left, t = w.map_rect.top;
    EXPECT_EQ(w.map_mouse_position(l + 1, t + 1), MapPosition::make(4, 2)) << "the corner shows the first tile's centre";
    EXPECT_EQ(w.map_mouse_position(l + 63, t + 31), MapPosition::make(5, 2)) << "a corner of the box is the odd column";
    EXPECT_EQ(w.map_mouse_position(l + 63, t), MapPosition::make(5, 1)) << "the upper corner is a row up";
    EXPECT_EQ(w.map_mouse_position(l, t + 31), MapPosition::make(4, 2)) << "the middle columns are always on the tile";
    EXPECT_EQ(w.map_mouse_position(l, t + 32), MapPosition::make(4, 3));
}

TEST_F(MapGeometryTest, NoPositionPastTheMapOrBeforeTheView) {
    start_map(9, 6);
    MainWindow& w = main();
    EXPECT_EQ(w.map_mouse_position(w.map_rect.right + 70, w.map_rect.top + 5), std::nullopt);
    EXPECT_EQ(w.map_mouse_position(w.map_rect.left + 5, w.map_rect.bottom + 40), std::nullopt);
    EXPECT_EQ(w.map_mouse_position(w.map_rect.left - 100, w.map_rect.top + 5), std::nullopt);
    // Column 12 doesn't exist on a map of 9 columns. The reverse lookup has to give up with no
    // value instead of looking for a matching point forever.
    EXPECT_EQ(w.mouse_map_position(MapPosition::make(12, 2)), std::nullopt) << "the search ends";
}

TEST_F(MapGeometryTest, EveryVisiblePositionMapsToAPointAndBack) {
    start_map(30, 24);
    MainWindow& w = main();
    // The small map ends the view on the centre of an even last column.
    for (const auto& [map_w, map_h, zoom] : {std::tuple{30, 24, 0}, {30, 24, 2}, {9, 6, 0}}) {
        w.map_width = map_w;
        w.map_height = map_h;
        set_zoom(zoom);
        for (int32_t ox : {0, 2, 8}) {
            // The 9 by 6 map fits the view as a whole, so it is tried only at offset 0.
            if (ox > 0 && map_w < 10) break;
            w.map_offset_x = ox;
            w.map_offset_y = ox / 2;
            // The counts depend on the zoom and the map size just set, so they are read inside the
            // loop. The std::min bounds below keep positions past the end of the map out of the
            // round trip.
            const int32_t n = w.max_visible_horizontal_tiles(), m = w.max_visible_vertical_tiles();
            for (int32_t x = ox; x < std::min(ox + n, w.map_width); ++x) {
                for (int32_t y = w.map_offset_y; y < std::min(w.map_offset_y + m, w.map_height); ++y) {
                    if (y == w.map_offset_y + m - 1 && x % 2 != 0) continue;  // cut off by the view's edge
                    // An odd last column shows only the corners of its box, between the samples.
                    if (x == ox + n - 1 && x % 2 != 0) continue;
                    const MapPosition p = MapPosition::make(x, y);
                    const std::optional<plat::gfx::Point> point = w.mouse_map_position(p);
                    ASSERT_TRUE(point) << "zoom " << zoom << " offset " << ox << " tile " << x << "," << y;
                    // The point itself is not fixed by the test; what counts is that converting it
                    // back gives the same tile.
                    EXPECT_EQ(w.map_mouse_position(point->x, point->y), p);
                }
            }
        }
    }
}

TEST_F(MapGeometryTest, OffsetsThatCentreAPositionStayOnTheMap) {
    start_map(40, 30);
    MainWindow& w = main();
    // 16 columns and 11 rows are shown.
    struct Case {
        int32_t map_w, map_h;
        MapPosition position, offsets;
    };
    // Half the view is taken off the position, then the result is held on the map: 20 - 8 = 12 and
    // 15 - 5 = 10. For (39, 29) the limits 40 - 16 = 24 and 30 - 11 = 19 win. The column offset
    // stays even, so that the first column shown is an even one.
    const Case cases[] = {
        {40, 30, {20, 15}, {12, 10}},
        {40, 30, {1, 1}, {0, 0}},
        {40, 30, {39, 29}, {24, 19}},
        {41, 30, {40, 29}, {26, 19}},  // 41 - 16 = 25 is odd: one column past the last
        {9, 6, {8, 5}, {0, 0}},        // the whole map fits
    };
    for (const Case& c : cases) {
        w.map_width = c.map_w;
        w.map_height = c.map_h;
        set_zoom(0);
        EXPECT_EQ(w.scaled_map_offsets(c.position), c.offsets) << c.position.x << "," << c.position.y;
    }
    EXPECT_EQ(w.clamp_view_offsets(-4, -1), MapPosition::make(0, 0));
    // The rectangle is 9 by 6 pixels for the 9 by 6 map left by the last case, one pixel per tile,
    // so 14 - 10 = 4 and 13 - 10 = 3.
    EXPECT_EQ(w.scaled_map_mouse_position({10, 10, 19, 16}, 14, 13), MapPosition::make(4, 3));
}

TEST_F(MapGeometryTest, RectangleTestIsStrict) {
    const Rect r{10, 10, 20, 20};
    EXPECT_TRUE(MainWindow::mouse_on_rect(r, 11, 19));
    // One point on each of the four edges: none of them counts as inside, not even left and top.
    for (const auto& [x, y] : {std::pair{10, 15}, {20, 15}, {15, 10}, {15, 20}})
        EXPECT_FALSE(MainWindow::mouse_on_rect(r, x, y));
}

}  // namespace
}  // namespace qz7::test
