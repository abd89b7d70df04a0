/*
 * Runs the timers, the waits and the message handling against a fake platform whose clock is set
 * by hand, so elapsed milliseconds are exact. Waits move that clock and take messages from the
 * fake queue, which records what was dispatched. Window timers are compared as a map from timer id
 * to period. The execution path is tested in a process of its own, because its first use fixes the
 * result.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/execution_path.h"
#include "app/vorn_timer.h"
#include "tests/app/app_fixture.h"

namespace qz7::test {
namespace {

using Timers = AppTest;

TEST_F(Timers, VornTimerExpiresOnceAndRestartsFromThePoll) {
    VornTimer timer = VornTimer::make(500);
    EXPECT_TRUE(timer.stopped());
    fake->now = 1000;
    timer.start();
    // 499 ms after the start, one short of the delay. At 2700, 1700 ms have passed, more than
    // three delays, yet only one expiry is reported.
    fake->now = 1499;
    EXPECT_FALSE(timer.has_expired());
    fake->now = 2700;  // polled late: one expiry, restarted from now
    EXPECT_TRUE(timer.has_expired());
    EXPECT_EQ(timer.start_time, 2700);
    EXPECT_FALSE(timer.has_expired());
    timer.stop();
    EXPECT_TRUE(timer.stopped());
    // Stopping leaves the start time as it was, so `stopped()` has to be asked instead of reading
    // that field.
    EXPECT_EQ(timer.start_time, 2700);
}

TEST_F(Timers, NeverStartedTimerExpiresOnceItsDelayHasPassed) {
    fake->now = 600;
    VornTimer timer = VornTimer::make(500);
    // The timer was made at this same tick, so its delay does not count from `make()`. Call
    // `start()` where a full delay is needed.
    EXPECT_TRUE(timer.has_expired());
}

TEST_F(Timers, TickCounterWrapDoesNotStopARunningTimer) {
    fake->now = 0xFFFFFF00u;
    VornTimer timer = VornTimer::make(500);
    timer.start();
    fake->now = 0x0u;  // 256 ms later
    EXPECT_FALSE(timer.has_expired());
    // 256 ms up to the wrap and 256 after it make 512, past the delay of 500. Comparing ticks
    // directly instead of their unsigned difference would fail here.
    fake->now = 0x100u;
    EXPECT_TRUE(timer.has_expired());
}

TEST_F(Timers, StartDelayTimerKeepsTheRunningPhase) {
    fake->now = 100;
    window.unit_flash_timer.set_delay(200);
    window.unit_flash_timer.start();
    fake->now = 300;
    window.start_delay_timer();
    EXPECT_EQ(window.unit_flash_timer.start_time, 100);
    EXPECT_EQ(window.unit_flash_timer.delay, 200);
    window.unit_flash_timer.stop();
    window.start_delay_timer();
    // Only a stopped timer is started anew, from the current tick and with the delay set back to
    // 500. A running one keeps its own 200.
    EXPECT_EQ(window.unit_flash_timer.start_time, 300);
    EXPECT_EQ(window.unit_flash_timer.delay, 500);
    EXPECT_FALSE(window.unit_flash_timer.stopped());
}

TEST_F(Timers, WaitMillisecondsHandlesNoMessage) {
    fake->queue.push_back({0x201, 0});
    VornDelay::wait_milliseconds(250);
    // The clock stood at 1000, and the queued click neither ends the wait nor is dispatched.
    EXPECT_EQ(fake->now, 1250u);
    EXPECT_TRUE(fake->dispatched.empty());
}

TEST_F(Timers, WaitOrInputReturnsOnInputAfterDispatchingIt) {
    struct Case {
        std::vector<FakePlatform::Queued> queue;
        int32_t wait;
        bool input;
        size_t dispatched;
    };
    // The message that ends the wait is dispatched too: in the second row move, paint and click
    // make three, and the key press behind them stays queued. A middle button does not end the
    // wait, a right one does. In the last row 400 exceeds the wait of 300, so the key press is not
    // reached.
    const Case cases[] = {
        {{}, 300, false, 0},
        {{{0x200, 10}, {0x0f, 10}, {0x201, 10}, {0x100, 10}}, 300, true, 3},  // move, paint, left click
        {{{0x104, 10}, {0x102, 10}, {0x20A, 10}}, 300, false, 3},             // system key, char, wheel
        {{{0x207, 10}, {0x204, 10}, {0x100, 10}}, 300, true, 2},              // middle, then right button
        {{{0x100, 0}}, 0, false, 0},                                          // nothing waits 0 ms
        {{{0x202, 400}, {0x100, 0}}, 300, false, 1},                          // time ran out first
    };
    for (const Case& c : cases) {
        fake->now = 1000;
        fake->queue.assign(c.queue.begin(), c.queue.end());
        fake->dispatched.clear();
        EXPECT_EQ(VornDelay::wait_milliseconds_or_input(c.wait), c.input);
        EXPECT_EQ(fake->dispatched.size(), c.dispatched);
    }
}

TEST_F(Timers, ProcessPendingMessageHandlesAtMostOne) {
    // With an empty queue the call returns instead of waiting for a message.
    MainWindow::process_pending_message();
    fake->queue = {{0x113, 0}, {0x0f, 0}};
    MainWindow::process_pending_message();
    EXPECT_EQ(fake->dispatched, (std::vector<uint32_t>{0x113}));
}

TEST_F(Timers, WindowTimersWithTheirPeriods) {
    window.start_scroll_timer();
    window.start_tray_icon_timer();
    window.start_credits_timer();
    window.start_music_timer();
    EXPECT_EQ(fake->timers, (std::map<int32_t, int32_t>{{1, 50}, {4, 500}, {6, 55}, {7, 55}}));
    window.stop_music_timer();
    EXPECT_EQ(fake->timers.count(6), 0u);
}

TEST(ExecutionPathDeathTest, FirstUseIsKeptForTheRun) {
    // In a fresh process, so the first use is this test's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process reports by exit code: 2 if the first path is not the current folder with a
    // backslash, 3 if a later call follows the changed folder. The change of folder does not reach
    // the other tests.
    EXPECT_EXIT(
        {
            const std::string first = std::filesystem::current_path().string() + "\\";
            if (program_execution_path() != first) std::_Exit(2);
            std::filesystem::current_path(std::filesystem::temp_directory_path());
            std::_Exit(program_execution_path() == first ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qz7::test
