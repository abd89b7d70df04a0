/*
 * Drives the main window with simulated mouse, key and timer input and checks what it paints and
 * which screen it enters: main screen, credits, closing splash, trailer video, and the switches on
 * the function keys. Input given through nb->input waits in the message queue until it is pumped,
 * so a check made before the pump still sees the old state. Pixels are read from the window's
 * backing and compared with the image files the program draws from. The trailer tests also move a
 * fake clock, on which playback and timers run.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/gfx/bitmap.h"
#include "platform/screen.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"
#include "tests/app/startup_fixture.h"
#include "window/screens/splash_video_window.h"

namespace qz7::test {
namespace {

using plat::gfx::Rect;

class MainScreen : public StartUp {
  protected:
    // Runs until no message is pending, so messages posted by the handlers on the way are handled
    // too.
    void pump() {
        while (plat::ui::windows().process_pending_message()) {
        }
    }
    // The mask drops the top byte, so that only the three colour channels are compared.
    plat::gfx::ColorRef shown(int x, int y) { return window->backing().pixel(x, y) & 0xFFFFFF; }
    // The pixel of a button's frame in the button sheet, at (dx, dy) inside the frame.
    plat::gfx::ColorRef frame_pixel(int frame, int dx, int dy) {
        // The static is filled on the first call and kept for the whole run, so each test has to
        // work with the same button sheet.
        static const plat::gfx::Bitmap sheet = plat::gfx::load_image_file(exec() + "Interface\\main_screen_buttons.bmp");
        const SpriteFrame& f = window->main_screen_buttons_sprite_array->item(frame);
        return sheet.pixel(f.source_x + dx, f.source_y + dy) & 0xFFFFFF;
    }
    // A button's frames lie four in a row, with states counted from 1: normal, highlighted,
    // pressed, disabled. Button 1 in its normal state is frame 4 * 1 + 1 = 5, and button 3
    // disabled is frame 4 * 3 + 4 = 16.
    bool button_shows(int button, int state) {
        const Rect r = window->main_screen_button_rects()[button];
        // Three sample points stand for the whole picture. They fit the menu buttons, which are
        // 219 by 40 pixels, but not button 7, which is only 41 wide, so its picture can't be
        // checked this way.
        for (auto [dx, dy] : {std::pair{20, 20}, std::pair{110, 12}, std::pair{200, 30}})
            if (shown(r.left + dx, r.top + dy) != frame_pixel(4 * button + state, dx, dy)) return false;
        return true;
    }
    void click(int x, int y) {
        nb->input.click(*window, x, y);
        pump();
    }
    // Ten pixels in from the corner keeps clear of the edge line, where a press does not count.
    plat::gfx::Point inside(int button) {
        const Rect r = window->main_screen_button_rects()[button];
        return {r.left + 10, r.top + 10};
    }
};

TEST_F(MainScreen, PaintShowsTheImageTheButtonsInTheirStatesAndTheVersion) {
    MainWindow& w = start_on_main_screen();
    ASSERT_TRUE(w.main_screen_shown);
    const plat::gfx::Bitmap image = plat::gfx::load_image_file(exec() + "Interface\\main_screen.bmp");
    // The points lie outside the button area and outside button 7, so nothing is drawn over the
    // image there.
    for (auto [x, y] : {std::pair{60, 60}, std::pair{900, 200}, std::pair{300, 700}})
        EXPECT_EQ(shown(x, y), image.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    for (int b : {1, 2, 5, 6}) EXPECT_TRUE(button_shows(b, 1)) << b;
    for (int b : {3, 4}) EXPECT_TRUE(button_shows(b, 4)) << b;
    EXPECT_TRUE(nb->cursor_visibility.back());
    EXPECT_FALSE(w.has_timer(6));  // no music
}

TEST_F(MainScreen, LayoutFollowsTheCentredImage) {
    MainWindow& w = start();
    const auto rects = w.main_screen_button_rects();
    EXPECT_EQ(rects[1], (Rect{405, 290, 624, 330}));
    // The rows are not evenly spaced, 49 pixels here and 48 above, so a button's place can't be
    // worked out from one fixed step.
    EXPECT_EQ(rects[6].top - rects[5].top, 49);
    EXPECT_EQ(rects[5].top - rects[4].top, 48);
    EXPECT_EQ(rects[7], (Rect{943, 654, 984, 695}));
    EXPECT_EQ(w.main_screen_buttons_area_rect(), (Rect{405, 290, 624, 571}));
    EXPECT_EQ(w.debug_list_rect(), (Rect{10, 10, 210, 61}));
    EXPECT_EQ(w.credits_rect(), (Rect{152, 74, 872, 694}));
    // A client area smaller than the image moves everything with the image, partly off the window.
    w.set_pos({0, 0}, {800, 600}, plat::ui::SWP_NOMOVE);
    // Centring gives the image a left edge of (800 - 1024) / 2 = -112 and a top edge of (600 -
    // 768) / 2 = -84, and the button moves by the same amounts.
    EXPECT_EQ(w.main_screen_button_rects()[1], (Rect{405 - 112, 290 - 84, 624 - 112, 330 - 84}));
    EXPECT_EQ(MainWindow::main_menu_command_id(7), 14);
    EXPECT_EQ(MainWindow::main_menu_command_id(8), 0);
}

TEST_F(MainScreen, HoverHighlightsEnabledButtonsAndLeavingRestoresThem) {
    MainWindow& w = start_on_main_screen();
    const auto p1 = inside(1);
    nb->input.move(w, p1.x, p1.y);
    pump();
    EXPECT_EQ(w.last_button_highlighted, 1);
    EXPECT_TRUE(button_shows(1, 2));
    // A disabled button takes the highlight (its help text shows) but keeps its picture.
    const auto p3 = inside(3);
    nb->input.move(w, p3.x, p3.y);
    pump();
    EXPECT_EQ(w.last_button_highlighted, 3);
    // The pointer went straight from button 1 to button 3, so taking the new highlight also has to
    // repaint the button that lost it.
    EXPECT_TRUE(button_shows(1, 1));
    EXPECT_TRUE(button_shows(3, 4));
    nb->input.move(w, 5, 5);
    pump();
    // -1 stands for no button, both here and in last_button_down.
    EXPECT_EQ(w.last_button_highlighted, -1);
}

TEST_F(MainScreen, PressMarksOnlyEnabledButtonsStrictlyInside) {
    MainWindow& w = start_on_main_screen();
    const Rect r3 = w.main_screen_button_rects()[3];
    nb->input.button_down(w, r3.left + 10, r3.top + 10);
    pump();
    EXPECT_EQ(w.last_button_down, -1);
    EXPECT_TRUE(button_shows(3, 4));
    const Rect r1 = w.main_screen_button_rects()[1];
    nb->input.button_down(w, r1.left, r1.top + 10);  // on the edge line
    pump();
    EXPECT_EQ(w.last_button_down, -1);
    // The left edge, column 405, is not part of the button for a press; column 406 is the first
    // that counts.
    nb->input.button_down(w, r1.left + 1, r1.top + 10);
    pump();
    EXPECT_EQ(w.last_button_down, 1);
    EXPECT_TRUE(button_shows(1, 3));
    // Released elsewhere: no command, the button back to normal.
    nb->input.button_up(w, 5, 5);
    pump();
    EXPECT_EQ(w.last_button_down, -1);
    EXPECT_TRUE(button_shows(1, 1));
    EXPECT_TRUE(w.show_main_screen);
}

TEST_F(MainScreen, QuitButtonRunsTheCreditsThenTheClosingSplashWhoseLinkOpensTheWebsite) {
    MainWindow& w = start_on_main_screen();
    const auto p6 = inside(6);
    // The click is given without the fixture's click(), whose pump would empty the whole queue.
    nb->input.click(w, p6.x, p6.y);
    // Only up to the command: the scrolling ticks would otherwise run the credits to their end.
    while (!w.show_credits && plat::ui::windows().process_pending_message()) {
    }
    EXPECT_TRUE(w.show_credits);
    EXPECT_FALSE(w.show_main_screen);
    EXPECT_TRUE(w.has_timer(7));
    // The credits area is 694 - 74 = 620 rows high, so the text starts just below its last row.
    // Three ticks of ten rows then bring it to 620 - 30 = 590.
    EXPECT_EQ(w.credits_y, 620);
    EXPECT_EQ(w.last_credits_y, 610);
    // A few ticks move the credits up ten rows each.
    for (int tick = 0; tick < 3; ++tick) w.on_timer(7);
    EXPECT_EQ(w.credits_y, 590);
    // The credits' first rows are drawn by now: the heading's white letters in the credits area.
    const Rect credits = w.credits_rect();
    bool white_seen = false;
    // With credits_y at 590 the text begins at window row 74 + 590 = 664, and the fifteen rows
    // from there are searched until the first white pixel.
    for (int y = credits.top + 590; y < credits.top + 605 && !white_seen; ++y)
        for (int x = credits.left; x < credits.right && !white_seen; ++x) white_seen = shown(x, y) == white;
    EXPECT_TRUE(white_seen);

    // The click needs no target: (5, 5) lies outside the credits area and still ends the credits.
    click(5, 5);
    EXPECT_FALSE(w.show_credits);
    EXPECT_TRUE(w.show_demo_splash);
    EXPECT_FALSE(w.has_timer(7));
    pump();
    const Rect link = w.website_link_rect();
    nb->input.move(w, link.left + 5, link.top + 5);
    pump();
    EXPECT_EQ(plat::ui::current_cursor(), plat::ui::IDC_HAND);
    click(link.left + 5, link.top + 5);
    ASSERT_EQ(nb->opened.size(), 1u);
    EXPECT_EQ(nb->opened[0], w.localized_text("#WEBSITE="));
    plat::ui::Msg m;
    // click() has already pumped until nothing was left to process, and the quit message must
    // still be in the queue after that.
    ASSERT_TRUE(plat::ui::windows().peek(m, true));
    EXPECT_EQ(m.message, plat::ui::WM_QUIT);
}

TEST_F(MainScreen, AKeyOnTheClosingSplashEndsTheProgramThroughTheShutDown) {
    MainWindow& w = start_on_main_screen();
    // Setting the two flags by hand reaches the closing splash without running the credits first.
    w.show_main_screen = false;
    w.show_demo_splash = true;
    nb->input.key('Q');
    pump();
    EXPECT_FALSE(w.exists());
    EXPECT_FALSE(w.dd);
    // Unlike a click on the link, a key ends the program without opening the website.
    EXPECT_TRUE(nb->opened.empty());
}

TEST_F(MainScreen, OpeningSplashesRunOnceAndAKeySkipsTheirFade) {
    MainWindow& w = start();
    // The keys are queued before show(), because show() returns only after both splashes are over.
    // There is one key for each splash.
    nb->input.key(plat::ui::VK_SPACE);
    nb->input.key(plat::ui::VK_SPACE);
    w.show(plat::ui::SW_SHOWNORMAL);
    EXPECT_TRUE(w.splash_1_shown);
    EXPECT_TRUE(w.splash_2_shown);
    EXPECT_TRUE(w.show_main_screen);
    EXPECT_TRUE(w.main_screen_shown);
    EXPECT_FALSE(w.show_splash_1);
    EXPECT_FALSE(w.show_splash_2);
}

class Trailer : public MainScreen {
  protected:
    // Lets the fake clock run, handling messages as the message loop would.
    void run_for(uint32_t milliseconds) {
        // The clock moves in steps of ten with a pump after each, so timers and notifications are
        // handled close to the time they fall due. A time that is no multiple of ten is rounded
        // up: 25 runs three steps, 30 milliseconds.
        for (uint32_t t = 0; t < milliseconds; t += 10) {
            nb->advance(10);
            pump();
        }
    }
    // The trailer button, pressed and released over it.
    MainWindow& start_trailer(bool playable) {
        MainWindow& w = start_on_main_screen();
        // The entry has to exist before the click, since the click starts the playback. Without an
        // entry for this path the video does not open, which is how the unplayable case is made.
        if (playable) nb->videos[exec() + "Movie\\trailer.avi"] = {{160, 120}, 10, 100};
        click(inside(7).x, inside(7).y);
        return w;
    }
    // Looks at the same pixel that is black while the trailer plays, so a screen that was not
    // repainted afterwards is noticed.
    bool main_screen_painted() {
        static const plat::gfx::Bitmap image = plat::gfx::load_image_file(exec() + "Interface\\main_screen.bmp");
        return shown(60, 60) == (image.pixel(60, 60) & 0xFFFFFF);
    }
    // The end state is the same however the trailer ended: the flags are switched back, the video
    // is closed and not merely hidden, and the main screen is painted again.
    void expect_back_on_main_screen(MainWindow& w) {
        EXPECT_FALSE(w.show_splash_video);
        EXPECT_TRUE(w.show_main_screen);
        EXPECT_FALSE(w.splash_video_window().is_visible());
        EXPECT_FALSE(w.splash_video_window().is_video_opened());
        EXPECT_TRUE(main_screen_painted());
    }
};

TEST_F(Trailer, PlaysInItsWindowOverABlackScreenAndReturnsToTheMainScreenAtTheEnd) {
    MainWindow& w = start_trailer(true);
    EXPECT_TRUE(w.show_splash_video);
    EXPECT_FALSE(w.show_main_screen);
    WexSplashVideoWindow& video = w.splash_video_window();
    EXPECT_TRUE(video.is_visible());
    EXPECT_TRUE(video.is_video_playing());
    EXPECT_EQ(video.window_rect().width(), 160);
    EXPECT_EQ(video.window_rect().height(), 120);
    // This reads the main window's backing, not the video window, so it shows the blackened screen
    // behind the trailer.
    EXPECT_EQ(shown(60, 60), qz7::black);
    run_for(300);
    EXPECT_TRUE(w.show_splash_video);  // still playing
    // Together that is 300 + 1200 = 1500 milliseconds, past the end of the video, so the window
    // closes without any input.
    run_for(1200);
    expect_back_on_main_screen(w);
    EXPECT_TRUE(box_texts().empty());
}

// Clicks on the video arrive at the video's own window, while the click around it arrives at the
// main window; both paths have to stop the playback.
enum class Interruption { key, click_on_video, click_around_it, right_click_on_video };
class TrailerInterrupted : public Trailer, public ::testing::WithParamInterface<Interruption> {};

TEST_P(TrailerInterrupted, EndsThePlaybackAtOnce) {
    MainWindow& w = start_trailer(true);
    // Without this check the test would also pass for a video that never started, since that ends
    // on the main screen too. The 200 milliseconds after it stay well inside the playback, so it
    // is the input that closes the window and not the end of the video.
    ASSERT_TRUE(w.splash_video_window().is_video_playing());
    run_for(200);
    WexSplashVideoWindow& video = w.splash_video_window();
    switch (GetParam()) {
        case Interruption::key: nb->input.key(plat::ui::VK_SPACE); break;
        case Interruption::click_on_video: nb->input.click(video, 20, 20); break;
        case Interruption::click_around_it: nb->input.click(w, 900, 700); break;
        case Interruption::right_click_on_video: nb->input.right_click(video, 20, 20); break;
    }
    pump();
    expect_back_on_main_screen(w);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TrailerInterrupted,
                         ::testing::Values(Interruption::key, Interruption::click_on_video,
                                           Interruption::click_around_it, Interruption::right_click_on_video));

TEST_F(Trailer, AVideoThatDoesNotOpenIsNotPlayedAndNothingIsReported) {
    MainWindow& w = start_trailer(false);
    EXPECT_FALSE(w.splash_video_window().is_visible());
    EXPECT_FALSE(w.splash_video_window().is_video_opened());
    // The extra time lets anything the failed opening may have left in the queue or on a timer
    // come up before the final checks.
    run_for(100);
    expect_back_on_main_screen(w);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_TRUE(error_log().empty());
}

TEST_F(Trailer, AVideoLargerThanTheScreenIsCentredAtNegativeCoordinates) {
    MainWindow& w = start_on_main_screen();
    const plat::ScreenInfo screen = plat::screen_metrics();
    // The size is taken from the screen, so the expected offsets hold for any screen: 200 too wide
    // gives -200 / 2 = -100. The odd excess of 101 in height is what shows the rounding.
    nb->videos[exec() + "Movie\\trailer.avi"] = {{screen.width + 200, screen.height + 101}, 10, 100};
    click(inside(7).x, inside(7).y);
    const plat::gfx::Rect r = w.splash_video_window().window_rect();
    EXPECT_EQ(r.left, -100);
    EXPECT_EQ(r.top, -50);  // (-101) / 2 truncates toward zero
    EXPECT_EQ(r.width(), screen.width + 200);
}

TEST_F(Trailer, ANotificationAfterTheCloseOnlyHidesTheHiddenWindowAgain) {
    MainWindow& w = start_trailer(true);
    WexSplashVideoWindow& video = w.splash_video_window();
    nb->input.key(plat::ui::VK_SPACE);
    pump();
    ASSERT_FALSE(video.is_visible());
    // A notification may still be under way when a key closes the video. Posted by hand after the
    // close, it has to leave the window hidden and the main screen as it is.
    plat::ui::windows().post(video, plat::ui::MM_MCINOTIFY, 1, 0);
    pump();
    EXPECT_FALSE(video.is_visible());
    EXPECT_FALSE(video.popped_up);
    EXPECT_FALSE(video.is_video_opened());
    expect_back_on_main_screen(w);
}

TEST_F(Trailer, TimerOneClosesTheSplashWindow) {
    MainWindow& w = start_trailer(true);
    WexSplashVideoWindow& video = w.splash_video_window();
    ASSERT_TRUE(video.popped_up);
    // Timer 2 fires within the first 20 milliseconds and must have no effect; timer 1 falls due at
    // 50, before 20 + 40 = 60. The video is still far from its end then, so only the timer can
    // have closed the window.
    video.set_timer(1, 50);
    video.set_timer(2, 10);
    run_for(20);
    EXPECT_TRUE(video.is_visible());  // another timer does nothing
    run_for(40);
    EXPECT_FALSE(video.is_visible());
    EXPECT_FALSE(video.popped_up);
    video.kill_timer(2);
}

}  // namespace
}  // namespace qz7::test

namespace qz7::test {
namespace {

// The pointer to member lets one test body serve the three switches; label is the exact line the
// switch adds to the chat list.
struct DeveloperSwitch {
    int key;
    const char* label;
    bool MainWindow::*flag;
};

class DeveloperSwitches : public StartUp, public ::testing::WithParamInterface<DeveloperSwitch> {
  protected:
    void press(int vk) {
        nb->input.key(vk);
        while (plat::ui::windows().process_pending_message()) {
        }
    }
    // The list is optional, and a missing one reads as empty, so two states can be compared
    // whether or not there is a list.
    static std::vector<std::string> lines(const MainWindow& w) {
        std::vector<std::string> texts;
        if (w.chat_list)
            for (const ChatStruct& line : *w.chat_list) texts.push_back(line.string);
        return texts;
    }
};

TEST_P(DeveloperSwitches, ToggleAndListTheirStateOutsideAGame) {
    const DeveloperSwitch& s = GetParam();
    MainWindow& w = start_on_main_screen();
    // A line from elsewhere stands in the list first, because switching off has to remove the
    // switch's own line and leave the others.
    w.chat_list = std::vector<ChatStruct>{{"other line", 0}};
    press(s.key);
    EXPECT_TRUE(w.*s.flag);
    EXPECT_EQ(lines(w), (std::vector<std::string>{"other line", s.label}));
    EXPECT_EQ(w.chat_list->back().color, plat::gfx::rgb(220, 220, 220));
    press(s.key);
    EXPECT_FALSE(w.*s.flag);
    EXPECT_EQ(lines(w), (std::vector<std::string>{"other line"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, DeveloperSwitches,
                         ::testing::Values(DeveloperSwitch{0x70, "F1 - DEBUGSAVE", &MainWindow::debug_save},
                                           DeveloperSwitch{0x71, "F2 - DEBUGLOGS", &MainWindow::debug_logs},
                                           DeveloperSwitch{0x72, "F3 - DEBUGAI", &MainWindow::debug_ai}));

// This test runs once and without a parameter, so it must not call GetParam().
TEST_F(DeveloperSwitches, SwitchesStartOffAndOthersLeaveTheListAlone) {
    MainWindow& w = start_on_main_screen();
    EXPECT_FALSE(w.debug_save || w.debug_logs || w.debug_ai);
    const std::vector<std::string> before = lines(w);
    // Without a game F9 only shows the wait cursor; a key with no switch does nothing.
    const size_t cursors_before = nb->cursors.size();
    press(0x78);
    const std::vector<int> set(nb->cursors.begin() + static_cast<std::ptrdiff_t>(cursors_before), nb->cursors.end());
    EXPECT_NE(std::find(set.begin(), set.end(), plat::ui::IDC_WAIT), set.end());
    EXPECT_EQ(plat::ui::current_cursor(), plat::ui::IDC_ARROW);
    // Key codes count up from 0x70 for F1, so 0x78 above is F9 and this one is F5.
    press(0x74);
    EXPECT_EQ(lines(w), before);
    EXPECT_FALSE(w.debug_save || w.debug_logs || w.debug_ai);
}

}  // namespace
}  // namespace qz7::test
