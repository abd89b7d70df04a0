/*
 * Drives the scrolling of the map view in a started game and checks the offsets, the position
 * text, the blits and the focus rules that go with it. Most tests set the key state directly, call
 * animate_scroll or on_timer once per step and read the offsets back. The last two go the long way
 * instead: key events through nb->input, ticks from the fake clock and pump to deliver them. Key
 * state, cursor and view offsets carry over from one case to the next, so the cases place the view
 * afresh and let their keys go. A sideways step is two columns, an upright one a single row.
 */
#include <gtest/gtest.h>

#include "engine/game.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/window/game_screen_fixture.h"

namespace qz7::test {
namespace {

using plat::ui::VK_DOWN;
using plat::ui::VK_LEFT;
using plat::ui::VK_RIGHT;
using plat::ui::VK_UP;

class MapScrollingTest : public GameScreenTest {
  protected:
    // The cursor is put to rest last: at a screen edge it would scroll by itself and add to what a
    // key does.
    void SetUp() override {
        GameScreenTest::SetUp();
        start_europe();
        rest_cursor();
    }
    void TearDown() override {
        // A failing ASSERT leaves a test before its own hold(vk, false), and the key state belongs
        // to the window system, not to this fixture. Letting go of the four keys here keeps a
        // later test from scrolling by itself.
        for (int vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) plat::ui::windows().set_key_down(vk, false);
        GameScreenTest::TearDown();
    }
    // The cursor away from every edge of the screen.
    void rest_cursor() { nb->cursor = {nb->screen_info.width / 2, nb->screen_info.height / 2}; }
    // Changes the key state only; the caller then runs animate_scroll or on_timer itself. Tests
    // about key events use nb->input and pump instead.
    void hold(int vk, bool down = true) { plat::ui::windows().set_key_down(vk, down); }
    // Writes the offsets directly, with no clamping and no drawing, so a caller must pass a
    // position that suits the map.
    void place_view(int32_t x, int32_t y) {
        main().map_offset_x = x;
        main().map_offset_y = y;
    }
    MapPosition offsets() const { return MapPosition::make(window->map_offset_x, window->map_offset_y); }
    // The position texts written since the texts were cleared, such as "(12, 7)"; the outline's
    // repeats of one text count once.
    std::vector<std::string> position_texts() const {
        std::vector<std::string> out;
        // Compares with the last text kept only: a text that comes back after a different one is
        // listed again. The caller clears nb->texts first, or earlier texts are counted too.
        for (const auto& t : nb->texts)
            if (!t.text.empty() && t.text.front() == '(' && (out.empty() || out.back() != t.text))
                out.push_back(t.text);
        return out;
    }
};

TEST_F(MapScrollingTest, EdgesAndArrowKeysMoveTwoColumnsOrOneRowOneDirectionATime) {
    MainWindow& w = main();
    const int sw = nb->screen_info.width, sh = nb->screen_info.height;
    struct Case {
        const char* name;
        plat::gfx::Point cursor;
        std::vector<int> keys;
        // Passed on to animate_scroll; with false a held arrow key is ignored.
        bool arrows;
        // The expected change of the offsets. Where two directions are asked for at once, the
        // sideways one wins: Left with Up gives (-2, 0), and so does the top left corner.
        int32_t dx, dy;
    };
    const Case cases[] = {
        {"left edge", {0, sh / 2}, {}, true, -2, 0},
        {"right edge", {sw - 1, sh / 2}, {}, true, 2, 0},
        {"top edge", {sw / 2, 0}, {}, true, 0, -1},
        {"bottom edge", {sw / 2, sh - 1}, {}, true, 0, 1},
        {"one pixel in from the edge", {1, sh / 2}, {}, true, 0, 0},
        {"Left arrow", {sw / 2, sh / 2}, {VK_LEFT}, true, -2, 0},
        {"Right arrow", {sw / 2, sh / 2}, {VK_RIGHT}, true, 2, 0},
        {"Up arrow", {sw / 2, sh / 2}, {VK_UP}, true, 0, -1},
        {"Down arrow", {sw / 2, sh / 2}, {VK_DOWN}, true, 0, 1},
        {"Left and Up together", {sw / 2, sh / 2}, {VK_LEFT, VK_UP}, true, -2, 0},
        {"Right and Down together", {sw / 2, sh / 2}, {VK_DOWN, VK_RIGHT}, true, 2, 0},
        {"arrows not asked for", {sw / 2, sh / 2}, {VK_RIGHT}, false, 0, 0},
        {"top left corner", {0, 0}, {}, true, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from (20, 10), far enough inside the map that no border shortens a
        // step.
        place_view(20, 10);
        nb->cursor = c.cursor;
        for (int vk : c.keys) hold(vk);
        w.animate_scroll(c.arrows);
        // Let go before the next case, which would otherwise scroll by this key as well as its
        // own.
        for (int vk : c.keys) hold(vk, false);
        EXPECT_EQ(offsets(), MapPosition::make(20 + c.dx, 10 + c.dy));
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapScrollingTest, TheViewStopsAtEveryEdgeAndMayEndOneColumnPastTheLast) {
    MainWindow& w = main();
    const int32_t n = w.max_visible_horizontal_tiles(), m = w.max_visible_vertical_tiles();
    // Both checks are needed for the rest of the test: a map that fits into the view could not
    // scroll at all.
    ASSERT_LT(n, w.map_width);
    ASSERT_LT(m, w.map_height);
    place_view(0, 0);
    hold(VK_RIGHT);
    std::vector<int32_t> steps;
    // One call per column is more than enough at two columns a step, so the later calls run
    // against the border and show that the view stays there.
    for (int i = 0; i < w.map_width; ++i) {
        w.animate_scroll(true);
        // Keeps an offset only when it differs from the last one, so the calls at the border add
        // nothing and the list reads 2, 4, 6 and so on.
        if (steps.empty() || steps.back() != w.map_offset_x) steps.push_back(w.map_offset_x);
    }
    hold(VK_RIGHT, false);
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], 2 * static_cast<int32_t>(i + 1));
    // Stops once the rest of the map fits: the last column is in view, with an even offset.
    const int32_t last = w.map_offset_x;
    EXPECT_GE(n, w.map_width - last);
    EXPECT_LT(n, w.map_width - (last - 2));
    // The columns that don't fit, rounded up to an even number. With a map 60 wide and 17 columns
    // in view, 43 don't fit and the view stops at 44: the remaining 16 columns fit, while at 42
    // there were still 18.
    EXPECT_EQ(w.map_width - n + (w.map_width - n) % 2, last);

    hold(VK_DOWN);
    for (int i = 0; i < w.map_height; ++i) w.animate_scroll(true);
    hold(VK_DOWN, false);
    // Rows move one at a time, so nothing is rounded here.
    EXPECT_EQ(w.map_offset_y, w.map_height - m) << "down stops with the last row in view";

    // The top left corner of the screen only ever scrolls left: with the view at column 0 nothing
    // moves, not even upwards.
    place_view(0, 5);
    nb->cursor = {0, 0};
    // The screen is marked before the scroll so that changed_pixels counts only what
    // animate_scroll draws.
    mark_screen();
    BlitRecorder recorder;
    w.animate_scroll(true);
    EXPECT_EQ(offsets(), MapPosition::make(0, 5));
    EXPECT_EQ(changed_pixels(), 0) << "at an edge of the map nothing is drawn, not even the mini map";
    EXPECT_TRUE(recorder.blits().empty());

    hold(VK_UP);
    place_view(0, 0);
    w.animate_scroll(true);
    hold(VK_UP, false);
    EXPECT_EQ(offsets(), MapPosition::make(0, 0));
}

TEST_F(MapScrollingTest, ThePositionTextFollowsTheScrollUnlessTheRememberedTileLeftTheMap) {
    MainWindow& w = main();
    // Both ways of remembering the tile agree for a view at (20, 10): 20 + 5 = 25 and 10 + 4 = 14.
    // A step right makes it 22 + 5 = 27, a step down 11 + 4 = 15, which are the numbers in the
    // texts below.
    w.last_map_position = MapPosition::make(25, 14);
    w.last_map_x_before_scroll = 5;
    w.last_map_y_before_scroll = 4;
    struct Case {
        const char* name;
        MapPosition view;
        int vk;
        std::vector<std::string> texts;
    };
    const int32_t n = w.max_visible_horizontal_tiles();
    // The largest even column from which one more step right is still possible. With a map 60 wide
    // and 17 columns in view it is 42, and the step leads to 44.
    const int32_t near_right = w.map_width - n - 1 - (w.map_width - n - 1) % 2;
    const Case cases[] = {
        {"left shows the new first column", {20, 10}, VK_LEFT, {"(18, 14)"}},
        {"up shows the new first row", {20, 10}, VK_UP, {"(25, 9)"}},
        {"right shows the remembered column moved along", {20, 10}, VK_RIGHT, {"(27, 14)"}},
        {"down shows the remembered row moved along", {20, 10}, VK_DOWN, {"(25, 15)"}},
        {"right with the remembered column past the map", {near_right, 10}, VK_RIGHT, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the remembered tile exactly one column past the map after the step: with 60 columns
        // and near_right 42 the distance is 16, and 44 + 16 = 60, while the last column is 59. The
        // value isn't put back, so this case has to come last.
        if (c.texts.empty()) w.last_map_x_before_scroll = w.map_width - near_right - 2;
        place_view(c.view.x, c.view.y);
        nb->texts.clear();
        hold(c.vk);
        w.animate_scroll(true);
        hold(c.vk, false);
        // Without this check, the case that expects no text would also pass if the view had simply
        // stood still.
        EXPECT_NE(offsets(), c.view) << "the view moved";
        EXPECT_EQ(position_texts(), c.texts);
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(MapScrollingTest, APlannedRouteIsDrawnAgainOverTheMovedViewUntilTheUnitHasMoved) {
    MainWindow& w = main();
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "planning");
        place_view(20, 10);
        // The list belongs to the window and still holds the route of the first pass, so it is
        // emptied before it is filled again.
        w.unit_controlled_movement_list->wipe_out();
        w.unit_controlled_movement_list->extend(MapPosition::make(26, 14));
        w.unit_controlled_movement_list->extend(MapPosition::make(27, 14));
        w.unit_moved = moved;
        hold(VK_DOWN);
        // Created after the route is set up, so it records the blits of the scroll alone.
        BlitRecorder recorder;
        w.animate_scroll(true);
        hold(VK_DOWN, false);
        EXPECT_EQ(recorder.count_into(w.map_buffer_surface) > 0, !moved);
    }
    w.unit_moved = false;
    w.unit_controlled_movement_list->wipe_out();
}

TEST_F(MapScrollingTest, TheTimerScrollsOnlyAFocusedShownWindowWithoutAContextMenu) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        // Puts the window into the state of the case. It runs after the window is restored,
        // focused and placed, since those steps would undo "minimized" and "unfocused".
        std::function<void()> set;
        int timer_id;
        bool moves;
    };
    const Case cases[] = {
        {"focused", [] {}, 1, true},
        {"another timer", [] {}, 5, false},
        {"context menu open", [&] { w.track_menu_popped_up = true; }, 1, false},
        {"unfocused", [&] { plat::ui::windows().set_focus(nullptr); }, 1, false},
        {"minimized", [&] { w.show(plat::ui::SW_MINIMIZE); }, 1, false},
        {"replay against the computer", [&] { w.playing_replay = true; }, 1, false},
        {"replay of a network game",
         [&] {
             w.playing_replay = true;
             w.game->options->network = true;
         },
         1, true},
        {"fatal error raised", [&] { w.die_error_raised = true; }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.show(plat::ui::SW_RESTORE);
        plat::ui::windows().set_focus(&w);
        place_view(20, 10);
        c.set();
        hold(VK_RIGHT);
        w.on_timer(c.timer_id);
        hold(VK_RIGHT, false);
        // Undoes what a case may have set, before the next one runs; show and set_focus at the top
        // of the loop undo the rest.
        w.track_menu_popped_up = w.playing_replay = w.die_error_raised = false;
        w.game->options->network = false;
        EXPECT_EQ(w.map_offset_x, c.moves ? 22 : 20);
    }
}

TEST_F(MapScrollingTest, ATapMovesOneStepAndAHeldKeyOneStepPerTickUntilLetGo) {
    MainWindow& w = main();
    struct Case {
        const char* name;
        uint32_t held_ms;  // between the press and the release, on the fake clock
        // The press isn't counted on top of the ticks: 100 ms are two ticks and 4 columns, 250 ms
        // are five ticks and 10. A tap with no tick in between still gives its 2.
        int32_t columns;
    };
    // The scroll timer ticks every 50 ms.
    const Case cases[] = {
        {"a tap between two ticks", 0, 2}, {"held 100 ms", 100, 4}, {"held 250 ms", 250, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place_view(20, 10);
        nb->input.key_down(VK_RIGHT);
        // Delivers the press before the clock moves, so that the first tick already finds the key
        // down.
        pump();
        for (uint32_t t = 0; t < c.held_ms; t += 50) {
            nb->advance(50);
            pump();
        }
        nb->input.key_up(VK_RIGHT);
        pump();
        // Long after the release the view stands where the key left it.
        for (int n = 0; n < 6; ++n) {
            nb->advance(50);
            pump();
        }
        EXPECT_EQ(w.map_offset_x, 20 + c.columns);
        EXPECT_EQ(w.map_offset_y, 10);
    }
}

TEST_F(MapScrollingTest, AKeyLetGoWhileNoWindowHasTheFocusStopsScrolling) {
    MainWindow& w = main();
    place_view(20, 10);
    nb->input.key_down(VK_RIGHT);
    pump();
    plat::ui::windows().set_focus(nullptr);
    nb->input.key_up(VK_RIGHT);
    pump();
    plat::ui::windows().set_focus(&w);
    // Read only after the release and the return of the focus, so steps taken earlier don't count.
    const int32_t x = w.map_offset_x;
    for (int n = 0; n < 4; ++n) {
        nb->advance(50);
        pump();
    }
    // Four ticks with the key still taken as held would move the view by up to 8 columns, well
    // past the 2 allowed here.
    EXPECT_LE(w.map_offset_x, x + 2) << "only the press itself may still take its step";
}

}  // namespace
}  // namespace qz7::test
