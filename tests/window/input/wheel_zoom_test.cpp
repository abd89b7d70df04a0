// The wheel in a game of Europe 1914: two levels a notch, the whole-map view with its marks and its
// pause, and the view pulled back onto the map when it grows.
#include "engine/game.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

TEST_F(GameScreenTest, TheWheelStepsTwoLevelsAndPausesWhereItCannotGoFurther) {
    start_europe();
    MainWindow& w = main();
    ASSERT_EQ(w.zoom, 0);
    struct Notch {
        int delta;
        int32_t zoom;
        uint32_t pause;
    };
    // Towards the player zooms out, away from him back in; 1 and 3 are never reached.
    const Notch notches[] = {{-120, 2, 0}, {-120, 4, 500}, {-120, 4, 500}, {120, 2, 0}, {120, 0, 0}, {120, 0, 500}};
    for (const Notch& n : notches) {
        SCOPED_TRACE(std::to_string(n.delta) + " to zoom " + std::to_string(n.zoom));
        const int32_t x = w.map_offset_x, y = w.map_offset_y;
        BlitRecorder recorder;
        expect_wait([&] { w.on_mouse_wheel(n.delta, 0, 0, 0); }, n.pause);
        EXPECT_EQ(w.zoom, n.zoom);
        if (n.pause != 0) {
            EXPECT_EQ(w.map_offset_x, x);
            EXPECT_EQ(w.map_offset_y, y);
            // The war map with the marks of the units over it.
            int32_t marks = 0;
            for (const plat::ddraw::BlitRecord& b : recorder.into(w.map_buffer_surface))
                marks += b.source == w.activation_surface.get();
            EXPECT_GT(marks, 10);
        }
        EXPECT_EQ(w.tile_width(), n.zoom == 2 ? 96 : 128);
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(GameScreenTest, ZoomingOutAtTheMapsLastColumnAndRowPullsTheViewBackOnAnEvenColumn) {
    start_europe();
    MainWindow& w = main();
    const MapPosition last = w.clamp_view_offsets(w.map_width, w.map_height);
    w.map_offset_x = last.x;
    w.map_offset_y = last.y;
    w.on_mouse_wheel(-120, 0, 0, 0);
    ASSERT_EQ(w.zoom, 2);
    const int32_t columns = w.max_visible_horizontal_tiles(), rows = w.max_visible_vertical_tiles();
    EXPECT_EQ(w.map_offset_x % 2, 0);
    EXPECT_LE(w.map_offset_x + columns, w.map_width);
    EXPECT_GE(w.map_offset_x + columns, w.map_width - 1);
    EXPECT_EQ(w.map_offset_y, w.map_height - rows);
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test
