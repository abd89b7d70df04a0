/*
 * Builds a dialog from a template and runs it until it is ended. run_modal creates the window and
 * its controls, sends WM_INITDIALOG so that setup_dialog can prepare them, settles the focus and
 * enters run_modal_loop, whose result it returns. Meanwhile is_dialog_message turns Return, Esc
 * and Tab pressed in a control into commands or focus moves, and window_proc hands WM_COMMAND to
 * notify or on_menu_command. The order of controls_ is also the tab order.
 */
#include "platform/ui/dialog.h"

#include "platform/gfx/window_dc.h"
#include "platform/screen.h"
#include "platform/ui/look.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_system.h"

namespace plat::ui {

namespace {

// Built on the first call and not changed afterwards, so pointers from find_dialog_template stay
// valid. Rectangles hold left, top, right and bottom in dialog units: OK in 103 is 50 wide and 14
// high. The class name must be "edit" or "listbox" to get those controls; run_modal makes a Button
// of anything else.
const std::vector<DialogTemplate>& templates() {
    static const std::vector<DialogTemplate> all = {
        // Every skinned dialog: an empty borderless popup that the program covers entirely.
        {104,
         WS_POPUP | DS_SETFONT | DS_FIXEDSYS,
         WS_EX_TRANSPARENT,
         {0, 0, 122, 72},
         "",
         "MS Shell Dlg",
         8,
         {}},
        // The computer opponent's information: a list of lines and OK.
        {106,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
         0,
         {0, 0, 406, 341},
         "Artificial Intelligence Information",
         "MS Shell Dlg",
         8,
         {{1, "button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {348, 318, 398, 332}},
          {1009,
           "listbox",
           "",
           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_SORT |
               LBS_NOTIFY,
           {7, 6, 399, 312}}}},
        // The video mode set-up.
        {103,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
         0,
         {0, 0, 192, 209},
         "Setup",
         "MS Shell Dlg",
         8,
         {{1, "button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, {72, 186, 122, 200}},
          {1005, "button", "Video Mode", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, {6, 6, 186, 120}},
          {1006, "button", "Profile Name", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, {6, 132, 186, 174}},
          {1007,
           "edit",
           "",
           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
           {18, 150, 174, 162}},
          {1008,
           "listbox",
           "",
           WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_SORT |
               LBS_NOTIFY,
           {18, 24, 174, 96}},
          {1004,
           "button",
           "Full Screen",
           WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
           {18, 102, 174, 114}}}},
    };
    return all;
}

// A dialog window that draws its own frame and caption (those with WS_CAPTION).
bool has_caption(uint32_t style) {
    // WS_CAPTION is more than one bit in Win32 and shares one with WS_BORDER, so the whole mask is
    // compared; a border alone is no caption.
    return (style & WS_CAPTION) == WS_CAPTION;
}

}  // namespace

const DialogTemplate* find_dialog_template(int id) {
    for (const DialogTemplate& t : templates())
        if (t.id == id) return &t;
    return nullptr;
}

// Edges are converted one by one and rounded down, so rectangles that share an edge still meet. A
// top of 186 gives 302 and a bottom of 200 gives 325, a height of 23, where converting the height
// of 14 alone would give 22.
gfx::Rect dialog_units_to_pixels(const gfx::Rect& u) {
    // "MS Shell Dlg" 8 points: an average character 6 pixels wide and 13 high; a dialog unit is a
    // quarter of the width and an eighth of the height.
    auto x = [](int v) { return v * 6 / 4; };
    auto y = [](int v) { return v * 13 / 8; };
    return {x(u.left), y(u.top), x(u.right), y(u.bottom)};
}

int Dialog::run_modal(Window* owner, int template_id) {
    const DialogTemplate* t = find_dialog_template(template_id);
    // An unknown id ends like a failed window creation, with -1 and no message loop.
    if (!t) return result_id_ = -1;
    return run_modal(owner, *t);
}

int Dialog::run_modal(Window* owner, const DialogTemplate& t) {
    controls_.clear();
    gfx::Rect size = dialog_units_to_pixels(t.dialog_units);
    // The dialog paints its caption inside its own client area, so the window grows by that height
    // and the controls below move down by the same amount.
    int top_extra = has_caption(t.style) ? look::kCaptionHeight : 0;
    gfx::Point at{0, 0};
    // The dialog opens at the owner's top-left corner, or at 0, 0 without a living owner.
    if (owner && owner->exists()) at = {owner->window_rect().left, owner->window_rect().top};
    gfx::Rect r{at.x, at.y, at.x + size.width(), at.y + size.height() + top_extra};
    // WS_VISIBLE is taken out of the template's style, as the controls do not exist yet at this
    // point.
    if (!create({class_name(), CS_DBLCLKS, 0, 32512}, t.caption, owner, t.style & ~WS_VISIBLE, t.ex_style, r))
        return result_id_ = -1;
    for (const ControlTemplate& c : t.controls) {
        gfx::Rect px = dialog_units_to_pixels(c.dialog_units).offset(0, top_extra);
        if (c.class_name == "edit")
            add_control<Edit>(c.class_name, c.id, c.text, c.style, px);
        else if (c.class_name == "listbox")
            add_control<ListBox>(c.class_name, c.id, c.text, c.style, px);
        else
            add_control<Button>(c.class_name, c.id, c.text, c.style, px);
    }
    // Cleared before setup_dialog runs, since a pointer from an earlier run would refer to a
    // control that controls_ no longer holds.
    focus_after_setup_ = nullptr;
    windows().send(*this, WM_INITDIALOG);
    // A focus that setup_dialog gave a control stays; otherwise the first tab stop gets it.
    Window* focus = windows().focus();
    // Focus on the dialog itself or on another window does not count; initial_focus then looks for
    // a tab stop.
    if (focus && owns(focus)) focus_after_setup_ = focus;
    result_id_ = run_modal_loop(*this, owner);
    // From here on item finds nothing, so values in the controls must be read while the dialog is
    // still up.
    controls_.clear();
    return result_id_;
}

Control* Dialog::item(int id) const {
    for (const auto& c : controls_)
        if (c->id() == id) return c.get();
    return nullptr;
}

bool Dialog::owns(const Window* w) const {
    // Compares addresses only, so w may be null or any other window.
    for (const auto& c : controls_)
        if (c.get() == w) return true;
    return false;
}

Window* Dialog::initial_focus() {
    if (focus_after_setup_ && focus_after_setup_->exists()) return focus_after_setup_;
    for (const auto& c : controls_)
        if ((c->style() & WS_TABSTOP) && c->is_visible() && c->is_enabled()) return c.get();
    // A template without controls, such as 104, leaves the focus with the dialog itself.
    return this;
}

void Dialog::next_tab_stop() {
    Window* focus = windows().focus();
    size_t n = controls_.size(), start = 0;
    // The search starts behind the focused control, or at 0 if none of them has the focus.
    for (size_t i = 0; i < n; ++i)
        if (controls_[i].get() == focus) start = i + 1;
    for (size_t k = 0; k < n; ++k) {
        // Wraps round the end: with 6 controls and the focus on index 5, start is 6 and the first
        // candidate is 0. The last candidate is the focused control itself, so a single tab stop
        // keeps the focus.
        Control* c = controls_[(start + k) % n].get();
        if ((c->style() & WS_TABSTOP) && c->is_visible() && c->is_enabled()) {
            windows().set_focus(c);
            return;
        }
    }
}

// True means the key has been dealt with here; false leaves it to the control, as with the arrow
// keys or Space.
bool Dialog::is_dialog_message(const Msg& m) {
    // The dialog itself wants every key (DLGC_WANTALLKEYS); only keys of its controls are the
    // dialog manager's.
    if (m.message != WM_KEYDOWN || !owns(m.window)) return false;
    auto* control = static_cast<Control*>(m.window);
    switch (static_cast<int>(m.wparam)) {
        // With an enabled OK button the command carries its address, so window_proc treats it as a
        // click and ends the dialog. Without one, lparam is 0 and on_menu_command decides what
        // happens.
        case VK_RETURN: {
            // The default button when there is one, else a plain command 1.
            if (Button* ok = button(IDOK); ok && ok->is_enabled())
                windows().send(*this, WM_COMMAND, IDOK, reinterpret_cast<intptr_t>(ok));
            else
                windows().send(*this, WM_COMMAND, IDOK, 0);
            return true;
        }
        case VK_ESCAPE:
            windows().send(*this, WM_COMMAND, IDCANCEL, 0);
            return true;
        case VK_TAB:
            next_tab_stop();
            return true;
        default:
            (void)control;
            return false;
    }
}

intptr_t Dialog::window_proc(const Msg& m) {
    switch (m.message) {
        case WM_INITDIALOG:
            setup_dialog();
            return 1;
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_ERASEBKGND:
            return 1;  // the null brush: erasing paints nothing
        case WM_CLOSE:
            // The close box acts as Esc.
            windows().send(*this, WM_COMMAND, IDCANCEL, 0);
            return 1;
        case WM_COMMAND: {
            // Undoes the packing of Control::notify_parent; a non-zero lparam is the address of
            // the sending control.
            int id = low_word(m.wparam);
            int code = high_word(m.wparam);
            if (m.lparam != 0) {
                auto* control = reinterpret_cast<Control*>(m.lparam);
                notify(*control, code);
                // Buttons with the ids 1 to 7 close the dialog with their id, after notify has
                // seen the click. A click on check box 1004 only reaches notify.
                if (id >= 1 && id <= 7 && code == BN_CLICKED && dynamic_cast<Button*>(control))
                    end_dialog(id);
                return 0;
            }
            if (code == 1) return 0;  // accelerators mean nothing in a dialog
            on_menu_command(id);
            // on_menu_command runs first and can still read the controls, but it cannot keep a
            // cancel from ending the dialog.
            if (id == IDCANCEL) end_dialog(IDCANCEL);
            return 0;
        }
        default:
            return Window::window_proc(m);
    }
}

void Dialog::on_paint() {
    gfx::Bitmap& b = backing();
    gfx::Rect c = client_rect();
    b.fill(c, look::kFace);
    if (has_caption(style())) {
        b.fill({0, 0, c.right, look::kCaptionHeight}, look::kCaption);
        gfx::DcRef dc = gfx::get_dc(*this);
        look::draw_text(*dc, {6, 0, c.right - 6, look::kCaptionHeight}, text(), look::kHighlightInk, true);
        // The frame comes after the caption strip, which spans the full width and would paint over
        // its top and sides.
        look::frame(b, c, look::kFrame);
    }
    backing_changed();
}

}  // namespace plat::ui
