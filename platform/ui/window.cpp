/*
 * Implements a window's life, from creation through showing, moving, painting and timers to
 * destruction, and turns messages into handler calls. State changes are stored here first and then
 * reported to the window system, which keeps the order, focus and message queue, and to the
 * backend, which handles the presentation. Most operations do nothing unless created_ is set, so
 * create() has to succeed first. Messages come back through window_proc(), which unpacks the
 * parameters and calls the matching virtual handler.
 */
#include "platform/ui/window.h"

#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/ui/window_system.h"

namespace plat::ui {

Window::~Window() {
    // Sends no WM_DESTROY: the derived part is already gone here, so its handlers could no longer
    // run. Call destroy() earlier when they matter.
    if (created_) detach();
}

bool Window::create(const WindowClass& window_class, std::string_view title, Window* owner, uint32_t style,
                    uint32_t ex_style, gfx::Rect screen_rect) {
    // The same object can be created again; its earlier window is destroyed first, handlers
    // included.
    if (created_) destroy();
    class_ = window_class;
    text_ = title;
    owner_ = owner;
    style_ = style & ~WS_VISIBLE;
    ex_style_ = ex_style;
    rect_ = screen_rect;
    visible_ = minimized_ = false;
    enabled_ = (style & WS_DISABLED) == 0;
    invalid_ = erase_ = false;
    timers_.clear();
    reset_modal();
    if (!backend().window_creation_allowed(*this)) return false;
    // A new bitmap rather than a resized one, so a holder of the earlier backing_store() keeps its
    // picture.
    backing_ = std::make_shared<gfx::Bitmap>(rect_.width(), rect_.height());
    // Must be set before the show() below, which does nothing for a window not yet created.
    created_ = true;
    windows().add_window(this);
    backend().window_changed(*this);
    if (style & WS_VISIBLE) show(SW_SHOW);
    return true;
}

void Window::destroy() {
    if (!created_) return;
    WindowSystem& ws = windows();
    // Collected first, because destroying an owned window changes the list being walked.
    std::vector<Window*> owned;
    for (Window* w : ws.z_order())
        if (w->owner_ == this) owned.push_back(w);
    for (Window* w : owned) w->destroy();
    if (ws.focus() == this) ws.set_focus(nullptr);
    // Asked before detach() takes the window out of the window system.
    bool was_main = ws.main_window() == this;
    // Sent while the window still counts as created, so on_destroy() can still use it.
    ws.send(*this, WM_DESTROY);
    detach();
    // A destroyed window is shown nowhere: the object of a dialog that is run again later is not taken
    // for one on the screen in between.
    visible_ = minimized_ = false;
    backend().window_destroyed(*this);
    if (was_main) ws.post_quit(0);
}

void Window::detach() {
    // Clearing the flag keeps the destructor from detaching a second time after destroy().
    created_ = false;
    windows().remove_window(this);
    windows().picture_changed();
}

bool Window::show(int command) {
    if (!created_) return false;
    WindowSystem& ws = windows();
    bool was_visible = visible_;
    if (command == SW_HIDE) {
        if (!visible_) return false;
        // Changed before the focus moves and WM_SHOWWINDOW goes out, so handlers already see the
        // window as hidden.
        visible_ = false;
        if (ws.focus() == this) ws.set_focus(nullptr);
        ws.send(*this, WM_SHOWWINDOW, 0);
    } else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
        // A minimized window still counts as visible; update() therefore checks minimized_ as
        // well.
        visible_ = true;
        if (!was_visible) ws.send(*this, WM_SHOWWINDOW, 1);
        // Minimized only once the window system says so (window_minimized).
        if (!minimized_) backend().minimize_window(*this);
    } else {
        bool restored = minimized_;
        minimized_ = false;
        visible_ = true;
        if (restored) backend().restore_window(*this);
        // On the screen before its handlers run: a paint in the focus handler is seen at once.
        if (!was_visible || restored) backend().window_changed(*this);
        if (!was_visible || restored) invalidate(true);
        if (!was_visible) ws.send(*this, WM_SHOWWINDOW, 1);
        // Showing a control never moves the focus to it.
        bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && !(style_ & WS_CHILD);
        if (activate) {
            ws.raise(this);
            Window* modal = ws.modal();
            // While a modal window runs, no other window takes the focus by being shown. Restoring
            // one hands the focus to the modal window instead, so the keys have somewhere to go.
            if (enabled_ && (modal == nullptr || modal == this))
                ws.set_focus(this);
            else if (restored && modal)
                ws.set_focus(modal);
        }
    }
    ws.picture_changed();
    backend().window_changed(*this);
    return was_visible;
}

bool Window::has_focus() const {
    return created_ && windows().focus() == this;
}

void Window::set_pos(gfx::Point screen, gfx::Size size, uint32_t flags) {
    if (!created_) return;
    gfx::Rect next = rect_;
    if (!(flags & SWP_NOMOVE))
        next = {screen.x, screen.y, screen.x + rect_.width(), screen.y + rect_.height()};
    // Works from the new left and top, so moving and sizing combine. Moving (100,50)-(300,150) to
    // (120,60) with SWP_NOSIZE gives (120,60)-(320,160).
    if (!(flags & SWP_NOSIZE)) next.right = next.left + size.cx, next.bottom = next.top + size.cy;
    bool resized = next.width() != rect_.width() || next.height() != rect_.height();
    int dx = next.left - rect_.left, dy = next.top - rect_.top;
    rect_ = next;
    // Child windows (controls) keep their place in their parent.
    if (dx || dy) {
        std::vector<Window*> children;
        for (Window* w : windows().z_order())
            if (w->owner_ == this && (w->style_ & WS_CHILD)) children.push_back(w);
        // Each child shifts by the same distance, +20 and +10 in that example, and passes the
        // shift on to its own children through this same call.
        for (Window* w : children)
            w->set_pos({w->rect_.left + dx, w->rect_.top + dy}, {}, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (resized) {
        backing_->resize(rect_.width(), rect_.height());
        if (!(flags & SWP_NOREDRAW)) invalidate(true);
    }
    if (!(flags & SWP_NOZORDER)) windows().raise(this);
    if (flags & SWP_SHOWWINDOW) show(flags & SWP_NOACTIVATE ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) show(SW_HIDE);
    windows().picture_changed();
    backend().window_changed(*this);
}

void Window::bring_to_top() {
    if (!created_) return;
    windows().raise(this);
    windows().picture_changed();
}

void Window::set_text(std::string_view text) {
    text_ = text;
    if (created_) backend().window_changed(*this);
}

void Window::enable(bool on) {
    // Sends WM_ENABLE only on a real change.
    if (enabled_ == on) return;
    enabled_ = on;
    // A disabled window may not keep the keys. ModalScope therefore notes the focus before it
    // disables the owner.
    if (!on && windows().focus() == this) windows().set_focus(nullptr);
    if (created_) windows().send(*this, WM_ENABLE, on ? 1 : 0);
}

void Window::invalidate(bool erase) {
    invalid_ = true;
    // A request to erase sticks: a later invalidate(false) does not take it back.
    erase_ = erase_ || erase;
}

void Window::update() {
    // A hidden or minimized window stays marked invalid, so it can be painted later.
    if (!created_ || !invalid_ || !visible_ || minimized_) return;
    Msg m;
    m.window = this;
    m.message = WM_PAINT;
    m.time = tick_count();
    windows().dispatch(m);
}

void Window::set_timer(int id, int milliseconds) {
    // Zero and negative periods become 1 ms.
    if (milliseconds < 1) milliseconds = 1;
    // Starting an id that already runs replaces its period and due time instead of adding a second
    // timer.
    Timer& t = timers_[id];
    t.period = milliseconds;
    t.due = tick_count() + static_cast<uint32_t>(milliseconds);
    t.order = windows().next_timer_order();
}

void Window::kill_timer(int id) {
    timers_.erase(id);
}

void Window::backing_changed() {
    windows().picture_changed();
}

void Window::end_modal(int result) {
    // Only records the end; run_modal_loop() notices it when it next checks its condition, after
    // the current handler has returned.
    modal_ended_ = true;
    modal_result_ = result;
}

intptr_t Window::window_proc(const Msg& m) {
    // Unpacked for every message, but meaningful only for mouse messages.
    int x = get_x_lparam(m.lparam), y = get_y_lparam(m.lparam);
    // The low half alone, since a wheel message keeps its turn in the high half.
    int keys = static_cast<int>(m.wparam & 0xFFFF);
    switch (m.message) {
        case WM_PAINT:
            on_paint();
            return 0;
        case WM_TIMER:
            on_timer(static_cast<int>(m.wparam));
            return 0;
        case WM_MOUSEMOVE:
            on_mouse_move(keys, x, y);
            return 0;
        case WM_LBUTTONDOWN:
            on_left_button_down(keys, x, y);
            return 0;
        case WM_LBUTTONUP:
            on_left_button_up(keys, x, y);
            return 0;
        case WM_LBUTTONDBLCLK:
            on_left_button_double_click(keys, x, y);
            return 0;
        case WM_RBUTTONDOWN:
            on_right_button_down(keys, x, y);
            return 0;
        case WM_RBUTTONUP:
            on_right_button_up(keys, x, y);
            return 0;
        case WM_RBUTTONDBLCLK:
            on_right_button_double_click(keys, x, y);
            return 0;
        case WM_MOUSEWHEEL:
            on_mouse_wheel(get_wheel_delta_wparam(m.wparam), keys, x, y);
            return 0;
        case WM_KEYDOWN:
            on_key_down(static_cast<int>(m.wparam), static_cast<int>(m.lparam));
            return 0;
        case WM_KEYUP:
            on_key_up(static_cast<int>(m.wparam), static_cast<int>(m.lparam));
            return 0;
        case WM_CHAR:
            on_char(static_cast<int>(m.wparam), static_cast<int>(m.lparam));
            return 0;
        case WM_COMMAND:
            // Without this test a control's notification would be taken for a menu command with
            // the same id.
            if (m.lparam == 0) {
                on_menu_command(low_word(m.wparam));
                return 0;
            }
            return on_other_message(m) ? 1 : 0;
        case WM_SETFOCUS:
            on_set_focus();
            return 0;
        case WM_KILLFOCUS:
            on_kill_focus();
            return 0;
        case WM_SHOWWINDOW:
            on_show(m.wparam != 0);
            return 0;
        case WM_SETCURSOR:
            return on_set_cursor(low_word(static_cast<uintptr_t>(m.lparam))) ? 1 : 0;
        case WM_DESTROY:
            on_destroy();
            return 0;
        default:
            // WM_ENABLE and the system keys, among others, have no case above and end up here; 1
            // tells the sender that the message was handled.
            return on_other_message(m) ? 1 : 0;
    }
}

}  // namespace plat::ui
