/*
 * Checks the marks that blink on units which can still act, moving the test clock by hand. One
 * step of animate_unit_flashing needs an expired flash timer; it draws the set belonging to the
 * current phase and then turns the phase in active_units_flashing. At full size the marks go into
 * the map buffer, zoomed out into the zoom buffer. Most tests set units, phase and timer, record
 * the blits of a step and compare left edges and frames. The marks laid down by
 * draw_unit_activation_to_buffer follow partly different rules and have their own test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include "platform/ui/window_system.h"
#include "tests/window/map_painting_fixture.h"

namespace qz7::test {
namespace {

using qz7::testing::CampaignBuilder;

// A 20 x 14 map at 1024 x 768: columns 0 to 15 and rows 0 to 10 are in view at full size.
class UnitFlashingTest : public MapPaintingTest {
  protected:
    void SetUp() override {
        MapPaintingTest::SetUp();
        start_painting(CampaignBuilder(20, 14));
        main().draw_map_layers_on_background();
    }
    template <class T = LandUnit>
    T& put_unit(int32_t id, int32_t country, MapPosition at, int32_t action_points = 3) {
        // The qualified name reaches the base's put_unit, which this one hides; without it the
        // call would find this template again and recurse without end.
        T& u = MapPaintingTest::put_unit<T>(id, country, at);
        u.action_points = action_points;
        return u;
    }
    // The units of the side to move in every state the blinking tells apart; only (2, 2) and (4, 2)
    // can still act.
    void put_mixed_units() {
        put_unit(3, 1, {2, 2});
        // Without action points a unit still counts as able to act while it has a strike left,
        // until combat_target_info->ap is raised to 2 as on the next unit, which gets no mark.
        Unit& striker = put_unit(3, 1, {4, 2}, 0);
        striker.strikes = 1;
        Unit& spent = put_unit(3, 1, {6, 2}, 0);
        spent.strikes = 1;
        spent.combat_target_info->ap = 2;
        put_unit(3, 1, {8, 2}).asleep = true;
        // It has three action points like the first unit, but the fortification date keeps it from
        // blinking.
        put_unit<Engineers>(5, 1, {10, 2}).fortification_start_date = Date::make(1914, 9, 1);
        put_unit(3, 2, {12, 2});
        put_unit(3, 1, {3, 10});   // an odd column in the last visible row
        put_unit(3, 1, {17, 2});   // past the last visible column
    }
    // One expiry of the flash timer, then one blinking step; the marks it drew into `target`.
    std::vector<MapBlit> flash_into(const plat::ddraw::SurfaceRef& target) {
        MainWindow& w = main();
        // The timer is restarted on each call, so one expiry is due 500 ms later. The recorder is
        // created after that and holds only what the blinking step draws.
        w.unit_flash_timer.start();
        nb->advance(500);
        BlitRecorder recorder;
        w.animate_unit_flashing();
        std::vector<MapBlit> marks;
        for (const MapBlit& b : blits_into(recorder, target))
            if (b.file == "activation_sprites.bmp") marks.push_back(b);
        return marks;
    }
    static std::vector<int32_t> lefts_of(const std::vector<MapBlit>& marks) {
        std::vector<int32_t> out;
        for (const MapBlit& m : marks) out.push_back(m.dest.left);
        // Sorted, so the comparisons do not depend on the order in which the units are visited.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(UnitFlashingTest, OnlyTheUnitsThatCanStillActBlinkAndEachPhaseDrawsItsSet) {
    MainWindow& w = main();
    put_mixed_units();
    w.draw_map_layers_on_background();
    const int32_t off = w.activation_x_offset();

    w.active_units_flashing = true;
    std::vector<MapBlit> marks = flash_into(w.map_buffer_surface);
    // Columns lie 64 pixels apart at full size: 128 + off for (2, 2) and 256 + off for (4, 2). The
    // other six units must leave no mark.
    EXPECT_EQ(lefts_of(marks), (std::vector<int32_t>{64 * 2 + off, 64 * 4 + off}));
    for (const MapBlit& m : marks) EXPECT_EQ(m.frame, 1 + 65) << "the second set";
    EXPECT_FALSE(w.active_units_flashing);

    // At full size the composed map already wears the first set: the other phase draws nothing.
    EXPECT_TRUE(flash_into(w.map_buffer_surface).empty());
    // The phase turns even when its step drew nothing; otherwise the second set would never come
    // round again.
    EXPECT_TRUE(w.active_units_flashing);
    EXPECT_TRUE(error_log().empty());
}

TEST_F(UnitFlashingTest, ZoomedOutTheMarksGoOntoTheWorkingCopyAndLeaveTheComposedMapAlone) {
    MainWindow& w = main();
    put_unit(3, 1, {2, 2});
    put_unit(3, 1, {4, 2}, 0).strikes = 1;
    put_unit(3, 1, {6, 2}).asleep = true;
    set_zoom(2);
    // Read after set_zoom, because the tile width changes with the zoom: at zoom 2 the step is 96
    // - 48 = 48 pixels, which puts the marks at 96 + off and 192 + off.
    const int32_t step = w.tile_width() - w.half_tile_width(), off = w.activation_x_offset();
    for (const bool phase : {false, true}) {
        SCOPED_TRACE(phase ? "second set" : "first set");
        w.active_units_flashing = phase;
        BlitRecorder recorder;
        const std::vector<MapBlit> marks = flash_into(w.zoom_buffer_surface);
        EXPECT_EQ(lefts_of(marks), (std::vector<int32_t>{step * 2 + off, step * 4 + off}));
        for (const MapBlit& m : marks) EXPECT_EQ(m.frame, phase ? 66 : 1);
        EXPECT_EQ(w.active_units_flashing, !phase);
    }
    BlitRecorder recorder;
    flash_into(w.zoom_buffer_surface);
    for (const MapBlit& b : blits_into(recorder, w.map_buffer_surface))
        EXPECT_NE(b.file, "activation_sprites.bmp") << "the composed map is the base of the next copy";
}

TEST_F(UnitFlashingTest, ThePhaseTurnsAtMostOncePerHalfSecondOfFiftyMillisecondTicks) {
    MainWindow& w = main();
    put_unit(3, 1, {2, 2});
    ASSERT_TRUE(w.has_focus());
    nb->cursor = {500, 400};
    w.unit_flash_timer.set_delay(500);
    w.unit_flash_timer.start();
    const uint32_t start = nb->now();
    std::vector<uint32_t> turns;
    bool phase = w.active_units_flashing;
    for (int tick = 0; tick < 40; ++tick) {
        nb->advance(50);
        w.on_timer(1);
        // The clock has already moved, so a turn is stamped with the time of its own tick: the
        // tenth tick of 50 ms gives 500. Forty ticks make 2000 ms, room for four turns.
        if (w.active_units_flashing != phase) turns.push_back(nb->now() - start);
        phase = w.active_units_flashing;
    }
    EXPECT_EQ(turns, (std::vector<uint32_t>{500, 1000, 1500, 2000}));
    EXPECT_TRUE(error_log().empty());
}

TEST_F(UnitFlashingTest, NothingBlinksWithoutTheTimerDuringAReplayOrAwayFromTheWindow) {
    MainWindow& w = main();
    put_unit(3, 1, {2, 2});
    nb->cursor = {500, 400};
    // This window has a map but no head-up display for the return of the focus to paint.
    w.show_game = false;
    struct Case {
        const char* name;
        std::function<void()> set;
        int timer_id;
        bool stops_the_timer;
    };
    // The rows with timer id 1 must draw nothing and leave the phase as it is. With ids 5 and 6,
    // for the lost focus and the minimized window, the timer has to stop and the phase falls back
    // to false.
    const Case cases[] = {
        {"timer not started", [&] { w.unit_flash_timer.stop(); }, 1, false},
        {"replay", [&] { w.playing_replay = true; }, 1, false},
        {"network turn not started", [&] { w.game->options->network = true; }, 1, false},
        {"unfocused", [&] { plat::ui::windows().set_focus(nullptr); }, 5, true},
        {"minimized", [&] { w.show(plat::ui::SW_MINIMIZE); }, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case first. The window is then shown and focused, the phase on and
        // 600 ms gone, so a step would be due if the condition applied by set() did not prevent
        // it.
        w.show(plat::ui::SW_RESTORE);
        plat::ui::windows().set_focus(&w);
        w.playing_replay = false;
        w.game->options->network = false;
        w.unit_flash_timer.start();
        w.active_units_flashing = true;
        nb->advance(600);
        c.set();
        BlitRecorder recorder;
        w.on_timer(c.timer_id);
        EXPECT_EQ(recorder.count_into(w.map_buffer_surface), 0);
        EXPECT_EQ(w.active_units_flashing, !c.stops_the_timer);
        // The first case stops the timer in its own set(), so it is found stopped although
        // on_timer is not what stopped it.
        EXPECT_EQ(w.unit_flash_timer.stopped(), c.stops_the_timer || std::string(c.name) == "timer not started");
    }
}

TEST_F(UnitFlashingTest, CompositionMarksSkipTheSelectionTheMovedUnitAndTheCutOffTiles) {
    MainWindow& w = main();
    set_zoom(2);
    const int32_t step = w.tile_width() - w.half_tile_width(), off = w.activation_x_offset();
    put_unit(3, 1, {2, 2});
    put_unit(3, 1, {4, 2});
    put_unit(3, 1, {6, 2});
    Unit& artillery = put_unit<Artillery>(9, 1, {8, 2}, 0);
    artillery.strikes = 1;
    // Ends up with the same action points, strikes and ap as the artillery, yet it is marked here
    // and the artillery is not. In the blinking test a unit with these values gets no mark.
    Unit& army = put_unit(3, 1, {10, 2}, 0);
    army.strikes = 1;
    army.combat_target_info->ap = 2;
    const int32_t last_row = w.map_offset_y + w.max_visible_vertical_tiles() - 1;
    // An odd column in the last visible row stays unmarked, so column 1 appears in none of the
    // lists below.
    put_unit(3, 1, {1, last_row});
    struct Case {
        const char* name;
        std::function<void()> set;
        std::vector<int32_t> columns;
    };
    const Case cases[] = {
        {"every unit that can act", [] {}, {2, 4, 6, 10}},
        {"artillery whose kind strikes for free", [&] { artillery.combat_target_info->ap = 0; }, {2, 4, 6, 8, 10}},
        {"selected and just moved",
         [&] {
             w.unit_position_selected = w.selected_unit_is_moveable = true;
             w.last_unit_position_selected = MapPosition::make(2, 2);
             w.unit_moved = true;
             w.unit_moved_to_position = MapPosition::make(4, 2);
         },
         {6, 10}},
        {"second move of the selected unit",
         [&] {
             w.selected_unit_on_second_move = true;
             w.last_unit_position_selected = MapPosition::make(6, 2);
         },
         {2, 4, 10}},
        {"replay", [&] { w.playing_replay = true; }, {}},
        {"computer's turn", [&] { w.ai_turn = true; }, {}},
        {"units hidden", [&] { w.temporarily_hiding_units = true; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case sets this to 0; without the reset the artillery would stay marked in
        // later cases.
        artillery.combat_target_info->ap = 2;
        // Cleared for each case, so the fourth one shows that the second-move flag hides the
        // selected unit even while unit_position_selected is false.
        w.unit_position_selected = w.selected_unit_is_moveable = w.unit_moved = false;
        w.selected_unit_on_second_move = w.playing_replay = w.ai_turn = w.temporarily_hiding_units = false;
        c.set();
        BlitRecorder recorder;
        w.draw_unit_activation_to_buffer();
        std::vector<int32_t> expected;
        for (int32_t x : c.columns) expected.push_back(step * x + off);
        // There is no filter by file here: each blit into the map buffer counts as a mark, so the
        // function may draw nothing else there.
        const std::vector<MapBlit> marks = blits_into(recorder, w.map_buffer_surface);
        EXPECT_EQ(lefts_of(marks), expected);
        for (const MapBlit& m : marks) EXPECT_EQ(m.frame, 1);
    }
}

// A town's name where the blinking mark of a unit that can still act lands: the mark of either set
// stays under the name, at full size and zoomed out, as in the composed map.
TEST_F(UnitFlashingTest, TheNamesStayOverTheBlinkingMarks) {
    MainWindow& w = main();
    const MapPosition town{4, 2};
    put_unit(3, 1, town);
    const Ref<MapText> t = make_ref<MapText>();
    t->text = "WWWWWWWW";
    t->font = make_ref<Font>();
    t->font->face_name = "Arial";
    t->font->size = 24;
    t->font->weight = 700;
    t->color = 0x00FF00;
    // Its box over the mark's place, right of the figure.
    t->horizontal = 128 + w.activation_x_offset() - 40;
    t->vertical = 64 + w.activation_y_offset();
    w.game->campaign->text_map->put(t, town);
    for (const int32_t zoom : {0, 2}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        set_zoom(zoom);
        w.draw_map_layers_on_background();
        ASSERT_EQ(w.zoom, zoom);
        ASSERT_FALSE(w.map_texts_written.empty()) << "the name is written";
        const plat::gfx::Rect box = w.map_texts_written.front().box;
        // At full size the letters are looked up on map_surface and checked in the map buffer;
        // zoomed out they are looked up in the map buffer and checked in the zoom buffer, one
        // surface further on in both cases.
        const plat::gfx::Bitmap& composed = (zoom == 0 ? w.map_surface : w.map_buffer_surface)->pixels();
        std::vector<plat::gfx::Point> letters;
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x)
                if ((composed.pixel(x, y) & 0xFFFFFF) == 0x00FF00) letters.push_back({x, y});
        // With no letters found, the comparison of kept with the list's size would hold without
        // testing anything.
        ASSERT_GT(letters.size(), 50u);
        for (const bool phase : {true, false}) {
            // Set in each round, because a step turns the phase after drawing.
            w.active_units_flashing = phase;
            w.unit_flash_timer.start();
            nb->advance(500);
            w.animate_unit_flashing();
            const plat::gfx::Bitmap& shown = (zoom == 0 ? w.map_buffer_surface : w.zoom_buffer_surface)->pixels();
            size_t kept = 0;
            for (const plat::gfx::Point& p : letters) kept += (shown.pixel(p.x, p.y) & 0xFFFFFF) == 0x00FF00;
            EXPECT_EQ(kept, letters.size()) << (phase ? "the second set" : "the first set");
        }
    }
    EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace qz7::test
