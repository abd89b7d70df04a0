/*
 * Tests the helpers that other window tests rely on: the colour codes of the profile sheets, the
 * blit recorder, the screen marking and the measuring of waits. Each sheet frame has a flat colour
 * of its own, so a pixel can be traced back to its file and frame. The recorder notes blits from
 * its creation on, so it has to exist before the drawing under test.
 */
#include <gtest/gtest.h>

#include "app/vorn_timer.h"
#include "tests/window/window_fixture.h"
#include "window/graphics_services.h"

namespace qz7::test {
namespace {

using plat::ddraw::BlitRecord;

class WindowKitTest : public WindowTest {};

TEST_F(WindowKitTest, EveryFrameOfTheProfileSheetsIsItsOwnFlatColour) {
    start_map(12, 10);
    make_game_surfaces();
    MainWindow& w = main();
    const plat::ddraw::Surface& units = *w.unit_surface;
    const SpriteFrame f = w.unit_sprite_array->item(12);
    EXPECT_EQ(surface_pixel_at(units, 0, 0), sheet_key());
    EXPECT_EQ(surface_pixel_at(units, f.source_x, f.source_y), sheet_key()) << "a key-coloured border";
    // Shrinks the frame by one pixel on each side to leave out the key-coloured border, so that a
    // single colour must remain.
    const plat::gfx::Rect inside{f.source_x + 1, f.source_y + 1, f.source_x + f.width - 1, f.source_y + f.height - 1};
    EXPECT_EQ(colours_in(units, inside), (std::set{sheet_code("unit_sprites_3d.bmp", 12)}));
    EXPECT_EQ(sheet_frame_of(surface_pixel_at(units, f.source_x + f.width / 2, f.source_y + f.height / 2)),
              (SheetFrame{"unit_sprites_3d.bmp", 12}));
    // The same frame number in the zoom file has another code, so a test can tell which of the two
    // files was loaded.
    EXPECT_NE(sheet_code("unit_sprites_3d.bmp", 12), sheet_code("unit_sprites_3d_zoom.bmp", 12));
    EXPECT_FALSE(sheet_frame_of(sheet_key()));
    EXPECT_FALSE(sheet_frame_of(0));
    // The morale flags show every pixel: no key and no border.
    EXPECT_EQ(surface_pixel_at(*w.morale_flag_surface, 0, 0), sheet_code("morale_flag_sprites.bmp", 1));
    // The HUD boxes are one colour per file and side.
    w.initialize_unit_box_bitmap();
    EXPECT_EQ(w.unit_box_bitmap->pixel(5, 5) & 0xFFFFFFu,
              profile_color(InterfaceFolder::axis, "unit_box_1024x768.bmp"));
}

TEST_F(WindowKitTest, TheRecorderSeesEveryBlitWithItsResult) {
    start_map(12, 10);
    make_game_surfaces();
    MainWindow& w = main();
    BlitRecorder recorder;
    const SpriteFrame f = w.unit_sprite_array->item(3);
    DrawingRoutines::draw_sprite_to_surface(*w.map_surface, 100, 50, *w.unit_surface, f, true, true);
    // A lost source makes the next blit fail; it must be recorded all the same, with its error.
    w.unit_surface->lose();
    const plat::gfx::Rect whole = w.unit_surface->bounds();
    w.map_surface->blt(nullptr, *w.unit_surface, &whole, plat::ddraw::DDBLT_WAIT);
    w.unit_surface->restore();
    // Picks out the blits whose destination is the map surface, in the order they were made.
    const std::vector<BlitRecord> drawn = recorder.into(w.map_surface);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, BlitRecord::Kind::blt_fast);
    EXPECT_EQ(drawn[0].source, w.unit_surface.get());
    EXPECT_EQ(drawn[0].dest, (plat::gfx::Rect{100, 50, 100 + f.width, 50 + f.height}));
    EXPECT_EQ(drawn[0].source_rect, (plat::gfx::Rect{f.source_x, f.source_y, f.source_x + f.width, f.source_y + f.height}));
    EXPECT_EQ(drawn[0].flags & plat::ddraw::DDBLTFAST_SRCCOLORKEY, plat::ddraw::DDBLTFAST_SRCCOLORKEY);
    EXPECT_EQ(drawn[0].result, plat::ddraw::DD_OK);
    EXPECT_EQ(drawn[1].kind, BlitRecord::Kind::blt);
    EXPECT_EQ(drawn[1].dest, w.map_surface->bounds()) << "no rectangle: the whole surface";
    EXPECT_EQ(drawn[1].result, plat::ddraw::DDERR_SURFACELOST);
    // Both blits went to an off-screen surface, so nothing has been presented yet.
    EXPECT_EQ(recorder.presents(w), 0);

    // The mark has to come before the drawing, as the changed pixels are counted against it.
    mark_screen();
    w.draw_map_to_screen();
    EXPECT_EQ(recorder.presents(w), 1);
    EXPECT_TRUE(outside_unchanged(w.map_rect));
    EXPECT_GT(changed_pixels(), 0);
    EXPECT_TRUE(w.map_rect.contains({changed_box().left, changed_box().top}));
}

TEST_F(WindowKitTest, APlainWaitSpendsItsTimeAndLeavesTheInputQueued) {
    start_map(12, 10);
    expect_wait([] { VornDelay::wait_milliseconds(300); }, 300);
}

}  // namespace
}  // namespace qz7::test
