/*
 * Checks how the main window creates, loads, loses and releases its DirectDraw surfaces and
 * interface bitmaps. The tests start a map, set the window fields that the loaders read, such as
 * size, zoom, acceleration or unit style, run the loaders and look at the resulting surfaces. The
 * DirectDraw object records each creation and can be told to refuse some, and a surface can be
 * marked lost, which brings out the retry, report and restore paths. Settings must be in place
 * before a loader runs, since a surface made earlier keeps the form it was given.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/ddraw.h"
#include "engine/game.h"
#include "tests/window/window_fixture.h"
#include "window/graphics/sprite_sheet_table.h"

namespace qz7::test {
namespace {

using namespace plat::ddraw;

class GameSurfacesTest : public WindowTest {
  protected:
    // Refused attempts are recorded as well, so a retry shows up as two entries.
    const std::vector<DirectDraw7::Creation>& creations() { return main().dd->creations(); }
};

TEST_F(GameSurfacesTest, ViewSurfacesFollowTheWindowSizeAndTheMemorySetting) {
    struct Case {
        int32_t width, height;
        plat::gfx::Size map, buffer;
    };
    // The buffers are the window plus 128 by 64, and the map surface is twice the window plus the
    // same margin: 1024 by 768 gives 1152 by 832 and 2 * 1024 + 128 = 2176 by 2 * 768 + 64 = 1600.
    for (const Case& c : {Case{1024, 768, {2176, 1600}, {1152, 832}}, Case{1600, 1200, {3328, 2464}, {1728, 1264}}}) {
        start_map(40, 30, c.width, c.height);
        main().video_acceleration = false;
        main().initialize_map_surface();
        main().initialize_map_buffer_surface();
        main().initialize_zoom_buffer_surface();
        main().initialize_war_map_buffer_surface();
        EXPECT_EQ(main().map_surface->width(), c.map.cx);
        EXPECT_EQ(main().map_surface->height(), c.map.cy);
        for (const SurfaceRef& s : {main().map_buffer_surface, main().zoom_buffer_surface}) {
            EXPECT_EQ(s->width(), c.buffer.cx);
            EXPECT_EQ(s->height(), c.buffer.cy);
            EXPECT_EQ(s->caps(), 0x4040u) << "video memory with acceleration off";
            EXPECT_EQ(s->desc().flags, 0x10007u);
        }
        const SurfaceRef& war = main().war_map_buffer_surface;
        EXPECT_EQ(war->width(), c.width);
        // The flags differ from those of the buffers above by the source-key bit 0x10000, though
        // the key itself is set, so the flags alone do not tell whether a surface has a key.
        EXPECT_EQ(war->desc().flags, 0x7u) << "no source-key flag";
        EXPECT_EQ(war->source_color_key(), (ColorKey{0xFFFFFFFFu, 0xFFFFFFFFu})) << "yet the same key";
    }
}

TEST_F(GameSurfacesTest, ARefusedFirstCreationIsRetriedWithoutAReport) {
    start_map(40, 30);
    main().video_acceleration = true;
    // Without a count one creation is refused, so the second attempt inside the same routine
    // succeeds.
    main().dd->fail_next_creations(DDERR_INVALIDCAPS);
    const size_t before = creations().size();
    main().initialize_primary_surface();
    ASSERT_EQ(creations().size(), before + 2);
    EXPECT_EQ(creations()[before].desc.caps, 0xA00u);
    // The retry asks again with the bit 0x800 dropped: 0xA00 becomes 0x200.
    EXPECT_EQ(creations()[before + 1].desc.caps, 0x200u);
    EXPECT_TRUE(main().primary_surface);
    main().video_acceleration = false;
    main().dd->fail_next_creations(DDERR_OUTOFVIDEOMEMORY);
    main().initialize_map_surface();
    EXPECT_EQ(main().map_surface->caps(), 0x840u) << "system memory on the second attempt";
    EXPECT_TRUE(error_log().empty());
    // Loads over an existing surface; afterwards the window's member must be the sole owner of the
    // new one.
    main().initialize_map_surface();
    EXPECT_EQ(main().map_surface.use_count(), 1) << "the first surface was released";
}

using GameSurfacesDeath = GameSurfacesTest;

TEST_F(GameSurfacesDeath, TwoFailuresReportTheRoutine) {
    start_map(40, 30);
    // Two refusals use up the first attempt and its retry, which leaves the routine nothing but to
    // report and exit.
    main().dd->fail_next_creations(DDERR_OUTOFMEMORY, 2);
    nb->script.expect_message_box("FAILED(initialize_map_surface)").press_ok();
    // A death test runs its statement in a child process, so the refusals and the expected message
    // box have to be set up beforehand. The last argument is matched against what the child writes
    // to its error output.
    EXPECT_EXIT(main().initialize_map_surface(), ::testing::ExitedWithCode(1), "initialize_map_surface");
}

// Walks the table of sheet specs, whose entries point at members of the window, so a sheet added
// to the table is checked here without further code. Then it reloads a few sheets at other zooms
// and compares their frame sizes.
TEST_F(GameSurfacesTest, SheetsAreKeyedOnTheirCornerAndCutByZoom) {
    start_map(40, 30);
    MainWindow& w = main();
    w.video_acceleration = true;
    make_game_surfaces();
    for (const MainWindow::SheetSpec& sheet : MainWindow::sheet_specs()) {
        SCOPED_TRACE(sheet.routine);
        const SurfaceRef& surface = w.*sheet.surface;
        // Without three-dimensional units this member stays empty, so there is nothing to check.
        if (!w.three_d_units && sheet.surface == &MainWindow::unit_mirrored_surface) continue;
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->caps(), 0x840u);
        EXPECT_EQ(surface->desc().flags, 0x10007u);
        // The key is a range whose two ends are the same colour, that of pixel (0, 0) with the top
        // byte masked off. A sheet whose corner is not background would lose the wrong colour.
        if (sheet.keyed)
            EXPECT_EQ(surface->source_color_key(), (ColorKey{surface->pixels().pixel(0, 0) & 0xFFFFFFu,
                                                             surface->pixels().pixel(0, 0) & 0xFFFFFFu}));
        else
            EXPECT_FALSE(surface->source_color_key());
        if (sheet.frames) {
            const SpriteArray& frames = *(w.*sheet.frames);
            const plat::gfx::Size size = sheet.frame_size(w);
            // Both divisions are whole-number ones, so a strip narrower than a frame at the right
            // or bottom adds no frames.
            EXPECT_EQ(frames.count(), (surface->width() / size.cx) * (surface->height() / size.cy));
        }
    }
    EXPECT_EQ(w.tile_outline_sprite->width, w.tile_outline_surface->width());
    EXPECT_EQ(w.national_tile_sprite_array->item(1).width, 128);
    EXPECT_EQ(w.resource_sprite_array->item(1).height, 77);

    // Zoom 2: the "_zoom" files and their smaller frames; the zoomless sheets keep the full ones.
    set_zoom(2);
    // Acceleration is switched off before the reload, so the national tile sheet moves from the
    // caps 0x840 checked above to 0x4040 checked below.
    w.video_acceleration = false;
    // A changed zoom reaches the sheets when their loaders run again, hence the explicit calls
    // through member pointers.
    for (auto routine : {&MainWindow::initialize_national_tile_surface, &MainWindow::initialize_counter_surface,
                         &MainWindow::initialize_counter_zoomless_surface, &MainWindow::initialize_unit_surface,
                         &MainWindow::initialize_resource_flag_surface})
        (w.*routine)();
    EXPECT_EQ(w.sheet_file(MainWindow::sheet_spec(&MainWindow::national_tile_surface)),
              "national_tile_sprites_zoom.bmp");
    EXPECT_EQ(w.national_tile_sprite_array->item(1).width, 96);
    EXPECT_EQ(w.counter_sprite_array->item(1).height, 48);
    EXPECT_EQ(w.counter_zoomless_sprite_array->item(1).width, 128);
    EXPECT_EQ(w.unit_sprite_array->item(1).width, 58);
    EXPECT_EQ(w.resource_flag_sprite_array->item(1).width, 37);
    EXPECT_EQ(w.national_tile_surface->caps(), 0x4040u);
    EXPECT_EQ(w.tile_sprite_array->item(1).width, 128) << "the tile sheet keeps its frames at every zoom";
    // The war map loads the plain files with full-size frames.
    set_zoom(4);
    w.initialize_national_tile_surface();
    EXPECT_EQ(w.national_tile_sprite_array->item(1).width, 128);
}

TEST_F(GameSurfacesTest, MilitarySymbolsLeaveNoMirroredSheets) {
    start_map(40, 30);
    MainWindow& w = main();
    make_game_surfaces();
    ASSERT_TRUE(w.unit_mirrored_surface);
    // The mirrored sheet exists at this point, so the loaders have to clear what an earlier style
    // left behind, not just skip loading it.
    w.three_d_units = false;
    w.initialize_unit_surface();
    w.initialize_three_d_flag_surface();
    w.initialize_unit_zoomless_surface();
    EXPECT_FALSE(w.unit_mirrored_surface);
    EXPECT_FALSE(w.three_d_flag_mirrored_surface);
    // The zoomless units keep their mirrored twin in both styles, unlike the ones that follow the
    // zoom.
    EXPECT_TRUE(w.unit_zoomless_mirrored_surface);
    EXPECT_EQ(w.sheet_file(MainWindow::sheet_spec(&MainWindow::unit_surface)), "unit_sprites_military.bmp");
    // Fills the same member that the zoomed flag loader has just left empty, so the order of the
    // two loaders decides whether it ends up set.
    w.initialize_three_d_flag_zoomless_surface();
    EXPECT_TRUE(w.three_d_flag_mirrored_surface) << "the zoomless flags load the mirrored twin in any style";
}

TEST_F(GameSurfacesTest, MoraleColumnsAreOnePixelFrames) {
    start_map(40, 30);
    MainWindow& w = main();
    w.initialize_national_morale_surface();
    const SurfaceRef& s = w.national_morale_surface;
    const SpriteArray& frames = *w.national_morale_sprite_array;
    EXPECT_EQ(frames.count(), s->width() * (s->height() / 18));
    const SpriteFrame& f = frames.item(2);
    // Frames count from 1, so frame n of the first band starts at x = n - 1.
    EXPECT_EQ(f.source_x, 1);
    EXPECT_EQ(f.width, 1);
    EXPECT_EQ(f.height, 18);
    // The last frame lies in the last whole band of 18 rows.
    EXPECT_EQ(frames.item(frames.count()).source_y, 18 * (s->height() / 18 - 1));
    // A sheet of 100 by 40 pixels holds two bands: 200 frames, rows 36 to 39 unused.
    // Loading again releases the first surface before making the second.
    const std::weak_ptr<Surface> first = s;
    w.initialize_national_morale_surface();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(w.national_morale_surface.use_count(), 1);
    const SpriteArray wide = SpriteArray::make(100, 40, 1, 18);
    EXPECT_EQ(wide.count(), 200);
    // The first band holds frames 1 to 100, so 101 starts the second one at x 0 and y 18.
    EXPECT_EQ(wide.item(101).source_x, 0);
    EXPECT_EQ(wide.item(101).source_y, 18);
}

using GameSheetDeath = GameSurfacesTest;

TEST_F(GameSheetDeath, AMissingSheetIsReportedUnderItsLoader) {
    start_map(40, 30);
    // The file goes before the loader runs; the routine named in the message is the one that
    // wanted it.
    std::filesystem::remove(std::filesystem::current_path() / "Bitmaps" / "river_sprites.bmp");
    const size_t before = main().dd->creations().size();
    nb->script.expect_message_box("FAILED(initialize_river_surface)").press_ok();
    EXPECT_EXIT(main().initialize_river_surface(), ::testing::ExitedWithCode(1), "initialize_river_surface");
    EXPECT_EQ(main().dd->creations().size(), before);
}

TEST_F(GameSurfacesTest, LostSurfacesStopsAtTheFirstTestedOne) {
    start_map(40, 30);
    MainWindow& w = main();
    make_game_surfaces();
    EXPECT_EQ(MainWindow::tested_surfaces().size(), 44u);
    EXPECT_FALSE(w.lost_surfaces());
    // These surfaces are left out of the test on purpose of the list: losing one must not be
    // noticed. Each is restored before the next is lost, so that one surface at a time is in
    // question.
    for (SurfaceRef MainWindow::*untested :
         {&MainWindow::zoom_buffer_surface, &MainWindow::morale_flag_surface, &MainWindow::symbol_surface}) {
        (w.*untested)->lose();
        EXPECT_FALSE(w.lost_surfaces());
        (w.*untested)->restore();
    }
    // The primary surface is asked first, the national morale sheet last; each answer costs one call.
    auto calls_of_lost_surfaces = [&w](bool expected) {
        // The counter is shared by all surfaces and keeps growing, so the cost of one call is the
        // difference before and after.
        const uint64_t before = Surface::is_lost_calls();
        EXPECT_EQ(w.lost_surfaces(), expected);
        return Surface::is_lost_calls() - before;
    };
    w.national_morale_surface->lose();
    EXPECT_EQ(calls_of_lost_surfaces(true), 44u) << "the last tested surface";
    w.national_morale_surface->restore();
    // The national morale sheet was restored first, so the single call can be put down to the
    // primary surface alone.
    w.primary_surface->lose();
    EXPECT_EQ(calls_of_lost_surfaces(true), 1u);
    w.primary_surface->restore();
    // Another failure of the test is not a loss.
    w.map_surface->set_is_lost_result(DDERR_GENERIC);
    // Since this result does not count as a loss, the search does not stop at the map surface and
    // asks all 44.
    EXPECT_EQ(calls_of_lost_surfaces(false), 44u);
}

TEST_F(GameSurfacesTest, ReleasingTwiceIsHarmless) {
    start_map(40, 30);
    MainWindow& w = main();
    make_game_surfaces();
    w.release_graphics_resources();
    for (SurfaceRef MainWindow::*attribute : MainWindow::surface_attributes()) EXPECT_FALSE(w.*attribute);
    EXPECT_FALSE(w.filled_tile_dc);
    // The second call finds every member already empty and must neither fail nor log an error.
    w.release_graphics_resources();
    EXPECT_TRUE(error_log().empty());
}

TEST_F(GameSurfacesTest, RestoreMakesEverySurfaceAgain) {
    start_map(40, 30);
    MainWindow& w = main();
    make_game_surfaces();
    // Only the address is kept, for comparison; it must not be followed once the surfaces have
    // been made again.
    const Surface* old_map = w.map_surface.get();
    w.dd->lose_all_surfaces();
    ASSERT_TRUE(w.lost_surfaces());
    w.restore_lost_surfaces();
    EXPECT_FALSE(w.lost_surfaces());
    EXPECT_NE(w.map_surface.get(), old_map);
}

}  // namespace
}  // namespace qz7::test

namespace qz7::test {
namespace {

// The picture size is the largest one the window reaches, judged separately by width and height.
// At 1600 by 1024 the boxes that go by width take 1600x1200, while the flag box takes 1280x1024;
// at 1280 by 960 the height falls short of 1024 and the flag box stays at 1024x768.
TEST_F(GameSurfacesTest, HudBoxesFollowTheWindowSizeAndTheSideToMove) {
    struct Case {
        int32_t width, height;
        const char* across;  // the info bar, unit and resource boxes go by the width
        const char* down;    // the flag box by the height
    };
    const Case cases[] = {
        {1024, 768, "1024x768", "1024x768"},   {1152, 864, "1024x768", "1024x768"},
        {1280, 960, "1280x1024", "1024x768"},  {1280, 1024, "1280x1024", "1280x1024"},
        {1600, 1024, "1600x1200", "1280x1024"}, {1600, 1200, "1600x1200", "1600x1200"},
    };
    start_map(12, 10);
    MainWindow& w = main();
    for (const Case& c : cases)
        for (const bool axis : {true, false}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (axis ? " axis" : " allied"));
            // The loaders read these fields directly, so the test can try a size without resizing
            // the window.
            w.main_window_width = c.width;
            w.main_window_height = c.height;
            w.game->campaign->set_axis_turn(axis);
            const InterfaceFolder side = axis ? InterfaceFolder::axis : InterfaceFolder::allied;
            const std::string across = std::string("_") + c.across + ".bmp", down = std::string("_") + c.down + ".bmp";
            // Each entry pairs a loader with the member it fills and the file expected there. The
            // combat box and the background have one file for every size, though still one per
            // side.
            const std::pair<void (MainWindow::*)(), std::pair<plat::gfx::BitmapRef MainWindow::*, std::string>> boxes[] = {
                {&MainWindow::initialize_info_bar_dc, {&MainWindow::info_bar_bitmap, "info_bar" + across}},
                {&MainWindow::initialize_unit_box_bitmap, {&MainWindow::unit_box_bitmap, "unit_box" + across}},
                {&MainWindow::initialize_resource_box_bitmap, {&MainWindow::resource_box_bitmap, "resource_box" + across}},
                {&MainWindow::initialize_flag_mpp_box_bitmap, {&MainWindow::flag_mpp_box_bitmap, "flag_mpp_box" + down}},
                {&MainWindow::initialize_combat_box_bitmap, {&MainWindow::combat_box_bitmap, "combat_box.bmp"}},
                {&MainWindow::initialize_background_bitmap, {&MainWindow::background_bitmap, "background.bmp"}},
            };
            for (const auto& [routine, box] : boxes) {
                (w.*routine)();
                const plat::gfx::BitmapRef& bitmap = w.*box.first;
                ASSERT_TRUE(bitmap) << box.second;
                // The profile pictures are one flat colour per file and side, so the middle pixel
                // tells which file was loaded. A bitmap left over from the side before would show
                // up here.
                EXPECT_EQ(bitmap->pixel(bitmap->width() / 2, bitmap->height() / 2) & 0xFFFFFFu,
                          profile_color(side, box.second))
                    << box.second;
            }
        }
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test
