#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/ddraw.h"
#include "platform/gfx/window_dc.h"
#include "tests/platform/fixture.h"

namespace plat::testing_support {
namespace {

using gfx::rgb;

class WindowGraphics : public PlatformTest {};

TEST_F(WindowGraphics, ClientDcDrawsIntoTheWindowAndReadsItBackUnderADialog) {
    Window main, dialog;
    open(main, 100, 50, 200, 100);
    open(dialog, 110, 60, 50, 50, 0, &main);
    gfx::DcRef dc = gfx::get_dc(main);
    const uint64_t before = windows().picture_version();
    gfx::fill_rect(*dc, {0, 0, 200, 100}, gfx::Brush{gfx::BS_SOLID, rgb(10, 20, 30)});
    EXPECT_NE(windows().picture_version(), before);  // the presenter sees drawing, not only window changes
    const uint64_t after = windows().picture_version();
    EXPECT_EQ(windows().picture_version(), after);

    gfx::DcRef dialog_dc = gfx::get_dc(dialog);
    gfx::fill_rect(*dialog_dc, {0, 0, 50, 50}, gfx::Brush{gfx::BS_SOLID, rgb(200, 0, 0)});
    const gfx::Bitmap screen = backend.screen_pixels();
    EXPECT_EQ(screen.pixel(100, 50) & 0xFFFFFF, rgb(10, 20, 30));
    EXPECT_EQ(screen.pixel(120, 70) & 0xFFFFFF, rgb(200, 0, 0));
    // The main window's own picture is still there behind the dialog.
    gfx::DcRef copy = gfx::create_compatible_dc(dc.get());
    copy->select(gfx::create_compatible_bitmap(*dc, 30, 30));
    gfx::bit_blt(*copy, 0, 0, 30, 30, dc.get(), 10, 10, gfx::SRCCOPY);
    EXPECT_EQ(copy->get_pixel(5, 5), rgb(10, 20, 30));
}

TEST_F(WindowGraphics, PrimarySurfaceShowsInTheCooperativeWindow) {
    Window main;
    open(main, 0, 0, 64, 32);
    ddraw::DirectDraw7 dd;
    dd.set_cooperative_level(&main,
                             ddraw::DDSCL_EXCLUSIVE | ddraw::DDSCL_FULLSCREEN | ddraw::DDSCL_ALLOWREBOOT);
    ddraw::SurfaceRef primary = dd.create_surface({ddraw::DDSD_CAPS, 0, 0, 0x4200, {}});
    EXPECT_EQ(primary->width(), 64);
    EXPECT_EQ(primary->height(), 32);
    ddraw::SurfaceRef map =
        dd.create_surface({ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT, 16, 16, 0x840, {}});
    map->blt_color_fill(nullptr, rgb(0, 99, 0));
    const gfx::Rect dest{8, 8, 24, 24};
    EXPECT_EQ(primary->blt(&dest, *map, nullptr, ddraw::DDBLT_WAIT), ddraw::DD_OK);
    EXPECT_EQ(backend.screen_pixels().pixel(8, 8) & 0xFFFFFF, rgb(0, 99, 0));
    EXPECT_EQ(gfx::get_dc(main)->get_pixel(23, 23), rgb(0, 99, 0));
    const gfx::Rect outside{60, 0, 70, 10};  // the primary has the window's size
    EXPECT_EQ(primary->blt(&outside, *map, nullptr, ddraw::DDBLT_WAIT), ddraw::DDERR_INVALIDRECT);
}

TEST_F(WindowGraphics, DisplayModesDepthAndEmulatedFullScreen) {
    backend.modes = {{1280, 1024, 32}, {1024, 768, 16}};
    backend.screen_info.bits_per_pixel = 16;
    ddraw::DirectDraw7 dd;
    EXPECT_EQ(dd.get_display_modes(), backend.modes);
    EXPECT_EQ(gfx::get_device_caps(gfx::BITSPIXEL), 16);
    gfx::DcRef mem = gfx::create_compatible_dc(nullptr);
    EXPECT_EQ(gfx::get_device_caps(*mem, gfx::BITSPIXEL), 1);

    dd.set_cooperative_level(nullptr, 19);
    dd.set_display_mode(1024, 768, 32, 0, 0);
    dd.set_cooperative_level(nullptr, ddraw::DDSCL_NORMAL);
    dd.set_display_mode(1280, 1024, 32, 0, 0);
    dd.restore_display_mode();
    dd.restore_display_mode();  // nothing left to restore
    const std::vector<std::pair<bool, gfx::Size>> expected = {
        {true, {1024, 768}}, {false, {1280, 1024}}, {false, {0, 0}}};
    EXPECT_EQ(backend.full_screen, expected);
}

TEST_F(WindowGraphics, PicturesAreFoundByGamePaths) {
    const auto root = std::filesystem::temp_directory_path() / "qz7_gfx_paths";
    std::filesystem::create_directories(root / "Bitmaps");
    gfx::save_bmp_file((root / "Bitmaps" / "Tile_Sprites.bmp").string(), gfx::Bitmap(4, 2, rgb(1, 2, 3)));
    const std::string game_path = root.string() + "\\bitmaps\\tile_sprites.bmp";
    ddraw::DirectDraw7 dd;
    ddraw::SurfaceRef s = dd.create_surface_from_file(game_path, {0x10007, 2, 4, 0x840, {}});
    EXPECT_EQ(s->pixels().pixel(3, 1), rgb(1, 2, 3));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace plat::testing_support
