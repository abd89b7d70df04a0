/*
 * Calls single painters of the map and zoom buffers and checks the blits they make: which buffer,
 * which frame, where it lands and how it is cut. The fixture fixes zoom and view once, and the
 * tests place units on tiles in that view, run one painter under a BlitRecorder and compare.
 * Expected positions follow from the view's corner: a tile lies 48 pixels right per column and 48
 * down per row, with odd columns 24 lower.
 */
#include <gtest/gtest.h>

#include "tests/window/map_painting_fixture.h"

namespace qz7::test {
namespace {

using plat::ddraw::SurfaceRef;
using qz7::testing::CampaignBuilder;
using W = MainWindow;

// The painters of the buffer of the current zoom, at zoom 2 (tiles 96 x 48, columns 48 apart) with
// the view's corner on tile (4, 2).
class BufferPaintingTest : public MapPaintingTest {
  protected:
    // The surfaces are refreshed last, when the zoom they have to match is set.
    void SetUp() override {
        MapPaintingTest::SetUp();
        start_painting(CampaignBuilder(30, 30));
        main().map_offset_x = 4;
        main().map_offset_y = 2;
        set_zoom(2);
        main().refresh_surfaces();
    }
    // Keeps the order of the blits, so a caller can check which of two marks was drawn first.
    std::vector<int32_t> frames_into(const BlitRecorder& r, const SurfaceRef& target, const std::string& file) {
        std::vector<int32_t> out;
        for (const MapBlit& b : blits_into(r, target))
            if (b.file == file) out.push_back(b.frame);
        return out;
    }
};

TEST_F(BufferPaintingTest, FramesLandAtTheZoomedCornerMovedByTheirOffsetAndCutOnlyWhereTheyLeaveTheBuffer) {
    MainWindow& w = main();
    put_unit<LandUnit>(2, 1, {4, 2}).index = 1;
    const int32_t last_row = 2 + w.max_visible_vertical_tiles() - 1;
    put_unit<LandUnit>(2, 1, {6, last_row}).index = 1;
    const int32_t last_column = 4 + w.max_visible_horizontal_tiles() - 1;
    // The top of the last row in the buffer: the view starts at row 2 and a row is 48 pixels high.
    const int32_t last_row_top = 48 * (last_row - 2);
    struct Case {
        const char* name;
        // Pointers to members, so that a case names its sheet and frames and the loop reads them
        // from the window when it draws.
        SurfaceRef W::*surface;
        std::optional<SpriteArray> W::*frames;
        MapPosition at;
        int32_t dx, dy;
        bool to_zoom_buffer;
        bool drawn;
        // The expected place in the buffer. Tile (5, 3) lies one column and one row from the
        // view's corner and in an odd column: left 48, top 48 + 24 = 72. A cut is the number of
        // rows missing at the top of the frame.
        int32_t left, top, cut, height;
    };
    // The tile sheet keeps its full-size frames at every zoom.
    const Case cases[] = {
        {"tile, odd column", &W::tile_surface, &W::tile_sprite_array, {5, 3}, 0, 0, false, true, 48, 72, 0, 64},
        {"tile, moved", &W::tile_surface, &W::tile_sprite_array, {4, 2}, 7, 5, false, true, 7, 5, 0, 64},
        {"tile into the zoom buffer", &W::tile_surface, &W::tile_sprite_array, {4, 2}, 0, 0, true, true, 0, 0, 0, 64},
        // The figure reaches 13 rows above its tile: cut at the buffer's top, moved once it fits.
        {"unit, top row", &W::unit_surface, &W::unit_sprite_array, {4, 2}, 0, 0, false, true, 17, 0, 13, 40},
        {"unit, top row moved down", &W::unit_surface, &W::unit_sprite_array, {4, 2}, 0, 20, false, true, 17, 7, 0,
         53},
        {"unit, last row, reaching below", &W::unit_surface, &W::unit_sprite_array, {6, last_row}, 0, 10, false, true,
         96 + 17, last_row_top - 13 + 10, 0, 48},
        {"unit, last row, still below when cut", &W::unit_surface, &W::unit_sprite_array, {6, last_row}, 0, 20, false,
         false, 0, 0, 0, 0},
        {"tile crossing the right edge", &W::tile_surface, &W::tile_sprite_array, {last_column, 2}, 30, 0, false,
         false, 0, 0, 0, 0},
        {"tile above the buffer", &W::tile_surface, &W::tile_sprite_array, {4, 2}, 0, -1, false, false, 0, 0, 0, 0},
        {"explosion", &W::explosion_surface, &W::explosion_sprite_array, {4, 3}, 0, 0, false, true, 0, 48 - 3, 0, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlitRecorder recorder;
        const SpriteFrame f = (w.*c.frames)->item(1);
        w.draw_sprite_to_buffer(w.*c.surface, f, c.at.x, c.at.y, c.dx, c.dy, c.to_zoom_buffer);
        const SurfaceRef& target = c.to_zoom_buffer ? w.zoom_buffer_surface : w.map_buffer_surface;
        const SurfaceRef& other = c.to_zoom_buffer ? w.map_buffer_surface : w.zoom_buffer_surface;
        // The flag must choose one buffer and leave the other untouched.
        EXPECT_EQ(recorder.count_into(other), 0);
        const std::vector<MapBlit> drawn = blits_into(recorder, target);
        if (!c.drawn) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].dest.left, c.left);
        EXPECT_EQ(drawn[0].dest.top, c.top);
        // A cut at the top skips rows of the source instead of squeezing the picture: the blit
        // begins that much further down in the frame.
        EXPECT_EQ(drawn[0].source_rect.top, f.source_y + c.cut);
        // The unit's frame is 53 rows high and starts 13 above its tile. In the top row 13 are cut
        // and 40 stay. In the last row, moved down by 10, it would end 50 below the tile's top, so
        // it is cut to 48 and ends at 45. Moved by 20 it would end at 55 even when cut, and isn't
        // drawn.
        EXPECT_EQ(drawn[0].dest.height(), c.height);
        EXPECT_EQ(drawn[0].frame, 1);
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(BufferPaintingTest, StrengthDigitsFollowMoraleFogAndCarriersAndStayInsideTheView) {
    MainWindow& w = main();
    Options& o = *w.game->options;
    // Tile (6, 4): corner (96, 96); the plate's digits at (+39, +23), a carrier's at (+31, +23).
    Unit& corps = put_unit<LandUnit>(2, 1, {6, 4});
    // Its two numbers differ so that their order shows. The digit frames lie two above the value:
    // 4 gives frame 6 on the left, 7 gives frame 9 sixteen pixels further right.
    Carrier& carrier = put_unit<Carrier>(19, 1, {8, 4});
    carrier.carrier_strength = 4;
    carrier.strength = 7;
    carrier.morale = 10.0f;
    struct Case {
        const char* name;
        MapPosition at;
        int32_t strength;
        float morale;
        bool fog, debug_ai, three_d;
        // Moves the digits sideways. In the last case 96 + 39 - 96 - 39 = 0 puts the digit right
        // on the buffer's left edge, where it is left out.
        int32_t dx;
        std::vector<int32_t> frames;
        std::vector<int32_t> lefts;
        int32_t top;
    };
    const Case cases[] = {
        {"full morale", {6, 4}, 10, 5.0f, false, false, true, 0, {12}, {96 + 39}, 96 + 23},
        {"low morale", {6, 4}, 10, 4.9f, false, false, true, 0, {30}, {96 + 39}, 96 + 23},
        {"counters", {6, 4}, 10, 5.0f, false, false, false, 0, {12}, {96 + 39}, 96 + 23 - 6},
        {"spotted from afar", {6, 4}, 10, 5.0f, true, false, true, 0, {1}, {96 + 39}, 96 + 23},
        {"the computer's debugging view", {6, 4}, 10, 5.0f, true, true, true, 0, {12}, {96 + 39}, 96 + 23},
        {"carrier", {8, 4}, 7, 10.0f, false, false, true, 0, {6, 9}, {192 + 31, 192 + 31 + 16}, 96 + 23},
        {"carrier spotted from afar", {8, 4}, 7, 10.0f, true, false, true, 0, {1, 1}, {192 + 31, 192 + 31 + 16},
         96 + 23},
        {"moved onto the view's left edge", {6, 4}, 10, 5.0f, false, false, true, -96 - 39, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes to the corps in the carrier cases too, where it has no effect: the carrier keeps
        // the values set above.
        corps.strength = c.strength;
        corps.morale = c.morale;
        o.fog_of_war = c.fog;
        o.ai = true;
        w.debug_ai = c.debug_ai;
        w.three_d_units = c.three_d;
        // The tile gets the same fog value in each case. It matters only where the case turns the
        // fog option on, and not in the computer's debugging view.
        campaign().fog_of_war_map->put(2, c.at);
        BlitRecorder recorder;
        w.draw_strength_value_to_buffer(c.at.x, c.at.y, c.dx, 0, true);
        std::vector<int32_t> frames, lefts;
        for (const MapBlit& b : blits_into(recorder, w.zoom_buffer_surface)) {
            EXPECT_EQ(b.file, "strength_values_sprites.bmp");
            EXPECT_EQ(b.dest.top, c.top);
            frames.push_back(b.frame);
            lefts.push_back(b.dest.left);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(lefts, c.lefts);
    }
    w.debug_ai = false;
}

TEST_F(BufferPaintingTest, MarkersOfTheBufferLeaveOutWhatOnlyTheMapSurfaceShows) {
    MainWindow& w = main();
    auto& para = put_unit<Paratroops>(6, 1, {6, 4});
    para.prepared = true;
    {
        // Prepared paratroops are marked on the map surface only.
        BlitRecorder recorder;
        // Both painters run under one recorder. The buffer must show no mode sprite, so the single
        // frame 3 comes from the second call.
        w.draw_unit_mode_to_buffer(6, 4, 0, 0, false);
        w.draw_unit_mode_on_map_surface(6, 4);
        EXPECT_TRUE(frames_into(recorder, w.map_buffer_surface, "mode_sprites.bmp").empty());
        EXPECT_EQ(frames_of(recorder, "mode_sprites.bmp"), (std::vector<int32_t>{3}));
    }
    // A raiding sub on silent running: its mode, then the raider mark, each followed by the raider
    // text alone, moved with the picture.
    auto& sub = put_unit<Sub>(20, 1, {8, 4});
    sub.mode = 1;
    sub.raider = true;
    // Drops texts written earlier, since the count below has to be that of this one call.
    nb->texts.clear();
    BlitRecorder recorder;
    w.draw_unit_mode_to_buffer(8, 4, 5, 7, true);
    EXPECT_EQ(frames_into(recorder, w.zoom_buffer_surface, "mode_sprites.bmp"), (std::vector<int32_t>{4, 5}));
    ASSERT_EQ(nb->texts.size(), 2u);
    // Tile (8, 4) has its corner at (192, 96). Then come the offset of the mode sprite, the
    // movement by (5, 7) and one pixel right and up. Both texts share this rectangle.
    const int32_t left = 192 + w.mode_x_offset() + 5 + 1, top = 96 + w.mode_y_offset() + 7 - 1;
    for (const plat::gfx::TextDrawn& t : nb->texts) {
        EXPECT_EQ(t.text, w.localized_text("#RAIDER_INDICATOR="));
        EXPECT_EQ(t.rect, (plat::gfx::Rect{left, top, left + 14, top + 12}));
    }

    // A resource's level marker never covers a unit in the buffer.
    campaign().resource_map->put(make_ref<Resource>(), {8, 4});
    campaign().resource_map->item(8, 4)->level = 2;
    campaign().tile_map->item(8, 4)->control_id = 1;
    BlitRecorder levels;
    // Called twice under one recorder, first with the sub on the tile and then with the tile
    // empty. One marker in total means the first call drew none.
    w.draw_resource_level_to_buffer(8, 4);
    campaign().unit_map->put(Ref<Unit>(), {8, 4});
    w.draw_resource_level_to_buffer(8, 4);
    EXPECT_EQ(frames_into(levels, w.map_buffer_surface, "resource_level_sprites.bmp").size(), 1u);
}

}  // namespace
}  // namespace qz7::test
