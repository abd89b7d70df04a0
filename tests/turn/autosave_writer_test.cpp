// The autosave's writer watched by the game: a write that fails, a writer killed or stuck past the wait,
// bytes the load's verdict refuses, each logged and told to the player at the next half with the older
// autosave whole; a fork that cannot be made writes the autosave at once; the verdict, given on a thread
// of its own, shares nothing with the game.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <thread>
#include <utility>
#include <vector>
#include <time.h>

#include "engine/core/error_log.h"
#include "engine/store/saved_games.h"
#include "engine/store/stored_files.h"
#include "platform/backend.h"
#include "platform/null/null_backend.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Keeps the allocator's work from being optimised away.
void benchmark_sink(std::vector<std::string>& texts) {
    static std::atomic<size_t> total{0};
    total += texts.size() + texts.front().size();
}

[[noreturn]] void write_nothing_ever() {
    for (;;) ::pause();
}

// How many lines of the error log hold text.
int log_lines_with(HeadlessGame& game, const std::string& text) {
    int n = 0;
    for (const std::string& line : game.error_log_lines()) n += line.find(text) != std::string::npos;
    return n;
}

// The splash messages shown to the player whose text is text.
int messages_saying(RecordingTurnUi& ui, const std::string& text) {
    int n = 0;
    for (const RecordingTurnUi::Dialog& d : ui.dialogs) n += d.kind == "message" && d.texts == std::vector{text};
    return n;
}

// An autosave written by a copy of the game under a file-size limit below the save's own size, as
// the program runs (the limit's signal ignored, so the write fails with an error).
void autosave_under_a_file_size_limit(MainWindow& window, rlim_t limit) {
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
    window.autosave_game();
    // Its writer is started on the save's own thread, under the limit as it is then.
    EXPECT_TRUE(window.autosave_writer.running());
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
}

// A file of /proc, or nothing when its process ended while it was read (the read then fails, and the
// stream throws).
std::string proc_file(const fs::path& path) {
    std::ifstream in(path);
    try {
        return std::string(std::istreambuf_iterator<char>(in), {});
    } catch (const std::exception&) {
        return {};
    }
}

// The writers of this process that wait for a save of their own (started ahead of it), living or not
// yet reaped, with their state ('Z' once ended). Any process of the machine may end while it is looked at.
std::vector<std::pair<pid_t, char>> writers_started_ahead() {
    std::vector<std::pair<pid_t, char>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = proc_file(entry.path() / "stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 4 >= stat.size()) continue;
        char state = stat[close + 2];
        const long parent = std::strtol(stat.c_str() + close + 4, nullptr, 10);
        if (parent != ::getpid()) continue;
        const std::string command = proc_file(entry.path() / "cmdline");
        if (command.find("--write-autosave-when-handed") == std::string::npos) continue;
        found.emplace_back(static_cast<pid_t>(std::stol(name)), state);
    }
    return found;
}

struct WriterFault {
    const char* what;
    std::function<void(MainWindow&, size_t save_size)> provoke;
    const char* logged;  // in the game's own line of the error log
    const char* line = "FAILED(finish_autosave):  ";  // that line's start
};

class WatchedAutosave : public TurnTest, public ::testing::WithParamInterface<WriterFault> {};

TEST_P(WatchedAutosave, IsLoggedAndToldAtTheNextHalfAndTheOlderAutosaveStands) {
    const WriterFault& fault = GetParam();
    start();
    headless.run(2);
    ASSERT_FALSE(window().ai_turn);
    window().finish_autosave();
    const std::string older = read_program_file("save\\autosave.sav");
    ASSERT_FALSE(older.empty());

    fault.provoke(window(), older.size());
    window().finish_autosave();
    EXPECT_EQ(read_program_file("save\\autosave.sav"), older) << fault.what;
    EXPECT_EQ(log_lines_with(headless, fault.line), 1) << fault.what;
    EXPECT_EQ(log_lines_with(headless, fault.logged), 1) << fault.what;
    EXPECT_EQ(log_lines_with(headless, "FAILED("), 1) << "one failure, one line";
    for (const auto& entry : fs::directory_iterator(host_path(window().save_folder())))
        EXPECT_EQ(entry.path().filename().string().find(".unfinished-"), std::string::npos)
            << entry.path().filename().string();
    EXPECT_EQ(messages_saying(ui(), "autosave_failed"), 0) << "told at the next half, not in this one";

    headless.run(2);
    ASSERT_FALSE(window().ai_turn);
    EXPECT_EQ(messages_saying(ui(), "autosave_failed"), 1) << fault.what;
    // That half's autosave is written, and told of no more.
    window().finish_autosave();
    EXPECT_NE(read_program_file("save\\autosave.sav"), older);
    headless.run(2);
    EXPECT_EQ(messages_saying(ui(), "autosave_failed"), 1);
    EXPECT_EQ(log_lines_with(headless, fault.line), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WatchedAutosave,
    ::testing::Values(
        WriterFault{"a write that fails",
                    [](MainWindow& w, size_t size) { autosave_under_a_file_size_limit(w, size / 2); },
                    "failed (Cannot write "},
        WriterFault{"a writer that is killed",
                    [](MainWindow& w, size_t) {
                        w.autosave_writer.start_in_copy([]() -> int { write_nothing_ever(); });
                        ::kill(w.autosave_writer.pid(), SIGKILL);
                    },
                    "ended by signal 9"},
        WriterFault{"a writer that outlives the wait",
                    [](MainWindow& w, size_t) {
                        w.autosave_writer.wait_limit = 50ms;
                        w.autosave_writer.start_in_copy([]() -> int { write_nothing_ever(); });
                        w.autosave_writer.wait_limit = BackgroundSave::kWaitLimit;
                    },
                    "still writing after 50 ms and was ended"},
        // A state the load would refuse, reached in play: the bytes are held to the load's verdict
        // while the copy writes them, and never take the autosave's name.
        WriterFault{"a save the load would refuse",
                    [](MainWindow& w, size_t) {
                        w.game->options->set_difficulty(-1000);
                        w.autosave_game();
                        w.game->options->set_difficulty(0);
                    },
                    "options difficulty -1000 is outside -2..2", "FAILED(autosave_game):  "}),
    [](const ::testing::TestParamInfo<WriterFault>& info) { return std::to_string(info.index); });

TEST_F(TurnTest, AFailedWriteLeavesItsReasonInTheGamesLine) {
    start();
    headless.run(2);
    window().finish_autosave();
    const size_t size = read_program_file("save\\autosave.sav").size();
    autosave_under_a_file_size_limit(window(), size / 2);
    window().finish_autosave();
    const std::vector<std::string> lines = headless.error_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("FAILED(finish_autosave):  "), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("File too large"), std::string::npos) << lines.back();
    EXPECT_EQ(log_lines_with(headless, "FAILED("), 1) << "one failure, one line";
}

TEST_F(TurnTest, AFirstAutosaveThatFailsSaysThereIsNoneToLoad) {
    // A file where the save folder should be: the game's first autosave cannot be written.
    std::ofstream(host_path(window().execution_path() + "save")) << "a file";
    start();
    window().finish_autosave();
    headless.run(2);
    ASSERT_FALSE(window().ai_turn);
    EXPECT_EQ(messages_saying(ui(), "autosave_failed_none"), 1);
    EXPECT_EQ(messages_saying(ui(), "autosave_failed"), 0);
}

TEST_F(TurnTest, AForkThatCannotBeMadeWritesTheAutosaveAtOnceAndChangesNothing) {
    HeadlessStart how;
    how.fake_clock = true;
    start(how);
    headless.run(2);
    window().finish_autosave();
    auto& backend = dynamic_cast<plat::test::NullBackend&>(plat::backend());
    // The writer started ahead after the last save's verdict takes the next save; once none can be
    // started, none waits for the save after it.
    backend.refuse_forks = 1;
    window().autosave_game();
    window().finish_autosave();
    ASSERT_EQ(backend.refuse_forks, 1) << "a writer started ahead took the save";
    fs::remove(host_path(window().autosave_path()));
    const uint64_t before = turn_digest(window());
    const size_t lines = headless.error_log_lines().size();
    window().autosave_game();
    EXPECT_FALSE(window().autosave_writer.running());
    EXPECT_EQ(backend.refuse_forks, 0) << "the fork was asked for";
    EXPECT_TRUE(fs::exists(host_path(window().autosave_path()))) << "written by the save's own thread";
    window().finish_autosave();
    EXPECT_EQ(headless.error_log_lines().size(), lines);
    EXPECT_FALSE(window().autosave_failed);
    EXPECT_EQ(turn_digest(window()), before) << "the game is as it was";
    const SavedGameRead read = window().read_saved_game_for_loading(window().autosave_path());
    EXPECT_TRUE(read) << read.message;
}

// The writer started ahead of a save is gone by the time of the save (killed): the save goes to a writer
// started then, whole, and nothing is told of a failure.
TEST_F(TurnTest, AWriterStartedAheadThatIsGoneLeavesTheSaveToOneStartedThen) {
    start();
    headless.run(2);
    window().finish_autosave();
    const auto waiting = writers_started_ahead();
    ASSERT_EQ(waiting.size(), 1u) << "one writer waits for the next save";
    ::kill(waiting[0].first, SIGKILL);
    // Gone once reaped, or ended and not yet reaped: its socket is closed either way.
    for (int i = 0; i < 5000; ++i) {
        const auto now = writers_started_ahead();
        if (now.empty() || now[0].second == 'Z') break;
        std::this_thread::sleep_for(1ms);
    }
    fs::remove(host_path(window().autosave_path()));
    window().autosave_game();
    ASSERT_TRUE(window().autosave_writer.running());
    EXPECT_NE(window().autosave_writer.pid(), waiting[0].first);
    window().finish_autosave();
    EXPECT_FALSE(window().autosave_failed);
    EXPECT_EQ(log_lines_with(headless, "FAILED("), 0);
    const SavedGameRead read = window().read_saved_game_for_loading(window().autosave_path());
    EXPECT_TRUE(read) << read.message;
    EXPECT_EQ(writers_started_ahead().size(), 1u) << "and one waits for the save after it";
}

TEST_F(TurnTest, TheWindowAnswersItsMessagesWhileItWaitsForTheWriter) {
    start();
    headless.run(2);
    window().finish_autosave();
    const int32_t before = ui().count("process_pending_message");
    // A writer that takes a fifth of a second, as a slow disk would.
    window().autosave_writer.start_in_copy([] {
        const timespec pause{0, 200'000'000};
        ::nanosleep(&pause, nullptr);
        return 0;
    });
    window().finish_autosave();
    EXPECT_FALSE(window().autosave_failed);
    EXPECT_GE(ui().count("process_pending_message") - before, 5) << "the window froze for the whole wait";
}

// Other threads of the program busy with the allocator and the standard streams, one of them holding
// the error stream's lock across the fork: a writer that took either lock in the copy would wait for it
// for ever. The autosave is written all the same, well inside the wait.
TEST_F(TurnTest, LocksHeldByOtherThreadsAtTheForkDoNotHoldUpTheWriter) {
    start();
    headless.run(2);
    window().finish_autosave();
    const std::string older = read_program_file("save\\autosave.sav");
    std::atomic<bool> stop{false};
    std::atomic<bool> holding{false};
    std::thread stream([&] {
        ::flockfile(stderr);
        holding = true;
        while (!stop) std::this_thread::sleep_for(1ms);
        ::funlockfile(stderr);
    });
    std::thread allocator([&] {
        while (!stop) {
            std::vector<std::string> texts(64, std::string(300, 'x'));
            benchmark_sink(texts);
        }
    });
    while (!holding) std::this_thread::yield();
    window().autosave_writer.wait_limit = 10s;
    headless.run(2);
    ASSERT_FALSE(window().ai_turn);
    window().finish_autosave();
    stop = true;
    stream.join();
    allocator.join();
    window().autosave_writer.wait_limit = BackgroundSave::kWaitLimit;
    EXPECT_FALSE(window().autosave_failed);
    EXPECT_EQ(log_lines_with(headless, "FAILED("), 0);
    const std::string written = read_program_file("save\\autosave.sav");
    EXPECT_NE(written, older);
    const SavedGameRead read = window().read_saved_game_for_loading(window().autosave_path());
    EXPECT_TRUE(read) << read.message;
}

// The writer killed at once, and after a while: the autosave in the folder is always a whole one (the
// older, or the new one once it had its name) and the writer's temporary file is gone.
TEST_F(TurnTest, AKilledWriterLeavesAWholeAutosaveAndNoTemporaryFile) {
    start();
    headless.run(2);
    window().finish_autosave();
    for (const auto after : {0us, 500us, 2000us, 5000us}) {
        SCOPED_TRACE(after.count());
        window().autosave_game();
        ASSERT_TRUE(window().autosave_writer.running());
        std::this_thread::sleep_for(after);
        ::kill(window().autosave_writer.pid(), SIGKILL);
        window().finish_autosave();
        window().autosave_failed = false;
        const SavedGameRead read = window().read_saved_game_for_loading(window().autosave_path());
        EXPECT_TRUE(read) << read.message;
        for (const auto& entry : fs::directory_iterator(host_path(window().save_folder())))
            EXPECT_EQ(entry.path().filename().string().find(".unfinished-"), std::string::npos)
                << entry.path().filename().string();
    }
}

// The window's messages handled during the wait may ask for the save again (a load, the list, the next
// half): a finish then gives nothing at once, and a new save would race the running writer for the
// file, so it starts nothing and says why. The running writer's end is told once, to the first finish.
TEST(BackgroundSaveTest, WhatTheWaitsMessagesAskForMeetsTheRunningWriter) {
    const fs::path folder = fs::path(::testing::TempDir()) / "background_save_nested";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "autosave.sav";
    BackgroundSave writer;
    writer.start_in_copy([] {
        const timespec pause{0, 200'000'000};
        ::nanosleep(&pause, nullptr);
        return 0;
    });
    bool asked = false, refused = false;
    std::optional<std::string> nested_end = "not asked";
    const std::optional<std::string> end = writer.finish([&] {
        if (asked) return;
        asked = true;
        nested_end = writer.finish();
        try {
            writer.start(target.string(), std::vector<uint8_t>(100, 7));
        } catch (const RuntimeFailure& e) {
            refused = std::string(e.what()).find("still being written") != std::string::npos;
        }
    });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(nested_end) << *nested_end;
    EXPECT_TRUE(refused);
    EXPECT_FALSE(end) << *end;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_empty(folder)) << "no temporary file left";
    // Once the wait is over, the next save is written.
    writer.start(target.string(), std::vector<uint8_t>(100, 7));
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(fs::file_size(target), 100u);
    fs::remove_all(folder);
}

// The file system's part of a save is the save's own thread's: the start returns while what prepares
// the file (its folder made) is still at work, and the file is begun after it. One that cannot be
// prepared writes nothing, leaves the older file and no temporary one, and says why, once.
TEST(BackgroundSaveTest, TheFileIsPreparedAndBegunWhileTheGameGoesOn) {
    const fs::path folder = fs::path(::testing::TempDir()) / "background_save_prepared";
    fs::remove_all(folder);
    const fs::path target = folder / "autosave.sav";
    BackgroundSave writer;
    std::atomic<bool> returned = false, released = false;
    writer.start(target.string(), std::vector<uint8_t>(100, 7), {}, {}, [&] {
        for (int i = 0; i < 5000 && !returned; ++i) std::this_thread::sleep_for(1ms);
        released = returned.load();
        fs::create_directories(folder);
    });
    returned = true;
    EXPECT_FALSE(writer.finish());
    EXPECT_TRUE(released) << "the start waited for the folder";
    EXPECT_EQ(fs::file_size(target), 100u);
    EXPECT_FALSE(writer.take_refusal());

    { std::ofstream(target, std::ios::trunc) << "older"; }
    writer.start(target.string(), std::vector<uint8_t>(100, 7), {}, {},
                 [] { throw RuntimeFailure("Cannot make the folder \"save\""); });
    EXPECT_FALSE(writer.finish()) << "no writer was started";
    EXPECT_EQ(writer.take_refusal(), std::optional<std::string>("Cannot make the folder \"save\""));
    EXPECT_FALSE(writer.take_refusal()) << "told once";
    EXPECT_EQ(fs::file_size(target), 5u) << "the older file stands";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file";
    fs::remove_all(folder);
}

// Every save of the process is waited for before its folder may be emptied, one still being begun on its
// thread (its folder not yet made) as well as one a copy writes: a game made while another's autosave is
// begun, which empties the folder, found the save's folder filling as it removed it.
TEST(BackgroundSaveTest, FinishAllWaitsForASaveStillBeingBegun) {
    const fs::path folder = fs::path(::testing::TempDir()) / "background_save_finish_all";
    fs::remove_all(folder);
    const fs::path target = folder / "autosave.sav";
    BackgroundSave writer;
    writer.start(target.string(), std::vector<uint8_t>(100, 7), {}, {}, [&] {
        std::this_thread::sleep_for(200ms);
        fs::create_directories(folder);
    });
    BackgroundSave::finish_all();
    std::error_code ec;
    EXPECT_EQ(fs::file_size(target, ec), 100u) << "finish_all came back before the save was written";
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file";
    fs::remove_all(folder);
}

// The buffer of a save is handed back only once that save is finished, and the next save made in it is
// written whole while the file of the last stays as it was written.
TEST(BackgroundSaveTest, TheLastSavesBufferIsTheNextOnesOnlyOnceItIsFinished) {
    const fs::path folder = fs::path(::testing::TempDir()) / "background_save_spare";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto read = [&](const char* name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    BackgroundSave writer;
    EXPECT_EQ(writer.take_spare_bytes().capacity(), 0u) << "no save made yet";
    std::vector<uint8_t> first(300000);
    for (size_t i = 0; i < first.size(); ++i) first[i] = static_cast<uint8_t>(i * 7 + i / 4096);
    const std::vector<uint8_t> first_copy = first;
    const uint8_t* first_buffer = first.data();
    writer.start((folder / "first.sav").string(), std::move(first));
    EXPECT_EQ(writer.take_spare_bytes().capacity(), 0u) << "the buffer of a save being written";
    EXPECT_FALSE(writer.finish());
    EXPECT_FALSE(writer.finish()) << "a finish with nothing to finish";
    std::vector<uint8_t> room = writer.take_spare_bytes();
    EXPECT_TRUE(room.empty());
    EXPECT_EQ(room.data(), first_buffer) << "the same buffer, not a copy";
    EXPECT_EQ(writer.take_spare_bytes().capacity(), 0u) << "handed back once";
    for (size_t i = 0; i < 200000; ++i) room.push_back(static_cast<uint8_t>(i * 13));
    const std::vector<uint8_t> second_copy = room;
    writer.start((folder / "second.sav").string(), std::move(room));
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(read("first.sav"), first_copy);
    EXPECT_EQ(read("second.sav"), second_copy);
    fs::remove_all(folder);
}

// The writer started ahead of the next save takes it (written whole), waits for no finish of all the
// writing, and ends with the writer of the saves; none is left behind.
TEST(BackgroundSaveTest, TheWriterStartedAheadTakesTheNextSaveAndEndsWithTheSaves) {
    const fs::path folder = fs::path(::testing::TempDir()) / "background_save_ahead";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "autosave.sav";
    ASSERT_TRUE(writers_started_ahead().empty());
    {
        BackgroundSave writer;
        writer.start(target.string(), std::vector<uint8_t>(100, 7));
        EXPECT_FALSE(writer.finish());
        const auto waiting = writers_started_ahead();
        ASSERT_EQ(waiting.size(), 1u);
        BackgroundSave::finish_all();
        // The same process still there (its state, running or asleep, is the scheduler's).
        const auto after = writers_started_ahead();
        ASSERT_EQ(after.size(), 1u) << "the waiting writer neither waited for nor ended";
        EXPECT_EQ(after[0].first, waiting[0].first) << "the waiting writer neither waited for nor ended";
        EXPECT_NE(after[0].second, 'Z') << "the waiting writer neither waited for nor ended";
        std::vector<uint8_t> second(5000);
        for (size_t i = 0; i < second.size(); ++i) second[i] = static_cast<uint8_t>(i * 13);
        writer.start(target.string(), second);
        EXPECT_EQ(writer.pid(), waiting[0].first) << "the writer started ahead took the save";
        EXPECT_FALSE(writer.finish());
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), second);
    }
    EXPECT_TRUE(writers_started_ahead().empty()) << "none left behind";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file";
    fs::remove_all(folder);
}

// The writer is a program of its own: a game killed once the writer holds the bytes (its temporary file
// grown to their size) leaves the file to it, which still takes its name, whole; one killed at once,
// before the bytes reached the writer whole, leaves the older file and no temporary one.
TEST(BackgroundSaveTest, TheWriterOutlivesTheGameKilledAfterTheStart) {
    const fs::path folder = fs::path(::testing::TempDir()) / "background_save_outlived";
    std::vector<uint8_t> bytes(3u << 20);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 4096);
    const auto read_target = [&] {
        std::ifstream in(folder / "autosave.sav", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    for (const bool at_once : {false, true}) {
        SCOPED_TRACE(at_once);
        fs::remove_all(folder);
        fs::create_directories(folder);
        { std::ofstream(folder / "autosave.sav") << "older"; }
        const pid_t game = ::fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            BackgroundSave writer;
            writer.start((folder / "autosave.sav").string(), bytes);
            write_nothing_ever();
        }
        // The writer's temporary file reaches the bytes' size once it holds them all.
        const auto unfinished_size = [&] {
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().filename().string().find(".unfinished-") != std::string::npos) {
                    std::error_code ec;
                    const auto size = fs::file_size(entry.path(), ec);
                    return ec ? size_t{0} : static_cast<size_t>(size);
                }
            return size_t{0};
        };
        for (int i = 0; !at_once && i < 5000 && unfinished_size() < bytes.size() && read_target() != bytes; ++i)
            std::this_thread::sleep_for(1ms);
        ::kill(game, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        // The writer, no longer the game's, ends by itself.
        bool left = true;
        for (int i = 0; i < 10000 && left; ++i) {
            left = false;
            for (const auto& entry : fs::directory_iterator(folder))
                left = left || entry.path().filename().string().find(".unfinished-") != std::string::npos;
            if (left) std::this_thread::sleep_for(1ms);
        }
        EXPECT_FALSE(left) << "no temporary file left";
        const std::vector<uint8_t> named = read_target();
        if (at_once)
            EXPECT_TRUE(named == bytes || named == (std::vector<uint8_t>{'o', 'l', 'd', 'e', 'r'})) << named.size();
        else
            EXPECT_TRUE(named == bytes) << named.size() << " bytes named";
    }
    fs::remove_all(folder);
}

// The verdict given on a thread of its own while the copy writes and flushes the bytes: the file takes
// its name only when they pass. Refused, neither the file nor a temporary one is left, and the refusal is
// the verdict's own line, told once; the window's messages are answered while the verdict is waited for.
TEST(BackgroundSaveTest, TheFileTakesItsNameOnlyWhenTheVerdictPasses) {
    const fs::path folder = fs::path(::testing::TempDir()) / "background_save_verdict";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "autosave.sav";
    for (const bool passes : {true, false}) {
        SCOPED_TRACE(passes);
        BackgroundSave writer;
        writer.start(target.string(), std::vector<uint8_t>(100, 7),
                     [passes](std::span<const uint8_t> bytes) -> std::optional<std::string> {
                         // Long after the copy has written and flushed them.
                         std::this_thread::sleep_for(50ms);
                         if (bytes.size() != 100 || bytes[99] != 7) return "not the bytes written";
                         if (passes) return std::nullopt;
                         return "refused";
                     });
        int answered = 0;
        EXPECT_FALSE(writer.finish([&] { ++answered; }));
        EXPECT_GT(answered, 0) << "the window froze while the verdict was given";
        EXPECT_EQ(writer.take_refusal(), passes ? std::nullopt : std::optional<std::string>("refused"));
        EXPECT_FALSE(writer.take_refusal()) << "told once";
        EXPECT_EQ(fs::exists(target), passes);
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(folder)) files += entry.path() != target;
        EXPECT_EQ(files, 0u) << "no temporary file left";
        fs::remove(target);
    }
    fs::remove_all(folder);
}

// The verdict reads only the bytes and the program's tables that never change after its start: given
// again and again on two threads of its own while the game plays its ends (making and checking its own
// autosaves meanwhile), it says the same of the same bytes every time.
TEST_F(TurnTest, TheVerdictOnThreadsOfItsOwnWhileTheGamePlaysSaysTheSameOfTheSameBytes) {
    start();
    headless.run(2);
    window().finish_autosave();
    const std::string path = window().autosave_path();
    const std::vector<uint8_t> good = read_whole_file(host_path(path), 64u << 20);
    game().options->set_difficulty(-1000);
    const std::vector<uint8_t> bad = saved_game_bytes(*window().saved_game_of_own_state(), path, false);
    game().options->set_difficulty(0);
    ASSERT_FALSE(written_save_refusal(good, path));
    const std::optional<std::string> refused = written_save_refusal(bad, path);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("options difficulty -1000 is outside -2..2"), std::string::npos) << *refused;

    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0}, wrong{0};
    const auto give_verdicts = [&] {
        while (!stop) {
            if (written_save_refusal(good, path)) ++wrong;
            if (written_save_refusal(bad, path) != refused) ++wrong;
            ++rounds;
        }
    };
    std::thread first(give_verdicts), second(give_verdicts);
    headless.run(4);
    window().finish_autosave();
    stop = true;
    first.join();
    second.join();
    EXPECT_GT(rounds.load(), 0);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_FALSE(window().autosave_failed);
    EXPECT_EQ(log_lines_with(headless, "FAILED("), 0);
}

}  // namespace
}  // namespace qz7::testing
