#include <gtest/gtest.h>

#include "platform/gfx/ddraw.h"
#include "tests/window/window_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::ColorRef;
using plat::gfx::Rect;

// A colour of its own for every pixel of a surface (below 2^24).
ColorRef code(int x, int y) { return static_cast<ColorRef>((y & 0xFFF) << 12 | (x & 0xFFF)); }

class MapPresentationTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        start_map(40, 30);
        make_game_surfaces();
    }
    void paint(plat::ddraw::Surface& s, int shift) {
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) s.pixels().set_pixel(x, y, code(x, y) + static_cast<ColorRef>(shift));
    }
    void clear_client() { main().client_dc->target().fill({0, 0, 1024, 768}, plat::gfx::rgb(1, 2, 3)); }
    // The bounding box of every client pixel that is no longer the cleared colour.
    Rect changed() const {
        Rect box{10000, 10000, -1, -1};
        const plat::gfx::Bitmap& b = window->client_dc->target();
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (b.pixel(x, y) != plat::gfx::rgb(1, 2, 3)) {
                    box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
};

TEST_F(MapPresentationTest, TheViewShowsTheMapSurfaceFromItsFirstCentre) {
    MainWindow& w = main();
    paint(*w.map_surface, 0);
    clear_client();
    w.draw_map_to_screen();
    const Rect& v = w.map_rect;
    EXPECT_EQ(changed(), v) << "nothing outside map_rect";
    for (const auto& [x, y] : {std::pair{0, 0}, {100, 37}, {v.width() - 1, v.height() - 1}})
        EXPECT_EQ(client_pixel(v.left + x, v.top + y), code(64 + x, 32 + y)) << x << "," << y;
}

TEST_F(MapPresentationTest, EntryBoxesCoverTheTileAndHalfATileAround) {
    MainWindow& w = main();
    w.map_offset_x = 2;
    w.map_offset_y = 1;
    paint(*w.map_surface, 0);
    paint(*w.map_buffer_surface, 7);
    const Rect& v = w.map_rect;
    struct Case {
        MapPosition position;
        Rect box;  // client rectangle, relative to map_rect's corner
    };
    const Case cases[] = {
        {{2, 1}, {0, 0, 64, 32}},       // the first column shows its right half, the first row its lower half
        {{3, 1}, {0, 0, 128, 64}},      // an odd column in the first row: its whole tile, nothing above
        {{2, 3}, {0, 64, 64, 192}},     // lower rows grow by half a tile above and below
        {{6, 4}, {192, 128, 320, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.y));
        clear_client();
        w.draw_map_entry_to_screen(c.position);
        EXPECT_EQ(changed(), c.box.offset(v.left, v.top));
        EXPECT_EQ(client_pixel(v.left + c.box.left, v.top + c.box.top), code(64 + c.box.left, 32 + c.box.top));
    }
    // Outside the view, or an odd column of the last visible row: nothing.
    for (const MapPosition p : {MapPosition{0, 1}, MapPosition{3, w.map_offset_y + w.max_visible_vertical_tiles() - 1}}) {
        clear_client();
        w.draw_map_entry_to_screen(p);
        EXPECT_EQ(changed().right, -1);
    }
}

TEST_F(MapPresentationTest, TheBufferCopiesTheVisibleAreaAndShowsThrough) {
    MainWindow& w = main();
    paint(*w.map_surface, 0);
    w.draw_map_surface_to_buffer();
    EXPECT_EQ(w.map_buffer_surface->pixels().pixel(300, 200), code(300, 200));
    clear_client();
    w.draw_map_to_screen_from_buffer();
    EXPECT_EQ(changed(), w.map_rect);
    EXPECT_EQ(client_pixel(w.map_rect.left, w.map_rect.top), code(64, 32));
    // At the war-map zoom nothing is copied.
    set_zoom(4);
    paint(*w.map_surface, 5);
    w.draw_map_surface_to_buffer();
    EXPECT_EQ(w.map_buffer_surface->pixels().pixel(300, 200), code(300, 200));
}

TEST_F(MapPresentationTest, ALostSurfaceShowsNothing) {
    MainWindow& w = main();
    paint(*w.map_surface, 0);
    w.map_surface->lose();
    clear_client();
    w.draw_map_to_screen();
    w.draw_map_entry_to_screen({2, 3});
    EXPECT_EQ(changed().right, -1);
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test

namespace qz7::test {
namespace {

TEST(DrawSpriteToSurface, FourBlitKindsAndNothingFromALostSurface) {
    plat::test::use_null_backend();
    plat::ddraw::DirectDraw7 dd;
    plat::ddraw::SurfaceDesc desc;
    desc.flags = plat::ddraw::DDSD_CAPS | plat::ddraw::DDSD_WIDTH | plat::ddraw::DDSD_HEIGHT;
    desc.caps = plat::ddraw::DDSCAPS_OFFSCREENPLAIN;
    desc.width = 40;
    desc.height = 20;
    const plat::ddraw::SurfaceRef sheet = dd.create_surface(desc);
    const plat::ddraw::SurfaceRef target = dd.create_surface(desc);
    const ColorRef key = plat::gfx::rgb(9, 9, 9), mark = plat::gfx::rgb(200, 0, 0), under = plat::gfx::rgb(0, 0, 90);
    // Frame 2 (20 x 20 at x 20): the key colour with a mark, and the key inside the mark too.
    sheet->pixels().fill({0, 0, 40, 20}, key);
    sheet->pixels().fill({24, 4, 30, 10}, mark);
    sheet->pixels().set_pixel(26, 6, key);
    sheet->set_color_key(plat::ddraw::DDCKEY_SRCBLT, {key, key});
    const SpriteFrame frame{20, 20, 20, 0};
    for (const auto& [keyed, fast] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        target->pixels().fill({0, 0, 40, 20}, under);
        EXPECT_EQ(DrawingRoutines::draw_sprite_to_surface(*target, 10, 0, *sheet, frame, keyed, fast), 0);
        EXPECT_EQ(target->pixels().pixel(14, 4), mark);
        EXPECT_EQ(target->pixels().pixel(10, 0), keyed ? under : key);
        EXPECT_EQ(target->pixels().pixel(16, 6), keyed ? under : key) << "the key shows through inside a frame";
    }
    target->pixels().fill({0, 0, 40, 20}, under);
    sheet->lose();
    EXPECT_EQ(DrawingRoutines::draw_sprite_to_surface(*target, 10, 0, *sheet, frame, true, true), 0);
    EXPECT_EQ(target->pixels().pixel(14, 4), under);
}

}  // namespace
}  // namespace qz7::test

namespace qz7::test {
namespace {

// A map smaller than the view: the view ends at the last column's and row's centre, and the rest
// of the game rectangle shows the new bitmap's black.
class SmallMapPresentationTest : public WindowTest {};

TEST_F(SmallMapPresentationTest, AZoomedViewInAWindowEndsAtTheMapAndIsBlackBeyond) {
    start_map(9, 6);
    make_game_surfaces();
    MainWindow& w = main();
    ASSERT_FALSE(w.full_screen);
    const plat::ddraw::Surface& buffer = *w.map_buffer_surface;
    for (const int32_t zoom : {2, 4}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        set_zoom(zoom);
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x) w.map_buffer_surface->pixels().set_pixel(x, y, code(x, y) + 1);
        w.client_dc->target().fill({0, 0, 1024, 768}, plat::gfx::rgb(1, 2, 3));
        mark_screen();
        BlitRecorder recorder;
        w.draw_map_to_screen();
        EXPECT_EQ(recorder.presents(w), 1);

        const Rect& g = w.game_rect;
        const Rect view{g.left, g.top, g.left + w.half_tile_width() * (w.map_width - 1),
                        g.top + w.tile_height() * (w.map_height - 1)};
        ASSERT_LT(view.right, g.right);
        ASSERT_LT(view.bottom, g.bottom);
        EXPECT_EQ(changed_box(), g) << "the whole game rectangle and nothing outside it";
        EXPECT_EQ(colours_in({view.right, g.top, g.right, g.bottom}), (std::set<ColorRef>{0}));
        EXPECT_EQ(colours_in({g.left, view.bottom, g.right, g.bottom}), (std::set<ColorRef>{0}));
        // Zooms 1 to 3 copy from half a tile in; the war map stretches the game rectangle's extent.
        const Rect source = zoom == 4 ? Rect{0, 0, g.width(), g.height()}
                                      : Rect{w.half_tile_width(), w.half_tile_height(),
                                             w.half_tile_width() + view.width(), w.half_tile_height() + view.height()};
        for (const auto& [x, y] : {std::pair{0, 0}, {view.width() / 2, view.height() / 3}, {view.width() - 1, view.height() - 1}})
            EXPECT_EQ(client_pixel(view.left + x, view.top + y),
                      code(source.left + x * source.width() / view.width(), source.top + y * source.height() / view.height()) + 1)
                << x << "," << y;
    }
}

// The view passes through a bitmap kept from frame to frame: beyond a smaller map's view it is black,
// as a new one would be, not what a larger map's view left there.
TEST_F(SmallMapPresentationTest, ASmallerMapAfterALargerOneIsBlackBeyondItsView) {
    for (const auto& [width, height] : {std::pair{40, 30}, {9, 6}}) {
        start_map(width, height);
        make_game_surfaces();
        set_zoom(2);
        MainWindow& w = main();
        for (int y = 0; y < w.map_buffer_surface->height(); ++y)
            for (int x = 0; x < w.map_buffer_surface->width(); ++x) w.map_buffer_surface->pixels().set_pixel(x, y, code(x, y) + 1);
        w.draw_map_to_screen();
    }
    const MainWindow& w = main();
    const Rect& g = w.game_rect;
    const Rect view{g.left, g.top, g.left + w.half_tile_width() * (w.map_width - 1), g.top + w.tile_height() * (w.map_height - 1)};
    ASSERT_LT(view.right, g.right);
    EXPECT_EQ(colours_in({view.right, g.top, g.right, g.bottom}), (std::set<ColorRef>{0}));
    EXPECT_EQ(colours_in({g.left, view.bottom, g.right, g.bottom}), (std::set<ColorRef>{0}));
}

}  // namespace
}  // namespace qz7::test
