/*
 * Stacks a list of texts into a centred splash panel: a top skin, one middle strip for a text line
 * and a bottom skin. Setup loads the skins, lets the derived class count its lines in
 * set_dialog_height and sizes the panel; painting then composes skins in the buffer, shows it and
 * draws flags, texts and spacers straight onto the screen. The count and the drawing both wrap
 * through flagged_lines, so the two must keep using the same font and width, or texts would run
 * past the strips. Lines are numbered from 0 at first_line_top. Derived classes store their lists
 * before open, because setup and painting read them.
 */
#include "app/main_window.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/skins.h"
#include "dialogs/splash/splash_summaries.h"
#include "platform/gfx/text.h"

namespace qz7 {

using plat::gfx::Rect;

// Gives 0 while the middle skin is not loaded, so layout can be asked for without touching a null
// bitmap.
int32_t StackedSummaryDialog::strip_height() const {
    return dialog_middle_bitmap ? dialog_middle_bitmap->height() : 0;
}

int32_t StackedSummaryDialog::first_line_top() const {
    return top_height() + main_height() / 2 - dialog_height / 2;
}

// Together with flag_right this frames the text column. For a window 1024 wide and a skin of 400
// the flags start at 337 and 652.
int32_t StackedSummaryDialog::flag_left() const {
    return main_width() / 2 - skin_width() / 2 + 25;
}

int32_t StackedSummaryDialog::flag_right() const {
    return main_width() / 2 + skin_width() / 2 - 60;
}

void StackedSummaryDialog::setup_dialog() try {
    MainWindow& main = guard_window();
    setup_splash_buffers();
    // The skins come before set_dialog_height, which wraps the texts against skin_width(). For the
    // end-of-turn summary top_image() depends on header_flag, stored before open.
    dialog_bitmap = load_skin(main, execution_path, *client_dc, top_image());
    dialog_middle_bitmap = load_skin(main, execution_path, *client_dc, "splash_summary_dialog_middle.bmp");
    dialog_bottom_bitmap = load_skin(main, execution_path, *client_dc, "splash_summary_dialog_bottom.bmp");
    dialog_spacer_bitmap = load_skin(main, execution_path, *client_dc, "splash_summary_dialog_spacer.bmp");
    reset_lines();
    set_dialog_height();
    setup_splash();
}
QZ7_DIALOG_GUARD("setup_dialog")

void StackedSummaryDialog::on_paint() try {
    MainWindow& main = guard_window();
    place_over_cover({main_width(), main_height()});
    main.draw_reset_buffer_dc();
    main.draw_logo_to_buffer_dc();
    cover_main_window();
    const int32_t w = main_width(), h = main_height(), wt = skin_width(), ht = top_height();
    const int32_t hm = strip_height(), d = dialog_height;
    const int32_t left = w / 2 - wt / 2;
    draw_bitmap(*client_buffer_dc, dialog_bitmap, left, h / 2 - d / 2);
    // With h 600, d 200, ht 50 and hm 20, the top skin sits at 200 and the strips at 250, 270 and
    // so on; five strips put the bottom skin at 350.
    for (int32_t i = 1; i <= line_count; ++i)
        draw_bitmap(*client_buffer_dc, dialog_middle_bitmap, left, (i - 1) * hm + h / 2 + ht - d / 2);
    draw_bitmap(*client_buffer_dc, dialog_bottom_bitmap, left, h / 2 + hm * line_count + ht - d / 2);
    // The buffer goes out first because draw_summary_text draws on client_dc; in the other order
    // the panel would cover the texts.
    show_buffer();
    draw_summary_text();
}
QZ7_DIALOG_GUARD("on_paint")

void StackedSummaryDialog::on_destroy() {
    // From here strip_height() gives 0 and draw_spacer returns at once.
    dialog_middle_bitmap.reset();
    dialog_bottom_bitmap.reset();
    dialog_spacer_bitmap.reset();
    SplashDialog::on_destroy();
}

void StackedSummaryDialog::draw_spacer(int32_t line) {
    if (!dialog_spacer_bitmap) return;
    const int32_t ws = dialog_spacer_bitmap->width(), hs = dialog_spacer_bitmap->height(), hm = strip_height();
    draw_bitmap(*client_dc, dialog_spacer_bitmap, main_width() / 2 - ws / 2,
                top_height() + main_height() / 2 - dialog_height / 2 - hm / 2 - hs / 2 + hm * line);
}

void StackedSummaryDialog::draw_text(const std::string& text, const Rect& r, uint32_t format, bool italic,
                                     plat::gfx::ColorRef color) {
    // DT_VCENTER works only together with DT_SINGLELINE, so nothing wraps here and callers must
    // pass text that already fits.
    DrawingRoutines::draw_outlined_text(*client_dc, nullptr, text, r,
                                        format | plat::gfx::DT_SINGLELINE | plat::gfx::DT_VCENTER,
                                        italic ? Fonts::arial_14_semibold_italic_font() : Fonts::arial_14_semibold_font(),
                                        color, pale_grey_font_color, true, false, false);
}

// Cuts the text greedily into lines that fit between the flags. A break after a full stop is
// preferred to a later blank, so "Raid. Two ships sunk" breaks after "Raid." even if "Raid. Two
// ships" would fit. An empty text still gives one empty line.
std::vector<std::string> StackedSummaryDialog::flagged_lines(const std::string& text) const {
    // The same width as the rectangle in draw_flagged_text: 652 - 337 - 35 = 280 for a skin of
    // 400, whatever the window's width.
    const int32_t room = flag_right() - flag_left() - 35;
    // A memory context is enough for measuring. The font selected into it must match the upright
    // one draw_text uses, or the widths would be wrong.
    const plat::gfx::DcRef dc = plat::gfx::create_compatible_dc(nullptr);
    dc->select(Fonts::arial_14_semibold_font());
    auto fits = [&](std::string_view s) {
        Rect r{0, 0, 32767, 32767};
        // DT_CALCRECT only sizes the rectangle to the text and draws nothing.
        plat::gfx::draw_text(*dc, s, r, plat::gfx::DT_CALCRECT | plat::gfx::DT_SINGLELINE);
        return r.width() <= room;
    };
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (!fits(rest)) {
        size_t sentence = 0, blank = 0;
        for (size_t at = rest.find(' '); at != std::string_view::npos && fits(rest.substr(0, at));
             at = rest.find(' ', at + 1)) {
            if (at > 0 && rest[at - 1] == '.') sentence = at;
            // A blank that follows another blank is passed over, so a line does not end in a run
            // of blanks, and a leading blank cannot give an empty line.
            if (at > 0 && rest[at - 1] != ' ') blank = at;
        }
        size_t end = sentence ? sentence : blank;
        // A word wider than the line itself is broken where the line ends.
        if (end == 0)
            for (end = 1; end < rest.size() && fits(rest.substr(0, end + 1));) ++end;
        // `end` is at least 1 here, even when a single character is too wide, so the loop moves on
        // with each pass.
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // Text that ended in blanks adds no empty line of its own.
        if (rest.empty()) return lines;
    }
    lines.emplace_back(rest);
    return lines;
}

// Returns the number of strips used, so the caller can find where the next text starts. The flags
// stand beside the first line only, however many lines follow.
int32_t StackedSummaryDialog::draw_flagged_text(const std::string& text, int32_t line, int32_t country_id,
                                                bool with_flags) {
    const int32_t y = first_line_top() + strip_height() * line;
    if (with_flags) {
        draw_flag(*client_dc, country_id, flag_left(), y);
        draw_flag(*client_dc, country_id, flag_right(), y);
    }
    const std::vector<std::string> lines = flagged_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t top = y + strip_height() * static_cast<int32_t>(i);
        draw_text(lines[i], {flag_left() + 35, top + 2, flag_right(), top + 19}, plat::gfx::DT_CENTER, false, black);
    }
    return static_cast<int32_t>(lines.size());
}

// ---- Raider reports

int SplashRaiderSummaryDialog::activate_dialog(int32_t a_delay, const std::vector<std::string>& a_string_list,
                                               const std::vector<int32_t>& a_country_id_list) try {
    // Both lists are stored before open, since the line count and the painting read them from the
    // members.
    string_list = a_string_list;
    country_id_list = a_country_id_list;
    open(a_delay);
    return result_id();
}
QZ7_DIALOG_GUARD("activate_dialog")

void SplashRaiderSummaryDialog::set_dialog_height() try {
    // Each text's lines and an empty line, but after the last.
    line_count = -1;
    // Starting at -1 takes back the gap after the last text: texts of 2 and 1 lines give -1 + 3 +
    // 2 = 4, two lines, a gap and one line.
    for (const std::string& s : string_list) line_count += static_cast<int32_t>(flagged_lines(s).size()) + 1;
    set_height_from_lines();
}
QZ7_DIALOG_GUARD("set_dialog_height")

void SplashRaiderSummaryDialog::draw_summary_text() try {
    int32_t line = 0;
    for (size_t k = 0; k < string_list.size(); ++k) {
        // The lists run in step; a text beyond the end of the ids gets 0 instead of a read out of
        // bounds.
        const int32_t id = k < country_id_list.size() ? country_id_list[k] : 0;
        line += draw_flagged_text(string_list[k], line, id, true) + 1;
        if (k + 1 < string_list.size()) draw_spacer(line);
    }
}
QZ7_DIALOG_GUARD("draw_summary_text")

// ---- End-of-turn summaries

std::string SplashSummaryDialog::top_image() const {
    if (header_flag >= 1 && header_flag <= 4)
        return "splash_summary_dialog_top_alt_" + std::to_string(header_flag) + ".bmp";
    return "splash_summary_dialog_top.bmp";
}

int SplashSummaryDialog::activate_dialog(int32_t a_delay, const SummaryList& a_string_list,
                                         int32_t a_header_flag) try {
    // The header flag must be in place before open as well, since it picks the top skin during
    // setup.
    string_list = a_string_list;
    header_flag = a_header_flag;
    open(a_delay);
    return result_id();
}
QZ7_DIALOG_GUARD("activate_dialog")

void SplashSummaryDialog::set_dialog_height() try {
    // Each entry's lines and an empty line, but after the last; an entry that would pass the panel's
    // last line is left out with those after it, but the first is always shown.
    line_count = -1;
    // Kept as a member so that draw_summary_text draws exactly the entries counted here.
    shown_entries = 0;
    while (shown_entries < std::min(string_list.size(), static_cast<size_t>(kMaxEntries))) {
        const int32_t lines = static_cast<int32_t>(flagged_lines(string_list[shown_entries].text).size());
        // line_count is the height so far without a trailing gap. After a first entry of 3 lines
        // it is 3, and a second of 2 lines needs 3 + 1 + 2 = 6.
        if (shown_entries > 0 && line_count + 1 + lines > kMaxLines) break;
        line_count += lines + 1;
        ++shown_entries;
    }
    set_height_from_lines();
}
QZ7_DIALOG_GUARD("set_dialog_height")

void SplashSummaryDialog::draw_summary_text() try {
    int32_t line = 0;
    for (size_t k = 0; k < shown_entries; ++k) {
        // The sea, the neutral id and ids outside the flag sheet's countries carry no flag.
        const int32_t id = string_list[k].country_id;
        // Without flags the text keeps its column, as draw_flagged_text indents it either way.
        line += draw_flagged_text(string_list[k].text, line, id, id >= 1 && id <= 65 && id != 9) + 1;
        if (k + 1 < shown_entries) draw_spacer(line);
    }
}
QZ7_DIALOG_GUARD("draw_summary_text")

}  // namespace qz7
