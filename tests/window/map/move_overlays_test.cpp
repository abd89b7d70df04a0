/*
 * Paints path previews and selection highlights through the main window and checks the traces they
 * leave: pixels of the buffer, texts written and sprites copied. The tests put units on a small
 * campaign, set the window's state directly and then call its draw methods. Recorded texts outlive
 * a draw, so a test that reads them clears them first, and a BlitRecorder is made anew or cleared
 * for the same reason. Flags and lists carry over from one loop pass or block to the next within a
 * test, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "tests/window/map_painting_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;
using qz7::testing::CampaignBuilder;

// The path previews and the selection highlight at zoom 0 with the view on the map's corner: the
// centre of tile (x, y) is (64 + 64 x, 64 y + 32), half a tile lower in odd columns.
class MoveOverlaysTest : public MapPaintingTest {
  protected:
    void SetUp() override {
        MapPaintingTest::SetUp();
        start_painting(CampaignBuilder(20, 14));
    }
    // A range of the unit at (6, 4) along (6, 5) and (7, 5) to (8, 6), which costs 2.5.
    void lay_range() {
        // The last argument of each edge is the cost from the start, not of the step: 1.0, 2.0 and
        // 2.5 mean steps of 1, 1 and 0.5. The preview to (8, 6) therefore shows 2.5 rounded, not
        // the sum 5.5. Wiping first keeps repeated calls from piling up edges.
        MainWindow& w = main();
        w.last_unit_position_selected = {6, 4};
        w.unit_movement_list->wipe_out();
        w.unit_movement_list->extend(MapEdge::make({6, 4}, {6, 5}, 1.0f));
        w.unit_movement_list->extend(MapEdge::make({6, 5}, {7, 5}, 2.0f));
        w.unit_movement_list->extend(MapEdge::make({7, 5}, {8, 6}, 2.5f));
    }
    plat::gfx::ColorRef buffer_pixel(int32_t x, int32_t y) { return surface_pixel_at(*main().map_buffer_surface, x, y); }
    // The labels written, in order: the last DrawText of each outlined label is its face.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        // The outline copies have another colour, so filtering by white leaves one entry for each
        // label.
        for (const plat::gfx::TextDrawn& t : nb->texts)
            if (t.color == white) out.push_back(t.text);
        return out;
    }
};

TEST_F(MoveOverlaysTest, AMoveShowsTheRedWayBetweenTileCentresWithItsCostAndEndMarker) {
    MainWindow& w = main();
    put_unit<LandUnit>(2, 1, {6, 4});
    lay_range();
    nb->texts.clear();
    // Taken before the draw and compared at the end: the preview must release each device context
    // it opens.
    const int64_t live_dcs = plat::gfx::live_dc_count();
    BlitRecorder recorder;
    expect_wait([&] { w.draw_weighted_unit_movement_path_to_buffer({8, 6}); }, 10);
    // The middles of the first two steps (448, 288) -> (448, 352) -> (512, 384); the last one, on to
    // (576, 416), lies under the end marker.
    EXPECT_EQ(buffer_pixel(448, 320), red);
    EXPECT_EQ(buffer_pixel(480, 368), red);
    EXPECT_EQ(labels(), (std::vector<std::string>{"3"}));
    // The label's box is 20 by 20 around the centre of (8, 6): 576 - 10, 416 - 10, 576 + 10, 416 +
    // 10.
    EXPECT_EQ(nb->texts.back().rect, (Rect{566, 406, 586, 426}));
    const std::vector<MapBlit> marks = blits_into(recorder, w.map_buffer_surface);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].file, "selection_sprites.bmp");
    EXPECT_EQ(marks[0].frame, 2);
    // The mark covers a whole tile of 128 by 64, so its corner is half a tile left of and above
    // the centre: (512, 384).
    EXPECT_EQ(marks[0].dest.left, 576 - 64);
    EXPECT_EQ(marks[0].dest.top, 416 - 32);
    EXPECT_EQ(plat::gfx::live_dc_count(), live_dcs);
}

TEST_F(MoveOverlaysTest, FlyersGoStraightAndALaidOutRouteIsDrawnFirstWithItsCostAdded) {
    MainWindow& w = main();
    // The field straight tells which of two probe pixels must be red. The id picks the kind of
    // unit, and the flags vary for two of them: id 6 goes straight once prepared, id 11 as long as
    // tuvo is off.
    struct Case {
        const char* name;
        int32_t id;
        bool prepared, tuvo;
        bool straight;
    };
    const Case cases[] = {
        {"corps", 2, false, false, false},         {"air fleet", 13, false, false, true},
        {"strategic bombers", 15, false, false, true}, {"prepared paratroops", 6, true, false, true},
        {"paratroops on foot", 6, false, false, false}, {"airships", 11, false, false, true},
        {"airships of the later era", 11, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One class serves all the ids, since it has the prepared flag that the paratroop cases
        // need.
        auto& u = put_unit<Paratroops>(c.id, 1, {6, 4});
        u.prepared = c.prepared;
        campaign().tuvo = c.tuvo;
        lay_range();
        // Repaints the buffer from the map, or the red line of the previous case would still be
        // there when the probes are read.
        w.draw_map_surface_to_buffer();
        w.draw_weighted_unit_movement_path_to_buffer({8, 6});
        // The straight line from (448, 288) to (576, 416) passes (512, 352); the way passes (448, 320).
        EXPECT_EQ(buffer_pixel(512, 352) == red, c.straight);
        // With both probes, a draw that paints no line at all fails, and so does one that paints
        // both.
        EXPECT_EQ(buffer_pixel(448, 320) == red, !c.straight);
    }
    // The last case leaves tuvo set.
    campaign().tuvo = false;

    // A route of cost 3 laid out to (6, 5): its black line, label and selection mark, then the way
    // on to (8, 6), whose 2.5 rounds to 3.
    put_unit<LandUnit>(2, 1, {6, 4});
    // The range laid in the last pass of the loop is still in unit_movement_list; the way on from
    // the route's end is drawn from it.
    w.unit_controlled_movement_list->wipe_out();
    w.unit_controlled_movement_list->extend({6, 4});
    w.unit_controlled_movement_list->extend({6, 5});
    w.unit_controlled_movement_weight = 3;
    nb->texts.clear();
    BlitRecorder recorder;
    w.draw_weighted_unit_movement_path_to_buffer({8, 6});
    EXPECT_EQ(labels(), (std::vector<std::string>{"3", "6"}));
    std::vector<int32_t> frames;
    for (const MapBlit& b : blits_into(recorder, w.map_buffer_surface)) frames.push_back(b.frame);
    // Frame 1 marks the end of the laid out route and frame 2 the end of the way, in the order
    // they are drawn.
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2}));

    // A route ending on the view's corner keeps its label but not its mark: (64 - 64, 32 - 32) lies
    // outside the game rectangle.
    w.unit_controlled_movement_list->wipe_out();
    w.unit_controlled_movement_list->extend({1, 0});
    w.unit_controlled_movement_list->extend({0, 0});
    nb->texts.clear();
    BlitRecorder corner;
    w.draw_unit_controlled_movement_path_to_buffer();
    // The label comes from unit_controlled_movement_weight, still 3 from above; wiping the list
    // doesn't change it.
    EXPECT_EQ(labels(), (std::vector<std::string>{"3"}));
    EXPECT_EQ(corner.count_into(w.map_buffer_surface), 0);
}

TEST_F(MoveOverlaysTest, UnloadingShowsOneStepAtEveryZoomAndALostSurfaceShowsNothing) {
    MainWindow& w = main();
    put_unit<Transport>(22, 1, {6, 4});
    w.last_unit_position_selected = {6, 4};
    set_zoom(2);
    w.refresh_surfaces();
    nb->texts.clear();
    BlitRecorder recorder;
    // No range has been laid yet in this test: the step to the neighbouring tile gets its label 1
    // without one.
    w.draw_weighted_unit_unload_path_to_buffer({6, 5});
    EXPECT_EQ(labels(), (std::vector<std::string>{"1"}));
    // At zoom 2 the overlay goes to the zoom buffer, and the full-size buffer must stay untouched.
    EXPECT_EQ(recorder.count_into(w.map_buffer_surface), 0);
    const std::vector<MapBlit> marks = blits_into(recorder, w.zoom_buffer_surface);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].file, "selection_sprites_zoom.bmp");
    EXPECT_EQ(marks[0].frame, 2);
    // The centre of (6, 5) at zoom 2 is (48 + 48 x 6, 48 x 5 + 24); the mark is centred on it.
    EXPECT_EQ(marks[0].dest.left, 336 - 48);
    EXPECT_EQ(marks[0].dest.top, 264 - 24);

    w.zoom_buffer_surface->lose();
    nb->texts.clear();
    recorder.clear();
    // Gives the movement preview a way to draw, so that its silence comes from the lost surface
    // and not from an empty range. Both calls must return without text, blit or logged error.
    lay_range();
    w.draw_weighted_unit_unload_path_to_buffer({6, 5});
    w.draw_weighted_unit_movement_path_to_buffer({8, 6});
    EXPECT_TRUE(nb->texts.empty());
    EXPECT_TRUE(recorder.blits().empty());
    EXPECT_TRUE(error_log().empty());
    w.zoom_buffer_surface->restore();
}

TEST_F(MoveOverlaysTest, TheHighlightLaysTheSelectedHqsSilhouettesOverTheUnitAndUnderItsMarkers) {
    MainWindow& w = main();
    Hq& hq = put_unit<Hq>(0, 1, {5, 5});
    // The tile is entered both as an attached unit's place and as part of the attachment range,
    // and up to two silhouettes are expected on it.
    hq.attached_unit_list->extend({6, 6});
    hq.attachment_range_list->extend({6, 6});
    put_unit<LandUnit>(2, 1, {6, 6}).index = 3;
    w.unit_position_selected = true;
    w.last_unit_position_selected = {5, 5};
    w.hq_attachment_highlights = true;
    w.unit_strength_values = true;
    // Frame 1 needs no mode of the HQ, while frame 4 appears only with one. Counter style 1 moves
    // both up by five: 1 to 6 and 4 to 9. An HQ of country 2 or a replay suppresses both.
    struct Case {
        const char* name;
        int32_t hq_mode, hq_country, counter_style;
        bool replay;
        std::vector<int32_t> silhouettes;
    };
    const Case cases[] = {
        {"HQ in a mode", 1, 1, 0, false, {1, 4}},
        {"counter style 1", 1, 1, 1, false, {6, 9}},
        {"HQ without a mode", 0, 1, 0, false, {1}},
        {"HQ of the side not on the move", 1, 2, 0, false, {}},
        {"replay", 1, 1, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hq.mode = c.hq_mode;
        hq.country_id = hq.control_id = c.hq_country;
        w.land_counter_style = c.counter_style;
        w.playing_replay = c.replay;
        BlitRecorder recorder;
        w.draw_unit_selection_highlight_on_map_surface({6, 6});
        const std::vector<MapBlit> drawn = map_blits(recorder);
        // Stops here if too little was drawn, because drawn[0] is read next.
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].file, "selection_sprites.bmp");
        EXPECT_EQ(drawn[0].frame, 1);
        std::vector<int32_t> silhouettes;
        // The starting values make the order check hold when a kind is absent: without silhouettes
        // the last one stays 0, and without plates the first one stays at the end of the list.
        size_t last_silhouette = 0, first_plate = drawn.size();
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].file == "unit_silhouettes_sprites.bmp") {
                silhouettes.push_back(drawn[i].frame);
                last_silhouette = i;
            }
            if (drawn[i].file == "strength_sprites.bmp" && first_plate == drawn.size()) first_plate = i;
        }
        EXPECT_EQ(silhouettes, c.silhouettes);
        EXPECT_LT(last_silhouette, first_plate);
        // The unit's own figure is drawn exactly once in each case, with the index 3 given above
        // as its frame.
        EXPECT_EQ(frames_of(recorder, "unit_sprites_3d.bmp"), (std::vector<int32_t>{3}));
    }
    // The replay case comes last and leaves the flag set. Without the reset it would still be on
    // for the cut-off tile below.
    w.playing_replay = false;

    // An odd column's tile on the last visible row is cut off by the view: no highlight at all.
    const int32_t last_row = w.max_visible_vertical_tiles() - 1;
    put_unit<LandUnit>(2, 1, {7, last_row});
    BlitRecorder recorder;
    w.draw_unit_selection_highlight_on_map_surface({7, last_row});
    EXPECT_TRUE(map_blits(recorder).empty());
}

TEST_F(MoveOverlaysTest, TheEscortSilhouetteNeedsTheRangeTheStrikeReachAndClearWeather) {
    MainWindow& w = main();
    AirFleet& air = put_unit<AirFleet>(13, 1, {3, 3});
    put_unit<LandUnit>(2, 2, {6, 6});
    w.unit_position_selected = true;
    w.last_unit_position_selected = {3, 3};
    w.escort_range_highlights = true;
    w.land_counter_style = 0;
    // This edge keeps (6, 6) in the fleet's range in all the cases, so that only sr and the
    // weather decide. A reach of exactly 4.0 is enough, 3.5 is not.
    w.air_fleet_range_list->extend(MapEdge::make({3, 3}, {6, 6}, 4.0f));
    // A reference into the campaign's list: changing secondary in the loop changes the weather of
    // (6, 6), which is assigned to zone 1 below.
    Weather& zone = *campaign().weather_zone_list->i_th(1);
    struct Case {
        const char* name;
        float sr;
        int32_t secondary;
        std::vector<int32_t> silhouettes;
    };
    const Case cases[] = {
        {"within reach", 4.0f, 0, {3}},
        {"out of reach", 3.5f, 0, {}},
        {"snow", 4.0f, 2, {}},
    };
    w.game->options->weather = true;
    campaign().weather_map->put(1, {6, 6});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        air.combat_target_info->sr = c.sr;
        zone.secondary = c.secondary;
        BlitRecorder recorder;
        w.draw_unit_selection_highlight_on_map_surface({6, 6});
        EXPECT_EQ(frames_of(recorder, "unit_silhouettes_sprites.bmp"), c.silhouettes);
        // The single weather sprite shows that the snow really reached the tile. The snow case has
        // the same reach as the first, so the weather alone removes its silhouette.
        EXPECT_EQ(frames_of(recorder, "weather_sprites.bmp").size(), c.secondary == 0 ? 0u : 1u);
    }
}

TEST_F(MoveOverlaysTest, TheHighlightedUnitKeepsItsMirroredFigureOrItsParentsCounter) {
    MainWindow& w = main();
    Country& minor = *campaign().country_array->item(12);
    minor.parent_id = 3;
    minor.mobilization = 100;
    // Mirrored frames count backwards within a row of 53: 12 becomes 54 - 12 = 42, and 60 in the
    // second row becomes 160 - 60 = 100. The counters lie whole rows further on: 12 + 3 x 53 = 171
    // for alignment 2 and 12 + 2 x 53 = 118 for alignment 1.
    struct Case {
        const char* name;
        bool three_d;
        int32_t country, alignment, index;
        bool left;
        const char* file;
        int32_t frame;  // 0: no figure
    };
    const Case cases[] = {
        {"3D, facing left", true, 1, 1, 12, true, "unit_sprites_3d_mirrored.bmp", 42},
        {"3D, facing left, second row", true, 1, 1, 60, true, "unit_sprites_3d_mirrored.bmp", 100},
        {"counter of an Allied minor", false, 12, 2, 12, false, "unit_sprites_military.bmp", 171},
        {"counter of an Axis minor", false, 12, 1, 12, false, "unit_sprites_military.bmp", 118},
        {"counter of a minor of no side", false, 12, 0, 12, false, "unit_sprites_military.bmp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.three_d_units = c.three_d;
        w.refresh_surfaces();
        minor.alignment = c.alignment;
        Unit& u = put_unit<LandUnit>(2, c.country, {6, 6});
        u.index = c.index;
        // An edge_id of 32 turns the figure to the left, 0 leaves it unmirrored.
        u.edge_id = c.left ? 32 : 0;
        BlitRecorder recorder;
        w.draw_unit_selection_highlight_on_map_surface({6, 6});
        // The selection mark is expected even where the minor has no side and no figure is drawn.
        EXPECT_EQ(frames_of(recorder, "selection_sprites.bmp"), (std::vector<int32_t>{1}));
        EXPECT_EQ(frames_of(recorder, c.file), c.frame == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.frame});
    }
}

}  // namespace
}  // namespace qz7::test
