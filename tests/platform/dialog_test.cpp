/*
 * Runs modal dialogs on the null backend from a script: keys, typed text and inspect callbacks are
 * queued under the dialog's class name and played while run_modal() runs. The script must
 * therefore be complete before that call, and must end the dialog. The dialogs record what reaches
 * them, and the tests compare the records and the result afterwards. The fixture's main window
 * owns the dialogs and holds the focus before they open.
 */
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace plat::testing_support {
namespace {

// A skinned dialog with the hidden edit of the rename dialog: it notes every notification with the
// edit's text, and removes a "*" typed at the end (which notifies again, inside the first).
class RenameLike : public Dialog {
  public:
    std::vector<std::string> log;
    Edit* name = nullptr;
    std::string class_name() const override { return "rename_dialog"; }
    void setup_dialog() override {
        name = add_control<Edit>(
            "edit", -1, "", WS_VISIBLE | WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, {0, 0, 100, 1});
        name->show(SW_HIDE);
        name->set_text("Corps with a rather long name");  // longer than the limit set next
        name->limit_text(20);
        int n = static_cast<int>(name->get_text().size());
        // Puts the caret behind the last character, where typing would go on.
        name->set_sel(n, n);
        windows().set_focus(name);
    }
    void notify(Control& c, int code) override {
        if (&c != name || code != EN_CHANGE) return;
        std::string t = name->get_text();
        log.push_back(t);
        // The text is logged before the star goes, so the outer entry comes first: "1stCorps*",
        // then "1stCorps" from the nested call. The nesting ends because every round takes one
        // star off.
        if (!t.empty() && t.back() == '*') name->set_text(t.substr(0, t.size() - 1));
    }
    void on_menu_command(int id) override {
        log.push_back("command " + std::to_string(id));
        if (id == 1) end_dialog(1);
    }
};

class Dialogs : public PlatformTest {
  protected:
    void SetUp() override {
        // Opening and focusing make the main window log entries; the drain and the clear below
        // remove them.
        open(main, 0, 0, 640, 480);
        windows().set_main_window(&main);
        windows().set_focus(&main);
        drain();
        log.clear();
    }
    // Declared before the window that keeps a reference to it, so it is destroyed after it.
    std::vector<std::string> log;
    LoggingWindow main{log, "main"};
};

TEST_F(Dialogs, HiddenEditTypesAtTheCaretUpToItsLimitAndNotifiesEveryChange) {
    RenameLike d;
    backend.script.expect_modal("rename_dialog")
        .inspect([&](Window&) {
            EXPECT_TRUE(d.name->has_focus());
            EXPECT_EQ(d.name->get_text(), "Corps with a rather long name")
                << "programmatic text passes the limit";
            // Shorter text makes room under the limit of 20. Setting it notifies as well, hence
            // the log is cleared last.
            d.name->set_text("Corps");
            d.name->set_sel(5, 5);
            d.log.clear();
        })
        .key(VK_HOME)
        .type("1st")
        .inspect([&](Window&) {
            // Home put the caret at 0 and three typed characters moved it to 3.
            EXPECT_EQ(d.name->get_sel(), (std::pair<int, int>{3, 3}));
        })
        .type("*")  // stays: it is not at the end
        .key(VK_BACK)
        .key(VK_END)
        .type("*")  // removed at once
        .key(VK_END)
        .type(" Guards Reserve X")  // only 12 more fit
        .key(VK_LEFT)
        .key(VK_BACK)
        .key(VK_RETURN);
    EXPECT_EQ(d.run_modal(&main, 104), 1);
    std::vector<std::string> expected = {"1Corps",   "1sCorps",   "1stCorps", "1st*Corps",
                                         "1stCorps", "1stCorps*", "1stCorps"};
    std::string typed = "1stCorps";
    // "1stCorps" has 8 characters, so the 12 of " Guards Rese" reach the limit of 20. The
    // remaining "rve X" is dropped without a notification.
    for (char c : std::string(" Guards Rese")) expected.push_back(typed += c);
    expected.push_back("1stCorps Guards Ree");  // Backspace after Left removes the "s"
    expected.push_back("command 1");
    EXPECT_EQ(d.log, expected);
    // Closing the dialog gives the focus back to its owner.
    EXPECT_TRUE(main.has_focus());
}

TEST_F(Dialogs, EscWithAFocusedEditCommandsTwoThenEndsWithTwo) {
    RenameLike d;
    backend.script.expect_modal("rename_dialog").key(VK_ESCAPE);
    EXPECT_EQ(d.run_modal(&main, 104), 2);
    // The dialog's own handler ends it only for command 1, so the result 2 comes from the base
    // class, after the handler has seen the command.
    EXPECT_EQ(d.log.back(), "command 2");
}

TEST_F(Dialogs, WithoutControlsKeysReachTheDialogAndAcceleratorsAreIgnored) {
    struct Skinned : Dialog {
        std::vector<std::string> seen;
        std::string class_name() const override { return "splash_message_dialog"; }
        void on_key_down(int vk, int) override {
            seen.push_back("key " + std::to_string(vk));
            if (vk == VK_ESCAPE) end_dialog(1);
        }
        void on_menu_command(int id) override { seen.push_back("command " + std::to_string(id)); }
    } d;
    backend.script.expect_modal("splash_message_dialog")
        .inspect([&](Window& w) {
            // The high word of wparam is 1 for an accelerator and 0 for a menu, which is why only
            // 40002 shows up below.
            windows().send(w, WM_COMMAND, 40001 | 1 << 16, 0);  // an accelerator
            windows().send(w, WM_COMMAND, 40002, 0);
        })
        .key(VK_RETURN)
        .key(VK_ESCAPE);
    EXPECT_EQ(d.run_modal(&main, 104), 1);
    // With no control to take them, Return and Esc arrive as plain keys 13 and 27 and not as
    // commands 1 and 2.
    EXPECT_EQ(d.seen, (std::vector<std::string>{"command 40002", "key 13", "key 27"}));
}

TEST_F(Dialogs, ListBoxNotifiesEveryUserSelectionAndOkEndsWithOne) {
    struct AiLike : Dialog {
        std::vector<int> codes;
        std::string class_name() const override { return "ai_dialog"; }
        void setup_dialog() override {
            ListBox* l = list_box(1009);
            for (const char* line : {"TP= TURNS PASSED", "", "[WAYPOINT] (12,34)"})
                l->insert_string(l->get_count(), line);
        }
        void notify(Control& c, int code) override {
            if (c.id() != 1009) return;
            codes.push_back(code);
            // Ends the dialog from inside the notification of the selection that reaches the third
            // line.
            if (list_box(1009)->get_cur_sel() == 2) end_dialog(1);
        }
    } d;
    backend.script.expect_modal("ai_dialog")
        .inspect([&](Window&) {
            ListBox* l = d.list_box(1009);
            EXPECT_EQ(l->get_text(0), "TP= TURNS PASSED") << "inserted at the count, so not sorted";
            EXPECT_EQ(l->get_count(), 3);
            EXPECT_TRUE(d.button(IDOK)->has_focus()) << "the first tab stop";
        })
        .key(VK_TAB)
        .key(VK_DOWN)
        .key(VK_DOWN)
        .key(VK_DOWN);
    EXPECT_EQ(d.run_modal(&main, 106), 1);
    // Tab moves the focus from OK to the list, the three Downs select rows 0, 1 and 2, and the
    // list loses the focus as the dialog ends.
    EXPECT_EQ(d.codes,
              (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_KILLFOCUS}));

    AiLike again;
    backend.script.expect_modal("ai_dialog").inspect([&](Window&) { again.button(IDOK)->click(); });
    EXPECT_EQ(again.run_modal(&main, 106), 1);
    backend.script.expect_modal("ai_dialog").inspect([&](Window& w) { windows().send(w, WM_CLOSE); });
    // The same object runs a second time: closing the window gives 2, as Esc does, where the OK
    // button gave 1.
    EXPECT_EQ(again.run_modal(&main, 106), 2);
}

// A list longer than its box scrolls three rows a notch with the selection kept, as far as its ends; a
// list that fits passes the wheel on to its dialog, as the focused edit of a dialog does.
TEST_F(Dialogs, TheWheelScrollsAListBoxOrReachesTheDialog) {
    struct Listing : Dialog {
        int lines = 0;
        std::vector<int> wheel;
        std::string class_name() const override { return "ai_dialog"; }
        void setup_dialog() override {
            ListBox* l = list_box(1009);
            for (int i = 0; i < lines; ++i) l->insert_string(-1, "line " + std::to_string(i));
            // With the focus here the list is the first to get the wheel.
            windows().set_focus(l);
        }
        void on_mouse_wheel(int delta, int, int, int) override { wheel.push_back(delta); }
    };
    Listing long_list;
    long_list.lines = 120;
    // The last top row depends on how many rows fit, which is known only once the dialog is open;
    // the first step of the script works it out.
    int last_top = 0;
    struct Roll {
        int delta;
        int top;
        bool from_end = false;  // top counts back from the last top row
    };
    // A notch is 120 and moves 3 rows. Half a notch moves nothing but is kept, so the second -60
    // takes the top from 9 to 12. 600 would go up 15 rows and stops at 0; -12000 would go down 300
    // and stops at the last top row.
    const Roll rolls[] = {{-120, 3}, {-240, 9}, {-60, 9}, {-60, 12}, {600, 0}, {-12000, 0, true}, {120, 3, true}};
    auto& e = backend.script.expect_modal("ai_dialog");
    e.inspect([&](Window&) {
        ListBox& l = *long_list.list_box(1009);
        // With 120 lines this leaves more than 20 rows to scroll, so the early steps to row 12
        // can't hit the end.
        ASSERT_LT(l.visible_rows(), 100);
        last_top = l.get_count() - l.visible_rows();
        l.set_cur_sel(1);
    });
    for (const Roll& r : rolls) {
        // Turning and checking are separate steps so that the wheel message is handled in between.
        // r is copied because the steps run after this loop has ended.
        e.inspect([&, r](Window&) { backend.input.wheel(r.delta); });
        e.inspect([&, r](Window&) {
            ListBox& l = *long_list.list_box(1009);
            EXPECT_EQ(l.top_index(), r.from_end ? last_top - r.top : r.top) << r.delta;
            EXPECT_EQ(l.get_cur_sel(), 1);
        });
    }
    e.inspect([&](Window& w) { windows().send(w, WM_CLOSE); });
    long_list.run_modal(&main, 106);
    // Even turns past either end stay with the list when it is long enough to scroll.
    EXPECT_TRUE(long_list.wheel.empty());

    Listing short_list;
    short_list.lines = 3;
    backend.script.expect_modal("ai_dialog")
        .inspect([&](Window&) { backend.input.wheel(-120); })
        .inspect([&](Window& w) {
            EXPECT_EQ(short_list.list_box(1009)->top_index(), 0);
            windows().send(w, WM_CLOSE);
        });
    short_list.run_modal(&main, 106);
    EXPECT_EQ(short_list.wheel, (std::vector<int>{-120}));
}

TEST_F(Dialogs, CreationFailureGivesMinusOne) {
    RenameLike d;
    backend.refuse_windows = 1;
    // A result of its own for a dialog that never opened, distinct from the 1 and 2 of dialogs
    // that were ended.
    EXPECT_EQ(d.run_modal(&main, 104), -1);
    EXPECT_EQ(d.run_modal(&main, 999), -1);
}

}  // namespace
}  // namespace plat::testing_support
