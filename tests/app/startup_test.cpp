/*
 * Drives the main window's start-up and shut-down on the null backend and checks what they leave
 * behind. A test first changes settings, files, display modes or injected failures and queues the
 * boxes or dialogs it expects, because start-up meets them all inside one call. Results are read
 * from the window, from the backend's records and from the files on disk. A table of damaged
 * set-ups covers the checks that stop start-up, starts that end the process run in a child, and a
 * recording sound object shows the order of the shut-down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/application.h"
#include "app/failure_handling.h"
#include "dialogs/front_end/video_mode_dialog.h"
#include "platform/gfx/ddraw.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/app/startup_fixture.h"

namespace qz7::test {
namespace {

using plat::DisplayMode;
constexpr const char* kTitle = "Iron Fronts 1914-1918";
// Listing this key as missing in the backend makes start-up register "dx7vb.dll"; while it is
// present, an ordinary start runs no process.
constexpr const char* kDirectXKey = "CLSID\\{E1211353-8E94-11D1-8808-00C04FC2C602}\\InprocServer32";

// The localized text of a key as the generated "localization.txt" holds it.
std::string text(MainWindow& w, const char* key) {
    return w.localized_text(key);
}

// The undamaged baseline: the screen, 1024x768 at 32 bits, agrees with the generated settings and
// is in the mode list, so no box or dialog comes up. The window is left made but hidden, with its
// buffer and images loaded.
TEST_F(StartUp, CompleteFolderStartsTheHiddenWindowWithTheMainScreenResources) {
    MainWindow& w = start();
    ASSERT_TRUE(w.runable);
    EXPECT_TRUE(nb->message_boxes.empty());
    EXPECT_FALSE(w.is_visible());
    EXPECT_FALSE(w.initialized);
    EXPECT_EQ(w.original_screen_width, 1024);
    EXPECT_EQ(w.original_screen_height, 768);
    EXPECT_EQ(w.main_window_width, 1024);
    EXPECT_EQ(w.main_window_height, 768);
    EXPECT_EQ(w.bit_depth, 32);
    EXPECT_FALSE(w.full_screen);
    EXPECT_EQ(w.profile_name, std::optional<std::string>("Player"));
    EXPECT_EQ(w.text(), text(w, "#QZ7_TITLE=") + " v1.00");
    EXPECT_EQ(w.window_rect(), (plat::gfx::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(w.dd->cooperative_level(), plat::ddraw::DDSCL_NORMAL);
    EXPECT_TRUE(w.has_timer(1));
    EXPECT_TRUE(w.has_timer(5));
    EXPECT_EQ(w.map_width, 32);
    EXPECT_EQ(w.map_height, 32);
    EXPECT_TRUE(w.show_splash_1);
    EXPECT_EQ(w.last_button_down, -1);
    EXPECT_EQ(w.last_button_highlighted, -1);
    ASSERT_TRUE(w.chat_list.has_value());
    EXPECT_TRUE(w.chat_list->empty());
    EXPECT_EQ(nb->tray, (std::vector<std::pair<int, int>>{{plat::ui::NIM_ADD, 101}}));
    EXPECT_FALSE(nb->cursor_visibility.empty());
    // The last cursor call is the one that counts: the pointer ends up hidden although its shape
    // is the arrow.
    EXPECT_FALSE(nb->cursor_visibility.back());
    EXPECT_EQ(plat::ui::current_cursor(), plat::ui::IDC_ARROW);
    ASSERT_TRUE(w.client_buffer_dc);
    EXPECT_EQ(w.client_buffer_bitmap->width(), 1024);
    EXPECT_TRUE(w.main_screen_buttons_sprite_array && w.main_screen_buttons_sprite_array->count() == 28);
    for (const auto* image : {&w.splash_1_image, &w.splash_2_image, &w.main_screen_image, &w.credits_image})
        EXPECT_TRUE(*image);
    EXPECT_TRUE(w.demo_splash_bitmap && w.tool_logo_bitmap && w.small_popup_message_bitmap);
    EXPECT_TRUE(nb->processes.empty());  // the registry key is there: no registration
    EXPECT_NE(std::find(nb->waits.begin(), nb->waits.end(), 250u), nb->waits.end());
}

// Each case damages the folder, the settings or the display in one way; start-up stops at that check.
struct FailedCheck {
    // Becomes the last part of the generated test's name, so it has to be unique and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(StartUp&, plat::test::NullBackend&)> damage;
    // The expected box text and caption, once the texts are loaded (for the display rules).
    std::function<std::string(MainWindow&)> text;
    // True where the box carries the fixed title instead of the localized one. In the table this
    // holds for the file, text and settings failures, but not for the display rules.
    bool literal_caption;
    // Whether the DirectX object exists when start-up stops: the display rules fail after it is
    // made, the other checks before.
    bool directx_made;
};

// The helpers are protected in the fixture and the table's lambdas are not members, so they are
// made public here. The lambdas cast their StartUp& down, which holds because the damage is
// applied to a StartUpChecks object.
class StartUpChecks : public StartUp, public ::testing::WithParamInterface<FailedCheck> {
  public:
    using StartUp::read;
    using StartUp::remove;
    using StartUp::set_setting;
    using StartUp::write;
};

// The damage comes first and the answer to the box is queued next, since start() runs into both.
// The expected text is built only afterwards, from the started window. Exactly one box shows that
// no later check added its own.
TEST_P(StartUpChecks, FirstFailingCheckShowsItsBoxAndStopsStartUp) {
    const FailedCheck& c = GetParam();
    c.damage(*this, *nb);
    nb->script.expect_message_box().press_ok();
    MainWindow& w = start();
    EXPECT_FALSE(w.runable);
    EXPECT_FALSE(w.is_visible());
    ASSERT_EQ(nb->message_boxes.size(), 1u);
    const auto& box = nb->message_boxes[0];
    EXPECT_EQ(box.text, c.text(w));
    EXPECT_EQ(box.text.back(), '\t');
    EXPECT_EQ(box.type, plat::ui::MB_ICONSTOP);
    EXPECT_EQ(box.caption, c.literal_caption ? std::string(kTitle) : w.localized_text("#QZ7_TITLE="));
    EXPECT_EQ(static_cast<bool>(w.dd), c.directx_made);
    // Nothing of a started window was made.
    EXPECT_FALSE(w.client_buffer_dc);
    EXPECT_TRUE(nb->tray.empty());
    EXPECT_TRUE(error_log().empty());
}

// With a depth of 32 the middle reads " 1024x768x32 (", followed by the #DEFAULT= text, ") ", the
// second part and the closing tab.
std::string display_rule_1(MainWindow& w, int depth) {
    return w.localized_text("#ERROR=") + ":  " + w.localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_1=") +
           " 1024x768x" + std::to_string(depth) + " (" + w.localized_text("#DEFAULT=") + ") " +
           w.localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_2=") + "\t";
}

INSTANTIATE_TEST_SUITE_P(
    EachCheck, StartUpChecks,
    ::testing::Values(
        FailedCheck{"missing_support_file",
                    [](StartUp& t, auto&) { static_cast<StartUpChecks&>(t).remove("Interface\\credits.bmp"); },
                    [](MainWindow&) { return std::string("Could not find Interface\\credits.bmp\t"); }, true, false},
        // The text file is on the support-file list, so its absence is a missing support file.
        FailedCheck{"missing_localization_file",
                    [](StartUp& t, auto&) { static_cast<StartUpChecks&>(t).remove("localization.txt"); },
                    [](MainWindow&) { return std::string("Could not find localization.txt\t"); }, true, false},
        FailedCheck{"missing_text_key",
                    [](StartUp& t, auto&) {
                        auto& s = static_cast<StartUpChecks&>(t);
                        std::string content = s.read("localization.txt");
                        // Cuts the whole line with its newline, so no empty line stays behind: a
                        // key at 100 with its newline at 120 gives a count of 120 + 1 - 100 = 21,
                        // characters 100 to 120.
                        const size_t at = content.find("#WEBSITE=");
                        content.erase(at, content.find('\n', at) + 1 - at);
                        s.write("localization.txt", content);
                    },
                    [](MainWindow&) { return std::string("localization.txt:  Could not find #WEBSITE=\t"); }, true,
                    false},
        FailedCheck{"bad_settings_value",
                    [](StartUp& t, auto&) { static_cast<StartUpChecks&>(t).set_setting("#GRID=", "on"); },
                    [](MainWindow&) { return std::string("qz7.ini:  #GRID is not a valid number\t"); }, true, false},
        // Both the settings and a support file are broken: the support files are checked first.
        FailedCheck{"two_failures_show_the_first",
                    [](StartUp& t, auto&) {
                        auto& s = static_cast<StartUpChecks&>(t);
                        s.set_setting("#GRID=", "on");
                        s.remove("Sound\\theme.wav");
                    },
                    [](MainWindow&) { return std::string("Could not find Sound\\theme.wav\t"); }, true, false},
        FailedCheck{"rule_1_no_large_mode_at_the_screen_depth",
                    [](StartUp&, auto& nb) { nb.modes = {{1024, 768, 16}, {1280, 1024, 16}, {800, 600, 32}}; },
                    [](MainWindow& w) { return display_rule_1(w, 32); }, false, true},
        FailedCheck{"rule_2_window_size_the_display_lacks",
                    [](StartUp& t, auto& nb) {
                        // Both modes have the screen's 32 bits, so rule 1 passes. The settings
                        // then ask for 1280x1024 at 16 bits, a size the list has only at 32.
                        nb.modes = {{1024, 768, 32}, {1280, 1024, 32}};
                        static_cast<StartUpChecks&>(t).set_setting("#WINDOW_WIDTH=", "1280");
                        static_cast<StartUpChecks&>(t).set_setting("#WINDOW_HEIGHT=", "1024");
                        static_cast<StartUpChecks&>(t).set_setting("#BIT_DEPTH=", "16");
                    },
                    // The box names the screen's depth, not the depth asked for.
                    [](MainWindow& w) {
                        return w.localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_1=") + " 1280x1024x32 " +
                               w.localized_text("#DISPLAY_RESOLUTION_ERROR_MESSAGE_PART_2=") + "\t";
                    },
                    false, true},
        FailedCheck{"rule_3_fifteen_bit_screen",
                    [](StartUp& t, auto& nb) {
                        // Screen, mode list and setting agree on 15 bits, so rules 1 and 2 have
                        // nothing to refuse and the depth itself is what fails.
                        nb.screen_info.bits_per_pixel = 15;
                        nb.modes = {{1024, 768, 15}};
                        static_cast<StartUpChecks&>(t).set_setting("#BIT_DEPTH=", "15");
                    },
                    [](MainWindow& w) {
                        return w.localized_text("#ERROR=") + ":  " + w.localized_text("#BITS_PER_PIXEL_ERROR_MESSAGE=") +
                               "\t";
                    },
                    false, true}),
    [](const ::testing::TestParamInfo<FailedCheck>& info) { return std::string(info.param.name); });

TEST_F(StartUp, SixteenBitScreenPassesTheDepthRule) {
    nb->screen_info.bits_per_pixel = 16;
    nb->modes = {{1024, 768, 16}};
    set_setting("#BIT_DEPTH=", "16");
    EXPECT_TRUE(start().runable);
}

TEST_F(StartUp, FailedCheckEndsTheProgramWithStatusZeroWithoutShowingTheWindow) {
    remove("Interface\\credits.bmp");
    nb->script.expect_message_box("credits").press_ok();
    Application application;
    application.make();  // returns at once: no message loop
    EXPECT_FALSE(application.main_window().runable);
    EXPECT_FALSE(application.main_window().is_visible());
    EXPECT_TRUE(nb->script.all_expectations_met());
    // EXPECT_EXIT runs its block in a child process, which needs a box answer of its own. The
    // block closes with std::exit(0), so the status is 0 once make() has returned.
    nb->script.expect_message_box("credits").press_ok();
    EXPECT_EXIT(
        {
            Application a;
            a.make();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The application is a local and is destroyed before TearDown, which clears the main window
    // only when the fixture holds one. Here the fixture's window is null, so it is cleared by
    // hand.
    plat::ui::windows().set_main_window(nullptr);
}

// The settings hold 1024x768 as the original screen and the display now reports 1280x1024, so both
// directions differ and the dialog opens.
TEST_F(StartUp, ChangedScreenOpensTheVideoModeDialogAndRecordsTheNewSize) {
    nb->screen_info = {1280, 1024, 32, false};
    std::vector<std::string> listed;
    nb->script.expect_modal("video_mode_dialog")
        .inspect([&](plat::ui::Window& d) {
            // Four backend modes give two entries: 800x600 is left out, and 1024x768, which exists
            // at 16 and 32 bits, is listed once.
            auto* list = static_cast<plat::ui::Dialog&>(d).list_box(1008);
            for (int i = 0; i < list->get_count(); ++i) listed.push_back(list->get_text(i));
        })
        .press_ok();
    MainWindow& w = start();
    EXPECT_TRUE(w.runable);
    EXPECT_EQ(listed, (std::vector<std::string>{"1024x768", "1280x1024"}));
    const std::string ini = read("qz7.ini");
    EXPECT_NE(ini.find("#ORIGINAL_SCREEN_WIDTH= 1280\r\n"), std::string::npos);
    EXPECT_NE(ini.find("#ORIGINAL_SCREEN_HEIGHT= 1024\r\n"), std::string::npos);
    // The old line has to be gone too, or the file would hold the key twice.
    EXPECT_EQ(ini.find("#ORIGINAL_SCREEN_WIDTH= 1024"), std::string::npos);
}

// A program folder that refuses to take "qz7.ini" back still starts on a new screen: the mode chosen
// in the set-up dialog and the new screen size hold for this run, the file keeps what it held, and the
// refusal is one error-log line, without a box.
TEST_F(StartUp, ARefusedSettingsRewriteKeepsTheChosenModeForTheRun) {
    nb->screen_info = {1280, 1024, 32, false};
    const std::string before = read("qz7.ini");
    // The settings are rewritten through "qz7.ini.tmp"; a folder of that name refuses the new file.
    write("qz7.ini.tmp\\in the way", "");
    nb->script.expect_modal("video_mode_dialog")
        .inspect([&](plat::ui::Window& d) {
            auto& dialog = static_cast<VideoModeDialog&>(d);
            // Entry 1 is 1280x1024. In Win32 a selection set by code sends no LBN_SELCHANGE, so
            // the test sends the notification that a click would cause.
            dialog.video_mode_selection_list()->set_cur_sel(1);
            dialog.notify(*dialog.video_mode_selection_list(), plat::ui::LBN_SELCHANGE);
        })
        .press_ok();
    MainWindow& w = start();
    EXPECT_TRUE(w.runable);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(nb->message_boxes.empty()) << box_texts().front();
    EXPECT_EQ(w.main_window_width, 1280);
    EXPECT_EQ(w.main_window_height, 1024);
    EXPECT_EQ(static_cast<int32_t>(w.real_setting_value("#ORIGINAL_SCREEN_WIDTH=")), 1280);
    EXPECT_EQ(read("qz7.ini"), before);
    const std::vector<std::string> log = error_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("FAILED(replace_line_in_text_file):  Cannot write " + host("qz7.ini")),
              std::string::npos)
        << log[0];

    // Once the folder takes files again, a rewrite reaches the disk with the settings of the run.
    std::filesystem::remove_all(host("qz7.ini.tmp"));
    // Only #GRID= is asked for here, yet the width of 1280 that was refused earlier must reach the
    // file too.
    w.write_switch_setting("#GRID=", true, false, exec() + "qz7.ini");
    EXPECT_NE(read("qz7.ini").find("#WINDOW_WIDTH= 1280\r\n"), std::string::npos);
    EXPECT_NE(read("qz7.ini").find("#GRID= 0\r\n"), std::string::npos);
}

TEST_F(StartUp, ScreenChangedInOneDirectionOnlyOpensNoDialog) {
    // The recorded screen is 1024x768: the first case changes only the height, the second only the
    // width. The dialog needs both to differ, and without it the settings file keeps its content.
    for (auto screen : {std::pair{1024, 1024}, std::pair{1280, 768}}) {
        SCOPED_TRACE(screen.first);
        nb->screen_info = {screen.first, screen.second, 32, false};
        const std::string before = read("qz7.ini");
        EXPECT_TRUE(start().runable);  // an unexpected dialog would fail the script
        EXPECT_EQ(read("qz7.ini"), before);
        // The next round starts another window in the same test, so this one is taken down in the
        // order TearDown uses.
        plat::ui::windows().set_main_window(nullptr);
        window.reset();
    }
}

TEST_F(StartUp, NonCanonicalScreenLineStaysAndTheDialogComesAgain) {
    std::string ini = read("qz7.ini");
    // 28 is the length of the text searched for, space included. set_setting() cannot write this
    // form because it puts a space after the key.
    ini.replace(ini.find("#ORIGINAL_SCREEN_WIDTH= 1024"), 28, "#ORIGINAL_SCREEN_WIDTH=1024");
    write("qz7.ini", ini);
    nb->screen_info = {1280, 1024, 32, false};
    nb->script.expect_modal("video_mode_dialog").press_ok();
    EXPECT_TRUE(start().runable);
    // The value without the space is still read, or no dialog would have opened, but the rewrite
    // passes the line over and leaves 1024.
    EXPECT_NE(read("qz7.ini").find("#ORIGINAL_SCREEN_WIDTH=1024\r\n"), std::string::npos);
}

TEST_F(StartUp, MissingRegistryKeyRunsTheRegistrationWithoutAShellAndItsAbsenceIsNoError) {
    nb->missing_registry_keys.insert(kDirectXKey);
    nb->process_exit_status = -1;  // no such program on this machine
    MainWindow& w = start();
    EXPECT_TRUE(w.runable);
    ASSERT_EQ(nb->processes.size(), 1u);
    EXPECT_EQ(nb->processes[0], (std::vector<std::string>{"regsvr32", "/s", exec() + "dx7vb.dll"}));
}

TEST_F(StartUp, ModuleNotFoundRegistersOnceAndRetriesTheWholeStartUp) {
    // The first creation fails and the second succeeds. The registry key is present, so the single
    // process is the registration between the two tries.
    plat::ddraw::fail_directx_create(plat::HRESULT_MOD_NOT_FOUND, 1);
    MainWindow& w = start();
    EXPECT_TRUE(w.runable);
    EXPECT_EQ(nb->processes.size(), 1u);
    EXPECT_TRUE(nb->message_boxes.empty());
    EXPECT_TRUE(error_log().empty());
}

using StartUpDeath = StartUp;

// A count of 2 makes both the first try and the retry fail. The start runs in the child process of
// EXPECT_EXIT, so this process gets no window, but the error log on disk can be read here
// afterwards.
TEST_F(StartUpDeath, ModuleNotFoundTwiceShowsTheAdministratorBoxAndEndsWithStatusOne) {
    plat::ddraw::fail_directx_create(plat::HRESULT_MOD_NOT_FOUND, 2);
    nb->script.expect_message_box("elevated privileges").press_ok();
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(1), "Administrator Error");
    EXPECT_TRUE(error_log().empty());
}

TEST_F(StartUpDeath, ClassNotRegisteredAndAccessDeniedShowTheAdministratorBoxAtOnce) {
    for (plat::HResult hr : {plat::REGDB_E_CLASSNOTREG, plat::E_ACCESSDENIED}) {
        // One failure is enough: if start-up retried, the second creation would succeed and the
        // child would not end with status 1.
        plat::ddraw::fail_directx_create(hr, 1);
        nb->script.expect_message_box("elevated privileges").press_ok();
        EXPECT_EXIT(start(), ::testing::ExitedWithCode(1), "Administrator Error");
    }
    EXPECT_TRUE(error_log().empty());
}

TEST_F(StartUpDeath, OtherDirectXFailureIsLoggedAndFatal) {
    plat::ddraw::fail_directx_create(plat::E_FAIL, 1);
    nb->script.expect_message_box("FAILED(make)").press_ok();
    // The last argument is a regular expression matched against the child's error stream, hence
    // the escaped brackets.
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(1), "FAILED\\(make\\)");
    const auto log = error_log();
    ASSERT_EQ(log.size(), 1u);
    // 0x80004005 is the value of E_FAIL; the text is searched for inside the line because more may
    // stand before the tab.
    EXPECT_NE(log[0].find("\tFAILED(make):  0x80004005"), std::string::npos) << log[0];
}

// Records what the window still holds when the shut-down reaches the sound object.
class RecordingSound final : public SoundControl {
  public:
    // The window and the log are held by reference, so each call sees the window as it is at that
    // moment and writes into the test's own list.
    explicit RecordingSound(MainWindow& w, std::vector<std::string>& log) : window_(w), log_(log) {}
    bool enabled() const override { return true; }
    bool has_direct_sound() const override { return direct_sound_; }
    void stop_all_sounds() override {
        // In "dd=0 buffer=0 screen=0 tray=1" the graphics are gone while the tray icon is still
        // there. The tray digit needs both an icon object and its added state.
        log_.push_back(std::string("stop_all_sounds dd=") + (window_.dd ? "1" : "0") +
                       " buffer=" + (window_.client_buffer_dc ? "1" : "0") +
                       " screen=" + (window_.main_screen_image ? "1" : "0") + " tray=" +
                       (window_.tray_icon && window_.tray_icon->added() ? "1" : "0"));
    }
    void stop_music() override { log_.push_back("stop_music"); }
    void release_direct_sound() override {
        log_.push_back("release_direct_sound");
        direct_sound_ = false;
    }
    void initialize_menu_sounds() override { log_.push_back("initialize_menu_sounds"); }
    void play_intro() override { log_.push_back("play_intro"); }
    void release_intro_buffer() override { log_.push_back("release_intro_buffer"); }

  private:
    MainWindow& window_;
    std::vector<std::string>& log_;
    bool direct_sound_ = true;
};

TEST_F(StartUp, ShutDownReleasesInItsOrderAndEndsTheMessageLoop) {
    std::vector<std::string> log;
    // The factory is static, so it would outlast this test, and it captures the local log by
    // reference. It is set before start(), which makes the sound object, and cleared right after,
    // ahead of the first ASSERT that could leave the test.
    MainWindow::sound_factory() = [&](MainWindow& w, plat::ddraw::DirectX7&, const std::string&) {
        return std::make_unique<RecordingSound>(w, log);
    };
    set_setting("#MUSIC=", "1");
    MainWindow& w = start();
    MainWindow::sound_factory() = nullptr;
    ASSERT_TRUE(w.runable);
    EXPECT_TRUE(w.music);
    EXPECT_TRUE(w.has_timer(6));
    EXPECT_EQ(log, (std::vector<std::string>{"initialize_menu_sounds", "play_intro"}));
    // Start-up has already added log lines and waits; both lists are emptied so that the exact
    // comparisons below see the shut-down alone.
    log.clear();
    nb->waits.clear();
    w.destroy();
    // The release of the graphics leaves the tray icon; it goes after the sounds.
    EXPECT_EQ(log, (std::vector<std::string>{"stop_all_sounds dd=0 buffer=0 screen=0 tray=1", "stop_music",
                                             "release_direct_sound"}));
    EXPECT_EQ(nb->tray.back(), (std::pair<int, int>{plat::ui::NIM_DELETE, 101}));
    EXPECT_EQ(nb->waits, (std::vector<uint32_t>{2000}));
    EXPECT_FALSE(w.client_dc);
    EXPECT_FALSE(w.has_timer(1));
    plat::ui::Msg m;
    // The message is removed as it is read, and WM_QUIT is what makes a Win32 message loop end.
    ASSERT_TRUE(plat::ui::windows().peek(m, true));
    EXPECT_EQ(m.message, plat::ui::WM_QUIT);
}

TEST_F(StartUp, FullScreenSetsTheModeAndTheShutDownRestoresIt) {
    set_setting("#FULL_SCREEN=", "1");
    MainWindow& w = start();
    ASSERT_TRUE(w.full_screen);
    EXPECT_EQ(w.dd->cooperative_level(), 19u);
    EXPECT_EQ(w.dd->display_mode(), (std::optional<DisplayMode>{{1024, 768, 32}}));
    ASSERT_FALSE(nb->full_screen.empty());
    EXPECT_EQ(nb->full_screen.back(), (std::pair<bool, plat::gfx::Size>{true, {1024, 768}}));
    // Calls the handler directly instead of destroy(); by itself it has to release the DirectX
    // object and leave full screen, which the last backend record shows as false.
    w.on_destroy();
    EXPECT_FALSE(w.dd);
    ASSERT_FALSE(nb->full_screen.empty());
    EXPECT_FALSE(nb->full_screen.back().first);
}

}  // namespace
}  // namespace qz7::test
