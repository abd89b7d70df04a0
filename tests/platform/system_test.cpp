/*
 * Tests the services under the game: files, text encoding, command lines, processes, registry,
 * errors, clock and screen. File tests work on a real temporary folder but pass game paths, so
 * each call also goes through the path conversion. Tests with the fixture reach processes,
 * documents, registry, clock and screen through a fake backend that records requests or returns
 * preset values. The plain Process and WatchedHandler tests start real programs instead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "fixture.h"
#include "platform/audio/dsound.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/gdip.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/text_encoding.h"

namespace plat::testing_support {
namespace {

namespace stdfs = std::filesystem;

// A fresh folder per test, named as a game path (ends with "\").
class FileSystem : public PlatformTest {
  protected:
    void SetUp() override {
        // Process id and test name keep test programs that run side by side out of each other's
        // folders. Leftovers under the same name are removed before the folder is made.
        root_ =
            stdfs::temp_directory_path() / ("qz7_plat_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(root_);
        stdfs::create_directories(root_);
        // The native root keeps its "/" and only the last separator is "\", so paths built on base
        // mix both forms.
        base = root_.string() + "\\";
    }
    // Gives the owner full rights again before deleting, because a test may have made files
    // read-only.
    void TearDown() override {
        std::error_code ec;
        for (auto& e : stdfs::recursive_directory_iterator(root_, ec))
            stdfs::permissions(e.path(), stdfs::perms::owner_all, stdfs::perm_options::add, ec);
        stdfs::remove_all(root_, ec);
    }
    // Writes through the layer under test, replacing old content. The folder has to exist already,
    // since write_all() doesn't create it.
    void put(const std::string& relative, const std::string& bytes) { fs::write_all(base + relative, bytes); }

    stdfs::path root_;
    std::string base;
};

TEST_F(FileSystem, GamePathsConvertAndFallBackToAnyCase) {
    stdfs::create_directories(root_ / "Snf" / "Sub");
    put("Snf\\Sub\\Road.snf", "x");
    put("Snf\\exact.txt", "e");
    struct Case {
        std::string game, native;
    };
    const std::vector<Case> cases = {
        {"Snf\\Sub\\Road.snf", "/Snf/Sub/Road.snf"}, {"snf\\SUB\\road.SNF", "/Snf/Sub/Road.snf"},
        {"Snf\\exact.txt", "/Snf/exact.txt"},      // an exact name wins over a case match
        {"Snf\\EXACT.TXT", "/Snf/exact.txt"},      // one file, however it is spelled
        {"SNF\\missing.txt", "/Snf/missing.txt"},  // the missing last part keeps its spelling
    };
    // Each part is matched on its own: for "SNF\missing.txt" the folder resolves to "Snf", and the
    // file name, which matches nothing, is passed on as given. A new file thus lands in the
    // existing folder.
    for (const auto& c : cases) EXPECT_EQ(fs::native(base + c.game), root_.string() + c.native) << c.game;
    EXPECT_TRUE(fs::exists(base + "SNF\\sub"));
    EXPECT_TRUE(fs::is_folder(base + "snf"));
    EXPECT_EQ(fs::read_all(base + "snf\\sub\\ROAD.SNF"), "x");
    // 8-bit names reach the disk as UTF-8 and come back as 8-bit text.
    put("Caf\xE9.txt", "c");
    EXPECT_TRUE(stdfs::exists(root_ / "Caf\xC3\xA9.txt"));
    // 0xC9 is the capital of 0xE9 in code page 1252, so ignoring case has to cover letters beyond
    // ASCII.
    EXPECT_TRUE(fs::exists(base + "CAF\xC9.TXT"));
}

TEST_F(FileSystem, ListingStartsWithDotsThenOrdersIgnoringCase) {
    for (const char* name : {"beta.cgn", "Alpha.cgn", "_under.cgn", "alpha2.cgn", "Zeta", "10.cgn"})
        put(name, "");
    // Names compare as if in upper case: "_" (0x5F) sorts after "Z" (0x5A), whereas lower case
    // would put it before "a" (0x61). "Alpha.cgn" precedes "alpha2.cgn" because "." is below "2".
    std::vector<std::string> expected = {".",          "..",       "10.cgn", "Alpha.cgn",
                                         "alpha2.cgn", "beta.cgn", "Zeta",   "_under.cgn"};
    EXPECT_EQ(fs::list_folder(base), expected);
    // A missing folder gives an empty list, without even the dots, and doesn't throw.
    EXPECT_TRUE(fs::list_folder(base + "nothing").empty());
}

TEST_F(FileSystem, LinesEndAtLfOrCrLfAndALastLineNeedsNoEnd) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and doesn't open another, so "one\n" is one line, while blank lines
    // in between are kept. A "\r" counts as part of the end only directly before "\n".
    const std::vector<Case> cases = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
        {"cr\rinside\n", {"cr\rinside"}},
    };
    for (const auto& c : cases) {
        put("t.txt", c.bytes);
        EXPECT_EQ(fs::read_lines(base + "t.txt"), c.lines) << testing::PrintToString(c.bytes);
    }
    // The first call creates the file; each call ends its line with a bare LF.
    fs::append_line(base + "log.txt", "first");
    fs::append_line(base + "log.txt", "second");
    EXPECT_EQ(fs::read_all(base + "log.txt"), "first\nsecond\n");
}

TEST_F(FileSystem, ReadOnlyFilesAreNotWritableAndMissingFilesRaise) {
    put("ro.sav", "data");
    EXPECT_TRUE(fs::is_writable(base + "ro.sav"));
    stdfs::permissions(root_ / "ro.sav",
                       stdfs::perms::owner_read | stdfs::perms::group_read | stdfs::perms::others_read);
    EXPECT_FALSE(fs::is_writable(base + "ro.sav"));
    EXPECT_TRUE(fs::is_readable(base + "ro.sav"));
    EXPECT_TRUE(fs::is_writable(base + "new.sav")) << "a new file in a writable folder";
    // Asking whether the file could be written has not created it.
    EXPECT_FALSE(fs::is_readable(base + "new.sav"));
    EXPECT_THROW(fs::read_all(base + "new.sav"), SystemError);
    // A folder can be opened on some systems but not read as a file; it has to raise as well.
    EXPECT_THROW(fs::read_lines(base + "Snf"), SystemError);
    EXPECT_THROW(fs::file_size(base + "new.sav"), SystemError);
    EXPECT_THROW(fs::write_all(base + "no\\such\\folder\\x", "y"), SystemError);
}

// A message names a game path as the host does: the program folder's "/" and the game's "\" never meet
// in one line of the error log.
TEST_F(FileSystem, FailuresNameTheirFileInTheHostsForm) {
    const std::string file = base + "Sound\\missing.wav";
    const std::string shown = root_.string() + "/Sound/missing.wav";
    EXPECT_EQ(fs::display_path(file), shown);
    // Four different layers fail on the same missing file. They may throw different types, so the
    // loop catches std::exception and checks only the text.
    const std::function<void()> failing[] = {
        [&] { fs::read_all(file); },
        [&] { gfx::load_image_file(file); },
        [&] { gdip::Image::from_file(file); },
        [&] {
            dsound::direct_sound_create("")->create_sound_buffer_from_file(file, dsound::DsBufferDesc{}, {});
        },
    };
    for (const auto& f : failing) {
        try {
            f();
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(shown), std::string::npos) << message;
            EXPECT_EQ(message.find('\\'), std::string::npos) << message;
        }
    }
}

TEST_F(FileSystem, FoldersSizesTimesAndDeletion) {
    fs::create_folder(base + "ERROR");
    fs::create_folder(base + "ERROR");  // already there: fine
    // Missing parent folders are made along the way.
    fs::create_folder(base + "a\\b\\c");
    EXPECT_TRUE(fs::is_folder(base + "a\\b\\c"));
    put("ERROR\\errorlog.txt", "12345");
    EXPECT_EQ(fs::file_size(base + "error\\ERRORLOG.TXT"), 5);
    struct stat st;
    ASSERT_EQ(::stat((root_ / "ERROR" / "errorlog.txt").c_str(), &st), 0);
    EXPECT_EQ(fs::modification_time(base + "ERROR\\errorlog.txt"), st.st_mtime);
    EXPECT_TRUE(fs::delete_file(base + "ERROR\\errorlog.txt"));
    // Deleting a file that is already gone returns false and doesn't throw.
    EXPECT_FALSE(fs::delete_file(base + "ERROR\\errorlog.txt"));
    EXPECT_FALSE(fs::exists(base + "ERROR\\errorlog.txt"));
    // The length is given because the data starts with a NUL, at which a plain C string would end.
    // The "\r\n" would show up any line-end translation.
    std::string bytes("\0\x01\xFF\r\n", 5);
    put("bin.dat", bytes);
    EXPECT_EQ(fs::read_all(base + "bin.dat"), bytes) << "whole-file I/O keeps every byte";
}

TEST(TextEncoding, CodePageRoundTripsAndUnknownBecomesQuestionMark) {
    std::string all;
    // Covers every byte but NUL, including the few to which code page 1252 assigns no character;
    // those must survive the round trip too.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
    EXPECT_EQ(cp1252_to_utf8("\x80"), "\xE2\x82\xAC");
    // A character outside the code page becomes one "?", not one per byte: three bytes here. The
    // cut-off sequence at the end becomes a "?" as well.
    EXPECT_EQ(utf8_to_cp1252("\xE4\xB8\xAD|\xC3"), "?|?");
    EXPECT_TRUE(equal_ignoring_case("caf\xE9", "CAF\xC9"));
}

struct SplitCase {
    std::string line;
    std::vector<std::string> args;
};

TEST(Process, CommandLinesSplitByWindowsRules) {
    // Backslashes are special only before a quote, where each pair gives one backslash and an odd
    // one left over makes the quote literal: a\\\"b becomes a\"b, while in a\\"b c" the quote
    // opens a quoted part. Inside quotes, a doubled quote stands for one quote. An empty pair of
    // quotes is still an argument.
    const std::vector<SplitCase> cases = {
        {R"(regsvr32 /s "/opt/my games/qz7\dx7vb.dll")", {"regsvr32", "/s", "/opt/my games/qz7\\dx7vb.dll"}},
        {R"("C:\Program Files\x.exe" a b)", {"C:\\Program Files\\x.exe", "a", "b"}},
        {R"(p a\\\"b "c d"e)", {"p", "a\\\"b", "c de"}},
        {R"(p a\\"b c" d)", {"p", "a\\b c", "d"}},
        {R"(p "say ""hi""" x\y)", {"p", "say \"hi\"", "x\\y"}},
        {R"(p "" end)", {"p", "", "end"}},
        {"  p\t  a  ", {"p", "a"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_command_line(c.line), c.args) << c.line;
}

TEST(Process, RealProgramsRunWithoutAShell) {
    // Without a backend the calls below start real programs, so this has to come first.
    set_backend(nullptr);
    EXPECT_EQ(run_and_wait({"true"}), 0);
    EXPECT_EQ(run_and_wait({"false"}), 1);
    // -1 stands for a program that can't be started, and also for an empty command; otherwise the
    // exit status is returned.
    EXPECT_EQ(run_and_wait({"qz7-no-such-program-here", "/s", "x"}), -1);
    EXPECT_EQ(run_and_wait({}), -1);
    // A shell would run the second command; here the rest are arguments of false.
    EXPECT_EQ(run_and_wait({"false", ";", "true"}), 1);
    EXPECT_EQ(run_and_wait({"sh", "-c", "exit 3"}), 3);
    std::string version = os_version_text();
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_NE(version.find('.'), std::string::npos) << version;
    EXPECT_FALSE(current_directory().empty());
}

TEST_F(FileSystem, ProcessesDocumentsAndRegistryGoThroughTheBackend) {
    EXPECT_EQ(run_and_wait({"regsvr32", "/s", "x\\dx7vb.dll"}), 0);
    // The arguments are recorded unchanged: the "\" is not converted, as run_and_wait() can't know
    // which of them are paths.
    EXPECT_EQ(backend.processes, (std::vector<std::vector<std::string>>{{"regsvr32", "/s", "x\\dx7vb.dll"}}));
    open_url("http://example.org/?a=1&b=2;rm x");
    fs::create_folder(base + "Manuals");
    put("Manuals\\Manual.pdf", "");
    // Unlike the URL, which passes through untouched, a document path is converted and matched to
    // the spelling on disk.
    open_document(base + "manuals\\manual.pdf");
    EXPECT_EQ(backend.opened, (std::vector<std::string>{"http://example.org/?a=1&b=2;rm x",
                                                        root_.string() + "/Manuals/Manual.pdf"}));
    const char* key = "CLSID\\{E1211353-8E94-11D1-8808-00C04FC2C602}\\InprocServer32";
    EXPECT_TRUE(key_exists(registry::Root::classes_root, key));
    // The fake reports a key as present unless it is listed here.
    backend.missing_registry_keys.insert(key);
    EXPECT_FALSE(key_exists(registry::Root::classes_root, key));
    EXPECT_EQ(os_version_text(), "6.1.0");
}

TEST(Errors, ComErrorsCarryCodeAndSystemText) {
    EXPECT_STREQ(ComError(HRESULT_MOD_NOT_FOUND).what(),
                 "0x8007007e  The specified module could not be found.");
    // The two spaces after the code stay even when the system has no text for it.
    EXPECT_STREQ(ComError(static_cast<HResult>(0x88760096u)).what(), "0x88760096  ");
    EXPECT_EQ(ComError(REGDB_E_CLASSNOTREG).hr(), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(describe_hresult(static_cast<HResult>(0x88780078u)), "");
}

TEST_F(FileSystem, FakeClockScreenAndLocalTime) {
    backend.set_local_time({2026, 3, 4, 23, 59, 59, 900});
    uint32_t t0 = tick_count();
    // The whole gap is waited in one backend call. Local time follows the same clock: 23:59:59.900
    // plus 250 ms is 00:00:00.150, past midnight.
    busy_wait_until(t0 + 250);
    EXPECT_EQ(tick_count(), t0 + 250);
    EXPECT_EQ(backend.waits, std::vector<uint32_t>{250});
    LocalTime t = local_time();
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.millisecond, 150);
    backend.screen_info = {1280, 1024, 16, true};
    EXPECT_EQ(system_metrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(system_metrics(SM_CYSCREEN), 1024);
    EXPECT_EQ(system_metrics(SM_REMOTESESSION), 1);
    EXPECT_EQ(screen_bits_per_pixel(), 16);
    EXPECT_EQ(display_modes().front(), (DisplayMode{1024, 768, 16}));
    // SM_CXSCREEN now reports 1024, although screen_info still says 1280.
    set_full_screen(true, 1024, 768);
    EXPECT_EQ(system_metrics(SM_CXSCREEN), 1024) << "the emulated mode is what the program sees";
    set_full_screen(false, 1280, 1024);
    EXPECT_EQ(system_metrics(SM_CYSCREEN), 1024);
}

TEST(WatchedHandler, ReportsAProgramThatFailsOrIsMissingAndNotOneThatEndsWell) {
    struct Case {
        std::vector<std::string> argv;
        detail::WatchedState outcome;
    };
    const Case cases[] = {{{"true"}, detail::WatchedState::ended},
                          {{"false"}, detail::WatchedState::failed},
                          {{"qz7-no-such-program"}, detail::WatchedState::failed}};
    for (const Case& c : cases) {
        // Even a missing program yields a valid descriptor; its failure is reported later through
        // read_watched().
        const int fd = detail::spawn_watched(c.argv);
        ASSERT_GE(fd, 0) << c.argv[0];
        detail::WatchedState state = detail::WatchedState::running;
        // Polls every 10 ms, at most 500 times, so a program that never ends fails the check after
        // about 5 seconds and doesn't hang the test.
        for (int n = 0; n < 500 && state == detail::WatchedState::running; ++n) {
            state = detail::read_watched(fd);
            if (state == detail::WatchedState::running) ::usleep(10000);
        }
        EXPECT_EQ(state, c.outcome) << c.argv[0];
    }
}

}  // namespace
}  // namespace plat::testing_support
