/*
 * Drives windows on a fake backend and compares the text they append to a shared log with the
 * expected sequence. Posted messages, input, paints and timers wait until drain(), peek() or the
 * message loop dispatches them, while update() and destroy() act at once. The clock moves through
 * backend.advance() or a wait call, so due times can be checked to the millisecond. Where a test
 * calls log.clear(), it drops entries made during setup.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/clock.h"

namespace plat::testing_support {
namespace {

class Queue : public PlatformTest {};

struct OrderCase {
    bool posted, input, quit, paint, timer;
    std::vector<uint32_t> expected;
};

// Each case raises its events in the reverse of the expected order, the timer first and the posted
// message last. Arrival order therefore can't produce the result; only ranking by kind can.
TEST_F(Queue, RetrievalFollowsPostedInputQuitPaintTimer) {
    const std::vector<OrderCase> cases = {
        {true, true, true, true, true, {WM_USER, WM_KEYDOWN, WM_QUIT, WM_PAINT, WM_TIMER}},
        {false, true, false, true, true, {WM_KEYDOWN, WM_PAINT, WM_TIMER}},
        {true, false, true, false, true, {WM_USER, WM_QUIT, WM_TIMER}},
        {false, false, false, true, true, {WM_PAINT, WM_TIMER}},
        {false, false, true, true, false, {WM_QUIT, WM_PAINT}},
    };
    for (const auto& c : cases) {
        windows().reset();
        std::vector<std::string> log;
        LoggingWindow v(log);
        open(v, 0, 0, 100, 100);
        windows().set_focus(&v);
        if (c.timer) v.set_timer(1, 55);
        backend.advance(55);
        if (c.paint) v.invalidate();
        if (c.quit) windows().post_quit(3);
        if (c.input) backend.input.key_down(VK_F1);
        if (c.posted) windows().post(v, WM_USER);
        std::vector<uint32_t> order;
        Msg m;
        // WM_QUIT comes out of peek() like the other messages, and the loop runs on past it to the
        // paint and the timer. The clock stands still here, so the timer falls due just once and
        // the queue empties.
        while (windows().peek(m, true)) {
            order.push_back(m.message);
            windows().dispatch(m);
        }
        EXPECT_EQ(order, c.expected) << "case posted=" << c.posted << " input=" << c.input
                                     << " quit=" << c.quit << " paint=" << c.paint << " timer=" << c.timer;
    }
}

TEST_F(Queue, ConsecutiveMouseMovesCollapseButNotAcrossClicks) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 10, 10, 200, 200);
    // The move to 5,6 replaces this one. The move to 8,9 stays separate, since folding it into an
    // earlier move would carry it across the click.
    backend.input.move(w, 1, 1);
    backend.input.move(w, 5, 6);
    backend.input.click(w, 7, 7);
    backend.input.move(w, 8, 9);
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"w move 5,6", "w ldown 7,7", "w lup 7,7", "w move 8,9"}));
}

TEST_F(Queue, LateTimerTicksOnceAndRestartsFromNow) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 0, 0, 50, 50);
    w.set_timer(5, 55);
    uint32_t start = tick_count();
    // Eighteen periods of 55 ms fit into this wait, yet only one tick is owed afterwards.
    wait_milliseconds(1000);
    EXPECT_EQ(tick_count() - start, 1000u);
    EXPECT_TRUE(log.empty()) << "a plain wait dispatches nothing";
    drain();
    EXPECT_EQ(log, std::vector<std::string>{"w timer 5"});
    // The timer restarts when its late tick is handled, so the next is due at 1000 + 55 = 1055.
    // Nothing may come at 1054, although a fixed 55 ms grid would have ticked at 19 * 55 = 1045.
    backend.advance(54);
    drain();
    EXPECT_EQ(log.size(), 1u);
    backend.advance(1);
    drain();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Queue, TimersOfSeveralWindowsComeEarliestFirst) {
    std::vector<std::string> log;
    LoggingWindow a(log, "a"), b(log, "b");
    open(a, 0, 0, 50, 50);
    open(b, 60, 0, 50, 50);
    log.clear();
    a.set_timer(1, 100);
    b.set_timer(2, 55);
    a.set_timer(3, 55);
    // Timers 2 and 3 both fell due at 55 and come in the order they were set. Timer 1 was set
    // first but is due at 100, so it comes last.
    backend.advance(100);
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"b timer 2", "a timer 3", "a timer 1"}));
    a.kill_timer(1);
    a.kill_timer(42);  // never started: harmless
    EXPECT_FALSE(a.has_timer(1));
}

TEST_F(Queue, ProcessPendingMessageHandlesExactlyOne) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 0, 0, 50, 50);
    log.clear();
    EXPECT_FALSE(windows().process_pending_message()) << "nothing pending returns at once";
    windows().post(w, WM_COMMAND, 16);
    // Posted messages of one kind aren't merged as mouse moves are: 16 and 17 take one call each,
    // oldest first.
    windows().post(w, WM_COMMAND, 17);
    EXPECT_TRUE(windows().process_pending_message());
    EXPECT_EQ(log, std::vector<std::string>{"w command 16"});
    EXPECT_TRUE(windows().process_pending_message());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Queue, ProcessPendingMessageLeavesQuitForTheMainLoop) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 0, 0, 50, 50);
    windows().post_quit(7);
    // The quit stays queued with its status, which is how the main loop can still return 7.
    EXPECT_FALSE(windows().process_pending_message());
    EXPECT_EQ(windows().run_message_loop(), 7);
}

TEST_F(Queue, DestroyingTheMainWindowEndsTheLoopWithStatusZero) {
    std::vector<std::string> log;
    LoggingWindow main(log, "main"), child(log, "owned");
    open(main, 0, 0, 100, 100);
    open(child, 10, 10, 20, 20, 0, &main);
    // Destroying this window is what ends the loop, so it has to be named before destroy().
    windows().set_main_window(&main);
    windows().post(main, WM_USER + 1);
    log.clear();
    main.destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"owned unfocus", "owned destroy", "main destroy"}));
    EXPECT_FALSE(child.exists());
    EXPECT_EQ(windows().run_message_loop(), 0) << "messages of destroyed windows are gone";
}

TEST_F(Queue, UnhandledCloseDestroysTheWindow) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    struct Keeper : LoggingWindow {
        using LoggingWindow::LoggingWindow;
        // Returning true claims WM_CLOSE as handled, which skips the default step that destroys
        // the window.
        bool on_other_message(const Msg& m) override { return m.message == WM_CLOSE; }
    } keeper(log, "keeper");
    open(w, 0, 0, 50, 50);
    open(keeper, 0, 0, 50, 50);
    windows().post(w, WM_CLOSE);
    windows().post(keeper, WM_CLOSE);
    drain();
    EXPECT_FALSE(w.exists());
    EXPECT_TRUE(keeper.exists());
}

TEST_F(Queue, PaintComesOnceUntilInvalidatedAgainAndUpdateIsSynchronous) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 0, 0, 50, 50);
    log.clear();
    w.invalidate();
    w.invalidate();
    drain();
    EXPECT_EQ(log, std::vector<std::string>{"w paint"});
    w.invalidate();
    // update() paints at once and uses up the pending paint, so the drain after it adds nothing.
    w.update();
    EXPECT_EQ(log.size(), 2u);
    drain();
    EXPECT_EQ(log.size(), 2u);
    w.show(SW_MINIMIZE);
    w.invalidate();
    drain();
    EXPECT_EQ(std::count(log.begin(), log.end(), "w paint"), 2) << "a minimised window is not painted";
    EXPECT_TRUE(w.is_visible());
}

TEST_F(Queue, WaitOrInputStopsAtInputAfterDispatchingIt) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 0, 0, 50, 50);
    log.clear();
    w.set_timer(1, 100);
    uint32_t start = tick_count();
    // Timers are dispatched during the wait, here at 100 and 200, but don't end it; false means
    // the full time ran out.
    EXPECT_FALSE(wait_milliseconds_or_input(250));
    EXPECT_EQ(tick_count() - start, 250u);
    EXPECT_EQ(log, (std::vector<std::string>{"w timer 1", "w timer 1"}));
    log.clear();
    backend.input.move(w, 3, 3);
    backend.input.click(w, 4, 4);
    // The move is dispatched without ending the wait, and the button press ends it after its own
    // dispatch. The release is not yet handled, hence no "w lup" in the log.
    EXPECT_TRUE(wait_milliseconds_or_input(250));
    EXPECT_EQ(log, (std::vector<std::string>{"w move 3,3", "w ldown 4,4"}));
}

TEST_F(Queue, ClockWrapsWithoutStoppingTimers) {
    // The 32-bit clock wraps after 16 more ticks, so a 55 ms timer is due at tick 39. A plain >=
    // would find 0xFFFFFFF0 already past 39 and fire early.
    backend.set_tick(0xFFFFFFF0u);
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 0, 0, 50, 50);
    log.clear();
    w.set_timer(1, 55);
    EXPECT_FALSE(tick_reached(tick_count(), tick_count() + 55));
    backend.advance(55);
    drain();
    EXPECT_EQ(log, std::vector<std::string>{"w timer 1"});
}

}  // namespace
}  // namespace plat::testing_support
