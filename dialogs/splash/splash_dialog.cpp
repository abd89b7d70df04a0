/*
 * Runs a modal splash over the main window from opening to closing, and holds the text and
 * media-list helpers that its heirs use. open stores the caller's data and enters the run. An
 * heir's set-up calls setup_splash_buffers first and setup_splash last; its paint calls
 * cover_main_window before it draws into client_buffer_dc, and show_buffer brings the result to
 * the screen. Clicks, keys and the timer meet in on_menu_command, which ends the run with a
 * result.
 */
#include "dialogs/splash/splash_dialog.h"

#include <algorithm>

#include "app/main_window.h"
#include "app/platform_bridge.h"
#include "app/text_file_support.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/skins.h"
#include "platform/gfx/window_dc.h"
#include "platform/ui/window_system.h"

namespace qz7 {

using plat::gfx::Rect;

int32_t SplashDialog::main_width() const {
    return main_.client_rect().width();
}

int32_t SplashDialog::main_height() const {
    return main_.client_rect().height();
}

void SplashDialog::open(int32_t a_delay) {
    parent_window = &main_;
    execution_path = main_.execution_path();
    delay = a_delay;
    run();
}

// The window is 1 by 1 here, so the buffer takes its size from the main window, to which the
// splash grows when it is painted. client_dc must exist first, because the buffer's DC and bitmap
// are made compatible with it.
void SplashDialog::setup_splash_buffers() {
    place_over_cover({1, 1});
    client_dc = plat::gfx::get_dc(*this);
    client_buffer_dc = plat::gfx::create_compatible_dc(client_dc.get());
    client_buffer_bitmap = plat::gfx::create_compatible_bitmap(*client_dc, main_width(), main_height());
    client_buffer_dc->select(client_buffer_bitmap);
}

void SplashDialog::setup_splash() try {
    // The background is taken while the splash is still 1 by 1; cover_main_window copies it from
    // the main window's buffer at each paint.
    main_.draw_client_to_buffer_dc();
    main_.dialog_popped_up = true;
    plat::ui::windows().set_focus(this);
    delay_ticks = 0;
    // With a delay of 0 no timer starts, and the splash stays until a command such as a click or a
    // key sends closes it.
    if (delay != 0) set_timer(kDelayTimer, kTick);
}
QZ7_DIALOG_GUARD("setup_dialog")

void SplashDialog::cover_main_window() {
    // The resize comes first because show_buffer copies only as much as the splash's own client
    // area holds; at 1 by 1 that would be a single pixel.
    place_over_cover({main_width(), main_height()});
    plat::gfx::bit_blt(*client_buffer_dc, 0, 0, main_width(), main_height(), main_.client_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
}

void SplashDialog::show_buffer() {
    plat::gfx::bit_blt(*client_dc, 0, 0, client_width(), client_height(), client_buffer_dc.get(), 0, 0,
                       plat::gfx::SRCCOPY);
}

void SplashDialog::draw_bitmap(plat::gfx::Dc& target, const plat::gfx::BitmapRef& bitmap, int32_t x, int32_t y) {
    // A bitmap that was not loaded is passed over, so callers need not test for it.
    if (!bitmap) return;
    const plat::gfx::DcRef source = plat::gfx::create_compatible_dc(client_dc.get());
    source->select(bitmap);
    plat::gfx::bit_blt(target, x, y, bitmap->width(), bitmap->height(), source.get(), 0, 0, plat::gfx::SRCCOPY);
}

void SplashDialog::draw_flag(plat::gfx::Dc& target, int32_t id, int32_t x, int32_t y) {
    if (!main_.flag_sprite_dc || !main_.flag_sprite_array) return;
    draw_sheet_frame(target, x, y, *main_.flag_sprite_dc, *main_.flag_sprite_array, id, false);
}

void SplashDialog::on_left_button_down(int, int, int) try {
    on_menu_command(kFirstButtonCommand);
}
QZ7_DIALOG_GUARD("on_left_button_down")

void SplashDialog::on_left_button_double_click(int keys, int x, int y) try {
    on_left_button_down(keys, x, y);
}
QZ7_DIALOG_GUARD("on_left_button_double_click")

void SplashDialog::on_key_down(int, int) try {
    on_menu_command(kFirstButtonCommand);
}
QZ7_DIALOG_GUARD("on_key_down")

void SplashDialog::on_timer(int id) try {
    if (id != kDelayTimer) return;
    delay_ticks += kTick;
    // The count must exceed the delay: with 110 the ticks give 55, 110 and 165, and the third one
    // closes. When may_close_after_delay refuses, the count goes on and the next tick asks again.
    // A click or a key closes without asking.
    if (delay_ticks > delay && may_close_after_delay()) on_menu_command(kFirstButtonCommand);
}
QZ7_DIALOG_GUARD("on_timer")

void SplashDialog::on_menu_command(int id) try {
    // Command 1 and the first button's command both give 1, the next button's gives 2, and another
    // id returns with the splash still open.
    int result = 0;
    if (id == 1 || id == kFirstButtonCommand)
        result = 1;
    else if (id == kFirstButtonCommand + 1)
        result = 2;
    else
        return;
    change_cursor_to_wait();
    close_dialog(result);
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_menu_command")

std::vector<std::string> split_media_names(std::string_view text) {
    std::vector<std::string> names;
    const std::string whole = trim_white_space(text);
    if (whole.empty()) return names;
    size_t start = 0;
    // Each pass takes the piece before a comma; the piece after the last comma is added below the
    // loop. "a.bmp, ,b.bmp" gives "a.bmp", "" and "b.bmp".
    for (size_t comma = whole.find(','); comma != std::string::npos; comma = whole.find(',', start)) {
        names.push_back(trim_white_space(std::string_view(whole).substr(start, comma - start)));
        start = comma + 1;
    }
    names.push_back(trim_white_space(std::string_view(whole).substr(start)));
    return names;
}

// An empty list of names gives true in a known folder, so callers test for that first.
bool media_folder_has_all(const std::optional<std::string>& folder, const std::vector<std::string>& names,
                          const std::vector<std::string>& extensions) {
    if (!folder) return false;
    const std::vector<std::string> entries = platform().list_folder(*folder);
    auto qualifies = [&](const std::string& entry) {
        // The length test also keeps size() - 4 from wrapping round. An empty name matches no
        // entry, so a stray comma makes the whole list fail.
        if (entry == "." || entry == ".." || entry.size() < 4) return false;
        const std::string tail = entry.substr(entry.size() - 4);
        return std::find(extensions.begin(), extensions.end(), tail) != extensions.end();
    };
    for (const std::string& name : names) {
        const bool found = std::any_of(entries.begin(), entries.end(),
                                       [&](const std::string& e) { return qualifies(e) && e == name; });
        if (!found) return false;
    }
    return true;
}

std::vector<MessageLine> break_message_lines(const std::string& message, bool keep_last_character) {
    // Positions count from 1 as in the message's own terms; m(a, b) is the text from a to b.
    const int64_t n = static_cast<int64_t>(message.size());
    auto m = [&](int64_t a, int64_t b) {
        return b < a ? std::string() : message.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a + 1));
    };
    std::vector<MessageLine> lines;
    // Each pass moves start on by at least 1, so the loop ends. A text of 200 characters with no
    // blank or mark gives lines of 95, 95 and 10.
    for (int64_t start = 1; keep_last_character ? start <= n : start < n;) {
        const int64_t end = start + 94 < n ? start + 94 : n;
        const std::string window = m(start, end);
        const size_t mark = window.find("%N");
        if (mark != std::string::npos) {
            const int64_t k = static_cast<int64_t>(mark) + 1;
            // In "Won. %NNext" the "%" is at 6: the line is characters 1 to 4, "Won.", and start
            // moves by 7 to the first letter of "Next". A mark at 1 or 2 gives an empty line,
            // because b < a in m.
            lines.push_back({m(start, start + k - 3), true});
            start += k + 1;
            continue;
        }
        const size_t blank = window.find_last_of(' ');
        int64_t k = blank == std::string::npos ? 0 : static_cast<int64_t>(blank) + 1;
        const int64_t length = static_cast<int64_t>(window.size());
        if (k == 0 || end == n) k = length;
        // The blank stays at the end of its own line, so the next line starts on the character
        // after it.
        lines.push_back({m(start, start + k - 1), false});
        start += k;
    }
    return lines;
}

}  // namespace qz7
