/*
 * Composes the map at zoom 2 and zoom 4 and checks through recorded blits and pixels what lands in
 * the map buffer. At zoom 2 draw_map_layers_on_background paints the map in groups on the map
 * surface and copies each group into the buffer, while draw_map_layer_to_buffer adds what those
 * copies cannot show. At zoom 4 it leaves the buffer alone and the war map functions fill it. When
 * composing at zoom 2 fails, the window goes back to zoom 0. start_busy_map supplies a dense
 * campaign; the finer checks start from a nearly empty one.
 */
#include <gtest/gtest.h>

#include "tests/window/map_painting_fixture.h"
#include "tools/campaign/campaign_defaults.h"
#include "window/map/map_layer.h"

namespace qz7::test {
namespace {

using plat::ddraw::BlitRecord;
using plat::gfx::Rect;
using qz7::testing::CampaignBuilder;
using qz7::testing::make_unit;

// The map composed at zoom 2 (tiles 96 x 48) into the map buffer.
class ZoomCompositionTest : public MapPaintingTest {
  protected:
    // Units, resources, rivers, roads and weather over the whole map, every decoration switched on.
    void start_busy_map(int32_t width, int32_t height) {
        start_painting(CampaignBuilder(width, height), [](Campaign& c) {
            c.weather_map->fill(1);
            c.weather_zone_list->i_th(1)->secondary = 1;
            const int32_t w = c.tile_map->width(), h = c.tile_map->height();
            // The outermost tiles get no road, resource or unit. The rest follows from the
            // coordinates, so each run has the same map: (3, 1) has the sum 4 and gets a resource
            // with index 4 and level 0; (1, 1) has the sum 2, but 5 + 1 = 6 divides by 3, so it
            // gets a carrier.
            for (int32_t x = 1; x < w - 1; ++x)
                for (int32_t y = 1; y < h - 1; ++y) {
                    const Ref<Terrain> road = make_ref<Terrain>();
                    road->index = 1 + (x + y) % 5;
                    c.road_map->put(road, x, y);
                    if ((x + y) % 4 == 0) {
                        const Ref<Resource> r = qz7::campaign::make_resource((x * y) % 6, 1 + x % 10);
                        r->index = 1 + x % 4;
                        r->level = x % 3;
                        c.resource_map->put(r, x, y);
                    } else if ((x * 5 + y) % 3 == 0) {
                        // The explicit Ref<Unit> gives both branches of the conditional one common
                        // type.
                        const Ref<Unit> u = (x % 2) ? Ref<Unit>(make_unit<Carrier>(19, 2)) : make_unit<Hq>(0, 1);
                        u->index = 1 + (x + 2 * y) % 50;
                        u->edge_id = (y % 2) ? 32 : 8;
                        c.unit_map->put(u, x, y);
                    }
                }
        });
        MainWindow& w = main();
        w.game->options->weather = true;
        w.grid = w.national_colors = w.borders = true;
        w.unit_strength_values = w.resource_strength_values = w.research_values = true;
        set_zoom(2);
        w.refresh_surfaces();
    }
    // Every transfer into the buffer succeeded and stayed inside it.
    void expect_buffer_blits_inside(const BlitRecorder& recorder) {
        const MainWindow& w = main();
        for (const BlitRecord& b : recorder.into(w.map_buffer_surface)) {
            // A failed ASSERT leaves only this helper, so a caller's loop reports the first bad
            // blit of a view and still goes on to the next view.
            ASSERT_EQ(b.result, plat::ddraw::DD_OK);
            ASSERT_TRUE(b.dest.left >= 0 && b.dest.top >= 0 && b.dest.right <= w.map_buffer_surface->width() &&
                        b.dest.bottom <= w.map_buffer_surface->height());
        }
    }
};

TEST_F(ZoomCompositionTest, EveryViewAtZoomTwoComposesInsideTheBufferWithoutFallingBack) {
    // 27 columns: the last even offset shows one column past the map; 10 x 6 fits the view whole.
    for (const auto& [width, height] : {std::pair{27, 18}, {10, 6}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        start_busy_map(width, height);
        MainWindow& w = main();
        // Read after start_busy_map has set zoom 2, since the number of tiles in view depends on
        // the zoom.
        const int32_t cols = w.max_visible_horizontal_tiles(), rows = w.max_visible_vertical_tiles();
        // Steps of two keep the column offset even. The 10 x 6 map fits the view, so there only
        // the view at (0, 0) is drawn.
        for (int32_t x = 0; x <= std::max(0, width - cols + 1); x += 2)
            for (int32_t y = 0; y <= std::max(0, height - rows); ++y) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                w.map_offset_x = x;
                w.map_offset_y = y;
                BlitRecorder recorder;
                w.draw_map_layers_on_background();
                // A failed composition falls back to zoom 0 and still draws a map, so blits alone
                // would not show that zoom 2 was given up.
                ASSERT_EQ(w.zoom, 2);
                // The check of the rectangles passes on an empty list, so a minimum number of
                // blits is required as well.
                EXPECT_GT(recorder.count_into(w.map_buffer_surface), 50);
                expect_buffer_blits_inside(recorder);
            }
        EXPECT_TRUE(error_log().empty());
    }
}

TEST_F(ZoomCompositionTest, EveryViewAtZoomFourShowsTheWarMapAndItsMarksInsideTheBuffer) {
    start_busy_map(27, 18);
    MainWindow& w = main();
    set_zoom(4);
    for (const auto& [x, y] : {std::pair{0, 0}, {6, 3}, {12, 8}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        w.map_offset_x = x;
        w.map_offset_y = y;
        BlitRecorder recorder;
        w.draw_map_layers_on_background();
        EXPECT_EQ(recorder.count_into(w.map_buffer_surface), 0) << "the war map is not composed";
        // The order matters: the war map picture is made first, then copied into the buffer, and
        // the marks go on top. The offsets are compared afterwards because the view must be back
        // where it was.
        w.reset_war_map_surface();
        w.draw_war_map_to_buffer();
        w.draw_activation_sprites_to_buffer(true);
        EXPECT_EQ(w.map_offset_x, x);
        EXPECT_EQ(w.map_offset_y, y);
        int32_t marks = 0;
        for (const BlitRecord& b : recorder.into(w.map_buffer_surface)) {
            const bool mark = b.source == w.activation_surface.get();
            // Counted before the skip below, so marks left out at the edge are among the more than
            // twenty expected.
            marks += mark;
            // A mark on the map's edge may reach past the buffer and is left out.
            if (mark && b.result == plat::ddraw::DDERR_INVALIDRECT) continue;
            ASSERT_EQ(b.result, plat::ddraw::DD_OK);
            ASSERT_TRUE(b.dest.left >= 0 && b.dest.top >= 0 && b.dest.right <= w.map_buffer_surface->width() &&
                        b.dest.bottom <= w.map_buffer_surface->height());
        }
        EXPECT_GT(marks, 20);
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(ZoomCompositionTest, EachGroupIsAKeyedCopyOverTheGroupsBelowAndWhiteArtSurvivesTheKey) {
    // Ground everywhere and a road on tile (4, 4), nothing else.
    start_painting(CampaignBuilder(27, 18), [](Campaign& c) {
        const Ref<Terrain> road = make_ref<Terrain>();
        road->index = 1;
        c.road_map->put(road, 4, 4);
    });
    MainWindow& w = main();
    set_zoom(2);
    w.refresh_surfaces();
    // The road drawn in pure white: the key is the fill colour -1, which no picture holds.
    plat::gfx::Bitmap& roads = w.road_surface->pixels();
    // The corner pixel is taken as the sheet's background colour. Pixels of that colour stay as
    // they are, so the road keeps its shape and only its own pixels turn white.
    const plat::gfx::ColorRef road_key = roads.pixel(0, 0);
    for (int32_t y = 0; y < roads.height(); ++y)
        for (int32_t x = 0; x < roads.width(); ++x)
            if (roads.pixel(x, y) != road_key) roads.set_pixel(x, y, plat::gfx::rgb(255, 255, 255));
    BlitRecorder recorder;
    w.draw_map_layers_on_background();

    std::vector<uint32_t> copies, fills;
    for (const BlitRecord& b : recorder.blits()) {
        if (b.target == w.map_buffer_surface.get() && b.source == w.map_surface.get()) copies.push_back(b.flags);
        if (b.target == w.map_surface.get() && b.kind == BlitRecord::Kind::color_fill) fills.push_back(b.flags);
    }
    using plat::ddraw::DDBLT_KEYSRC;
    using plat::ddraw::DDBLT_WAIT;
    // The first group lies under everything and is copied plain. The three after it are keyed, so
    // that their unpainted pixels let the groups below show through.
    EXPECT_EQ(copies, (std::vector<uint32_t>{DDBLT_WAIT, DDBLT_WAIT | DDBLT_KEYSRC, DDBLT_WAIT | DDBLT_KEYSRC,
                                             DDBLT_WAIT | DDBLT_KEYSRC}));
    // Three fills for four copies, since the plain first copy needs no key colour. The fill -1 is
    // 0xFFFFFFFF while white art is 0x00FFFFFF, so the key does not swallow it.
    EXPECT_EQ(fills, (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));

    // The ground of the first group shows around the white road of the second, and the fill colour of
    // the later groups never reaches the buffer.
    const std::set<plat::gfx::ColorRef> seen =
        colours_in(*w.map_buffer_surface, Rect{4 * 48, 4 * 48, 4 * 48 + 96, 5 * 48});
    // The colours come from tile (4, 4): left 4 * 48 = 192 to 288, top 192 to 240.
    EXPECT_TRUE(seen.count(plat::gfx::rgb(255, 255, 255)));
    EXPECT_TRUE(seen.count(sheet_code("tile_sprites.bmp", 1)));
    // A sample of every third pixel each way. The full 32 bits are compared, so white art passes
    // and only the fill colour fails.
    for (int32_t y = 0; y < 600; y += 3)
        for (int32_t x = 0; x < 900; x += 3) ASSERT_NE(w.map_buffer_surface->pixel(x, y), 0xFFFFFFFFu);
    EXPECT_TRUE(error_log().empty());
}

TEST_F(ZoomCompositionTest, AFailureAtZoomTwoFallsBackToFullSizeWithAnEvenOffsetAndOneLine) {
    start_busy_map(30, 18);
    MainWindow& w = main();
    // The small light tiles went missing: the zoomed composition cannot go on.
    w.light_tile_sprite_array.reset();
    // Odd, and too far right for the full-size view: 30 columns less the 16 in view leave 14 as
    // the last offset, which is even already. Row 3 can stay, because 3 + 11 rows end at 14 of 18.
    w.map_offset_x = 27;
    w.map_offset_y = 3;
    BlitRecorder recorder;
    w.draw_map_layers_on_background();
    EXPECT_EQ(w.zoom, 0);
    // Pulled back so that the full-size view ends at the map's last column, on an even column.
    EXPECT_EQ(w.map_offset_x, 14);
    EXPECT_EQ(w.map_offset_y, 3);
    // The fallback has filled the array that was reset above, so the window is not left without
    // its light tiles.
    EXPECT_TRUE(w.light_tile_sprite_array.has_value());
    EXPECT_EQ(w.tile_width(), 128);
    EXPECT_FALSE(blits_of(recorder, "tile_sprites.bmp").empty()) << "the map is composed at full size";
    const std::vector<std::string> log = error_log();
    // Exactly one line: the failure is reported, and composing again at full size adds no second
    // report.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("FAILED(draw_map_layers_on_background)"), std::string::npos) << log[0];
}

TEST_F(ZoomCompositionTest, TheBufferLayersDrawOnlyWhatTheShrunkCopyCannotShow) {
    start_busy_map(27, 18);
    MainWindow& w = main();
    Campaign& c = campaign();
    // A friendly air fleet selected at (6, 4), with a friendly HQ of its own country in reach of both
    // its interception and its escort.
    const Ref<AirFleet> air = make_unit<AirFleet>(13, 1);
    // The edge to the HQ gets the weight 2.0 below, which stays under the 5 given here.
    air->combat_target_info->sl = 5;
    air->combat_target_info->sn = 5;
    air->combat_target_info->sr = 5.0f;
    c.unit_map->put(air, 6, 4);
    const Ref<Hq> hq = make_unit<Hq>(0, 1);
    // In the busy map (8, 4) holds a resource and (6, 4) neither a resource nor a unit, so no
    // generated unit is replaced by these two.
    c.unit_map->put(hq, 8, 4);
    c.weather_map->fill(0);
    const Ref<MapEdge> edge = make_ref<MapEdge>();
    edge->node2 = MapPosition::make(8, 4);
    edge->weight = 2.0f;
    w.air_fleet_range_list->extend(edge);
    w.intercept_range_highlights = w.escort_range_highlights = true;
    w.unit_position_selected = true;
    w.last_unit_position_selected = MapPosition::make(6, 4);
    w.placing_new_unit = true;
    w.unit_purchase_placement_list->extend(MapPosition::make(3, 3));

    // Frames are returned in drawing order, and an empty file name lets each blit through. The
    // optional array is dereferenced without a check, so it must hold a value when this is called.
    auto frames_drawn = [&](const MainWindow::MapLayer& layer, const std::optional<SpriteArray>& sprites,
                            const plat::ddraw::SurfaceRef& sheet, const std::string& file) {
        BlitRecorder recorder;
        w.draw_map_layer_to_buffer(layer, *sprites, sheet);
        std::vector<std::pair<int32_t, int32_t>> frames;  // (frame, left)
        for (const MapBlit& b : blits_into(recorder, w.map_buffer_surface))
            if (file.empty() || b.file == file) frames.emplace_back(b.frame, b.dest.left);
        return frames;
    };
    // Resources stand all over the busy map, so an empty result means the layer holds them back,
    // not that there was nothing to draw.
    EXPECT_TRUE(frames_drawn(c.resource_map, w.resource_sprite_array, w.resource_surface, "").empty());
    // Only the placement tile is lit; during a replay none is.
    const auto lit = frames_drawn(c.tile_map, w.light_tile_sprite_array, w.light_tile_surface, "");
    ASSERT_EQ(lit.size(), 1u);
    // Column 3 of the placement tile (3, 3) at 48 pixels a column gives 144.
    EXPECT_EQ(lit[0].second, 3 * 48);
    w.playing_replay = true;
    EXPECT_TRUE(frames_drawn(c.tile_map, w.light_tile_sprite_array, w.light_tile_surface, "").empty());
    w.playing_replay = false;
    // The HQ at (8, 4) carries both the interception and the escort silhouette.
    std::vector<int32_t> on_hq;
    // Only the left edge is looked at: 384 to 479 takes in columns 8 and 9 in every row, so a
    // silhouette on another unit there would add a frame and fail the comparison.
    for (const auto& [frame, left] :
         frames_drawn(c.unit_map, w.unit_sprite_array, w.unit_surface, "unit_silhouettes_sprites_zoom.bmp"))
        if (left >= 8 * 48 && left < 10 * 48) on_hq.push_back(frame);
    EXPECT_EQ(on_hq, (std::vector<int32_t>{2, 3}));
}

TEST_F(ZoomCompositionTest, MoraleBarsAndResourceFiguresLieAtTheZoomedPlaces) {
    start_painting(CampaignBuilder(27, 18));
    MainWindow& w = main();
    set_zoom(2);
    w.refresh_surfaces();
    Country& axis = *campaign().country_array->item(1);
    axis.morale = 30;
    axis.initial_morale = 100;
    BlitRecorder recorder;
    w.draw_national_morale_to_buffer();
    int32_t filled = 0, empty = 0;
    for (const MapBlit& b : blits_into(recorder, w.map_buffer_surface)) {
        if (b.file != "national_morale_sprites.bmp") continue;
        EXPECT_EQ(b.dest.top, 25) << "half a small tile down, plus one";
        // One blit is expected for each point: morale 30 of an initial 100 gives 30 of frame 25
        // and 70 of frame 33, together the full bar.
        filled += b.frame == 1 + 24;
        empty += b.frame == 1 + 32;
    }
    EXPECT_EQ(filled, 30);
    EXPECT_EQ(empty, 70);

    // A resource of strength 5 shows frame 43 beside its marker.
    const Ref<Resource> r = qz7::campaign::make_resource(4, 5);
    campaign().resource_map->put(r, 6, 4);
    // Drops the morale blits, which would otherwise stand in the list beside the single figure
    // expected below.
    recorder.clear();
    w.draw_resource_strength_value_to_buffer(6, 4);
    const std::vector<MapBlit> figures = blits_into(recorder, w.map_buffer_surface);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].frame, 43);
    // Column 6 starts at 288 and row 4 at 192; the figure sits 2 pixels right of and 3 below the
    // window's strength offset from there.
    EXPECT_EQ(figures[0].dest.left, 6 * 48 + w.resource_strength_x_offset() + 2);
    EXPECT_EQ(figures[0].dest.top, 4 * 48 + w.resource_strength_y_offset() + 3);
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test
