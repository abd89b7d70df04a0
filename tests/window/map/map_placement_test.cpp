/*
 * Draws single sprites at chosen map tiles through the window's sprite call and checks, from the
 * recorded blits, where they land, how much is cut off and which frame and sheet are used. The
 * fixture gives the tests a painted map and a fixed view offset, so expected pixels follow from
 * the tile position. The tests put weather, units or a raiding carrier on the campaign's maps
 * before drawing, because the drawing call takes only a surface, a frame and a tile and must find
 * the rest there. The last test checks the mirroring arithmetic alone, without a window.
 */
#include <gtest/gtest.h>

#include "tests/window/map_painting_fixture.h"
#include "window/map_painting.h"

namespace qz7::test {
namespace {

using plat::ddraw::SurfaceRef;
using qz7::testing::CampaignBuilder;
using W = MainWindow;

class MapPlacementTest : public MapPaintingTest {
  protected:
    void SetUp() override {
        MapPaintingTest::SetUp();
        // The view offset is set after the painting has started. With it, column x lands at 64 *
        // (x - 4) and row y at 64 * (y - 2), and an odd column lies 32 pixels lower. An even
        // column offset keeps the parity of map columns and view columns the same.
        start_painting(CampaignBuilder(20, 14));
        main().map_offset_x = 4;
        main().map_offset_y = 2;
    }
    // Hides the base fixture's three-argument version, calls it and then sets the unit's sprite
    // index. The returned reference lets a test change further fields, such as the edge, in the
    // same statement.
    Unit& put_unit(int32_t id, int32_t country, MapPosition at, int32_t index) {
        Unit& u = MapPaintingTest::put_unit(id, country, at);
        u.index = index;
        return u;
    }
};

TEST_F(MapPlacementTest, EachKindOfFrameLandsAtItsTileCornerWithItsOffsetAndCut) {
    MainWindow& w = main();
    // The view starts at row 2, so the last visible row is that many rows on, less one.
    const int32_t last_row = 2 + w.max_visible_vertical_tiles() - 1;
    struct Case {
        const char* name;
        // Surface and frames are pointers to members, so one loop can run over different sheets of
        // the same window.
        SurfaceRef W::*surface;
        std::optional<SpriteArray> W::*frames;
        MapPosition at;
        int32_t left, top;  // where the frame lands
        int32_t cut;        // rows cut off its top
        int32_t height;     // rows drawn
    };
    // Tile (5, 3) lands at 64 * (5 - 4) = 64 and 64 * (3 - 2) + 32 = 96. A resource frame is 77
    // rows high and starts 13 rows above its tile: in the top row those 13 are cut and 64 remain,
    // one row lower it starts at 64 - 13 = 51, and in an odd column at 32 - 13 = 19. In the last
    // row its bottom is cut instead, so the source top stays put. A 3D unit of 71 rows rises 17,
    // which leaves 71 - 17 = 54 in the top row.
    const Case cases[] = {
        {"tile, odd column", &W::tile_surface, &W::tile_sprite_array, {5, 3}, 64, 96, 0, 64},
        {"tile, first column", &W::tile_surface, &W::tile_sprite_array, {4, 2}, 0, 0, 0, 64},
        {"resource, top row, even column", &W::resource_surface, &W::resource_sprite_array, {4, 2}, 0, 0, 13, 64},
        {"resource, one row lower", &W::resource_surface, &W::resource_sprite_array, {4, 3}, 0, 51, 0, 77},
        {"resource, top row, odd column", &W::resource_surface, &W::resource_sprite_array, {5, 2}, 64, 19, 0, 77},
        {"resource, last row", &W::resource_surface, &W::resource_sprite_array, {6, last_row}, 128,
         64 * (last_row - 2) - 13, 0, 64},
        {"3D unit, top row", &W::unit_surface, &W::unit_sprite_array, {4, 2}, 24, 0, 17, 54},
        {"3D unit, odd column", &W::unit_surface, &W::unit_sprite_array, {5, 2}, 64 + 24, 32 - 17, 0, 71},
        {"resource level", &W::resource_level_surface, &W::resource_level_sprite_array, {4, 2}, 75, 47, 0, 12},
        {"resource flag, top row", &W::resource_flag_surface, &W::resource_flag_sprite_array, {4, 2}, 24, 0, 12, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlitRecorder recorder;
        const SpriteFrame f = (w.*c.frames)->item(1);
        w.draw_sprite_on_map_surface(w.*c.surface, f, c.at.x, c.at.y);
        const std::vector<MapBlit> drawn = map_blits(recorder);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].dest.left, c.left);
        EXPECT_EQ(drawn[0].dest.top, c.top);
        // Rows cut at the top must be skipped in the source too, or the picture would slide down.
        EXPECT_EQ(drawn[0].source_rect.top, f.source_y + c.cut);
        EXPECT_EQ(drawn[0].dest.height(), c.height);
        EXPECT_EQ(drawn[0].frame, 1);
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapPlacementTest, WeatherAndSeasonSwapTileFramesForTheirVariants) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        int32_t zone_number, kind, primary, sea, season;
        bool weather_option;
        int32_t frame;
    };
    // The variants lie in steps of 80 frames: from frame 1, frozen gives 81, desert 161, mud 241
    // and winter or icy sea 321. The first row keeps frame 1 although zone 1 is set to frozen,
    // since zone number 0 on the tile means no zone. Switching the weather option off drops the
    // temperate change but not those of the desert and frozen climates.
    const Case cases[] = {
        {"no zone", 0, 1, 2, 2, 4, true, 1},
        {"desert", 1, 2, 0, 0, 2, false, 161},
        {"frozen climate in winter", 1, 1, 0, 0, 4, false, 321},
        {"frozen climate, icy sea", 1, 1, 0, 2, 2, false, 321},
        {"frozen climate", 1, 1, 0, 0, 2, false, 81},
        {"temperate, mud", 1, 0, 1, 0, 2, true, 241},
        {"temperate, frozen", 1, 0, 2, 0, 2, true, 81},
        {"temperate, frozen, weather off", 1, 0, 2, 0, 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone is shared by the cases, so each one sets the fields it depends on again.
        Weather& zone = *campaign().weather_zone_list->i_th(1);
        zone.zone = c.kind, zone.primary = c.primary, zone.sea = c.sea;
        campaign().season = c.season;
        w.game->options->weather = c.weather_option;
        campaign().weather_map->put(c.zone_number, 6, 4);
        BlitRecorder recorder;
        w.draw_sprite_on_map_surface(w.tile_surface, w.tile_sprite_array->item(1), 6, 4);
        EXPECT_EQ(frames_of(recorder, "tile_sprites.bmp"), std::vector<int32_t>{c.frame});
    }
}

TEST_F(MapPlacementTest, AUnitFacingLeftComesFromTheMirroredSheets) {
    MainWindow& w = main();
    // Edge 32 makes the unit face left. Frame 10 mirrors to 54 - 10 = 44, the frame expected
    // below, and column 6 starts at 64 * (6 - 4) = 128.
    put_unit(2, 1, {6, 4}, 10).edge_id = 32;
    BlitRecorder recorder;
    w.draw_sprite_on_map_surface(w.unit_surface, w.unit_sprite_array->item(mirrored_unit_frame(10)), 6, 4);
    w.draw_sprite_on_map_surface(w.three_d_flag_surface, w.three_d_flag_sprite_array->item(1), 6, 4);
    // A frozen zone dresses the unit for the cold: the same frame one set of 530 further on.
    campaign().weather_map->put(1, 6, 4);
    campaign().weather_zone_list->i_th(1)->zone = 1;
    w.draw_sprite_on_map_surface(w.unit_surface, w.unit_sprite_array->item(mirrored_unit_frame(10)), 6, 4);
    const std::vector<MapBlit> drawn = map_blits(recorder);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].file, "unit_sprites_3d_mirrored.bmp");
    EXPECT_EQ(drawn[0].frame, 44);
    EXPECT_EQ(drawn[0].dest.left, 128 + w.three_d_unit_alternate_x_offset());
    EXPECT_EQ(drawn[1].file, "flag_sprites_mirrored.bmp");
    EXPECT_EQ(drawn[1].dest.left, 128 + w.three_d_flag_alternate_x_offset());
    EXPECT_EQ(drawn[2].frame, 44 + 530);
}

TEST_F(MapPlacementTest, MilitaryFlagsAreDrawnWithoutKeyAndMinorsBorrowTheirParentsSymbols) {
    MainWindow& w = main();
    // The switch is changed before the refresh, so the draws below use the flat military sheets.
    w.three_d_units = false;
    w.refresh_surfaces();
    BlitRecorder flags;
    w.draw_sprite_on_map_surface(w.military_flag_surface, w.military_flag_sprite_array->item(3), 6, 4);
    w.draw_sprite_on_map_surface(w.resource_flag_surface, w.resource_flag_sprite_array->item(3), 6, 4);
    const std::vector<MapBlit> drawn = map_blits(flags);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].flags & plat::ddraw::DDBLTFAST_SRCCOLORKEY, 0u);
    EXPECT_NE(drawn[1].flags & plat::ddraw::DDBLTFAST_SRCCOLORKEY, 0u);

    struct Case {
        int32_t mobilization, alignment, frame;
    };
    // Unit frames come in sets of 53. At mobilization 100 frame 7 moves on by two sets, 7 + 106 =
    // 113, or with alignment 2 by three, 7 + 159 = 166; at 99 it stays 7.
    for (const Case c : {Case{100, 1, 113}, Case{100, 2, 166}, Case{99, 1, 7}}) {
        SCOPED_TRACE(std::to_string(c.mobilization) + "/" + std::to_string(c.alignment));
        Country& minor = *campaign().country_array->item(20);
        minor.mobilization = c.mobilization, minor.alignment = c.alignment, minor.parent_id = 3;
        put_unit(2, 20, {6, 4}, 7);
        BlitRecorder recorder;
        w.draw_sprite_on_map_surface(w.unit_surface, w.unit_sprite_array->item(7), 6, 4);
        EXPECT_EQ(frames_of(recorder, "unit_sprites_military.bmp"), std::vector<int32_t>{c.frame});
    }
}

TEST_F(MapPlacementTest, ACarrierAmongTheRaidersPlacesItsRaiderMarkByItsOwnModes) {
    MainWindow& w = main();
    const Ref<Carrier> carrier = qz7::testing::make_unit<Carrier>(19, 1);
    // The carrier is put on the raider map only, so its modes have to be found there.
    campaign().raider_map->put(carrier, 6, 4);
    const SpriteFrame raider_mark = w.mode_sprite_array->item(5);
    struct Case {
        int32_t mode, cap_mode, dy;
    };
    // Only the pair of mode 0 and cap mode 2 takes the second offset; changing either value brings
    // back the first.
    for (const Case c : {Case{0, 2, w.carrier_mode_y_offset_2()}, Case{1, 2, w.carrier_mode_y_offset()},
                         Case{0, 0, w.carrier_mode_y_offset()}}) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.cap_mode));
        carrier->mode = c.mode, carrier->cap_mode = c.cap_mode;
        BlitRecorder recorder;
        w.draw_sprite_on_map_surface(w.mode_surface, raider_mark, 6, 4);
        const std::vector<MapBlit> drawn = map_blits(recorder);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].dest.top, 64 * (4 - 2) + c.dy);
    }
    // If the two offsets were equal, the loop above could not tell which one was used.
    ASSERT_NE(w.carrier_mode_y_offset_2(), w.carrier_mode_y_offset());
}

TEST(MirroredFrames, ReverseUnitsInGroupsOf53AndFlagsInRowsOfFive) {
    // Within a set the first and last frames change places: 60 lies in 54 to 106 and becomes 54 +
    // 106 - 60 = 100.
    for (const auto& [i, m] : {std::pair{1, 53}, {107, 159}, {52, 2}, {53, 1}, {106, 54}, {10, 44}, {60, 100}})
        EXPECT_EQ(mirrored_unit_frame(i), m) << i;
    // Flags turn within rows of five: 7 lies in 6 to 10 and becomes 16 - 7 = 9, while 3, the
    // middle one, stays.
    for (const auto& [c, f] : {std::pair{5, 1}, {7, 9}, {10, 6}, {3, 3}, {1, 5}}) EXPECT_EQ(mirrored_flag_frame(c), f) << c;
}

}  // namespace
}  // namespace qz7::test
