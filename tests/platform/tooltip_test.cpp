/*
 * Drives tip controls over one 400 by 300 main window with scripted mouse moves and a fake clock,
 * and checks when a tip appears, when it goes and which lines it holds. A mouse move takes effect
 * once the messages are drained, so a drain or run_for stands between a move and its check. The
 * delays pass only through run_for, which makes the timings exact.
 */
#include "platform/ui/tooltip.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/ui/look.h"

namespace plat::testing_support {
namespace {

class ToolTips : public PlatformTest {
  protected:
    void SetUp() override {
        open(main, 0, 0, 400, 300);
        windows().set_main_window(&main);
        drain();
    }
    // The national-morale tip: no-prefix style, no initial delay, 10 s up, 200 pixels wide.
    void make_morale_tip(ToolTip& tip, const std::string& text) {
        ASSERT_TRUE(tip.create(main, TTS_ALWAYSTIP | TTS_NOPREFIX));
        tip.set_tip_bk_color(gfx::rgb(225, 222, 208));
        tip.set_delay_time(TTDT_AUTOPOP, 10000);
        tip.set_delay_time(TTDT_INITIAL, 0);
        tip.set_max_tip_width(200);
        ASSERT_TRUE(tip.add_tool({TTF_SUBCLASS, &main, {10, 10, 50, 40}, text}));
    }
    // Lets the fake clock run through the main window's timer ticks.
    void run_for(uint32_t ms) {
        uint32_t end = backend.now() + ms;
        // The signed difference keeps the loop right when the 32-bit millisecond counter wraps
        // during the run. Steps are at most 50 ms: run_for(9990) takes 199 steps of 50 and one of
        // 40.
        while (static_cast<int32_t>(end - backend.now()) > 0) {
            drain();
            backend.advance(std::min<uint32_t>(50, end - backend.now()));
        }
        // The loop drains before it advances, so timers due at the last step still need this.
        drain();
    }
    // Declared before the window that keeps writing to it, so it is built first and destroyed
    // last.
    std::vector<std::string> log;
    LoggingWindow main{log, "main"};
};

TEST_F(ToolTips, HoverShowsAtOnceWithNoInitialDelayAndAutoPopHidesIt) {
    ToolTip tip;
    make_morale_tip(tip, "France: 100%\r\nNational Morale: 12,000 (100%)\r\nB & C");
    backend.input.move(main, 20, 20);
    drain();
    ASSERT_TRUE(tip.showing());
    EXPECT_EQ(tip.lines(),
              (std::vector<std::string>{"France: 100%", "National Morale: 12,000 (100%)", "B & C"}));
    EXPECT_EQ(tip.backing().pixel(2, 2), gfx::rgb(225, 222, 208));
    EXPECT_TRUE(backend.screen_pixels().pixel(tip.window_rect().left + 2, tip.window_rect().top + 2) ==
                gfx::rgb(225, 222, 208));
    // The tip lasts 10000 ms: it must stand at 9990 and be gone at 10010.
    run_for(9990);
    EXPECT_TRUE(tip.showing());
    run_for(20);
    EXPECT_FALSE(tip.showing());
    // Resting on: nothing more until the mouse leaves the tool and comes back.
    backend.input.move(main, 21, 21);
    drain();
    EXPECT_FALSE(tip.showing());
    backend.input.move(main, 100, 100);
    drain();  // two moves in a row would coalesce into the last
    backend.input.move(main, 20, 20);
    drain();
    EXPECT_TRUE(tip.showing());
    backend.input.move(main, 100, 100);
    drain();
    EXPECT_FALSE(tip.showing());
}

TEST_F(ToolTips, DefaultsWaitBeforeShowingAndAPrefixIsHiddenWithoutNoPrefix) {
    ToolTip tip;
    ASSERT_TRUE(tip.create(main, TTS_ALWAYSTIP));
    ASSERT_TRUE(tip.add_tool({TTF_SUBCLASS, &main, {0, 0, 100, 100}, "End &Turn\r\nnext"}));
    backend.input.move(main, 5, 5);
    // The default initial delay must fall between 400 and 550 ms.
    run_for(400);
    EXPECT_FALSE(tip.showing());
    run_for(150);
    ASSERT_TRUE(tip.showing());
    EXPECT_EQ(tip.lines(), (std::vector<std::string>{"End Turnnext"})) << "no width: one line";
}

TEST_F(ToolTips, ADeactivatedControlNeverShowsAndLongLinesWrapAtTheWidth) {
    ToolTip old_tip, tip;
    make_morale_tip(old_tip, "old");
    make_morale_tip(tip, "Belligerence: Germany, Austria-Hungary, the Ottoman Empire, Bulgaria and more");
    // Both tips cover the same rectangle, so one move would raise either; only the active one may
    // answer.
    old_tip.activate(false);
    backend.input.move(main, 20, 20);
    drain();
    EXPECT_FALSE(old_tip.showing());
    ASSERT_TRUE(tip.showing());
    std::vector<std::string> lines = tip.lines();
    EXPECT_GT(lines.size(), 1u);
    for (const auto& l : lines) EXPECT_LE(look::text_width(l), 200) << l;
}

}  // namespace
}  // namespace plat::testing_support
