/*
 * Runs modal dialogs and message boxes against a script that plays the user. A test first
 * registers the modals it expects, by class name or text, with their actions; then it starts the
 * blocking loop, which plays them and returns the value given to end_modal or end_with. Time is
 * simulated and moves when the script or a waiting loop advances it. Where the script cannot go
 * on, a ScriptFailure is thrown through the loop. The checks cover the order of focus, enabling
 * and destruction between a modal and its owner.
 */
#include "platform/ui/modal.h"

#include <gtest/gtest.h>

#include <memory>

#include "fixture.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/ui/message_box.h"
#include "platform/ui/tray.h"

namespace plat::testing_support {
namespace {

class Modal : public PlatformTest {
  protected:
    void SetUp() override {
        open(main, 0, 0, 400, 300);
        windows().set_main_window(&main);
        drain();
        log.clear();
    }

    int run_dialog(LoggingWindow& dialog, const std::string& class_name = "test_dialog") {
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns int.
        EXPECT_TRUE(dialog.create({class_name, 0, 0, 32512}, "", &main, WS_POPUP, 0, {50, 50, 150, 120}));
        dialog.listening = true;
        return run_modal_loop(dialog, &main);
    }

    // Must stay above main, which holds a reference to it and is destroyed first.
    std::vector<std::string> log;
    LoggingWindow main{log, "main"};
};

TEST_F(Modal, OwnerTimersRunInsideAndItsInputIsDropped) {
    main.set_timer(1, 100);
    LoggingWindow dialog(log, "dialog");
    // The script is stored now and played inside run_dialog, which does not return before
    // end_with. The 100 ms step matches the owner's timer and gives it exactly one tick.
    backend.script.expect_modal("test_dialog")
        .click(10, 10)                                               // dialog client point
        .inspect([&](Window&) { backend.input.click(main, 5, 5); })  // the disabled owner
        .advance(100)
        .end_with(4);
    EXPECT_EQ(run_dialog(dialog), 4);
    EXPECT_TRUE(backend.script.all_expectations_met());
    // The click on main leaves no line, while its timer does: a disabled owner loses input, not
    // timers. Main gets the focus back after the dialog is destroyed.
    std::vector<std::string> expected = {"main unfocus",       "dialog focus",     "dialog paint",
                                         "dialog ldown 10,10", "dialog lup 10,10", "main timer 1",
                                         "dialog unfocus",     "dialog destroy",   "main focus"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(main.is_enabled());
}

TEST_F(Modal, OwnerIsEnabledAgainBeforeTheModalIsDestroyed) {
    struct Checker : LoggingWindow {
        using LoggingWindow::LoggingWindow;
        Window* owner_seen = nullptr;
        bool owner_enabled_at_destroy = false;
        // If the owner were still disabled at this moment, the window system could not activate it
        // when the dialog goes and might pick another program's window.
        void on_destroy() override { owner_enabled_at_destroy = owner_seen->is_enabled(); }
    } dialog(log, "dialog");
    dialog.owner_seen = &main;
    backend.script.expect_modal("test_dialog")
        .inspect([&](Window&) { EXPECT_FALSE(main.is_enabled()); })
        .end_with(1);
    run_dialog(dialog);
    EXPECT_TRUE(dialog.owner_enabled_at_destroy);
}

TEST_F(Modal, AnEndedModalIsNoLongerVisible) {
    LoggingWindow dialog(log, "dialog");
    // The dialog is created without WS_VISIBLE, so it is the modal loop that shows it.
    backend.script.expect_modal("test_dialog").inspect([&](Window& w) { EXPECT_TRUE(w.is_visible()); }).end_with(1);
    run_dialog(dialog);
    EXPECT_FALSE(dialog.exists());
    EXPECT_FALSE(dialog.is_visible()) << "the dialog's object outlives its window";
}

TEST_F(Modal, UnansweredModalFailsInsteadOfHanging) {
    LoggingWindow dialog(log, "dialog");
    // The script clicks but does not end the dialog. With no timer set either, nothing could wake
    // the loop, and it has to throw instead of waiting.
    backend.script.expect_modal("test_dialog").click(1, 1);
    try {
        run_dialog(dialog);
        ADD_FAILURE() << "the modal returned";
    } catch (const test::ScriptFailure& f) {
        EXPECT_NE(f.message.find("test_dialog waiting for input"), std::string::npos) << f.message;
    }
    // The exception passes through run_modal_loop, which must still enable the owner and destroy
    // the dialog on the way out. Otherwise one failing script would leave main unusable.
    EXPECT_TRUE(main.is_enabled()) << "the loop cleans up when the script fails";
    EXPECT_FALSE(dialog.exists());
}

TEST_F(Modal, UnexpectedModalFailsByName) {
    backend.script.expect_modal("ai_dialog").end_with(1);
    LoggingWindow dialog(log, "dialog");
    try {
        run_dialog(dialog, "video_mode_dialog");
        ADD_FAILURE() << "the modal ran";
    } catch (const test::ScriptFailure& f) {
        // The message has to name both the modal that opened and the one expected, so that a
        // failing test can be understood from its output.
        EXPECT_NE(f.message.find("video_mode_dialog"), std::string::npos) << f.message;
        EXPECT_NE(f.message.find("ai_dialog"), std::string::npos) << f.message;
    }
    EXPECT_TRUE(main.is_enabled());
    EXPECT_FALSE(dialog.exists());
    // The expectation for ai_dialog was not used up by the wrong modal and still counts as open.
    EXPECT_FALSE(backend.script.all_expectations_met());
}

TEST_F(Modal, IdleModalEndsOnItsOwnTimerTicks) {
    // A splash that counts 55 ms ticks and closes after the second.
    struct Splash : LoggingWindow {
        using LoggingWindow::LoggingWindow;
        int ticks = 0;
        void on_timer(int) override {
            // Ending the modal from its own handler sets the loop's result; the second tick makes
            // run_modal_loop return 2.
            if (++ticks == 2) end_modal(2);
        }
    } splash(log, "splash");
    ASSERT_TRUE(
        splash.create({"splash_message_dialog", 0, 0, 32512}, "", &main, WS_POPUP, 0, {0, 0, 10, 10}));
    splash.set_timer(1, 55);
    // Expected without actions: the script has nothing to do, so the waiting loop moves the time
    // on to the next timer.
    backend.script.expect_modal("splash_message_dialog");
    uint32_t start = tick_count();
    EXPECT_EQ(run_modal_loop(splash, &main), 2);
    // Two ticks of 55 ms make 110, so the loop advances exactly to the timers and adds no time of
    // its own.
    EXPECT_EQ(tick_count() - start, 110u);
}

TEST_F(Modal, LoopWithoutTimerOrScriptFailsAndFakeTimeHasABudget) {
    try {
        windows().run_message_loop();
        ADD_FAILURE();
    } catch (const test::ScriptFailure& f) {
        EXPECT_NE(f.message.find("message loop waiting"), std::string::npos);
    }
    // With a timer there is always something to wait for, so the check above no longer applies.
    // The budget of 5000 ms stops the loop after a few ticks instead.
    main.set_timer(1, 1000);
    backend.time_budget = 5000;
    try {
        windows().run_message_loop();
        ADD_FAILURE();
    } catch (const test::ScriptFailure& f) {
        EXPECT_NE(f.message.find("budget"), std::string::npos);
    }
}

TEST_F(Modal, QuitInsideAModalEndsItAndReachesTheMainLoop) {
    LoggingWindow dialog(log, "dialog");
    // The quit ends the modal without an end_with, and the modal loop must pass it on. The main
    // loop has no timer here and would fail as waiting if the quit had been swallowed.
    backend.script.expect_modal("test_dialog").inspect([&](Window&) { windows().post_quit(0); });
    run_dialog(dialog);
    EXPECT_FALSE(dialog.exists());
    EXPECT_EQ(windows().run_message_loop(), 0);
}

TEST_F(Modal, NestedModalsAnswerInOrder) {
    LoggingWindow outer(log, "outer"), inner(log, "inner");
    backend.script.expect_modal("outer_dialog")
        .inspect([&](Window& o) {
            ASSERT_TRUE(inner.create({"inner_dialog", 0, 0, 32512}, "", &o, WS_POPUP, 0, {0, 0, 10, 10}));
            // The inner loop runs to its end inside this step of the outer script, so the outer
            // modal stays suspended until 9 comes back. Focus must return to the outer dialog, not
            // to main.
            EXPECT_EQ(run_modal_loop(inner, &o), 9);
            EXPECT_TRUE(o.has_focus());
        })
        .end_with(3);
    // Registered before the outer loop starts, since the inner modal opens while that loop runs.
    // Expectations are met in the order in which the modals open.
    backend.script.expect_modal("inner_dialog").end_with(9);
    ASSERT_TRUE(outer.create({"outer_dialog", 0, 0, 32512}, "", &main, WS_POPUP, 0, {0, 0, 10, 10}));
    EXPECT_EQ(run_modal_loop(outer, &main), 3);
    EXPECT_TRUE(backend.script.all_expectations_met());
    EXPECT_TRUE(main.has_focus());
}

TEST_F(Modal, AClosedModalGivesTheKeysBackToTheOwnersControlThatHadThem) {
    // A dialog's Esc and Enter go through its focused control: after a question over the dialog, that
    // control has the keys again, also a hidden one (the editor a dialog types its names into); one
    // gone meanwhile or disabled leaves them to the dialog.
    enum class Then { kept, destroyed, hidden, disabled };
    for (const Then then : {Then::kept, Then::destroyed, Then::hidden, Then::disabled}) {
        SCOPED_TRACE(static_cast<int>(then));
        LoggingWindow outer(log, "outer"), inner(log, "inner");
        // Held by pointer so that one of the cases can destroy the control while the inner dialog
        // is open.
        auto control = std::make_unique<LoggingWindow>(log, "control");
        backend.script.expect_modal("outer_dialog")
            .inspect([&](Window& o) {
                ASSERT_TRUE(control->create({"edit", 0, 0, 32512}, "", &o, WS_CHILD | WS_VISIBLE, 0, {0, 0, 5, 5}));
                // The control needs the keys before the inner dialog opens, as this is the focus
                // the closing dialog has to give back.
                windows().set_focus(control.get());
                ASSERT_TRUE(inner.create({"inner_dialog", 0, 0, 32512}, "", &o, WS_POPUP, 0, {0, 0, 10, 10}));
                EXPECT_EQ(run_modal_loop(inner, &o), 9);
                if (then == Then::kept || then == Then::hidden) {
                    EXPECT_TRUE(control->has_focus());
                } else {
                    EXPECT_TRUE(o.has_focus());
                }
            })
            .end_with(3);
        backend.script.expect_modal("inner_dialog")
            .inspect([&](Window&) {
                // Changed while the inner modal is up, after the loop has taken the focus away. In
                // the destroyed case the object itself is gone, so a remembered pointer must not
                // be followed on closing.
                if (then == Then::destroyed) control.reset();
                if (then == Then::hidden) control->show(SW_HIDE);
                if (then == Then::disabled) control->enable(false);
            })
            .end_with(9);
        ASSERT_TRUE(outer.create({"outer_dialog", 0, 0, 32512}, "", &main, WS_POPUP, 0, {0, 0, 10, 10}));
        EXPECT_EQ(run_modal_loop(outer, &main), 3);
        EXPECT_TRUE(backend.script.all_expectations_met());
        control.reset();
    }
}

TEST_F(Modal, DialogHandlingSeesMessagesBeforeTranslation) {
    // What a dialog with controls does with Enter: the message never reaches the handlers.
    struct Dialog : LoggingWindow {
        using LoggingWindow::LoggingWindow;
        // Returning true takes the message out before it is translated, so Enter leaves neither a
        // key nor a character line. A returns false and goes on as usual, giving key 65 and
        // character 97.
        bool is_dialog_message(const Msg& m) override {
            if (m.message != WM_KEYDOWN || m.wparam != VK_RETURN) return false;
            end_modal(IDOK);
            return true;
        }
    } dialog(log, "dialog");
    backend.script.expect_modal("test_dialog").key('A').key(VK_RETURN);
    EXPECT_EQ(run_dialog(dialog), IDOK);
    std::vector<std::string> keys;
    for (const auto& l : log)
        if (l.find("key") != std::string::npos || l.find("char") != std::string::npos) keys.push_back(l);
    EXPECT_EQ(keys, (std::vector<std::string>{"dialog key 65", "dialog char 97"}));
}

TEST_F(Modal, RefusedWindowIsReported) {
    // Refuses one window. The second create call uses the same object and succeeds, so a failed
    // creation must leave it fit for another try.
    backend.refuse_windows = 1;
    LoggingWindow dialog(log, "dialog");
    EXPECT_FALSE(dialog.create({"d", 0, 0, 32512}, "", &main, WS_POPUP, 0, {0, 0, 10, 10}));
    EXPECT_TRUE(dialog.create({"d", 0, 0, 32512}, "", &main, WS_POPUP, 0, {0, 0, 10, 10}));
}

TEST_F(Modal, MessageBoxShowsTextAndClosesWithEnterOrOk) {
    main.set_timer(4, 500);
    // Matches part of the text. The recorded text is compared in full below, with its trailing
    // tab.
    backend.script.expect_message_box("could not be found").advance(500).press_ok();
    EXPECT_EQ(message_box(&main, "Support file could not be found\t", "Error", MB_ICONSTOP), IDOK);
    ASSERT_EQ(backend.message_boxes.size(), 1u);
    EXPECT_EQ(backend.message_boxes[0].text, "Support file could not be found\t");
    EXPECT_EQ(backend.message_boxes[0].caption, "Error");
    EXPECT_EQ(backend.message_boxes[0].type, MB_ICONSTOP);
    EXPECT_NE(std::find(log.begin(), log.end(), "main timer 4"), log.end()) << "owner timers keep running";
    EXPECT_EQ(log.back(), "main focus");

    gfx::Point ok_center;
    backend.script.expect_message_box("DIRECTX FAILED").inspect([&](Window& w) {
        // The cast to a reference throws if another kind of window opened, so the step cannot go
        // on with a wrong one.
        auto& box = dynamic_cast<MessageBoxWindow&>(w);
        gfx::Rect r = box.ok_button();
        ok_center = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // Centred over the owner, drawn with the caption bar and the information icon.
        gfx::Rect wr = box.window_rect();
        // The owner spans 0 to 400, which puts its centre at 200. One pixel of tolerance allows
        // for halving an odd width.
        EXPECT_LE(std::abs(wr.left + wr.width() / 2 - 200), 1);
        gfx::Bitmap screen = backend.screen_pixels();
        EXPECT_EQ(screen.pixel(wr.left + 5, wr.top + 5), gfx::rgb(0, 0, 128));
        EXPECT_EQ(screen.pixel(wr.left + 12 + 5, wr.top + 32 + 5), gfx::rgb(0, 90, 200));
        backend.input.click(box, ok_center.x, ok_center.y);
    });
    EXPECT_EQ(message_box(&main, "DIRECTX FAILED:  x", "make", MB_ICONINFORMATION), IDOK);
    EXPECT_TRUE(backend.script.all_expectations_met());
}

TEST_F(Modal, MessageBoxWithoutOwnerOrWithHiddenOwnerIsCentredOnTheScreen) {
    main.show(SW_HIDE);
    backend.script.expect_message_box()
        .inspect([&](Window& w) {
            gfx::Rect r = w.window_rect();
            // (512, 384) is the middle of a 1024 x 768 screen. Centring on the hidden owner would
            // give (200, 150) instead.
            EXPECT_LE(std::abs((r.left + r.right) / 2 - 512), 1);
            EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 384), 1);
        })
        .key(VK_ESCAPE);
    // Esc gives IDOK as well, since OK is the answer this box offers.
    EXPECT_EQ(message_box(&main, "GDI+ could not be found", "Caption", MB_ICONSTOP), IDOK);
    EXPECT_FALSE(main.is_visible());
}

}  // namespace
}  // namespace plat::testing_support

namespace plat::testing_support {
namespace {

TEST_F(Modal, TitlesAndTrayIconsAreRecorded) {
    main.set_text("#QZ7_TITLE= v1.00");
    main.set_text("#QZ7_TITLE= v1.00");
    TrayIcon tray;
    // Refused before add() and absent from the record below, so the backend is not asked about an
    // icon that does not exist.
    EXPECT_FALSE(tray.modify(105)) << "not added yet";
    EXPECT_TRUE(tray.add(main, 101));
    EXPECT_TRUE(tray.modify(105));
    EXPECT_TRUE(tray.modify(101));
    EXPECT_TRUE(tray.remove());
    EXPECT_FALSE(tray.remove());
    // The title was set twice but is recorded once: setting the same text again does not reach the
    // backend.
    EXPECT_EQ(backend.titles, std::vector<std::string>{"#QZ7_TITLE= v1.00"});
    EXPECT_EQ(backend.tray, (std::vector<std::pair<int, int>>{
                                {NIM_ADD, 101}, {NIM_MODIFY, 105}, {NIM_MODIFY, 101}, {NIM_DELETE, 101}}));
}

using ModalDeathTest = Modal;

// GoogleTest runs suites whose names end in DeathTest before the others, which is why the fixture
// has a second name.
TEST_F(ModalDeathTest, ExitProcessEndsAtOnceWithTheStatus) {
    backend.script.expect_message_box("fatal").press_ok();
    // The statement runs in a child process, so the exit ends the child and this test goes on. The
    // pattern is matched against the child's error output, where the box's caption and text must
    // appear. The brackets are escaped because it is a regular expression.
    EXPECT_EXIT(
        {
            message_box(&main, "fatal text", "Error", MB_ICONSTOP);
            exit_process(1);
        },
        ::testing::ExitedWithCode(1), "message box \\[Error\\]: fatal text");
    EXPECT_EXIT(exit_process(0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace plat::testing_support
