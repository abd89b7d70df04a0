// The window size list of the settings dialog: the display modes of at least 1024 x 768 at the
// screen's depth, six rows with an outline on the chosen one, two arrows that step the choice, and
// the three lines of "qz7.ini" written at every choice.
#include <cmath>
#include <cstdlib>

#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/front_end/settings_dialog.h"
#include "dialogs/kit/number_texts.h"
#include "engine/core/failure.h"
#include "platform/gfx/window_dc.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

// Throws for NaN, infinities and values that int32_t cannot hold, since that conversion is
// undefined. What passes is cut toward zero, so 768.5 is compared with the modes as 768.
int32_t whole_setting(const MainWindow& window, std::string_view key) {
    const float v = window.real_setting_value(key);
    if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f)
        throw RuntimeFailure(std::string(key) + " is outside the integer range");
    return static_cast<int32_t>(v);
}

}  // namespace

// ---- Layout ----

Rect SettingsDialog::video_mode_anchor_rect() const {
    const int32_t left = x0() + 197, top = y0() + 98;
    return {left, top, left + switches.width(), top + switches.height()};
}
// Rows count from 1. Row 1 starts 2 pixels above the anchor, at y0() + 96, and row 6 lies 5 * 17 =
// 85 pixels lower, at y0() + 181.
Rect SettingsDialog::video_mode_item_rect(int32_t row) const {
    const Rect a = video_mode_anchor_rect();
    return moved_down({a.right + 5, a.top - 2, a.right + 200, a.top + 15}, (row - 1) * kRowHeight);
}
Rect SettingsDialog::video_mode_box_rect() const {
    return {x0() + 192, y0() + 93, x0() + 308, y0() + 198};
}
// The outline of row 1; callers move it down by kRowHeight for each further row. It is 17 high,
// the same as the row step, so neighbouring outlines meet without a gap, and row 6 ends at y0() +
// 196, inside the box's bottom at y0() + 198.
Rect SettingsDialog::highlight_box_rect() const {
    const Rect box = video_mode_box_rect();
    return {box.left + 2, box.top + 1, box.right - 2, box.top + 18};
}
Rect SettingsDialog::up_arrow_rect() const {
    return {x0() + 322, y0() + 82, x0() + 353, y0() + 102};
}
Rect SettingsDialog::down_arrow_rect() const {
    return {x0() + 322, y0() + 190, x0() + 353, y0() + 210};
}

// ---- The list ----

void SettingsDialog::build_video_mode_list() {
    video_mode_list = List<std::string>();
    video_mode_offset = 0;
    last_item_selected = 1;
    max_items_listable = kRows;
    if (!main_.dd) throw RuntimeFailure("There is no DirectDraw object");
    const int32_t depth = MainWindow::device_capability(plat::gfx::BITSPIXEL);
    for (const plat::DisplayMode& m : main_.dd->get_display_modes())
        if (m.width >= 1024 && m.height >= 768 && m.bits_per_pixel == depth)
            video_mode_list.extend(std::to_string(m.width) + "x" + std::to_string(m.height));
    const int32_t width = whole_setting(main_, "#WINDOW_WIDTH="), height = whole_setting(main_, "#WINDOW_HEIGHT=");
    // One past the end stands for "no match". With 10 modes and no match p is 11, giving offset 5
    // and row 6, an empty row just after the last entry, from which the up arrow reaches entry 10.
    int32_t p = video_mode_list.count() + 1;
    for (int32_t i = 1; i <= video_mode_list.count(); ++i) {
        const ModeSize s = mode_size(video_mode_list.i_th(i));
        if (s.width == width && s.height == height) {
            p = i;
            break;
        }
    }
    if (p <= kRows) {
        last_item_selected = p;
    } else {
        // Scrolls just far enough to put the entry in the last row: entry 9 gives offset 3 and row
        // 6.
        video_mode_offset = p - kRows;
        last_item_selected = kRows;
    }
}

// With offset 2 and 7 entries, row 5 shows entry 7 and row 6 is empty. Entries have no gaps, so
// after the first empty row the rest are empty too.
bool SettingsDialog::row_has_entry(int32_t row) const {
    return video_mode_offset + row <= video_mode_list.count();
}

void SettingsDialog::draw_rows_to_buffer() {
    for (int32_t row = 1; row <= kRows && row_has_entry(row); ++row)
        DrawingRoutines::draw_outlined_text(*client_buffer_dc, nullptr, video_mode_list.i_th(video_mode_offset + row),
                                            video_mode_item_rect(row), TEXT_LEFT, Fonts::arial_14_semibold_font(),
                                            gold_font_color, black, true, false, false);
}

// Copying the clean background over the whole box removes the old texts and also the outline, so
// an outline has to be drawn after this call, as step_selection does.
void SettingsDialog::draw_video_mode_text_to_buffer() try {
    const Rect box = video_mode_box_rect();
    plat::gfx::bit_blt(*client_buffer_dc, box.left, box.top, box.width(), box.height(), video_mode_box_buffer_dc.get(),
                       0, 0, plat::gfx::SRCCOPY);
    draw_rows_to_buffer();
}
QZ7_DIALOG_GUARD("draw_video_mode_text_to_buffer")

void SettingsDialog::draw_video_mode_text_to_screen() try {
    const Rect box = video_mode_box_rect();
    plat::gfx::bit_blt(*client_dc, box.left, box.top, box.width(), box.height(), client_buffer_dc.get(), box.left,
                       box.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_video_mode_text_to_screen")

void SettingsDialog::draw_highlight_box_to_buffer(int32_t row) try {
    draw_highlight_outline(*client_buffer_dc, moved_down(highlight_box_rect(), (row - 1) * kRowHeight));
}
QZ7_DIALOG_GUARD("draw_highlight_box_to_buffer")

void SettingsDialog::erase_highlight_box_on_buffer(int32_t row) try {
    const Rect box = video_mode_box_rect();
    const Rect r = moved_down(highlight_box_rect(), (row - 1) * kRowHeight);
    plat::gfx::bit_blt(*client_buffer_dc, r.left, r.top, r.width(), r.height() + 1, video_mode_box_buffer_dc.get(),
                       r.left - box.left, r.top - box.top, plat::gfx::SRCCOPY);
    draw_rows_to_buffer();
}
QZ7_DIALOG_GUARD("erase_highlight_box_on_buffer")

void SettingsDialog::write_video_mode() {
    const std::string& entry = video_mode_list.i_th(video_mode_offset + last_item_selected);
    // Splits the entry at the "x": "1280x1024" gives k = 4, width "1280" and height "1024".
    const size_t k = entry.find('x');
    const std::string path = settings_path();
    main_.write_text_setting("#WINDOW_WIDTH=", real_text(main_.real_setting_value("#WINDOW_WIDTH=")),
                             entry.substr(0, k), path);
    main_.write_text_setting("#WINDOW_HEIGHT=", real_text(main_.real_setting_value("#WINDOW_HEIGHT=")),
                             k == std::string::npos ? std::string() : entry.substr(k + 1), path);
    main_.write_integer_setting("#BIT_DEPTH=", main_.real_setting_value("#BIT_DEPTH="),
                                MainWindow::device_capability(plat::gfx::BITSPIXEL), path);
}

// ---- Mouse ----

void SettingsDialog::press_list(int x, int y) {
    const bool sound = main_.sound_effects && main_.sound;
    if (mouse_on_rect(video_mode_box_rect(), x, y)) {
        for (int32_t row = 1; row <= kRows; ++row) {
            if (!mouse_on_rect(moved_down(highlight_box_rect(), (row - 1) * kRowHeight), x, y) || !row_has_entry(row))
                continue;
            // The old outline is erased while last_item_selected still names its row. The new row
            // must be stored before write_video_mode, which reads it to find the entry.
            erase_highlight_box_on_buffer(last_item_selected);
            draw_highlight_box_to_buffer(row);
            draw_video_mode_text_to_screen();
            last_item_selected = row;
            if (sound) main_.sound->play_menu_selection();
            write_video_mode();
            break;
        }
    }
    if (mouse_on_rect(up_arrow_rect(), x, y)) {
        // Drawn on the screen alone, so the buffer keeps the resting arrow for release_arrows to
        // copy back.
        draw_bitmap_at(*client_dc, corner(up_arrow_rect()), down_arrowa_bitmap);
        up_arrow_down = true;
        if (sound) main_.sound->play_menu_selection();
    }
    if (mouse_on_rect(down_arrow_rect(), x, y)) {
        draw_bitmap_at(*client_dc, corner(down_arrow_rect()), down_arrowb_bitmap);
        down_arrow_down = true;
        if (sound) main_.sound->play_menu_selection();
    }
}

// Moves the choice by one entry, scrolling when it would leave the rows. From offset 2, row 1, a
// step of -1 gives row 0, which becomes offset 1, row 1: entry 3 to entry 2. From offset 0, row 6,
// a step of 1 gives offset 1, row 6. The offset changes by one only, so by must be 1 or -1, and
// the caller must have checked that the new entry exists.
void SettingsDialog::step_selection(int32_t by) {
    erase_highlight_box_on_buffer(last_item_selected);
    last_item_selected += by;
    if (last_item_selected < 1) {
        --video_mode_offset;
        last_item_selected = 1;
    } else if (last_item_selected > max_items_listable) {
        ++video_mode_offset;
        last_item_selected = max_items_listable;
    }
    draw_video_mode_text_to_buffer();
    draw_highlight_box_to_buffer(last_item_selected);
    draw_video_mode_text_to_screen();
    write_video_mode();
}

// Steps only when the button comes up over the arrow that was pressed. The resting picture is
// copied back even at either end of the list, where no step follows.
void SettingsDialog::release_arrows(int x, int y) {
    auto show_resting = [&](const Rect& r, const plat::gfx::BitmapRef& pressed) {
        if (!pressed) return;
        plat::gfx::bit_blt(*client_dc, r.left, r.top, pressed->width(), pressed->height(), client_buffer_dc.get(),
                           r.left, r.top, plat::gfx::SRCCOPY);
    };
    if (up_arrow_down && mouse_on_rect(up_arrow_rect(), x, y)) {
        show_resting(up_arrow_rect(), down_arrowa_bitmap);
        up_arrow_down = false;
        // Passes only if an entry lies above, so at row 1 the offset is at least 1 and cannot turn
        // negative in step_selection.
        if (video_mode_offset + last_item_selected > 1) step_selection(-1);
    }
    if (down_arrow_down && mouse_on_rect(down_arrow_rect(), x, y)) {
        show_resting(down_arrow_rect(), down_arrowb_bitmap);
        down_arrow_down = false;
        // The next position must hold an entry: at entry 10 of 10, 11 <= 10 fails and the choice
        // stays.
        if (video_mode_offset + last_item_selected + 1 <= video_mode_list.count()) step_selection(1);
    }
}

}  // namespace qz7
