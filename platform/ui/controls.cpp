/*
 * Runs and draws the child controls of a dialog. Input handlers change a control's state, ask for
 * a repaint and report to the parent through notify_parent. The report is sent, not queued, so the
 * parent's handler runs inside the call and finds the new text, selection or check mark already
 * stored. Selecting a list item or setting a check from the program stays silent, while
 * Edit::set_text notifies just as typing does. Painting fills the window's backing bitmap and ends
 * with backing_changed.
 */
#include "platform/ui/controls.h"

#include <algorithm>

#include "platform/gfx/window_dc.h"
#include "platform/text_encoding.h"
#include "platform/ui/look.h"
#include "platform/ui/window_system.h"

namespace plat::ui {

namespace {

// Pixels left free before the text. Edit also measures the caret and the selection from it, so the
// three shift together.
constexpr int kPad = 3;

// An edit position lies between characters, so size itself is a valid result: for a text of 5 the
// range is 0 to 5, and 9 becomes 5.
int clamp_index(int i, int size) {
    return std::clamp(i, 0, size);
}

}  // namespace

// --- Control ---------------------------------------------------------------------------------------

bool Control::create_in(Window& parent, const std::string& class_name, int id, std::string_view text,
                        uint32_t style, gfx::Rect r) {
    id_ = id;
    // The rectangle arrives relative to the parent, so the parent's corner is added: 18, 24 in a
    // parent at 100, 50 becomes 118, 74.
    gfx::Rect screen = r.offset(parent.window_rect().left, parent.window_rect().top);
    if (!create({class_name, CS_DBLCLKS, 0, 32512}, text, &parent, style | WS_CHILD, 0, screen)) return false;
    update();
    return true;
}

// The id goes into the low word and the code into the high word, where Dialog::window_proc takes
// them apart: id 1007 with EN_CHANGE gives 0x030003EF. A parent that is null or no longer exists
// gets nothing.
void Control::notify_parent(int code) {
    if (!parent() || !parent()->exists()) return;
    uintptr_t wparam = static_cast<uintptr_t>((id_ & 0xFFFF) | (code & 0xFFFF) << 16);
    windows().send(*parent(), WM_COMMAND, wparam, reinterpret_cast<intptr_t>(this));
}

void Control::on_mouse_wheel(int delta, int keys, int x, int y) {
    if (!parent() || !parent()->exists()) return;
    // The signed delta travels in the high word and the keys in the low one; a delta of -120 is
    // packed as 0xFF88.
    const uintptr_t wparam = static_cast<uintptr_t>((delta & 0xFFFF) << 16 | (keys & 0xFFFF));
    windows().send(*parent(), WM_MOUSEWHEEL, wparam, make_lparam(x, y));
}

// --- Edit ------------------------------------------------------------------------------------------

void Edit::changed() {
    // Repaints first and notifies last, so a visible edit is updated before the parent's handler
    // runs.
    invalidate(false);
    if (is_visible()) update();
    notify_parent(EN_CHANGE);
}

void Edit::set_text(std::string_view text) {
    Window::set_text(text);
    // The old offsets could lie past the end of a shorter text, so they are reset before changed
    // paints from them.
    sel_start_ = sel_end_ = 0;
    changed();
}

void Edit::limit_text(int characters) {
    // Text already longer than a new limit is left as it is; the limit counts only when something
    // is inserted.
    limit_ = characters <= 0 ? 0x7FFFFFFE : characters;
}

void Edit::set_sel(int start, int end) {
    int n = static_cast<int>(text().size());
    // A start of -1 collapses the selection onto the caret and ignores end.
    if (start == -1) {
        sel_start_ = sel_end_;
        return;
    }
    if (end == -1) end = n;
    // Start may end up greater than end, which puts the caret on the left of the selection; code
    // that needs a range takes min and max first. In a text of 5, set_sel(0, -1) gives 0 and 5.
    sel_start_ = clamp_index(start, n);
    sel_end_ = clamp_index(end, n);
    invalidate(false);
}

// Typing, Backspace, Delete and replace_sel meet here, so the limit and EN_CHANGE are handled in
// one place.
void Edit::replace_selection(std::string_view with) {
    std::string t = text();
    int lo = std::min(sel_start_, sel_end_), hi = std::max(sel_start_, sel_end_);
    // What the user types never takes the text past the limit; text set by the program may.
    int room = limit_ - (static_cast<int>(t.size()) - (hi - lo));
    // Selected characters make room for new ones: with a limit of 10, a text of 9 and 2 selected,
    // room is 10 - (9 - 2) = 3, so a paste of 5 reports EN_MAXTEXT and keeps its first 3.
    if (static_cast<int>(with.size()) > room) {
        notify_parent(EN_MAXTEXT);
        if (room <= 0) return;
        with = with.substr(0, static_cast<size_t>(room));
    }
    t.replace(static_cast<size_t>(lo), static_cast<size_t>(hi - lo), with);
    // Edit::set_text would move the caret to 0 and send a second EN_CHANGE, so the base class
    // stores the text and the caret then goes behind the inserted part.
    Window::set_text(t);
    sel_start_ = sel_end_ = lo + static_cast<int>(with.size());
    changed();
}

void Edit::on_char(int ch, int) {
    if (ch == 8) {
        // Backspace without a selection first selects the character before the caret: at 5 the
        // selection becomes 4 to 5. At 0 there is nothing to remove and nothing is sent.
        if (sel_start_ == sel_end_) {
            if (sel_end_ == 0) return;
            sel_start_ = sel_end_ - 1;
        }
        replace_selection("");
        return;
    }
    if (ch < 32 || ch == 127) return;  // control characters are keys, not text
    char c = static_cast<char>(ch);
    replace_selection(std::string_view(&c, 1));
}

void Edit::on_key_down(int vk, int) {
    int n = static_cast<int>(text().size());
    switch (vk) {
        case VK_LEFT:
            // With a selection, Left only collapses it to its lower end and Right to its upper
            // end: 2 to 6 leaves the caret at 2 or 6. Without one the caret moves by one character
            // and stops at the ends.
            sel_end_ = sel_start_ == sel_end_ ? std::max(0, sel_end_ - 1) : std::min(sel_start_, sel_end_);
            sel_start_ = sel_end_;
            break;
        case VK_RIGHT:
            sel_end_ = sel_start_ == sel_end_ ? std::min(n, sel_end_ + 1) : std::max(sel_start_, sel_end_);
            sel_start_ = sel_end_;
            break;
        case VK_HOME:
            sel_start_ = sel_end_ = 0;
            break;
        case VK_END:
            sel_start_ = sel_end_ = n;
            break;
        case VK_DELETE:
            // Without a selection, Delete takes the character after the caret: in "abc" with the
            // caret at 1, the range 1 to 2 goes and "ac" remains.
            if (sel_start_ == sel_end_) {
                if (sel_end_ >= n) return;
                sel_end_ = sel_start_ + 1;
            }
            replace_selection("");
            return;
        default:
            return;
    }
    invalidate(false);
}

void Edit::on_left_button_down(int, int, int) {
    windows().set_focus(this);
}

void Edit::on_set_focus() {
    // The caret and the highlight are drawn only with the focus, so gaining or losing it needs a
    // repaint.
    invalidate(false);
    notify_parent(EN_SETFOCUS);
}

void Edit::on_kill_focus() {
    invalidate(false);
    notify_parent(EN_KILLFOCUS);
}

void Edit::on_paint() {
    gfx::Bitmap& b = backing();
    gfx::Rect c = client_rect();
    b.fill(c, look::kWindow);
    if (style() & WS_BORDER) look::frame(b, c, look::kFrame);
    gfx::DcRef dc = gfx::get_dc(*this);
    gfx::Rect r{kPad, 0, c.right - kPad, c.bottom};
    int lo = std::min(sel_start_, sel_end_), hi = std::max(sel_start_, sel_end_);
    std::string_view t = text();
    // Offsets become pixels by measuring the text in front of them.
    int x_lo = kPad + look::text_width(t.substr(0, static_cast<size_t>(lo)));
    int x_hi = kPad + look::text_width(t.substr(0, static_cast<size_t>(hi)));
    // The highlight has to come before the text, or it would cover it. The caret, one pixel wide,
    // is drawn last at sel_end_.
    if (has_focus() && hi > lo) b.fill({x_lo, 2, x_hi, c.bottom - 2}, look::kHighlight);
    look::draw_text(*dc, r, t, look::kInk);
    if (has_focus()) {
        int x = kPad + look::text_width(t.substr(0, static_cast<size_t>(sel_end_)));
        b.fill({x, 2, x + 1, c.bottom - 2}, look::kInk);
    }
    backing_changed();
}

// --- ListBox ---------------------------------------------------------------------------------------

int ListBox::add_string(std::string_view text) {
    int at = get_count();
    if (style() & LBS_SORT) {
        // Sorted without regard to case, as the list box sorts.
        auto less = [](std::string_view a, std::string_view b) {
            // The first differing upper-case byte decides; when one text begins the other, the
            // shorter comes first.
            size_t n = std::min(a.size(), b.size());
            for (size_t i = 0; i < n; ++i) {
                unsigned char x = cp1252_upper(static_cast<unsigned char>(a[i]));
                unsigned char y = cp1252_upper(static_cast<unsigned char>(b[i]));
                if (x != y) return x < y;
            }
            return a.size() < b.size();
        };
        // Walks past the items that the new text does not sort before, so equal texts keep their
        // order of arrival: adding "ALPHA" to "Alpha", "beta" gives index 1. The scan relies on
        // the list being in order, which insert_string does not check.
        at = 0;
        while (at < get_count() && !less(text, items_[static_cast<size_t>(at)])) ++at;
    }
    return insert_string(at, text);
}

int ListBox::insert_string(int index, std::string_view text) {
    if (index == -1) index = get_count();
    if (index < 0 || index > get_count()) return LB_ERR;
    items_.insert(items_.begin() + index, std::string(text));
    // An insertion at or before the selected item pushes it down, so its index follows: selected
    // 2, insertion at 2, selected 3. The -1 for no selection is below any valid index and stays.
    if (selected_ >= index) ++selected_;
    invalidate(false);
    return index;
}

int ListBox::set_cur_sel(int index) {
    if (index < -1 || index >= get_count()) index = -1;
    selected_ = index;
    if (selected_ >= 0) {
        // Scrolls just far enough to show the selection: with 7 visible rows and top_ at 0,
        // selecting 9 gives top_ = 9 - 7 + 1 = 3.
        if (selected_ < top_) top_ = selected_;
        if (selected_ >= top_ + visible_rows()) top_ = selected_ - visible_rows() + 1;
    }
    invalidate(false);
    return index == -1 ? LB_ERR : index;
}

std::string ListBox::get_text(int index) const {
    if (index < 0 || index >= get_count()) return {};
    return items_[static_cast<size_t>(index)];
}

void ListBox::reset_content() {
    items_.clear();
    selected_ = -1;
    top_ = 0;
    invalidate(false);
}

int ListBox::visible_rows() const {
    // One pixel above and below is kept for the frame, and only whole rows count: a height of 117
    // gives 115 / 16 = 7. With 0 rows set_cur_sel would scroll past the selected item, hence at
    // least 1.
    return std::max(1, (client_rect().height() - 2) / kRowHeight);
}

void ListBox::notify_if(int code) {
    if (style() & LBS_NOTIFY) notify_parent(code);
}

void ListBox::select_by_user(int index) {
    // A click below the last item keeps the selection; set_cur_sel alone would clear it.
    if (index < 0 || index >= get_count()) return;
    bool changed = index != selected_;
    set_cur_sel(index);
    if (is_visible()) update();
    if (changed) notify_if(LBN_SELCHANGE);
}

void ListBox::on_left_button_down(int, int, int y) {
    windows().set_focus(this);
    // Reverses the layout of on_paint, where row 0 starts one pixel down: y = 40 gives 39 / 16 =
    // 2, the third visible row.
    select_by_user(top_ + (y - 1) / kRowHeight);
}

void ListBox::on_left_button_double_click(int keys, int x, int y) {
    // The second press first counts as an ordinary one, so a changed selection is reported before
    // LBN_DBLCLK.
    on_left_button_down(keys, x, y);
    if (selected_ >= 0) notify_if(LBN_DBLCLK);
}

void ListBox::on_key_down(int vk, int) {
    int n = get_count();
    if (n == 0) return;
    // This is -1 with nothing selected; Up, Down and Page Up then lead to item 0. At either end of
    // the list the index stays the same and select_by_user sends nothing.
    int at = selected_;
    switch (vk) {
        case VK_UP:
            at = std::max(0, at - 1);
            break;
        case VK_DOWN:
            at = std::min(n - 1, at + 1);
            break;
        case VK_PRIOR:
            at = std::max(0, at - visible_rows());
            break;
        case VK_NEXT:
            at = std::min(n - 1, std::max(0, at) + visible_rows());
            break;
        case VK_HOME:
            at = 0;
            break;
        case VK_END:
            at = n - 1;
            break;
        default:
            return;
    }
    select_by_user(at);
}

void ListBox::on_mouse_wheel(int delta, int keys, int x, int y) {
    const int last_top = std::max(0, get_count() - visible_rows());
    if (last_top == 0) return Control::on_mouse_wheel(delta, keys, x, y);
    // Small deltas add up until they make a notch: with a WHEEL_DELTA of 120, three of 40 scroll
    // once. Division and remainder both round towards zero, so -150 gives one notch down and
    // leaves -30.
    wheel_rest_ += delta;
    const int notches = wheel_rest_ / WHEEL_DELTA;
    wheel_rest_ %= WHEEL_DELTA;
    // A positive delta scrolls towards the start: one notch at top_ 5 gives 2.
    const int top = std::clamp(top_ - notches * kWheelRows, 0, last_top);
    if (top == top_) return;
    top_ = top;
    invalidate(false);
}

void ListBox::on_set_focus() {
    invalidate(false);
    notify_if(LBN_SETFOCUS);
}

void ListBox::on_kill_focus() {
    invalidate(false);
    notify_if(LBN_KILLFOCUS);
}

void ListBox::on_paint() {
    gfx::Bitmap& b = backing();
    gfx::Rect c = client_rect();
    b.fill(c, look::kWindow);
    gfx::DcRef dc = gfx::get_dc(*this);
    // Rows must stay at 1 + row * kRowHeight, as the mouse handler computes the clicked row from
    // the same layout.
    for (int row = 0; row < visible_rows() && top_ + row < get_count(); ++row) {
        int i = top_ + row;
        gfx::Rect r{1, 1 + row * kRowHeight, c.right - 1, 1 + (row + 1) * kRowHeight};
        bool lit = i == selected_;
        if (lit) b.fill(r, look::kHighlight);
        look::draw_text(*dc, {r.left + kPad, r.top, r.right, r.bottom}, items_[static_cast<size_t>(i)],
                        lit ? look::kHighlightInk : look::kInk);
    }
    if (style() & WS_BORDER) look::frame(b, c, look::kFrame);
    backing_changed();
}

// --- Button ----------------------------------------------------------------------------------------

void Button::set_check(int state) {
    checked_ = state;
    invalidate(false);
}

void Button::click() {
    if (kind() == BS_GROUPBOX || !is_enabled()) return;
    // Toggled before the notification, so the parent's handler reads the new state with get_check.
    if (kind() == BS_AUTOCHECKBOX) set_check(checked_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    notify_parent(BN_CLICKED);
}

void Button::on_left_button_down(int, int, int) {
    if (kind() == BS_GROUPBOX) return;
    pressed_ = true;
    if (style() & WS_TABSTOP) windows().set_focus(this);
}

void Button::on_left_button_up(int, int x, int y) {
    // A click needs both the press and the release on this button. The flag is cleared first
    // because click runs the parent's handler before it returns.
    bool was = pressed_;
    pressed_ = false;
    if (was && client_rect().contains({x, y})) click();
}

void Button::on_key_down(int vk, int) {
    if (vk == VK_SPACE) click();
}

void Button::on_paint() {
    gfx::Bitmap& b = backing();
    gfx::Rect c = client_rect();
    gfx::DcRef dc = gfx::get_dc(*this);
    switch (kind()) {
        case BS_GROUPBOX: {
            // The frame runs through the middle of the title line, like the system's.
            b.fill(c, look::kFace);
            look::frame(b, {0, 7, c.right, c.bottom}, look::kGrayInk);
            int w = look::text_width(text());
            // Wipes the frame line behind the title with 2 pixels to spare on each side, so it
            // must come after the frame and before the text: a title 60 wide clears 6 to 70.
            b.fill({6, 0, 10 + w, 15}, look::kFace);
            look::draw_text(*dc, {8, 0, 8 + w, 15}, text(), look::kInk);
            break;
        }
        case BS_AUTOCHECKBOX: {
            b.fill(c, look::kFace);
            // Centres the 13-pixel box: a height of 19 puts it at 3. The mark is a 7-pixel square,
            // 3 pixels in from each edge.
            int top = (c.height() - 13) / 2;
            b.fill({0, top, 13, top + 13}, look::kWindow);
            look::frame(b, {0, top, 13, top + 13}, look::kFrame);
            if (checked_ == BST_CHECKED) b.fill({3, top + 3, 10, top + 10}, look::kInk);
            look::draw_text(*dc, {18, 0, c.right, c.bottom}, text(), look::kInk);
            break;
        }
        default:
            b.fill(c, look::kFace);
            look::frame(b, c, kind() == BS_DEFPUSHBUTTON ? look::kInk : look::kFrame);
            look::draw_text(*dc, c, text(), look::kInk, false, look::kLineFormat | gfx::DT_CENTER);
    }
    backing_changed();
}

}  // namespace plat::ui
