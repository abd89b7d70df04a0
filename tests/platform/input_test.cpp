/*
 * Feeds keys, clicks, wheel turns and activation changes into the backend's input queue, drains
 * the message loop and checks what the windows were told. LoggingWindow writes a line per message,
 * starting with the window's name, and the tests compare these lines in order. Input does nothing
 * until it is drained, so a test clears the log after opening its windows, queues the input and
 * then drains. Focus, minimising and the cursor are also checked as state, on the window and on
 * the backend.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/ui/cursor.h"

namespace plat::testing_support {
namespace {

class Input : public PlatformTest {};

struct KeyCase {
    const char* name;
    int vk;
    int modifiers;
    std::vector<std::string> expected;  // key and char messages, in order
};

TEST_F(Input, KeysTranslateToTheDocumentedCharacters) {
    using test::ALT;
    using test::CTRL;
    using test::SHIFT;
    // Ctrl with a letter gives the letter's code less 64: E is 69, so the character is 5. Ctrl+M
    // thus gives 13 like Enter, and just the key code before it tells them apart. The modifier's
    // own key message comes first. Alt turns both keys into system keys, with no plain character
    // after them.
    const std::vector<KeyCase> cases = {
        {"Enter", VK_RETURN, 0, {"key 13", "char 13"}},
        {"Tab", VK_TAB, 0, {"key 9", "char 9"}},
        {"Esc", VK_ESCAPE, 0, {"key 27", "char 27"}},
        {"Backspace", VK_BACK, 0, {"key 8", "char 8"}},
        {"Ctrl+E", 'E', CTRL, {"key 17", "key 69", "char 5"}},
        {"Ctrl+M", 'M', CTRL, {"key 17", "key 77", "char 13"}},
        {"Ctrl+Q", 'Q', CTRL, {"key 17", "key 81", "char 17"}},
        {"Alt+F", 'F', ALT, {"syskey 18", "syskey 70"}},
        {"Shift alone", VK_SHIFT, 0, {"key 16"}},
        {"a", 'A', 0, {"key 65", "char 97"}},
        {"Shift+A", 'A', SHIFT, {"key 16", "key 65", "char 65"}},
        {"plus", VK_OEM_PLUS, SHIFT, {"key 16", "key 187", "char 43"}},
        {"numpad plus", VK_ADD, 0, {"key 107", "char 43"}},
        {"minus", VK_OEM_MINUS, 0, {"key 189", "char 45"}},
        {"back quote", VK_OEM_3, 0, {"key 192", "char 96"}},
        {"F1", VK_F1, 0, {"key 112"}},
        {"Pause", VK_PAUSE, 0, {"key 19"}},
    };
    for (const auto& c : cases) {
        windows().reset();
        std::vector<std::string> log;
        LoggingWindow w(log);
        open(w, 0, 0, 50, 50);
        windows().set_focus(&w);
        // Drops what opening and focusing the window logged, so that the case sees the key's
        // messages alone.
        log.clear();
        backend.input.key(c.vk, c.modifiers);
        drain();
        std::vector<std::string> seen;
        for (const auto& line : log) {
            // Cuts off the "w " that starts the line, which fits because the window's name has a
            // single letter.
            std::string s = line.substr(2);
            // rfind with position 0 tests for a prefix. Lines of other kinds, such as a repaint,
            // are left out of the comparison.
            if (s.rfind("key ", 0) == 0 || s.rfind("char ", 0) == 0 || s.rfind("syskey ", 0) == 0)
                seen.push_back(s);
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(Input, TypedTextArrivesAsCharactersOfTheLayout) {
    std::vector<std::string> log;
    struct Collector : LoggingWindow {
        using LoggingWindow::LoggingWindow;
        std::string text;
        // Replaces the logging handler and collects the characters instead. The text mixes shifted
        // and plain ones, so a Shift that stuck or got lost would show up as a wrong character.
        void on_char(int ch, int) override { text += static_cast<char>(ch); }
    } w(log);
    open(w, 0, 0, 50, 50);
    windows().set_focus(&w);
    backend.input.type("Hello, World +-`!");
    drain();
    EXPECT_EQ(w.text, "Hello, World +-`!");
}

// Both presses of A are queued before the first message is taken. The key state must therefore
// follow the messages as they are handled, not the state at the end of the queue, where Shift is
// already up.
TEST_F(Input, KeyStateFollowsTheMessagesTaken) {
    std::vector<int16_t> shift_seen;
    struct Probe : Window {
        std::vector<int16_t>* seen;
        void on_key_down(int vk, int) override {
            // Shift's own key message arrives here as well, so the state is recorded for A alone.
            // This leaves two entries for the two presses.
            if (vk == 'A') seen->push_back(key_state(VK_SHIFT));
        }
    } w;
    // Must be set before the first key is drained, since the handler writes through this pointer
    // without a check.
    w.seen = &shift_seen;
    open(w, 0, 0, 50, 50);
    windows().set_focus(&w);
    backend.input.key('A', test::SHIFT);
    EXPECT_EQ(key_state(VK_SHIFT), 0) << "nothing taken yet";
    backend.input.key('A');
    drain();
    ASSERT_EQ(shift_seen.size(), 2u);
    EXPECT_LT(shift_seen[0], 0) << "high bit while Shift is down";
    EXPECT_EQ(shift_seen[1], 0);
}

struct ClickCase {
    uint32_t gap_ms;
    int dx;
    uint32_t class_style;
    std::vector<std::string> expected;
};

TEST_F(Input, SecondPressWithinTimeAndDistanceIsADoubleClick) {
    // The limits lie between 499 and 500 ms and between 4 and 5 pixels. A double click replaces
    // the second press and is not sent in addition to it. The last row shows that a class without
    // CS_DBLCLKS gets two plain presses however quick they are.
    const std::vector<ClickCase> cases = {
        {0, 0, CS_DBLCLKS, {"w ldown 10,10", "w lup 10,10", "w ldbl 10,10", "w lup 10,10"}},
        {499, 0, CS_DBLCLKS, {"w ldown 10,10", "w lup 10,10", "w ldbl 10,10", "w lup 10,10"}},
        {500, 0, CS_DBLCLKS, {"w ldown 10,10", "w lup 10,10", "w ldown 10,10", "w lup 10,10"}},
        {0, 4, CS_DBLCLKS, {"w ldown 10,10", "w lup 10,10", "w ldbl 14,10", "w lup 14,10"}},
        {0, 5, CS_DBLCLKS, {"w ldown 10,10", "w lup 10,10", "w ldown 15,10", "w lup 15,10"}},
        {0, 0, 0, {"w ldown 10,10", "w lup 10,10", "w ldown 10,10", "w lup 10,10"}},
    };
    for (const auto& c : cases) {
        windows().reset();
        std::vector<std::string> log;
        LoggingWindow w(log);
        open(w, 0, 0, 100, 100, c.class_style);
        log.clear();
        backend.input.click(w, 10, 10);
        // Both clicks are still queued when time moves on, and they are drained together later.
        // The gap must come from the times at which they were made; measured at handling, the 500
        // ms case would count as a double click.
        backend.advance(c.gap_ms);
        backend.input.click(w, 10 + c.dx, 10);
        drain();
        std::vector<std::string> clicks;
        for (const auto& l : log)
            if (l.find("move") == std::string::npos) clicks.push_back(l);
        EXPECT_EQ(clicks, c.expected) << "gap " << c.gap_ms << " dx " << c.dx << " style " << c.class_style;
    }
}

// A double click uses up the press before it, so three quick presses give down, double, down. The
// first right press follows a left one closely but is still a plain press, because the buttons are
// paired separately.
TEST_F(Input, ThirdQuickPressStartsOverAndRightButtonDoublesToo) {
    std::vector<std::string> log;
    LoggingWindow w(log);
    open(w, 0, 0, 100, 100);
    log.clear();
    backend.input.click(w, 1, 1);
    backend.input.click(w, 1, 1);
    backend.input.click(w, 1, 1);
    backend.input.right_click(w, 2, 2);
    backend.input.right_click(w, 2, 2);
    drain();
    EXPECT_EQ(log,
              (std::vector<std::string>{"w ldown 1,1", "w lup 1,1", "w ldbl 1,1", "w lup 1,1", "w ldown 1,1",
                                        "w lup 1,1", "w rdown 2,2", "w rup 2,2", "w rdbl 2,2", "w rup 2,2"}));
}

TEST_F(Input, MouseGoesToTheTopmostEnabledWindowUnderIt) {
    std::vector<std::string> log;
    LoggingWindow back(log, "back"), front(log, "front");
    open(back, 0, 0, 100, 100);
    open(front, 50, 50, 100, 100);
    log.clear();
    backend.input.click(back, 60, 60);    // inside both: front is on top; client of front is 10,10
    backend.input.click(back, 10, 10);    // only back
    backend.input.move_screen(500, 500);  // nobody
    drain();
    // The drain before this lets the first clicks arrive while the window is still enabled.
    back.enable(false);
    backend.input.click(back, 10, 10);  // disabled: dropped
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"front ldown 10,10", "front lup 10,10", "back ldown 10,10",
                                             "back lup 10,10"}));
}

TEST_F(Input, KeysAndWheelGoToTheFocusWindowOnly) {
    std::vector<std::string> log;
    LoggingWindow a(log, "a"), b(log, "b");
    open(a, 0, 0, 100, 100);
    open(b, 200, 0, 100, 100);
    // Opening a window can give it the focus, so it is taken away explicitly for the first part.
    windows().set_focus(nullptr);
    log.clear();
    backend.input.key(VK_F1);
    drain();
    EXPECT_TRUE(log.empty()) << "no focus: keys go nowhere";
    windows().set_focus(&a);
    backend.input.wheel(-120);
    backend.input.key(VK_F1);
    drain();
    // The wheel names no window and still reaches the one with the focus. The focus line is there
    // because the log was cleared before set_focus.
    EXPECT_EQ(log, (std::vector<std::string>{"a focus", "a wheel -120", "a key 112"}));
}

TEST_F(Input, FocusFollowsActivationAndMinimising) {
    std::vector<std::string> log;
    LoggingWindow main(log, "main");
    open(main, 0, 0, 100, 100);
    windows().set_main_window(&main);
    EXPECT_TRUE(main.has_focus()) << "showing a window activates it";
    drain();
    log.clear();
    backend.input.activate_app(false);
    drain();
    EXPECT_FALSE(main.has_focus());
    backend.input.activate_app(true);
    drain();
    EXPECT_TRUE(main.has_focus());
    EXPECT_EQ(log, (std::vector<std::string>{"main unfocus", "main focus", "main paint"}));
    log.clear();
    // show() takes effect at once, so the focus is checked without draining. A minimised window
    // still counts as visible, and code that needs to know whether it can be seen must ask
    // is_minimized() too.
    main.show(SW_MINIMIZE);
    EXPECT_FALSE(main.has_focus());
    EXPECT_TRUE(main.is_visible());
    main.show(SW_RESTORE);
    EXPECT_TRUE(main.has_focus());
    EXPECT_EQ(log, (std::vector<std::string>{"main unfocus", "main focus"}));
    // Minimised, then the user brings the program back: focus, restore and a repaint.
    main.show(SW_MINIMIZE);
    // The window is minimised when the program loses and regains activation. Regaining it must
    // also restore the window, or the program would be active with nothing to show.
    backend.input.activate_app(false);
    backend.input.activate_app(true);
    drain();
    EXPECT_FALSE(main.is_minimized());
    EXPECT_TRUE(main.has_focus());
    EXPECT_EQ(log.back(), "main paint");
}

TEST_F(Input, MinimizedIsWhatTheWindowSystemReportsNotWhatWasAsked) {
    std::vector<std::string> log;
    LoggingWindow main(log, "main");
    open(main, 0, 0, 100, 100);
    windows().set_main_window(&main);
    drain();
    log.clear();
    // Makes the backend ignore minimise requests. The window must then keep its focus and go on
    // painting, which it could not do if show() simply noted the request as done.
    backend.iconifies = false;
    main.show(SW_MINIMIZE);
    drain();
    EXPECT_FALSE(main.is_minimized()) << "a request the desktop did not carry out";
    EXPECT_TRUE(main.has_focus());
    main.invalidate();
    drain();
    EXPECT_EQ(log, (std::vector<std::string>{"main paint"}));
    // The user minimizes the window through the desktop and later gives it back.
    log.clear();
    backend.input.minimize_app(true);
    drain();
    EXPECT_TRUE(main.is_minimized());
    EXPECT_FALSE(main.has_focus());
    // Invalidated while minimised: the paint is held back until the window returns, so the
    // expected log has one paint, after the focus line.
    main.invalidate();
    drain();
    backend.input.minimize_app(false);
    drain();
    EXPECT_FALSE(main.is_minimized());
    EXPECT_TRUE(main.has_focus());
    EXPECT_EQ(log, (std::vector<std::string>{"main unfocus", "main focus", "main paint"}));
}

TEST_F(Input, ClassCursorReturnsUnlessTheWindowSetsItsOwn) {
    struct Keeper : Window {
        bool keep = false;
        // Returning true says that the window has dealt with the cursor, which keeps the class
        // cursor from being put back.
        bool on_set_cursor(int hit) override { return keep && hit == HTCLIENT; }
    } w;
    ASSERT_TRUE(w.create({"keeper", 0, 0, IDC_ARROW}, "", nullptr, WS_POPUP | WS_VISIBLE, 0, {0, 0, 50, 50}));
    set_cursor(IDC_WAIT);
    w.keep = true;
    backend.input.move(w, 1, 1);
    drain();
    EXPECT_EQ(current_cursor(), IDC_WAIT);
    w.keep = false;
    backend.input.move(w, 2, 2);
    drain();
    EXPECT_EQ(current_cursor(), IDC_ARROW);
    // Both moves lead to a cursor decision, but the backend hears of the two real changes only.
    EXPECT_EQ(backend.cursors, (std::vector<int>{IDC_WAIT, IDC_ARROW}));
    // The calls move a counter that starts at 0, and the cursor shows while it is not negative.
    // Going from -2 to -1 still leaves it hidden, hence three times false.
    EXPECT_EQ(show_cursor(false), -1);
    EXPECT_EQ(show_cursor(false), -2);
    EXPECT_EQ(show_cursor(true), -1);
    EXPECT_EQ(backend.cursor_visibility, (std::vector<bool>{false, false, false}));
}

TEST_F(Input, ZoomCursorsAreTheProgramsOwnMagnifiers) {
    const std::optional<MonochromeCursor> in = program_cursor(ZOOM_IN_CURSOR);
    const std::optional<MonochromeCursor> out = program_cursor(ZOOM_OUT_CURSOR);
    ASSERT_TRUE(in && out);
    // The system's cursors have no picture here and give an empty result.
    EXPECT_FALSE(program_cursor(IDC_ARROW));
    for (const MonochromeCursor* c : {&*in, &*out}) {
        EXPECT_EQ(c->hot_spot, (gfx::Point{1, 1}));
        // The ring round the lens is black, the lens white, the handle reaches the bottom-right.
        EXPECT_TRUE(c->black(10, 1));
        // Two masks make three kinds of pixel: not shown, shown and black, shown and white. White
        // therefore needs both tests.
        EXPECT_TRUE(c->shown(5, 10) && !c->black(5, 10));
        EXPECT_TRUE(c->black(26, 26));
        EXPECT_FALSE(c->shown(31, 0));
        EXPECT_TRUE(c->black(7, 10)) << "the bar of both signs";
    }
    EXPECT_TRUE(in->black(10, 7)) << "the plus has its upright";
    EXPECT_FALSE(out->black(10, 7)) << "the minus has none";
    set_cursor(ZOOM_IN_CURSOR);
    set_cursor(ZOOM_OUT_CURSOR);
    set_cursor(IDC_ARROW);
    EXPECT_EQ(backend.cursors, (std::vector<int>{ZOOM_IN_CURSOR, ZOOM_OUT_CURSOR, IDC_ARROW}));
}

}  // namespace
}  // namespace plat::testing_support
