/*
 * Fills a list with display modes and an edit with the profile name, and keeps both in step with
 * the settings file. setup_dialog builds the mode list first, since valid_video_setting and the
 * preselection search it, and puts the original screen size into the file when the stored mode is
 * not listed. After that notify handles each change in the list or the edit. Lines are replaced by
 * their exact old text, so the loaded settings have to match the file, and each change of mode is
 * followed by load_settings.
 */
#include "dialogs/front_end/video_mode_dialog.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/number_texts.h"
#include "engine/core/failure.h"
#include "platform/gfx/ddraw.h"
#include "platform/gfx/window_dc.h"
#include "platform/screen.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace qz7 {
namespace {

constexpr int kProfileLimit = 20;

// Settings are held as floats, and converting one outside the int32_t range is undefined, so such
// values and NaN throw first. The upper bound is 2147483648 with >=, because 2147483647 has no
// exact float. A fraction is cut off: 1024.9 gives 1024.
int32_t setting(MainWindow& window, std::string_view key) {
    const float v = window.real_setting_value(key);
    if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f)
        throw RuntimeFailure(std::string(key) + " is outside the integer range");
    return static_cast<int32_t>(v);
}

// The loaded value as "%g" prints it: the text of the line the writer expects to find.
std::string printed(float value) {
    // "%g" drops the trailing zeros, so 1280.0f becomes "1280" and the search text "#WINDOW_WIDTH=
    // 1280". With six significant digits the longest result is far below 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string settings_path(MainWindow& window) {
    return window.execution_path() + "qz7.ini";
}

// The rest of the first line that holds "#PROFILE_NAME=", blank included.
std::optional<std::string> profile_line_rest(const std::string& path) {
    for (const std::string& line : read_text_file_lines(path)) {
        // The key has to start the line; 14 is its length, so "#PROFILE_NAME= Ann" returns " Ann".
        // Keeping the blank lets notify rebuild the old line exactly.
        if (line.rfind("#PROFILE_NAME=", 0) == 0) return line.substr(14);
    }
    return std::nullopt;
}

}  // namespace

void VideoModeDialog::activate(MainWindow& owner) {
    run_modal(&owner, 103);
}

void VideoModeDialog::setup_dialog() try {
    MainWindow& window = *parent_window_;
    const std::string path = settings_path(window);
    set_text(window.localized_text("#SETUP="));
    video_mode_static1()->set_text(window.localized_text("#VIDEO_MODE="));
    video_mode_static2()->set_text(window.localized_text("#SETUP_TEXT_1="));
    video_mode_check1()->set_text(window.localized_text("#VIDEO_MODE_TEXT_1="));
    id_ok()->set_text(window.localized_text("#OK="));

    if (const std::optional<std::string> rest = profile_line_rest(path)) video_mode_edit()->set_text(*rest);
    video_mode_edit()->limit_text(kProfileLimit);
    plat::ui::windows().set_focus(video_mode_edit());
    video_mode_edit()->set_sel(0, -1);

    const plat::gfx::Rect r = window_rect();
    // Centres the dialog: on a screen 1024 wide, a dialog 400 wide gets x = 512 - 200 = 312. The
    // empty size is ignored because of SWP_NOSIZE.
    set_pos({plat::system_metrics(plat::SM_CXSCREEN) / 2 - r.width() / 2,
             plat::system_metrics(plat::SM_CYSCREEN) / 2 - r.height() / 2},
            {}, plat::ui::SWP_NOSIZE | plat::ui::SWP_NOZORDER);

    // Only modes at the present depth are listed, which is why notify can write this depth along
    // with whichever size is chosen.
    const int32_t depth = MainWindow::device_capability(plat::gfx::BITSPIXEL);
    video_mode_list_ = List<std::string>();
    if (!window.dd) throw RuntimeFailure("There is no DirectDraw object");
    for (const plat::DisplayMode& m : window.dd->get_display_modes())
        if (m.width >= 1024 && m.height >= 768 && m.bits_per_pixel == depth)
            video_mode_list_.extend(std::to_string(m.width) + "x" + std::to_string(m.height));
    // The list box counts from 0 and the List from 1. Both keep the same order, so a row number
    // plus 1 finds its entry again in notify.
    for (int32_t i = 1; i <= video_mode_list_.count(); ++i)
        video_mode_selection_list()->insert_string(i - 1, video_mode_list_.i_th(i));

    // Needs the filled list. An unlisted size or another depth puts the original screen size into
    // the file, and turns full screen off if it was on.
    if (!valid_video_setting()) {
        window.replace_line_in_text_file("#WINDOW_WIDTH= " + printed(window.real_setting_value("#WINDOW_WIDTH=")),
                                         "#WINDOW_WIDTH= " + std::to_string(window.original_screen_width), path);
        window.replace_line_in_text_file("#WINDOW_HEIGHT= " + printed(window.real_setting_value("#WINDOW_HEIGHT=")),
                                         "#WINDOW_HEIGHT= " + std::to_string(window.original_screen_height), path);
        if (window.text_file_has_line("#FULL_SCREEN= 1", path))
            window.replace_line_in_text_file("#FULL_SCREEN= 1", "#FULL_SCREEN= 0", path);
        if (window.text_file_has_line("#BIT_DEPTH= 0", path))
            window.replace_line_in_text_file("#BIT_DEPTH= 0", "#BIT_DEPTH= " + std::to_string(depth), path);
        // Reloading makes the reads below see the corrected size, and keeps the loaded values
        // equal to the file lines that later replacements look for.
        window.load_settings(path);
    }

    const int32_t width = setting(window, "#WINDOW_WIDTH=");
    const int32_t height = setting(window, "#WINDOW_HEIGHT=");
    // Starts one past the last row, so that a size without a match is not taken for row 0: with
    // three modes and no match it stays 3. Among equal entries the first one wins.
    int32_t position = video_mode_list_.count();
    for (int32_t i = 1; i <= video_mode_list_.count(); ++i) {
        const ModeSize s = mode_size(video_mode_list_.i_th(i));
        if (s.width == width && s.height == height) {
            position = i - 1;
            break;
        }
    }
    video_mode_selection_list()->set_cur_sel(position);
    video_mode_check1()->show(plat::ui::SW_HIDE);
    // SWP_NOZORDER is left out here, unlike in the centring call, so the stacking order is what
    // this call can still change.
    set_pos({}, {}, plat::ui::SWP_NOMOVE | plat::ui::SWP_NOSIZE | plat::ui::SWP_NOACTIVATE);
}
QZ7_DIALOG_GUARD("setup_dialog")

bool VideoModeDialog::valid_video_setting() try {
    MainWindow& window = *parent_window_;
    const int32_t depth = MainWindow::device_capability(plat::gfx::BITSPIXEL);
    const int32_t width = setting(window, "#WINDOW_WIDTH=");
    const int32_t height = setting(window, "#WINDOW_HEIGHT=");
    const int32_t bits = setting(window, "#BIT_DEPTH=");
    for (int32_t i = 1; i <= video_mode_list_.count(); ++i) {
        const ModeSize s = mode_size(video_mode_list_.i_th(i));
        if (s.width == width && s.height == height && bits == depth) return true;
    }
    return false;
}
QZ7_DIALOG_GUARD("valid_video_setting")

void VideoModeDialog::notify(plat::ui::Control& control, int) try {
    MainWindow& window = *parent_window_;
    const std::string path = settings_path(window);
    if (&control == video_mode_selection_list()) {
        const int n = video_mode_selection_list()->get_cur_sel();
        // With no listed mode selected there is nothing to write.
        if (n < 0 || n >= video_mode_list_.count()) return;
        const ModeSize s = mode_size(video_mode_list_.i_th(n + 1));
        const int32_t depth = MainWindow::device_capability(plat::gfx::BITSPIXEL);
        // Each replacement names the old line by its loaded value: going from 1024 to 1280 looks
        // for "#WINDOW_WIDTH= 1024". All three lines are written before the reload, which would
        // otherwise change the old values under them.
        window.replace_line_in_text_file("#WINDOW_WIDTH= " + printed(window.real_setting_value("#WINDOW_WIDTH=")),
                                         "#WINDOW_WIDTH= " + std::to_string(s.width), path);
        window.replace_line_in_text_file("#WINDOW_HEIGHT= " + printed(window.real_setting_value("#WINDOW_HEIGHT=")),
                                         "#WINDOW_HEIGHT= " + std::to_string(s.height), path);
        window.replace_line_in_text_file("#BIT_DEPTH= " + printed(window.real_setting_value("#BIT_DEPTH=")),
                                         "#BIT_DEPTH= " + std::to_string(depth), path);
        // Without this reload the next choice would look for the values from before this one and
        // no longer find their lines.
        window.load_settings(path);
    } else if (&control == video_mode_edit()) {
        // Settings keys are found anywhere in a line, so a "#" in the name could plant another key
        // in "qz7.ini": it never reaches the edit or the file.
        plat::ui::Edit& edit = *video_mode_edit();
        if (edit.get_text().find('#') != std::string::npos) {
            std::string name = edit.get_text();
            std::erase(name, '#');
            // Read before set_text replaces the text. One "#" typed before the caret is gone
            // afterwards, so the caret moves back by one: "ab#c" with the caret at 3 becomes "abc"
            // with the caret at 2.
            const int caret = edit.get_sel().second - 1;
            edit.set_text(name);  // notifies again, with the clean name
            edit.set_sel(caret, caret);
            // The nested call made by set_text has already taken the writing path with the clean
            // name, so nothing is left to write here.
            return;
        }
        // The old name is read from the file at each change, so every keystroke finds the line
        // left by the one before. A file with no profile line is left as it is.
        if (const std::optional<std::string> rest = profile_line_rest(path))
            window.replace_line_in_text_file("#PROFILE_NAME=" + *rest, "#PROFILE_NAME=" + edit.get_text(), path);
    }
}
QZ7_DIALOG_GUARD("notify")

}  // namespace qz7
