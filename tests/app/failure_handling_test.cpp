/*
 * Follows a failure from the routine that raises it to its traces: lines in the error log, a
 * message box, a copy of the autosave and the exit status. Paths that end the program run in a
 * child process under EXPECT_EXIT, and the parent then reads errorlog.txt and record.txt; paths
 * that return are called directly, so the window and the fake can be inspected too. FailingWindow
 * supplies guarded routines that fail on demand, and FakeErrorCopy notes copies instead of making
 * them. The result name tables and the file size limit are tested without that fixture.
 */
#include "app/failure_handling.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/error_copy.h"
#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "tests/app/app_fixture.h"

namespace qz7::test {
namespace {

// "[MM/DD/YYYY H:MM:SS" followed by rest: a log line with the date and time it was written.
bool dated(const std::string& line, const std::string& rest) {
    if (line.empty() || line[0] != '[') return false;
    // The date ends at whichever comes first, so one check serves both kinds of line: engine lines
    // go on with "]" and window lines with ";". That character belongs to rest.
    const size_t end = line.find_first_of("];");
    if (end == std::string::npos) return false;
    const std::string when = line.substr(1, end - 1);
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n is not counted among the six fields; it stores how many characters were read, and
    // comparing that with the length rejects anything left over after the seconds.
    if (std::sscanf(when.c_str(), "%2d/%2d/%4d %d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second,
                    &used) != 6 ||
        static_cast<size_t>(used) != when.size())
        return false;
    // The widths in sscanf are only upper limits, so the separators' places prove the two-digit
    // fields. In "03/09/2024 4:05:06", 18 characters long, the slashes are at 2 and 5 and the
    // colons at 12 and 15. Six parsed fields need at least 11 characters, so these indexes stay
    // inside the string.
    const bool shape =
        when[2] == '/' && when[5] == '/' && when[when.size() - 3] == ':' && when[when.size() - 6] == ':';
    return shape && hour >= 1 && hour <= 12 && line.substr(end) == rest;
}

bool window_line(const std::string& line, const std::string& body) {
    // The version and the 32 match what FakePlatform answers, and 1024x768 is the size set on the
    // window, so a change there must be made here too.
    return dated(line, "; 6.1.7601; 1024x768x32(1); v1.00]\t" + body);
}

// Three engine routines under a window routine, the innermost failing.
struct Engine {
    // Copied from the window in SetUp; the tests expect the engine's lines in the same log as the
    // window's.
    std::string execution_path;
    // The whole body is a try block and the guard macro after it supplies the handler, so the two
    // must stay together. Since inner() throws, no + 1 is ever reached.
    int32_t outer() try { return middle() + 1; }
    QZ7_ENGINE_GUARD("outer")
    int32_t middle() try { return inner() + 1; }
    QZ7_ENGINE_GUARD("middle")
    int32_t inner() try { throw RuntimeFailure("index 9 out of 1..3"); }
    QZ7_ENGINE_GUARD("inner")
};

class FailingWindow : public TestWindow {
  public:
    // Writes the flag to the file because a child's copy of the window is gone once it exits.
    void on_destroy() override { record(std::string("on_destroy die=") + (die_error_raised ? "1" : "0")); }
    // The window's own handlers stay callable beside the failing ones below.
    using TestWindow::on_paint;
    using TestWindow::on_timer;
    // Rethrowing inside the guarded body sends a failure of the test's choosing through the same
    // guard as one raised there.
    void on_paint(std::exception_ptr failure) try { std::rethrow_exception(failure); }
    QZ7_WINDOW_GUARD("on_paint")
    void on_timer() try { engine.outer(); }
    QZ7_WINDOW_GUARD("on_timer")
    Engine engine;
};

class FakeErrorCopy final : public ErrorCopySeam {
  public:
    // Unset modes stand for no running game, which differs from a game with no mode set.
    std::optional<GameModes> running_game_modes(MainWindow&) override { return modes; }
    void copy_saved_game(MainWindow&, const std::string& from, const std::string& to) override {
        // Keeps the last two parts of the target, so a path ending in "\ERROR\ERROR.sav" is noted
        // as "ERROR\ERROR.sav" and the expected lines do not depend on the temporary folder.
        record("copy " + last_path_component(from) + " -> " +
               to.substr(to.rfind('\\', to.rfind('\\') - 1) + 1));
    }
    std::optional<GameModes> modes;
};

class Failures : public AppTest {
  protected:
    void SetUp() override {
        // Must come first: it empties the folder that the localization file is written into next.
        AppTest::SetUp();
        write("localization.txt", localization_file());
        win.load_localization(win.execution_path() + "localization.txt");
        win.main_window_width = 1024;
        win.main_window_height = 768;
        win.full_screen = true;
        win.engine.execution_path = win.execution_path();
        auto seam = std::make_unique<FakeErrorCopy>();
        copy = seam.get();
        // The seam is shared by the whole program, so the previous one is kept for TearDown to put
        // back; copy may be used only until then.
        previous_seam = set_error_copy_seam(std::move(seam));
    }
    void TearDown() override {
        set_error_copy_seam(std::move(previous_seam));
        AppTest::TearDown();
    }
    void expect_log(const std::vector<std::string>& bodies) {
        const auto lines = log_lines();
        // A wrong count leaves this helper before the loop, which keeps the indexes in range, but
        // the calling test goes on.
        ASSERT_EQ(lines.size(), bodies.size());
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(window_line(lines[i], bodies[i])) << lines[i];
    }
    // Autosave of the single-player mode, "save\autosave.sav" under the texts of the fixture.
    void write_autosave(const std::string& folder) { write(folder + "\\autosave.sav", "saved"); }

    // The tests drive this window, while exec(), write() and log_lines() still take their path
    // from the base fixture's own window.
    FailingWindow win;
    FakeErrorCopy* copy = nullptr;
    std::unique_ptr<ErrorCopySeam> previous_seam;
};

std::exception_ptr raised(auto failure) {
    // Copies the failure by its static type, so pass the concrete class; through a reference to a
    // base, only the base part would be kept.
    return std::make_exception_ptr(failure);
}

TEST_F(Failures, OrdinaryFailureLogsShowsCopiesAndEndsWithStatusOne) {
    copy->modes = GameModes{.ai = true};
    write_autosave("save");
    // The call runs in a child process, so what it changes in win or fake->boxes is not seen here;
    // the two files are the only evidence.
    EXPECT_EXIT(win.on_paint(raised(RuntimeFailure("Void reference"))), ::testing::ExitedWithCode(1), "");
    expect_log({"FAILED(on_paint):  Void reference"});
    // The order matters here: the box comes before the copy, and the flag is already raised when
    // on_destroy runs.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"stop box Error | FAILED(on_paint):  Void reference",
                                                    "copy autosave.sav -> ERROR\\ERROR.sav",
                                                    "on_destroy die=1", "exit 1"}));
}

TEST_F(Failures, ComFailureIsFatalWhateverItsCodeAndLogsItsSystemText) {
    const auto lost = static_cast<int32_t>(0x887601C2);
    EXPECT_EXIT(win.on_paint(raised(ComFailure(lost, ""))), ::testing::ExitedWithCode(1), "");
    // With an empty system text the line still ends in two blanks after the code.
    expect_log({"FAILED(on_paint):  0x887601c2  "});
    EXPECT_EQ(recorded().front(), "stop box Error | FAILED(on_paint):  0x887601c2  ");
}

TEST_F(Failures, StartUpRescueCodesEndWithoutLineOrBox) {
    for (uint32_t hr : {0x8007007Eu, 0x80040154u, 0x80070005u}) {
        // record() appends, so the previous round's lines have to go. The error log needs no such
        // step, as no round may create it.
        std::remove("record.txt");
        EXPECT_EXIT(win.on_paint(raised(ComFailure(static_cast<int32_t>(hr), "Class not registered"))),
                    ::testing::ExitedWithCode(1), "");
        EXPECT_FALSE(exists("ERROR\\errorlog.txt"));
        EXPECT_EQ(recorded(), (std::vector<std::string>{"on_destroy die=0", "exit 1"})) << std::hex << hr;
    }
}

TEST_F(Failures, DeveloperExceptionAndQuitReplayStillLeaveTheirLine) {
    EXPECT_EXIT(win.on_paint(raised(DeveloperException("contract broken"))), ::testing::ExitedWithCode(1),
                "");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"on_destroy die=0", "exit 1"}));
    // Only the record is cleared; the error log is kept, so the last check finds the lines of both
    // failures in it.
    std::remove("record.txt");
    // The same kind of failure shows a box and raises the flag in the first test; with
    // user_terminated set it leaves only its log line.
    win.user_terminated = true;
    EXPECT_EXIT(win.on_paint(raised(RuntimeFailure("after replay"))), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"on_destroy die=0", "exit 1"}));
    expect_log({"FAILED(on_paint):  contract broken", "FAILED(on_paint):  after replay"});
}

TEST_F(Failures, FailureOfOnDestroyDoesNotRunItAgain) {
    EXPECT_EXIT(handle_routine_failure(win, "on_destroy", raised(RuntimeFailure("release"))),
                ::testing::ExitedWithCode(1), "");
    // There is no on_destroy line: a failure inside the shut-down must not start the shut-down
    // again, which could fail the same way without end.
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{"stop box Error | FAILED(on_destroy):  release", "exit 1"}));
}

TEST_F(Failures, AFailingShutDownOnTheFatalPathLeavesItsLineAndStillEnds) {
    struct BrokenShutDown : TestWindow {
        void on_destroy() override { throw RuntimeFailure("surface gone"); }
    } broken;
    // SetUp prepares only win, so this window needs the same size and mode for its lines to match
    // window_line().
    broken.main_window_width = 1024;
    broken.main_window_height = 768;
    broken.full_screen = true;
    EXPECT_EXIT(handle_routine_failure(broken, "on_paint", raised(RuntimeFailure("first"))),
                ::testing::ExitedWithCode(1), "");
    // The second failure gets a line of its own under on_destroy, and the exit status is still 1.
    expect_log({"FAILED(on_paint):  first", "FAILED(on_destroy):  surface gone"});
}

TEST_F(Failures, EngineChainThenTheWindowLine) {
    EXPECT_EXIT(win.on_timer(), ::testing::ExitedWithCode(1), "");
    const auto lines = log_lines();
    // Each guard logs the failure and passes it on with its text unchanged, so the innermost
    // routine comes first and the window's line last.
    ASSERT_EQ(lines.size(), 4u);
    const char* const routines[] = {"inner", "middle", "outer"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(dated(lines[i], std::string("]\tFAILED(") + routines[i] + "):  index 9 out of 1..3"))
            << lines[i];
    EXPECT_TRUE(window_line(lines[3], "FAILED(on_timer):  index 9 out of 1..3")) << lines[3];
}

TEST(ResultNames, EachTableAnswersItsOwnCodes) {
    struct Case {
        uint32_t code;
        const char* draw;   // nullptr: not in the DirectDraw table
        const char* sound;  // nullptr: not in the DirectSound table
    };
    const Case cases[] = {
        {0x887601C2, "dderr_surfacelost", nullptr},
        {0x80004001, "dderr_unsupported", "dserr_unsupported"},
        {0x80004005, "dderr_generic", "dserr_generic"},
        {0x80070057, nullptr, "dserr_invalidparam"},  // the real E_INVALIDARG; DirectDraw's entry is 5
        {5, "dderr_invalidparams", nullptr},
        {0x88780078, nullptr, "dserr_nodriver"},
        {0x1AE, nullptr, "dserr_nointerface"},
        {0x12345678, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The tables are keyed by signed numbers, so a code with the top bit set turns negative:
        // 0x80004005 becomes -2147467259.
        const auto code = static_cast<int32_t>(c.code);
        // The trace prints the code in decimal, so a failure at 0x1AE is reported as 430.
        SCOPED_TRACE(c.code);
        // Presence is asserted before the name is asked for, because item() throws for an unknown
        // code, as the last check shows.
        ASSERT_EQ(direct_draw_result_names().has(code), c.draw != nullptr);
        ASSERT_EQ(direct_sound_result_names().has(code), c.sound != nullptr);
        if (c.draw) {
            EXPECT_EQ(direct_draw_result_names().item(code), c.draw);
        }
        if (c.sound) {
            EXPECT_EQ(direct_sound_result_names().item(code), c.sound);
        }
    }
    EXPECT_THROW(direct_sound_result_names().item(0x12345678), RuntimeFailure);
}

TEST_F(Failures, DirectDrawResults) {
    // "ddenumret_cancel" is put after "dd_ok" with the same code and replaces it.
    EXPECT_EQ(direct_draw_result_names().item(0), "ddenumret_cancel");
    EXPECT_EQ(direct_draw_result_names().item(static_cast<int32_t>(0x80004005)), "dderr_generic");
    EXPECT_EQ(direct_draw_result_names().item(7), "dderr_outofmemory");

    // Raised by hand so that the later check can show that a logged result lowers it.
    win.die_error_raised = true;
    // This result and the next have names in the table, yet leave neither a line nor a box.
    log_directx_failure(win, "draw_map_to_screen", 0);
    log_directx_failure(win, "draw_map_to_screen", static_cast<int32_t>(0x80004001));
    EXPECT_FALSE(exists("ERROR\\errorlog.txt"));
    EXPECT_TRUE(fake->boxes.empty());
    log_directx_failure(win, "draw_map_to_screen", static_cast<int32_t>(0x8876021C));
    EXPECT_FALSE(win.die_error_raised);
    ASSERT_EQ(fake->boxes.size(), 1u);
    EXPECT_EQ(fake->boxes[0].text, "DIRECTX FAILED:  dderr_wasstilldrawing");
    EXPECT_EQ(fake->boxes[0].caption, "draw_map_to_screen");
    EXPECT_EQ(fake->boxes[0].icon, MessageBoxIcon::information);
    expect_log({"DIRECTX FAILED(draw_map_to_screen):  dderr_wasstilldrawing"});
}

TEST_F(Failures, FatalAndUnnamedDirectDrawResultsEndTheProgram) {
    struct Case {
        uint32_t code;
        const char* box;
        const char* die;
    };
    // All three show a box and exit with 1, but a code without a name shuts down with the flag
    // down and the two named ones with it raised.
    const Case cases[] = {
        {0x12345678u, "information box draw_map | DIRECTX FAILED:  Unspecified Errors\t", "on_destroy die=0"},
        {0x88760096u, "information box draw_map | DIRECTX FAILED:  dderr_invalidrect", "on_destroy die=1"},
        {0x88760249u, "information box draw_map | DIRECTX FAILED:  dderr_cantcreatedc", "on_destroy die=1"},
    };
    for (const Case& c : cases) {
        std::remove("record.txt");
        EXPECT_EXIT(log_directx_failure(win, "draw_map", static_cast<int32_t>(c.code)),
                    ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(recorded(), (std::vector<std::string>{c.box, c.die, "exit 1"}));
    }
    // The log is not cleared between rounds, so it holds one line for each of the three cases.
    EXPECT_EQ(log_lines().size(), 3u);
    EXPECT_NE(log_lines()[0].find("DIRECTX FAILED(draw_map):  Unspecified Errors"), std::string::npos);
}

TEST_F(Failures, ALostSurfaceIsLoggedAndTheProgramGoesOn) {
    // The window's timer restores lost surfaces; a blit that met one leaves only its line.
    log_directx_failure(win, "draw_map", static_cast<int32_t>(0x887601C2u));
    // As a ComFailure thrown in on_paint this same code ends the program; reported as a drawing
    // result, it lets the call return.
    EXPECT_FALSE(win.die_error_raised);
    expect_log({"DIRECTX FAILED(draw_map):  dderr_surfacelost"});
    EXPECT_TRUE(recorded().empty());
}

TEST_F(Failures, LogFailureLogsCopiesShowsAndReturns) {
    copy->modes = GameModes{.hotseat = true};
    write_autosave("multiplayer\\saved_game_text_2");
    log_failure(win, "compressed_store", "File was not writable");
    EXPECT_FALSE(win.die_error_raised);
    expect_log({"FAILED(compressed_store):  File was not writable"});
    // Here the copy comes before the box, the reverse of the fatal path, and neither on_destroy
    // nor an exit follows.
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              "copy autosave.sav -> ERROR\\ERROR.sav",
                              "stop box Error | FAILED(compressed_store):  File was not writable"}));
}

TEST_F(Failures, ErrorCopyFolderByFirstModeSet) {
    struct Case {
        GameModes modes;
        std::optional<std::string> folder;
    };
    // The pairs show the precedence: ai wins over network, and hotseat over email. None of these
    // folders exists on disk, so the answer does not depend on their being there.
    const Case cases[] = {
        {{.ai = true, .network = true}, "save"},
        {{.hotseat = true, .email = true}, "multiplayer\\saved_game_text_2"},
        {{.email = true}, "multiplayer\\saved_game_text_3"},
        {{.network = true}, "multiplayer\\saved_game_text_4"},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto folder = error_copy_autosave_folder(win, c.modes);
        EXPECT_EQ(folder, c.folder ? std::optional(exec() + *c.folder) : std::nullopt);
    }
}

TEST_F(Failures, ErrorCopyStopsSilently) {
    struct Case {
        std::optional<GameModes> modes;
        const char* autosave_folder;  // where an autosave lies, if anywhere
    };
    // The order of the cases matters, since files stay from round to round: the last case creates
    // saved_game_text_3, which must still be absent for the email case.
    const Case cases[] = {
        {std::nullopt, "save"},                                          // no running game
        {GameModes{}, "save"},                                           // no mode set
        {GameModes{.email = true}, nullptr},                             // the mode's folder does not exist
        {GameModes{.network = true}, "multiplayer\\saved_game_text_3"},  // the folder exists but is empty
    };
    for (const Case& c : cases) {
        std::remove("record.txt");
        copy->modes = c.modes;
        if (c.autosave_folder) write_autosave(c.autosave_folder);
        // Gives the network mode's folder a file other than autosave.sav, so its case misses the
        // autosave and not the folder. The autosaves lying in other modes' folders must not be
        // taken instead.
        write("multiplayer\\saved_game_text_4\\other.sav", "");
        save_error_copy_of_autosave(win);
        EXPECT_TRUE(recorded().empty());
        // The folder is there even though nothing was copied. Once made it stays, so only the
        // first round can show it being made.
        EXPECT_TRUE(exists("ERROR"));
    }
}

// Under a file size limit (ulimit -f) a log that reaches it fails to grow, as on a full disk; the
// program goes on instead of being killed by the limit's signal.
TEST(FileSizeLimit, AWritePastTheLimitFailsAndTheProgramGoesOn) {
    const std::string path = (std::filesystem::temp_directory_path() / ("qz7_fsize_" + std::to_string(getpid()))).string();
    // The limit is set in a child because an ordinary process cannot raise its hard limit again,
    // and every later write of the test program would fall under it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default the signal for exceeding the limit kills the process; once it is ignored, the
        // write returns an error instead.
        ignore_file_size_limit_signal();
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) _exit(3);
        const char line[64] = "a line of the error log that is longer than the limit";
        // fwrite may only fill the buffer and report all 64 bytes as written, so the flush is what
        // meets the 16-byte limit and fails.
        const bool written = std::fwrite(line, 1, sizeof line, f) == sizeof line && std::fflush(f) == 0;
        std::fclose(f);
        // Status 0 means that the write failed as expected, 2 that it went through and 3 that the
        // file did not open. _exit skips the exit handlers and buffers inherited from the test
        // program.
        _exit(written ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Removed before the checks, so that a failed assertion leaves no file behind.
    std::filesystem::remove(path);
    // Checked first, because the exit status means something only for a child that ended normally.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace qz7::test
