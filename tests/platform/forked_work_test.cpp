// Work run in a forked copy of the process: how each end is told, the copy's signals and process group,
// the reaping the moment it ends, the bounded wait and a fork that cannot be made.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "fixture.h"
#include "platform/process.h"

namespace plat::testing_support {
namespace {

using namespace std::chrono_literals;
using Kind = ForkedEnd::Kind;

constexpr auto kForkedLimit = 20s;

// True while the process id is a process or a zombie: only reaping removes its /proc entry.
bool process_entry_exists(int pid) {
    return std::filesystem::exists("/proc/" + std::to_string(pid));
}

// Polls until done() holds or ten seconds have gone (a hang, not a slow machine).
template <class Done>
bool comes_true(Done done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

[[noreturn]] void wait_forever() {
    for (;;) ::pause();
}

// Work that sleeps for `pause`, then ends with `status`.
std::function<int()> sleeping(std::chrono::milliseconds pause, int status) {
    return [pause, status] {
        std::this_thread::sleep_for(pause);
        return status;
    };
}

extern "C" void note_forked_signal(int) {}

// The program's own handlers while a test runs, as the real program installs them; put back after.
class HandlersOfTheProgram {
  public:
    HandlersOfTheProgram() {
        struct sigaction handler {};
        handler.sa_handler = note_forked_signal;
        sigemptyset(&handler.sa_mask);
        ::sigaction(SIGINT, &handler, &old_int_);
        ::sigaction(SIGTERM, &handler, &old_term_);
        ::sigaction(SIGALRM, &handler, &old_alarm_);
        old_xfsz_ = std::signal(SIGXFSZ, SIG_IGN);
        sigset_t usr;
        sigemptyset(&usr);
        sigaddset(&usr, SIGUSR1);
        ::pthread_sigmask(SIG_BLOCK, &usr, &old_mask_);
    }
    ~HandlersOfTheProgram() {
        ::sigaction(SIGINT, &old_int_, nullptr);
        ::sigaction(SIGTERM, &old_term_, nullptr);
        ::sigaction(SIGALRM, &old_alarm_, nullptr);
        std::signal(SIGXFSZ, old_xfsz_);
        ::pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    }

  private:
    struct sigaction old_int_ {}, old_term_ {}, old_alarm_ {};
    void (*old_xfsz_)(int) = SIG_DFL;
    sigset_t old_mask_{};
};

class ForkedWorkTest : public PlatformTest {};

TEST_F(ForkedWorkTest, EachEndIsToldAsItHappened) {
    struct Row {
        const char* what;
        std::function<int()> work;
        Kind kind;
        int value;
    };
    const Row rows[] = {
        {"done", [] { return 0; }, Kind::exited, 0},
        {"a failure's status", [] { return 3; }, Kind::exited, 3},
        {"a failure whose low byte is zero", [] { return 256; }, Kind::exited, 1},
        {"an exception", []() -> int { throw std::runtime_error("disk full"); }, Kind::exited, 1},
        {"killed", [] { return ::raise(SIGKILL); }, Kind::signalled, SIGKILL},
    };
    for (const Row& row : rows) {
        ForkedWork work;
        ASSERT_TRUE(work.start(row.work, kForkedLimit)) << row.what;
        EXPECT_TRUE(work.running());
        const ForkedEnd end = work.finish();
        EXPECT_EQ(end.kind, row.kind) << row.what << ": " << end.text();
        EXPECT_EQ(end.value, row.value) << row.what << ": " << end.text();
        EXPECT_EQ(end.succeeded(), row.kind == Kind::exited && row.value == 0) << row.what;
        EXPECT_FALSE(work.running());
        EXPECT_EQ(work.finish().kind, Kind::none) << "an end is told once";
    }
}

TEST_F(ForkedWorkTest, TheCopyRunsWithDefaultSignalsInAGroupOfItsOwn) {
    HandlersOfTheProgram program;
    ForkedWork work;
    ASSERT_TRUE(work.start(
        [] {
            int faults = 0;
            struct sigaction now {};
            for (int sig : {SIGINT, SIGTERM, SIGALRM}) {
                ::sigaction(sig, nullptr, &now);
                if (now.sa_handler != SIG_DFL) faults |= 1;
            }
            ::sigaction(SIGXFSZ, nullptr, &now);
            if (now.sa_handler != SIG_IGN) faults |= 2;  // an ignored signal stays ignored
            sigset_t blocked;
            ::pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
            if (sigismember(&blocked, SIGUSR1)) faults |= 4;
            if (::getpgrp() != ::getpid()) faults |= 8;  // the terminal's Ctrl+C is not its own
            return faults;
        },
        kForkedLimit));
    const ForkedEnd end = work.finish();
    EXPECT_EQ(end.kind, Kind::exited);
    EXPECT_EQ(end.value, 0) << "1: a handler kept, 2: an ignored signal reset, 4: a signal blocked, 8: the "
                               "program's process group";
}

// The group is set on both sides of the fork: it holds the moment start returns, however the two
// processes were scheduled (a Ctrl+C at once reaches only the program).
TEST_F(ForkedWorkTest, TheCopyIsInItsOwnGroupAsSoonAsStartReturns) {
    for (int round = 0; round < 20; ++round) {
        ForkedWork work;
        ASSERT_TRUE(work.start(sleeping(50ms, 0), kForkedLimit));
        EXPECT_EQ(::getpgid(work.pid()), work.pid()) << "round " << round;
        EXPECT_TRUE(work.finish().succeeded());
    }
}

TEST_F(ForkedWorkTest, TheWaitRunsTheCallersWorkMeanwhileAndStillTellsTheEnd) {
    ForkedWork work;
    ASSERT_TRUE(work.start(sleeping(300ms, 3), kForkedLimit));
    int calls = 0;
    const ForkedEnd end = work.finish([&] { ++calls; });
    EXPECT_EQ(end.kind, Kind::exited);
    EXPECT_EQ(end.value, 3);
    EXPECT_GE(calls, 5) << "at least every few tens of milliseconds";

    // Past the limit the copy is ended as without the callback.
    ASSERT_TRUE(work.start([]() -> int { wait_forever(); }, 100ms));
    calls = 0;
    EXPECT_EQ(work.finish([&] { ++calls; }).kind, Kind::outlived);
    EXPECT_GE(calls, 2);
}

TEST_F(ForkedWorkTest, ATerminationSignalEndsTheCopyAtOnceWhateverTheProgramCatches) {
    HandlersOfTheProgram program;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    ForkedWork work;
    ASSERT_TRUE(work.start(
        [&]() -> int {
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            wait_forever();
        },
        kForkedLimit));
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the copy's work began";
    ::close(ready[0]);
    ::close(ready[1]);
    ::kill(work.pid(), SIGTERM);
    const ForkedEnd end = work.finish();
    EXPECT_EQ(end.kind, Kind::signalled) << end.text();
    EXPECT_EQ(end.value, SIGTERM);
}

TEST_F(ForkedWorkTest, TheCopyIsReapedAsSoonAsItEndsWithNobodyWaiting) {
    ForkedWork work;
    ASSERT_TRUE(work.start([] { return 0; }, kForkedLimit));
    const int pid = work.pid();
    ASSERT_GT(pid, 0);
    // The program is busy elsewhere (the computer's turn): no zombie stands meanwhile.
    EXPECT_TRUE(comes_true([&] { return !process_entry_exists(pid); })) << "the copy stands as a zombie";
    EXPECT_TRUE(work.ended());
    EXPECT_TRUE(work.running()) << "its end is still to be told";
    EXPECT_TRUE(work.finish().succeeded());
}

TEST_F(ForkedWorkTest, ACopyThatOutlivesTheLimitIsEndedAndReaped) {
    ForkedWork work;
    ASSERT_TRUE(work.start([]() -> int { wait_forever(); }, 50ms));
    const int pid = work.pid();
    const ForkedEnd end = work.finish();
    EXPECT_EQ(end.kind, Kind::outlived) << end.text();
    EXPECT_FALSE(end.succeeded());
    EXPECT_FALSE(process_entry_exists(pid));
    // Stopped copies too: a stop does not hold off the end.
    ASSERT_TRUE(work.start([]() -> int { wait_forever(); }, 50ms));
    ::kill(work.pid(), SIGSTOP);
    EXPECT_EQ(work.finish().kind, Kind::outlived);
}

TEST_F(ForkedWorkTest, AForkThatCannotBeMadeStartsNothing) {
    backend.refuse_forks = 1;
    ForkedWork work;
    bool ran_here = false;
    EXPECT_FALSE(work.start(
        [&] {
            ran_here = true;
            return 0;
        },
        kForkedLimit));
    EXPECT_FALSE(ran_here);
    EXPECT_FALSE(work.running());
    EXPECT_EQ(work.finish().kind, Kind::none);
    ASSERT_TRUE(work.start([] { return 0; }, kForkedLimit)) << "the next fork is made";
    EXPECT_TRUE(work.finish().succeeded());
}

TEST_F(ForkedWorkTest, FinishingAllWaitsForEveryCopyStillWorking) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qz7_forked_" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    ForkedWork work;
    ASSERT_TRUE(work.start(
        [&] {
            std::this_thread::sleep_for(200ms);
            std::ofstream(file) << "written";
            return 0;
        },
        kForkedLimit));
    finish_all_forked_work();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(work.finish().succeeded()) << "its own end is still told to its owner";
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace plat::testing_support
