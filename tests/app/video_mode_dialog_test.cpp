/*
 * Takes the program through start-up with the video mode dialog open and checks what the dialog
 * shows and what it leaves in qz7.ini and in the window. Each test first edits the settings and
 * scripts the dialog, then calls `start()`, which runs the scripted steps. The script has to be
 * queued before that call, and the locals it captures by reference are filled in only during it.
 * The settings file and the window's fields are read afterwards.
 */
#include <gtest/gtest.h>

#include "dialogs/front_end/video_mode_dialog.h"
#include "platform/ui/controls.h"
#include "tests/app/startup_fixture.h"

namespace qz7::test {
namespace {

// The dialog opens at start-up because the screen is no longer the recorded 1024 x 768.
class VideoModeSetUp : public StartUp {
  protected:
    void SetUp() override {
        StartUp::SetUp();
        nb->screen_info = {1280, 1024, 32, false};
    }
    // The line end is part of the search, so a value has to match to its last digit: "= 3" does
    // not pass for "= 32". The start of the line is not checked.
    bool has_line(const std::string& line) { return read("qz7.ini").find(line + "\r\n") != std::string::npos; }
    // An unchecked cast, valid only inside a step scripted for "video_mode_dialog".
    static VideoModeDialog& dialog(plat::ui::Window& w) { return static_cast<VideoModeDialog&>(w); }
};

TEST_F(VideoModeSetUp, ValidStoredModeIsPreselectedAndNothingRepaired) {
    set_setting("#WINDOW_WIDTH=", "1280");
    set_setting("#WINDOW_HEIGHT=", "1024");
    // Starts at a value that is neither an index nor the usual -1 for no selection, so a step that
    // did not run shows up. The check box flag starts as true for the same reason.
    int selected = -2;
    bool check_box_visible = true;
    std::string caption, edit_text;
    std::pair<int, int> selection;
    nb->script.expect_modal("video_mode_dialog")
        .inspect([&](plat::ui::Window& w) {
            VideoModeDialog& d = dialog(w);
            selected = d.video_mode_selection_list()->get_cur_sel();
            check_box_visible = d.video_mode_check1()->is_visible();
            caption = d.text();
            edit_text = d.video_mode_edit()->get_text();
            selection = d.video_mode_edit()->get_sel();
        })
        .press_ok();
    MainWindow& w = start();
    EXPECT_TRUE(w.runable);
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(check_box_visible);
    EXPECT_EQ(caption, w.localized_text("#SETUP="));
    EXPECT_EQ(edit_text, " Player");  // the rest of the line, its blank included
    // " Player" has 7 characters, so the whole text is selected and typing replaces it, blank
    // included.
    EXPECT_EQ(selection, (std::pair<int, int>{0, 7}));
    EXPECT_TRUE(has_line("#WINDOW_WIDTH= 1280"));
    EXPECT_EQ(w.main_window_width, 1280);
}

TEST_F(VideoModeSetUp, InvalidStoredModeIsRepairedToTheScreen) {
    set_setting("#WINDOW_WIDTH=", "1100");
    set_setting("#WINDOW_HEIGHT=", "900");
    set_setting("#BIT_DEPTH=", "0");
    set_setting("#FULL_SCREEN=", "1");
    int selected = -2;
    nb->script.expect_modal("video_mode_dialog")
        .inspect([&](plat::ui::Window& w) { selected = dialog(w).video_mode_selection_list()->get_cur_sel(); })
        .press_ok();
    MainWindow& w = start();
    EXPECT_TRUE(w.runable);
    // The list index of 1280 x 1024, the screen's own mode, which takes the place of the stored
    // 1100 x 900.
    EXPECT_EQ(selected, 1);
    // Nothing is picked in the dialog here. The repair alone writes all four lines, and full
    // screen goes from 1 back to 0.
    for (const char* line : {"#WINDOW_WIDTH= 1280", "#WINDOW_HEIGHT= 1024", "#FULL_SCREEN= 0", "#BIT_DEPTH= 32"})
        EXPECT_TRUE(has_line(line)) << line;
}

TEST_F(VideoModeSetUp, ChoosingAModeWritesTheThreeLinesWithTheDesktopDepth) {
    // Makes the stored 16-bit mode a valid one, so that it is not repaired before the dialog
    // opens.
    nb->modes.push_back({1280, 1024, 16});
    set_setting("#WINDOW_WIDTH=", "1280");
    set_setting("#WINDOW_HEIGHT=", "1024");
    set_setting("#BIT_DEPTH=", "16");
    nb->script.expect_modal("video_mode_dialog")
        .inspect([&](plat::ui::Window& w) {
            VideoModeDialog& d = dialog(w);
            // A stored depth of 16 is not the desktop's, yet only a depth of 0 is repaired at set-up.
            d.video_mode_selection_list()->set_cur_sel(0);
            // Setting the selection from code sends no notification, as with a Windows list box,
            // so the change is announced by hand.
            d.notify(*d.video_mode_selection_list(), plat::ui::LBN_SELCHANGE);
        })
        .press_ok();
    MainWindow& w = start();
    // Index 0 is 1024 x 768. The depth written is the screen's 32, not the stored 16.
    for (const char* line : {"#WINDOW_WIDTH= 1024", "#WINDOW_HEIGHT= 768", "#BIT_DEPTH= 32"})
        EXPECT_TRUE(has_line(line)) << line;
    EXPECT_EQ(w.main_window_width, 1024);
    EXPECT_EQ(w.bit_depth, 32);
}

TEST_F(VideoModeSetUp, TypedProfileNameReplacesTheLineWithoutABlankAndStopsAtTwentyCharacters) {
    nb->script.expect_modal("video_mode_dialog").type("Commander of the Western Front").press_ok();
    MainWindow& w = start();
    // The cut falls within "Western": "Commander of the " takes 17 characters and leaves room for
    // three more.
    EXPECT_TRUE(has_line("#PROFILE_NAME=Commander of the Wes"));
    EXPECT_EQ(w.profile_name, std::optional<std::string>("Commander of the Wes"));
}

// A "#" typed or pasted into the name is dropped at once, so no key can be planted in the file.
TEST_F(VideoModeSetUp, ProfileNameNeverTakesAHashMark) {
    std::string shown;
    nb->script.expect_modal("video_mode_dialog")
        .type("a#b")
        .inspect([&](plat::ui::Window& w) {
            plat::ui::Edit& edit = *dialog(w).video_mode_edit();
            // Stands in for a paste. Only the mark is dropped and the rest stays, giving 14
            // characters, which is below the limit of twenty.
            edit.replace_sel("#BIT_DEPTH= 1");
            shown = edit.get_text();
        })
        .press_ok();
    start();
    EXPECT_EQ(shown, "abBIT_DEPTH= 1");
    EXPECT_TRUE(has_line("#PROFILE_NAME=abBIT_DEPTH= 1"));
    EXPECT_EQ(read("qz7.ini").find("#PROFILE_NAME=a#"), std::string::npos);
    EXPECT_TRUE(has_line("#BIT_DEPTH= 32"));
}

TEST_F(VideoModeSetUp, WithoutAProfileLineTypingWritesNothing) {
    std::string ini = read("qz7.ini");
    // Erases from the key to the end of the file, so lines after the profile name would go as
    // well.
    ini.erase(ini.find("#PROFILE_NAME="));
    write("qz7.ini", ini);
    nb->script.expect_modal("video_mode_dialog").type("Ann").press_ok();
    MainWindow& w = start();
    EXPECT_EQ(read("qz7.ini").find("#PROFILE_NAME="), std::string::npos);
    // The typed name is not kept in memory either.
    EXPECT_FALSE(w.profile_name);
}

}  // namespace
}  // namespace qz7::test
