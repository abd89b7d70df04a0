/*
 * Draws convoy routes and checks the lines and arrowheads they leave in nb->shapes. A test puts
 * routes into the game's active or inactive list and then calls the painter of the map surface at
 * zoom 0, or that of the buffer at another zoom. The two differ: the buffer wants an active route
 * to end on a port, and the map surface leaves out a segment along the map's edge. Shapes pile up
 * from call to call, so they are cleared between cases.
 */
#include <gtest/gtest.h>

#include "tests/window/overlay_fixture.h"

namespace qz7::test {
namespace {

using plat::gfx::Point;
using qz7::testing::CampaignBuilder;
using Points = std::vector<Point>;

class ConvoyRoutesTest : public OverlayTest {
  protected:
    void start_routes() {
        start_painting(CampaignBuilder(20, 14));
        // Forgets shapes drawn while the game started, so that the tests count only those of the
        // routes.
        nb->shapes.clear();
    }
    // The order of the positions is the direction of travel, which decides where the arrowheads
    // point.
    static Ref<PositionList> route(std::initializer_list<MapPosition> positions) {
        const Ref<PositionList> r = make_ref<PositionList>();
        for (const MapPosition& p : positions) r->extend(p);
        return r;
    }
    void add_active(std::initializer_list<MapPosition> positions) {
        main().game->active_convoy_event_path_list->extend(route(positions));
    }
    void add_inactive(std::initializer_list<MapPosition> positions) {
        main().game->inactive_convoy_event_path_list->extend(route(positions));
    }
    void clear_routes() {
        main().game->active_convoy_event_path_list->wipe_out();
        main().game->inactive_convoy_event_path_list->wipe_out();
        nb->shapes.clear();
    }
    // The wings of the one arrowhead drawn, after its tip.
    Points wings() const {
        // Without exactly one polygon the result is empty, so a comparison with expected wings
        // fails instead of reading a point that isn't there. Point 0 is the tip, and points 1 and
        // 2 are the wings.
        const auto p = polygons();
        if (p.size() != 1) return {};
        return {p[0].points[1], p[0].points[2]};
    }
};

TEST_F(ConvoyRoutesTest, ArrowheadsPointAlongTheStepAtEveryScale) {
    start_routes();
    MainWindow& w = main();
    struct Case {
        const char* name;
        int32_t zoom;
        MapPosition from, to;
        Point tip;
        // Left empty where only the tip is checked.
        Points wings;
    };
    // Tile (4, 4) has its centre at (320, 288) on the map surface, (40 + 40 * 4, 40 * 4 + 20) at zoom 3.
    const Case cases[] = {
        {"two columns right", 0, {4, 4}, {6, 4}, {448, 288}, {{444, 285}, {444, 292}}},
        {"one row up", 0, {4, 4}, {4, 3}, {320, 224}, {{316, 228}, {323, 228}}},
        {"up and right from an even column", 0, {4, 4}, {5, 3}, {384, 256}, {{379, 255}, {382, 261}}},
        {"the same at zoom 3", 3, {4, 4}, {5, 3}, {40 + 40 * 4 + 40, 40 * 4 + 20 - 20}, {{237, 160}, {239, 163}}},
        {"down and left from an odd column", 0, {5, 4}, {4, 5}, {320, 352}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_zoom(c.zoom);
        clear_routes();
        // An inactive route, because at zoom 3 an active one that doesn't end on a port would not
        // be drawn at all.
        add_inactive({c.from, c.to});
        if (c.zoom == 0)
            w.draw_convoy_paths_on_map_surface();
        else
            w.draw_convoy_paths_to_buffer();
        ASSERT_EQ(lines().size(), 1u);
        // At zoom 0 a column is 64 pixels wide and a row 64 high, with odd columns half a row
        // lower. From (4, 4) at (320, 288), tile (5, 3) is one column right and half a row up:
        // (384, 256).
        EXPECT_EQ(lines()[0].points[1], c.tip) << "the line ends on the centre of the next tile";
        ASSERT_EQ(polygons().size(), 1u);
        EXPECT_EQ(polygons()[0].points.front(), c.tip);
        EXPECT_EQ(polygons()[0].points.back(), c.tip);
        if (!c.wings.empty()) {
            EXPECT_EQ(wings(), c.wings);
        }
    }
}

TEST_F(ConvoyRoutesTest, PensTakeTheWidthOfTheScaleAndTheColourOfTheSide) {
    start_routes();
    MainWindow& w = main();
    const Ref<Resource> port = qz7::campaign::make_resource(0, 5);
    campaign().resource_map->put(port, 12, 4);
    auto set_controller = [&](MapPosition p, int32_t id) { campaign().tile_map->item(p)->control_id = id; };
    struct Case {
        const char* name;
        int32_t zoom;
        // Together with the port's side it decides the colour of an active route. An inactive one
        // is grey in any case.
        int32_t start_controller;  // of (4, 4); the route ends on the Allied port at (12, 4)
        bool active;
        // Read without a check below, so each case has to give a colour.
        std::optional<plat::gfx::ColorRef> colour;
        // Two pixels at zoom 0 and 1, one at zoom 2 and 3.
        int32_t width;
    };
    const Case cases[] = {
        {"inactive", 0, 1, false, grey, 2},
        {"Axis to Allied on the map", 0, 1, true, grey, 2},
        {"Allied to Allied on the map", 0, 2, true, red, 2},
        {"neutral start held for the Axis owner", 0, 9, true, blue, 2},
        {"Axis to an Allied port in the buffer", 1, 1, true, blue, 2},
        {"the same at zoom 2", 2, 1, true, blue, 1},
        {"Allied at zoom 3", 3, 2, true, red, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_zoom(c.zoom);
        // Without this the routes and shapes of the previous case would be drawn and counted
        // again.
        clear_routes();
        set_controller({4, 4}, c.start_controller);
        if (c.active)
            add_active({{4, 4}, {6, 4}, {8, 4}, {10, 4}, {12, 4}});
        else
            add_inactive({{4, 4}, {6, 4}, {8, 4}, {10, 4}, {12, 4}});
        if (c.zoom == 0)
            w.draw_convoy_paths_on_map_surface();
        else
            w.draw_convoy_paths_to_buffer();
        // Five positions make four steps, and each step has a line and an arrowhead of its own.
        ASSERT_EQ(lines().size(), 4u);
        ASSERT_EQ(polygons().size(), 4u);
        for (const auto& s : nb->shapes) {
            EXPECT_EQ(s.pen_color, *c.colour);
            EXPECT_EQ(s.pen_width, c.width);
        }
    }
    // The buffer leaves out active routes that end anywhere but on a port.
    campaign().resource_map->put(Ref<Resource>(), 12, 4);
    set_zoom(2);
    clear_routes();
    add_active({{4, 4}, {6, 4}});
    w.draw_convoy_paths_to_buffer();
    EXPECT_TRUE(nb->shapes.empty());
    EXPECT_TRUE(error_log().empty());
}

TEST_F(ConvoyRoutesTest, OnlySegmentsWithBothEndsInViewAreDrawnWithStubsTowardWhereTheRouteGoes) {
    start_routes();
    MainWindow& w = main();
    // With the view starting at column 2, column 3 has its centre at x = 128 and column 5 at x =
    // 256.
    w.map_offset_x = 2;
    // In from column 1, out of view: the first segment is left out and a stub comes in from the left.
    add_inactive({{1, 5}, {3, 5}, {5, 5}});
    w.draw_convoy_paths_on_map_surface();
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0].points, (Points{{128, 384}, {256, 384}}));
    // The stub is one column long and runs in the direction of travel, ending where the drawn
    // segment begins.
    EXPECT_EQ(lines()[1].points, (Points{{64, 384}, {128, 384}}));
    // Only the full segment has an arrowhead; the stub has none.
    EXPECT_EQ(polygons().size(), 1u);

    // Out to column 1 on the way back: the exit stub leaves from the end of the drawn segment.
    clear_routes();
    add_inactive({{5, 5}, {3, 5}, {1, 5}});
    w.draw_convoy_paths_on_map_surface();
    ASSERT_EQ(lines().size(), 2u);
    // Starts at column 3, the last position in view, and points left to where the route leaves.
    EXPECT_EQ(lines()[1].points, (Points{{128, 384}, {64, 384}}));

    // A position repeated is no step, and a route of one position draws nothing.
    clear_routes();
    add_inactive({{5, 5}, {5, 5}});
    add_inactive({{5, 5}});
    // Two positions four columns and four rows apart aren't neighbours, so no line and no stub
    // joins them.
    add_inactive({{5, 5}, {9, 9}});
    w.draw_convoy_paths_on_map_surface();
    EXPECT_TRUE(nb->shapes.empty());
}

TEST_F(ConvoyRoutesTest, ASegmentAlongTheMapsEdgeIsLeftOutOnTheMapSurfaceOnly) {
    start_routes();
    MainWindow& w = main();
    add_inactive({{0, 2}, {0, 3}});
    w.draw_convoy_paths_on_map_surface();
    EXPECT_TRUE(nb->shapes.empty());
    // The same route at zoom 1 goes into the buffer, where the map's edge is no reason to leave it
    // out.
    set_zoom(1);
    w.draw_convoy_paths_to_buffer();
    EXPECT_EQ(lines().size(), 1u);
    // The war map and zoom 0 draw nothing into the buffer.
    for (int32_t zoom : {0, 4}) {
        set_zoom(zoom);
        nb->shapes.clear();
        w.draw_convoy_paths_to_buffer();
        EXPECT_TRUE(nb->shapes.empty());
    }
}

TEST_F(ConvoyRoutesTest, OneArrowheadATileTheActiveOneWinning) {
    start_routes();
    MainWindow& w = main();
    add_inactive({{4, 4}, {6, 4}});
    add_inactive({{8, 4}, {6, 4}});
    // Comes from above while the other two come from the sides, so the arrowhead shows which route
    // it belongs to.
    add_active({{6, 3}, {6, 4}});
    w.draw_convoy_paths_on_map_surface();
    EXPECT_EQ(lines().size(), 3u) << "every line is drawn";
    ASSERT_EQ(polygons().size(), 1u);
    EXPECT_EQ(polygons()[0].pen_color, blue);
    // The tip is at (448, 288). This wing lies 3 pixels right of it and 3 above, so the arrow
    // points down.
    EXPECT_EQ(polygons()[0].points[1], (Point{451, 285})) << "the active route's own direction: down";
}

TEST_F(ConvoyRoutesTest, NothingIsDrawnWhileASurfaceIsLostAndEveryDeviceContextIsGivenBack) {
    start_routes();
    MainWindow& w = main();
    add_inactive({{4, 4}, {6, 4}, {8, 4}});
    add_active({{4, 5}, {6, 5}});
    // While the surface is lost the painter must do nothing and must not fail; the same routes are
    // drawn once it is restored.
    w.map_surface->lose();
    w.draw_convoy_paths_on_map_surface();
    EXPECT_TRUE(nb->shapes.empty());
    w.map_surface->restore();
    w.draw_convoy_paths_on_map_surface();
    // Two steps of the inactive route and one of the active, ending on three different tiles, so
    // no arrowhead gives way to another.
    EXPECT_EQ(polygons().size(), 3u);
    // Each route and arrowhead gave its device context back: the surface takes a blit again.
    EXPECT_EQ(w.map_surface->blt_color_fill(nullptr, 0), plat::ddraw::DD_OK);
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test
