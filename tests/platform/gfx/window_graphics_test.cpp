/*
 * Draws through window DCs, memory DCs and DirectDraw surfaces, then reads the pixels back from
 * the backend's screen, from a DC or from a composed picture. A window keeps its own picture,
 * drawn in client coordinates, and the screen is put together from these by position and stacking.
 * The last test runs a fixed list of steps that build on one another, and after each step compares
 * two partly redrawn pictures with one composed from nothing. Right and bottom edges of rectangles
 * are exclusive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/gfx/ddraw.h"
#include "platform/gfx/text.h"
#include "platform/gfx/window_dc.h"
#include "tests/platform/fixture.h"
#include "tests/fixtures/own_temporary_folder.h"

namespace plat::testing_support {
namespace {

using gfx::rgb;

class WindowGraphics : public PlatformTest {};

TEST_F(WindowGraphics, ClientDcDrawsIntoTheWindowAndReadsItBackUnderADialog) {
    Window main, dialog;
    open(main, 100, 50, 200, 100);
    open(dialog, 110, 60, 50, 50, 0, &main);
    gfx::DcRef dc = gfx::get_dc(main);
    // Taken just before a single fill, so a changed version can come only from the drawing. The
    // two reads after the fill have nothing between them and must agree, or a presenter that polls
    // the version would redraw without cause.
    const uint64_t before = windows().picture_version();
    gfx::fill_rect(*dc, {0, 0, 200, 100}, gfx::Brush{gfx::BS_SOLID, rgb(10, 20, 30)});
    EXPECT_NE(windows().picture_version(), before);  // the presenter sees drawing, not only window changes
    const uint64_t after = windows().picture_version();
    EXPECT_EQ(windows().picture_version(), after);

    gfx::DcRef dialog_dc = gfx::get_dc(dialog);
    gfx::fill_rect(*dialog_dc, {0, 0, 50, 50}, gfx::Brush{gfx::BS_SOLID, rgb(200, 0, 0)});
    const gfx::Bitmap screen = backend.screen_pixels();
    // Screen (100, 50) is the main window's client (0, 0), and (120, 70) is client (10, 10) of the
    // dialog at (110, 60). The mask drops the top byte so that just the colour is compared.
    EXPECT_EQ(screen.pixel(100, 50) & 0xFFFFFF, rgb(10, 20, 30));
    EXPECT_EQ(screen.pixel(120, 70) & 0xFFFFFF, rgb(200, 0, 0));
    // The main window's own picture is still there behind the dialog.
    gfx::DcRef copy = gfx::create_compatible_dc(dc.get());
    copy->select(gfx::create_compatible_bitmap(*dc, 30, 30));
    // The dialog covers the main window's client area from (10, 10) to (60, 60), so this 30 x 30
    // source lies wholly beneath it. Reading the dialog's red here would mean that the two windows
    // share one picture.
    gfx::bit_blt(*copy, 0, 0, 30, 30, dc.get(), 10, 10, gfx::SRCCOPY);
    EXPECT_EQ(copy->get_pixel(5, 5), rgb(10, 20, 30));
}

TEST_F(WindowGraphics, PrimarySurfaceShowsInTheCooperativeWindow) {
    Window main;
    open(main, 0, 0, 64, 32);
    ddraw::DirectDraw7 dd;
    dd.set_cooperative_level(&main,
                             ddraw::DDSCL_EXCLUSIVE | ddraw::DDSCL_FULLSCREEN | ddraw::DDSCL_ALLOWREBOOT);
    // With DDSD_CAPS alone the two zero sizes are not taken as given: the primary gets 64 x 32
    // from the cooperative window, which therefore has to be set first.
    ddraw::SurfaceRef primary = dd.create_surface({ddraw::DDSD_CAPS, 0, 0, 0x4200, {}});
    EXPECT_EQ(primary->width(), 64);
    EXPECT_EQ(primary->height(), 32);
    ddraw::SurfaceRef map =
        dd.create_surface({ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT, 16, 16, 0x840, {}});
    map->blt_color_fill(nullptr, rgb(0, 99, 0));
    const gfx::Rect dest{8, 8, 24, 24};
    EXPECT_EQ(primary->blt(&dest, *map, nullptr, ddraw::DDBLT_WAIT), ddraw::DD_OK);
    EXPECT_EQ(backend.screen_pixels().pixel(8, 8) & 0xFFFFFF, rgb(0, 99, 0));
    // The destination ends before 24, so (23, 23) is its last pixel. It is read through the
    // window's DC, which shows that the surface and the window share one picture.
    EXPECT_EQ(gfx::get_dc(main)->get_pixel(23, 23), rgb(0, 99, 0));
    // Columns 60 to 69 cross the right edge at 64. The blit is refused as a whole with
    // DDERR_INVALIDRECT instead of being clipped.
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
    // A fresh memory DC holds a one-bit bitmap until another is selected, so its depth is 1
    // although the screen reports 16.
    EXPECT_EQ(gfx::get_device_caps(*mem, gfx::BITSPIXEL), 1);

    // The cooperative level in force when a mode is set decides the flag recorded with it: true
    // for 1024 x 768 here, false for 1280 x 1024 after DDSCL_NORMAL.
    dd.set_cooperative_level(nullptr, 19);
    dd.set_display_mode(1024, 768, 32, 0, 0);
    dd.set_cooperative_level(nullptr, ddraw::DDSCL_NORMAL);
    dd.set_display_mode(1280, 1024, 32, 0, 0);
    dd.restore_display_mode();
    dd.restore_display_mode();  // nothing left to restore
    // The two restore calls leave a single {0, 0} entry, so the second one must not reach the
    // backend.
    const std::vector<std::pair<bool, gfx::Size>> expected = {
        {true, {1024, 768}}, {false, {1280, 1024}}, {false, {0, 0}}};
    EXPECT_EQ(backend.full_screen, expected);
}

TEST_F(WindowGraphics, PicturesAreFoundByGamePaths) {
    const auto root = qz7::testing::own_temporary_folder() / "qz7_gfx_paths";
    std::filesystem::create_directories(root / "Bitmaps");
    gfx::save_bmp_file((root / "Bitmaps" / "Tile_Sprites.bmp").string(), gfx::Bitmap(4, 2, rgb(1, 2, 3)));
    // The file was saved as Bitmaps/Tile_Sprites.bmp. Finding it by this path needs backslashes
    // taken as separators and letter case ignored, also where the file system tells cases apart.
    const std::string game_path = root.string() + "\\bitmaps\\tile_sprites.bmp";
    ddraw::DirectDraw7 dd;
    ddraw::SurfaceRef s = dd.create_surface_from_file(game_path, {0x10007, 2, 4, 0x840, {}});
    EXPECT_EQ(s->pixels().pixel(3, 1), rgb(1, 2, 3));
    std::filesystem::remove_all(root);
}

// A presenter that keeps its last picture and redraws only what changed must show, after every kind
// of drawing and window change, the same screen as one that composes everything again.
TEST_F(WindowGraphics, ComposingOnlyTheChangesGivesTheFullPicture) {
    Window main, dialog, hidden;
    open(main, 20, 10, 200, 150);
    open(dialog, 60, 40, 80, 60, 0, &main);
    open(hidden, 30, 30, 40, 40, 0, &main);
    // The DC taken below still works for a hidden window. What is drawn through it must stay out
    // of the picture until the window is shown in a later step.
    hidden.show(SW_HIDE);
    gfx::DcRef screen = gfx::get_dc(main), box = gfx::get_dc(dialog), unseen = gfx::get_dc(hidden);
    gfx::DcRef sprite = gfx::create_compatible_dc(screen.get());
    sprite->select(gfx::create_compatible_bitmap(*screen, 16, 16));
    // Pixels whose x + y divides by 3, such as (0, 0) and (1, 2), get the magenta that the keyed
    // copy leaves out, so that copy changes just part of its rectangle.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) sprite->set_pixel(x, y, (x + y) % 3 ? rgb(x * 15, y * 15, 90) : rgb(255, 0, 255));
    ddraw::DirectDraw7 dd;
    dd.set_cooperative_level(&main, ddraw::DDSCL_EXCLUSIVE | ddraw::DDSCL_FULLSCREEN | ddraw::DDSCL_ALLOWREBOOT);
    ddraw::SurfaceRef primary = dd.create_surface({ddraw::DDSD_CAPS, 0, 0, 0x4200, {}});
    ddraw::SurfaceRef tile =
        dd.create_surface({ddraw::DDSD_CAPS | ddraw::DDSD_WIDTH | ddraw::DDSD_HEIGHT, 12, 12, 0x840, {}});
    tile->blt_color_fill(nullptr, rgb(0, 120, 40));

    // The order matters: the hidden window is drawn into before it is shown, and the last fill
    // needs the grown main window. The names also select the extra checks at the end of the loop,
    // so renaming "nothing", "in a hidden window" or "in the dialog" silently drops a check.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"fill", [&] { gfx::fill_rect(*screen, {5, 5, 60, 30}, gfx::Brush{gfx::BS_SOLID, rgb(200, 10, 10)}); }},
        {"fill past the edge", [&] { gfx::fill_rect(*screen, {180, 140, 260, 200}, gfx::Brush{gfx::BS_SOLID, rgb(1, 2, 3)}); }},
        {"copy", [&] { gfx::bit_blt(*screen, 70, 100, 16, 16, sprite.get(), 0, 0, gfx::SRCCOPY); }},
        {"keyed copy", [&] { gfx::transparent_blt(*screen, 150, 20, 16, 16, *sprite, 0, 0, rgb(255, 0, 255)); }},
        {"stretch", [&] { gfx::stretch_blt(*screen, 100, 110, 40, 30, *sprite, 0, 0, 16, 16, gfx::SRCCOPY); }},
        {"pixel", [&] { screen->set_pixel(199, 149, rgb(9, 9, 9)); }},
        {"line", [&] {
             screen->move_to(0, 149);
             screen->line_to(199, 120);
         }},
        {"text", [&] {
             gfx::Rect r{10, 120, 90, 140};
             gfx::draw_text(*screen, "Verdun", r, 0);
         }},
        {"surface blit", [&] {
             const gfx::Rect d{130, 60, 142, 72};
             primary->blt(&d, *tile, nullptr, 0);
         }},
        {"under the dialog", [&] { gfx::fill_rect(*screen, {70, 50, 90, 60}, gfx::Brush{gfx::BS_SOLID, rgb(0, 0, 200)}); }},
        {"in the dialog", [&] { gfx::fill_rect(*box, {10, 10, 30, 20}, gfx::Brush{gfx::BS_SOLID, rgb(0, 200, 200)}); }},
        {"in a hidden window", [&] { gfx::fill_rect(*unseen, {0, 0, 40, 40}, gfx::Brush{gfx::BS_SOLID, rgb(90, 0, 90)}); }},
        {"nothing", [] {}},
        {"dialog moved", [&] { dialog.set_pos({90, 70}, {}, SWP_NOSIZE | SWP_NOZORDER); }},
        {"dialog hidden", [&] { dialog.show(SW_HIDE); }},
        {"hidden window shown", [&] { hidden.show(SW_SHOWNA); }},
        {"main window grown", [&] { main.set_pos({}, {240, 180}, SWP_NOMOVE | SWP_NOZORDER); }},
        {"drawn after growing", [&] { gfx::fill_rect(*screen, {200, 150, 240, 180}, gfx::Brush{gfx::BS_SOLID, rgb(7, 70, 7)}); }},
    };
    // The presenter's picture: 300 x 200 of the screen from (10, 5). A second presenter writes in
    // place into a texture locked where the picture changes: its rows are padded, and the box it gets
    // holds rubbish, so every pixel of the box must be drawn and none outside it.
    const gfx::Point origin{10, 5};
    gfx::Bitmap kept(300, 200);
    // Counted in pixels, not bytes: 300 visible ones and 4 of padding at the end of a row.
    constexpr ptrdiff_t stride = 304;
    constexpr uint32_t rubbish = 0xDEADBEEF, padding = 0x5A5A5A5A;
    std::vector<uint32_t> texture(stride * 200, padding);
    // The target pointer is the top-left pixel of the area, not of the texture. For the area {60,
    // 45, 80, 55} it is 45 * 304 + 60 = 13740 pixels in.
    auto draw_in_place = [&](const gfx::Rect& area) {
        for (int y = area.top; y < area.bottom; ++y)
            std::fill_n(texture.begin() + y * stride + area.left, area.width(), rubbish);
        windows().compose_area(area, texture.data() + area.top * stride + area.left, stride, origin);
    };
    // Passing true reports the whole picture as changed. Both presenters must start complete,
    // because the loop redraws nothing but the changes.
    EXPECT_EQ(windows().compose_changes(kept, origin, true), kept.bounds());
    draw_in_place(kept.bounds());
    for (const auto& [name, step] : steps) {
        step();
        // Taking the changes also uses them up, as the empty result for "nothing" requires. So
        // they are taken once a step and the same area serves both presenters.
        const gfx::Rect area = windows().take_changes({300, 200}, origin, false);
        if (!area.empty()) {
            windows().compose_area(area, kept.row(area.top) + area.left, kept.width(), origin);
        }
        // Called for an empty area too, where compose_area has to leave the texture untouched.
        draw_in_place(area);
        gfx::Bitmap full(300, 200);
        windows().compose(full, origin);
        EXPECT_EQ(kept.pixels(), full.pixels()) << name;
        // Compared row by row because the texture's rows are 304 long and those of the full
        // picture 300. ASSERT stops at the first bad row instead of reporting up to 200.
        for (int y = 0; y < 200; ++y) {
            const auto row = texture.begin() + y * stride;
            ASSERT_TRUE(std::equal(row, row + 300, full.row(y))) << name << ", row " << y;
            ASSERT_TRUE(std::all_of(row + 300, row + stride, [](uint32_t p) { return p == padding; }))
                << name << ", row " << y;
        }
        if (std::string_view(name) == "nothing" || std::string_view(name) == "in a hidden window") {
            EXPECT_TRUE(area.empty()) << name;
        }
        if (std::string_view(name) == "in the dialog") {
            // The dialog is still at (60, 40) in this step and the picture starts at (10, 5), so
            // its {10, 10, 30, 20} becomes {60, 45, 80, 55}.
            EXPECT_EQ(area, (gfx::Rect{60 + 10 - 10, 40 + 10 - 5, 60 + 30 - 10, 40 + 20 - 5})) << "only the box drawn";
        }
    }
}

}  // namespace
}  // namespace plat::testing_support
