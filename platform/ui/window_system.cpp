/*
 * Turns raw backend input and posted messages into messages for windows, hands them out, and draws
 * the windows' backing stores into one picture. peek picks the next message in a fixed order;
 * input goes through route, which finds the receiving window, then translate may post a character
 * and dispatch calls the window procedure. Handlers can run these steps again from inside a
 * message, so focus, for one, is changed before messages are sent and checked again afterwards.
 * The window lists hold plain pointers, which remove_window must clear. For drawing, take_changes
 * must come before compose_area, since it records the window list that compose_area draws.
 */
#include "platform/ui/window_system.h"

#include <algorithm>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/gfx/pixel_rows.h"

namespace plat::ui {

namespace {

// These four tables are indexed by RawInput::Button, so their order must stay left, right, middle.
constexpr uint32_t kButtonDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr uint32_t kButtonUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr uint32_t kButtonDouble[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
constexpr int kButtonKey[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

// Time and cursor position are those of the moment the message is made, not of when it is taken
// from the queue.
Msg make_message(Window& window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    Msg m;
    m.window = &window;
    m.message = message;
    m.wparam = wparam;
    m.lparam = lparam;
    m.time = tick_count();
    m.pt = cursor_pos();
    return m;
}

// A control shows only while the window it belongs to shows.
bool on_screen(const Window* w) {
    // The walk goes up through owners while the window is a WS_CHILD. A popup ends it, so a popup
    // can show while its owner is hidden. A child without an owner is judged by its own state.
    for (; w; w = (w->style() & WS_CHILD) ? w->owner() : nullptr)
        if (!w->is_visible() || w->is_minimized()) return false;
    return true;
}

// A function-local static is built on first use, so the hook can be set before this file's other
// statics would be ready.
HandlerFailureHook& failure_hook() {
    static HandlerFailureHook hook;
    return hook;
}

// Calls the window procedure; a failure that escapes it goes to the hook instead of unwinding
// through the message loop.
intptr_t call_window_proc(Window& w, const Msg& m) {
    try {
        return w.window_proc(m);
    } catch (...) {
        // Without a hook the failure goes on to the caller of send or dispatch.
        if (!failure_hook()) throw;
        failure_hook()(w, m, std::current_exception());
        // A failure the hook absorbs counts as result 0. For WM_CLOSE, dispatch reads that as "not
        // handled" and destroys the window.
        return 0;
    }
}

}  // namespace

void set_handler_failure_hook(HandlerFailureHook hook) {
    failure_hook() = std::move(hook);
}

const char* handler_name(uint32_t message) {
    switch (message) {
        case WM_PAINT:
            return "on_paint";
        case WM_TIMER:
            return "on_timer";
        case WM_MOUSEMOVE:
            return "on_mouse_move";
        case WM_LBUTTONDOWN:
            return "on_left_button_down";
        case WM_LBUTTONUP:
            return "on_left_button_up";
        case WM_LBUTTONDBLCLK:
            return "on_left_button_double_click";
        case WM_RBUTTONDOWN:
            return "on_right_button_down";
        case WM_KEYDOWN:
            return "on_key_down";
        case WM_CHAR:
            return "on_char";
        case WM_COMMAND:
            return "on_menu_command";
        case WM_SETFOCUS:
            return "on_set_focus";
        case WM_INITDIALOG:
            return "setup_dialog";
        case WM_DESTROY:
            return "on_destroy";
        default:
            return "window_proc";
    }
}

// Used by wait_milliseconds_or_input to end a wait early. Releases do not count, so letting go of
// a key held since before the wait does not cut it short.
bool is_user_input(const Msg& m) {
    switch (m.message) {
        case WM_KEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

// The one shared instance. reset() assigns over it in place, so references handed out here stay
// valid.
WindowSystem& windows() {
    static WindowSystem system;
    return system;
}

void WindowSystem::post(Window& window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    posted_.push_back(make_message(window, message, wparam, lparam));
}

// Quit is a flag and not a queue entry: peek reports it once posted messages and input have run
// out. A second call before then replaces the exit code.
void WindowSystem::post_quit(int exit_code) {
    quit_ = true;
    quit_code_ = exit_code;
}

// Goes straight to the window procedure: no queue, no watchers, no dispatch depth, and no
// destroying on an unanswered WM_CLOSE, all of which belong to dispatch.
intptr_t WindowSystem::send(Window& window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return call_window_proc(window, make_message(window, message, wparam, lparam));
}

int WindowSystem::run_message_loop() {
    for (;;) {
        Msg m;
        if (peek(m, true)) {
            if (m.message == WM_QUIT) return static_cast<int>(m.wparam);
            // With no modal window open, active_popup_of gives back the main window itself, which
            // the next test sorts out. A message the dialog consumes gets neither translation nor
            // dispatch.
            Window* popup = main_window_ ? active_popup_of(*main_window_) : nullptr;
            if (popup && popup != main_window_ && popup->is_dialog_message(m)) continue;
            translate(m);
            dispatch(m);
            backend().present();
        } else {
            wait_message();
        }
    }
}

bool WindowSystem::process_pending_message() {
    Msg m;
    if (!peek(m, false)) return false;
    // The quit message belongs to the main loop; taking it here would keep the program running
    // with no window after the main window was destroyed during long work.
    if (m.message == WM_QUIT) return false;
    // This call pumps events again and routes with commit, so m is filled anew and need not be the
    // message looked at above.
    if (!peek(m, true)) return false;
    translate(m);
    dispatch(m);
    backend().present();
    return true;
}

bool WindowSystem::close_requested(const Window& window) {
    backend().pump_events();
    return std::any_of(posted_.begin(), posted_.end(),
                       [&](const Msg& m) { return m.message == WM_CLOSE && m.window == &window; });
}

// With `remove` false the message stays pending, but input that yields no message is still applied
// and dropped, so a mere look can change activation or focus.
bool WindowSystem::peek(Msg& m, bool remove) {
    backend().pump_events();
    if (!posted_.empty()) {
        m = posted_.front();
        if (remove) posted_.pop_front();
        return true;
    }
    if (!input_.empty()) {
        if (remove) {
            if (take_input(m)) return true;
        } else {
            // Routing is not undone: input nobody may receive is dropped here as well.
            while (!input_.empty()) {
                // Without commit, route only describes the message; key states, the remembered
                // press and the cursor stay as they are until the message is taken.
                if (route(input_.front(), m, false)) return true;
                // Not a message: apply what it changes (activation, button state) and drop it.
                Msg ignored;
                route(input_.front(), ignored, true);
                input_.pop_front();
            }
        }
    }
    // Quit comes ahead of paint and timers, so those no longer hold up the end of the program.
    // Taking it clears the flag: it is delivered once.
    if (quit_) {
        m = Msg{};
        m.message = WM_QUIT;
        m.wparam = static_cast<uintptr_t>(quit_code_);
        m.time = tick_count();
        if (remove) quit_ = false;
        return true;
    }
    // Topmost window first. `remove` plays no part here: the paint stays pending until dispatch
    // clears invalid_, so a caller that takes it without dispatching gets it again.
    for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
        Window* w = *it;
        if (w->invalid_ && w->visible_ && !w->minimized_) {
            m = Msg{};
            m.window = w;
            m.message = WM_PAINT;
            m.time = tick_count();
            return true;
        }
    }
    uint32_t now = tick_count();
    Window* due_window = nullptr;
    int due_id = 0;
    const Window::Timer* due = nullptr;
    for (Window* w : z_order_) {
        for (const auto& [id, t] : w->timers_) {
            if (!tick_reached(now, t.due)) continue;
            // The signed difference keeps the order right when the tick counter wraps: due 5
            // against due 0xFFFFFFF0 gives +21, so 5 is the later one. Equal due times go to the
            // lower order number.
            bool earlier = !due || static_cast<int32_t>(t.due - due->due) < 0 ||
                           (t.due == due->due && t.order < due->order);
            if (earlier) due = &t, due_window = w, due_id = id;
        }
    }
    // Example: a timer with period 50, due at 1000 and taken at 1230, gives one tick and is next
    // due at 1280.
    if (due) {
        m = Msg{};
        m.window = due_window;
        m.message = WM_TIMER;
        m.wparam = static_cast<uintptr_t>(due_id);
        m.time = now;
        m.pt = cursor_pos();
        // Restarting from now is what keeps a late timer from ticking once per missed period.
        if (remove) due_window->timers_[due_id].due = now + static_cast<uint32_t>(due->period);
        return true;
    }
    return false;
}

bool WindowSystem::take_input(Msg& m) {
    while (!input_.empty()) {
        // Copied and popped before routing, because route can send messages whose handlers may use
        // this queue again.
        RawInput in = input_.front();
        input_.pop_front();
        // Key states must change after route, which reads the old state to tell a first press from
        // a repeat. Set earlier, each press would look like a repeat.
        if (!route(in, m, true)) continue;
        // Key and button states change when their message is taken, as the program sees them.
        switch (in.kind) {
            case RawInput::Kind::key_down:
                keys_[in.vk & 0xFF] = true;
                // A key pressed with Alt marks Alt as held even if no key-down of Alt itself came
                // through.
                if (in.alt) keys_[VK_MENU] = true;
                break;
            case RawInput::Kind::key_up:
                keys_[in.vk & 0xFF] = false;
                break;
            default:
                break;
        }
        return true;
    }
    return false;
}

// Fills m and returns true if the input makes a message for a window. False means there is nothing
// to deliver, and the caller drops the input. State changes, and the messages sent along the way,
// happen with commit only.
bool WindowSystem::route(const RawInput& in, Msg& m, bool commit) {
    m = Msg{};
    m.time = in.time;
    // Key events carry no position of their own, so they take the current cursor position.
    m.pt =
        in.kind == RawInput::Kind::key_down || in.kind == RawInput::Kind::key_up ? cursor_pos() : in.screen;
    switch (in.kind) {
        case RawInput::Kind::activate:
        case RawInput::Kind::deactivate:
            // Activation makes no queued message: its effect is the focus change, whose messages
            // are sent directly.
            if (commit) set_app_active(in.kind == RawInput::Kind::activate);
            return false;
        case RawInput::Kind::minimized:
        case RawInput::Kind::restored:
            // The desktop has one window of the program's, which shows its main window.
            if (commit && main_window_) {
                if (in.kind == RawInput::Kind::minimized)
                    window_minimized(*main_window_);
                else
                    window_restored(*main_window_);
            }
            return false;
        case RawInput::Kind::mouse_move:
        case RawInput::Kind::button_down:
        case RawInput::Kind::button_up: {
            Window* w = window_at(in.screen);
            int b = static_cast<int>(in.button);
            // Recorded before the window is checked, so a button pressed or released outside the
            // windows, or over a disabled one, still has its true state in mouse_keys.
            if (commit && in.kind == RawInput::Kind::button_down) keys_[kButtonKey[b]] = true;
            if (commit && in.kind == RawInput::Kind::button_up) keys_[kButtonKey[b]] = false;
            // A disabled window swallows the input; it does not fall through to the window below.
            if (!w || !w->enabled_) return false;
            m.window = w;
            if (in.kind == RawInput::Kind::mouse_move) {
                m.message = WM_MOUSEMOVE;
            } else if (in.kind == RawInput::Kind::button_up) {
                m.message = kButtonUp[b];
            } else {
                const LastPress& last = last_press_;
                // Example: after a press at time 1000 on (100, 100), one at 1400 on (104, 97) is a
                // double click; at 1500 it is not, as 500 is not below the limit. The unsigned
                // time difference stays right across a wrap of the counter.
                bool is_double = (w->class_.style & CS_DBLCLKS) && last.valid && last.window == w &&
                                 last.button == in.button && in.time - last.time < double_click_time &&
                                 std::abs(in.screen.x - last.at.x) <= double_click_distance &&
                                 std::abs(in.screen.y - last.at.y) <= double_click_distance;
                m.message = is_double ? kButtonDouble[b] : kButtonDown[b];
                if (commit && is_double) last_press_.valid = false;  // a third press starts over
                if (commit && !is_double) last_press_ = {w, in.button, in.time, in.screen, true};
            }
            gfx::Point c = w->screen_to_client(in.screen);
            // Read after the button state was updated, so a press that is taken includes its own
            // button and a release does not.
            m.wparam = static_cast<uintptr_t>(mouse_keys());
            m.lparam = make_lparam(c.x, c.y);
            // The window may choose its own cursor by answering nonzero; on 0 its class cursor is
            // applied.
            if (commit && send(*w, WM_SETCURSOR, 0, make_lparam(HTCLIENT, static_cast<int>(m.message))) == 0)
                apply_cursor(w->class_.cursor);
            return true;
        }
        case RawInput::Kind::wheel: {
            // The wheel goes to the focus window, not to the one under the pointer, and unlike the
            // other mouse messages it carries screen coordinates.
            if (!focus_) return false;
            m.window = focus_;
            m.message = WM_MOUSEWHEEL;
            // The delta sits in the high word, the held keys in the low one: a delta of 120 with
            // Ctrl held gives 0x00780008.
            m.wparam = static_cast<uintptr_t>((in.wheel_delta & 0xFFFF) << 16 | mouse_keys());
            m.lparam = make_lparam(in.screen.x, in.screen.y);
            return true;
        }
        // Composed text has no key-down message, so it becomes WM_CHAR here and does not pass
        // through translate's key mapping.
        case RawInput::Kind::character: {
            if (!focus_) return false;
            m.window = focus_;
            m.message = WM_CHAR;
            m.wparam = static_cast<uintptr_t>(in.layout_char & 0xFF);
            m.lparam = 1;
            return true;
        }
        case RawInput::Kind::key_down:
        case RawInput::Kind::key_up: {
            bool down = in.kind == RawInput::Kind::key_down;
            if (!focus_) {
                // A release nobody receives still lets the key go: else it would count as held.
                if (commit && !down) keys_[in.vk & 0xFF] = false;
                return false;
            }
            m.window = focus_;
            // Keys with Alt become system-key messages. translate looks at WM_KEYDOWN alone, so
            // they make no WM_CHAR.
            m.message = in.alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
            m.wparam = static_cast<uintptr_t>(in.vk);
            // Bit 29 marks Alt, bit 30 that the key was already down, bit 31 a release. Without
            // Alt, a first press gives 1, a repeat 0x40000001 and a release 0xC0000001.
            uint32_t data = 1;
            if (in.alt) data |= 1u << 29;
            if (!down || keys_[in.vk & 0xFF]) data |= 1u << 30;
            if (!down) data |= 1u << 31;
            // Going through int32_t extends the sign, so a release has a negative lparam on 64-bit
            // builds too.
            m.lparam = static_cast<intptr_t>(static_cast<int32_t>(data));
            m.layout_char = in.layout_char;
            return true;
        }
    }
    return false;
}

// Must run before the key message is dispatched, as the loops here do: the character then goes to
// the window that had the focus at the key press, even if its handler moves the focus.
void WindowSystem::translate(const Msg& m) {
    if (m.message != WM_KEYDOWN || !m.window) return;
    int ch = -1;
    int vk = static_cast<int>(m.wparam);
    switch (vk) {
        case VK_RETURN:
            ch = 13;
            break;
        case VK_TAB:
            ch = 9;
            break;
        case VK_ESCAPE:
            ch = 27;
            break;
        case VK_BACK:
            ch = 8;
            break;
        default:
            // Ctrl alone turns letters into control codes: Ctrl+C gives 'C' - 'A' + 1 = 3, and
            // other keys give nothing. With Alt held as well, as AltGr is reported, the layout's
            // character counts.
            if (keys_[VK_CONTROL] && !keys_[VK_MENU]) {
                if (vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
            } else {
                ch = m.layout_char;
            }
    }
    if (ch < 0) return;
    Msg c = m;
    c.message = WM_CHAR;
    c.wparam = static_cast<uintptr_t>(ch);
    c.layout_char = -1;
    // Posted messages come before input, so the character is handled before the next key.
    posted_.push_back(c);
}

intptr_t WindowSystem::dispatch(const Msg& m) {
    Window* w = m.window;
    if (!w || !w->created_) return 0;
    // The destructor lowers the count even when a failure leaves through dispatch.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(++d) {}
        ~Depth() { --depth; }
    } depth(dispatch_depth_);
    // Clearing the flags first lets a handler that invalidates its own window get another paint;
    // clearing them afterwards would lose that request.
    if (m.message == WM_PAINT) {
        // Begin-paint semantics: the window is valid again before its handler runs.
        w->invalid_ = w->erase_ = false;
        intptr_t r = call_window_proc(*w, m);
        picture_changed();
        return r;
    }
    // The timer may have been stopped after its message was taken; its tick is then dropped.
    if (m.message == WM_TIMER && !w->timers_.count(static_cast<int>(m.wparam))) return 0;
    if (m.message >= WM_MOUSEMOVE && m.message <= WM_MOUSEWHEEL && !watchers_.empty()) {
        // A watcher may remove itself while it looks.
        auto watching = watchers_;
        // Each pair is looked up again in the live list before its call, so a watcher that an
        // earlier one removed is not called.
        for (auto [target, watcher] : watching)
            if (target == w &&
                std::find(watchers_.begin(), watchers_.end(), std::pair{target, watcher}) != watchers_.end())
                watcher->watch(m);
        // A watcher may have destroyed the window.
        if (!w->created_) return 0;
    }
    // The result of WM_CLOSE matters below: a window that wants to stay open must answer nonzero.
    intptr_t r = call_window_proc(*w, m);
    // Closing a window that does not handle the request destroys it.
    if (m.message == WM_CLOSE && r == 0 && w->created_) w->destroy();
    return r;
}

void WindowSystem::wait_message() {
    backend().pump_events();
    Msg m;
    // Waiting with a message pending would leave it lying until the next event, so the queue is
    // checked right before.
    if (peek(m, false)) return;
    WaitRequest request;
    request.deadline = next_timer_due();
    request.modal = modal();
    backend().wait_for_events(request);
}

void WindowSystem::wait_message_until(uint32_t deadline) {
    Msg m;
    if (peek(m, false)) return;
    WaitRequest request;
    std::optional<uint32_t> timer = next_timer_due();
    // Ends at whichever comes first: with a deadline of 2000 and a timer due at 1950 it is 1950.
    // The caller must therefore loop until its own time is up.
    request.deadline = timer && static_cast<int32_t>(*timer - deadline) < 0 ? *timer : deadline;
    request.modal = modal();
    request.bounded = true;
    backend().wait_for_events(request);
}

// Only neighbouring moves merge: move, press, move stays three entries, so a press keeps its place
// between them.
void WindowSystem::queue_input(const RawInput& input) {
    // Consecutive moves collapse into the last, as the program would only see the latest.
    if (input.kind == RawInput::Kind::mouse_move && !input_.empty() &&
        input_.back().kind == RawInput::Kind::mouse_move) {
        input_.back() = input;
        return;
    }
    input_.push_back(input);
}

void WindowSystem::drop_focus_until_restored() {
    if (focus_) remembered_focus_ = focus_;
    set_focus(nullptr);
}

void WindowSystem::window_minimized(Window& w) {
    // Repeated reports change nothing, so the focus is not dropped twice.
    if (!w.created_ || w.minimized_) return;
    w.minimized_ = true;
    // A minimised program has no keyboard focus until it is restored.
    drop_focus_until_restored();
    picture_changed();
}

void WindowSystem::window_restored(Window& w) {
    if (!w.created_ || !w.minimized_) return;
    w.minimized_ = false;
    picture_changed();
    Window* target = modal() ? modal() : remembered_focus_;
    // Cleared before set_focus, which stores the target in this same member while the program is
    // inactive; clearing it afterwards would lose the target.
    remembered_focus_ = nullptr;
    if (target) set_focus(target);
    // Nothing of what it showed before is kept on the screen.
    w.invalidate(true);
}

void WindowSystem::set_focus(Window* window) {
    if (window && !window->created_) window = nullptr;
    // While the program is inactive the wish is only noted; set_app_active carries it out on
    // return.
    if (!app_active_) {
        remembered_focus_ = window;
        return;
    }
    if (window == focus_) return;
    Window* old = focus_;
    // Changed before any message goes out, so both handlers already see the new focus.
    focus_ = window;
    if (old) send(*old, WM_KILLFOCUS);
    // The WM_KILLFOCUS handler may have moved the focus on; the window that lost it again gets no
    // WM_SETFOCUS.
    if (window && focus_ == window) send(*window, WM_SETFOCUS);
}

void WindowSystem::set_app_active(bool active) {
    if (active == app_active_) return;
    if (!active) {
        if (focus_) remembered_focus_ = focus_;
        // Must run while app_active_ is still true: otherwise set_focus would send no WM_KILLFOCUS
        // and would overwrite the remembered window with null.
        set_focus(nullptr);
        app_active_ = false;
        return;
    }
    // Set first, or set_focus below would only note the target.
    app_active_ = true;
    // Coming back from the task bar restores a minimised main window.
    if (main_window_ && main_window_->minimized_) {
        main_window_->minimized_ = false;
        picture_changed();
    }
    Window* target = modal() ? modal() : remembered_focus_;
    remembered_focus_ = nullptr;
    if (target && !target->minimized_) set_focus(target);
    if (main_window_) main_window_->invalidate(true);
}

Window* WindowSystem::active_popup_of(Window& w) const {
    Window* top = modal();
    return top ? top : &w;
}

int16_t WindowSystem::key_state(int vk) const {
    // -32768 is the high bit of a 16-bit value, so callers can test for a negative result or for
    // 0x8000. The mask keeps the index inside the 256 entries.
    return keys_[vk & 0xFF] ? static_cast<int16_t>(-32768) : static_cast<int16_t>(0);
}

void WindowSystem::set_key_down(int vk, bool down) {
    keys_[vk & 0xFF] = down;
}

int WindowSystem::mouse_keys() const {
    int k = 0;
    if (keys_[VK_LBUTTON]) k |= MK_LBUTTON;
    if (keys_[VK_RBUTTON]) k |= MK_RBUTTON;
    if (keys_[VK_MBUTTON]) k |= MK_MBUTTON;
    if (keys_[VK_SHIFT]) k |= MK_SHIFT;
    if (keys_[VK_CONTROL]) k |= MK_CONTROL;
    return k;
}

void WindowSystem::apply_cursor(int id) {
    // Mouse moves come through here one after another, so the backend is told about real changes
    // only.
    if (cursor_ == id) return;
    cursor_ = id;
    backend().set_cursor(id);
}

// Calls are counted: after two hides the cursor needs two shows to come back. It shows from 0
// upwards.
int WindowSystem::show_cursor(bool show) {
    cursor_count_ += show ? 1 : -1;
    backend().show_cursor(cursor_count_ >= 0);
    return cursor_count_;
}

Window* WindowSystem::window_at(gfx::Point screen) const {
    for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it) {
        Window* w = *it;
        if (on_screen(w) && w->rect_.contains(screen)) return w;
    }
    return nullptr;
}

std::optional<uint32_t> WindowSystem::next_timer_due() const {
    std::optional<uint32_t> best;
    for (Window* w : z_order_)
        for (const auto& [id, t] : w->timers_)
            if (!best || static_cast<int32_t>(t.due - *best) < 0) best = t.due;
    return best;
}

// Drawing is noticed by comparing the sum of the stores' write counts with the last one seen, so
// several drawings between two calls raise the version once.
uint64_t WindowSystem::picture_version() const {
    uint64_t drawn = 0;
    for (Window* w : z_order_) drawn += w->backing_->version();
    if (drawn != drawn_) {
        drawn_ = drawn;
        ++picture_version_;
    }
    return picture_version_;
}

void WindowSystem::compose(gfx::Bitmap& target, gfx::Point origin) const {
    // Bottom to top, so higher windows overwrite lower ones. Pixels no window covers keep what the
    // target held.
    for (Window* w : z_order_)
        if (on_screen(w))
            target.copy_from(*w->backing_, w->rect_.left - origin.x, w->rect_.top - origin.y);
}

gfx::Rect WindowSystem::compose_changes(gfx::Bitmap& target, gfx::Point origin, bool everything) {
    const gfx::Rect area = take_changes({target.width(), target.height()}, origin, everything);
    if (area.empty()) return area;
    // Passes the address of the area's first pixel, with the full target width as the step between
    // rows.
    compose_area(area, target.row(area.top) + area.left, target.width(), origin);
    target.touch(area);
    return area;
}

gfx::Rect WindowSystem::take_changes(gfx::Size size, gfx::Point origin, bool everything) {
    const gfx::Rect bounds{0, 0, size.cx, size.cy};
    std::vector<ShownWindow> shown;
    for (Window* w : z_order_)
        if (on_screen(w)) shown.push_back({w, w->backing_.get(), w->rect_});
    gfx::Rect area;
    // The comparison covers window, store and rectangle in stacking order, so any difference there
    // redraws the whole target.
    if (everything || shown != composed_) {
        area = bounds;
        // The changed boxes are taken although the whole target is redrawn; otherwise the next
        // call would report them again.
        for (Window* w : z_order_) w->backing_->take_changed();
    } else {
        for (Window* w : z_order_) {
            const gfx::Rect changed = w->backing_->take_changed();
            // The box of a window not on screen can be dropped: once it shows, the window list
            // differs and everything is redrawn.
            if (on_screen(w))
                area = gfx::unite(area, changed.offset(w->rect_.left - origin.x, w->rect_.top - origin.y));
        }
        area = gfx::intersect(area, bounds);
    }
    composed_ = std::move(shown);
    return area;
}

// Draws the list recorded by the last take_changes, not the current z-order.
void WindowSystem::compose_area(const gfx::Rect& area, uint32_t* pixels, ptrdiff_t stride, gfx::Point origin) const {
    if (area.empty()) return;
    // Where a backing store lies on the target.
    auto placed = [origin](const ShownWindow& s) {
        return gfx::rect_from_size(s.rect.left - origin.x, s.rect.top - origin.y, s.pixels->width(),
                                   s.pixels->height());
    };
    // Windows hide what lies below them: drawing starts at the topmost one that covers the whole box,
    // and the box is cleared first only when none does.
    size_t first = composed_.size();
    while (first > 0 && gfx::intersect(placed(composed_[first - 1]), area) != area) --first;
    // Example with three windows of which the middle one covers the area: the search stops at
    // first = 2, which becomes 1 below, so windows 1 and 2 are drawn and window 0 is skipped.
    if (first == 0) {
        for (int y = area.top; y < area.bottom; ++y)
            std::fill_n(pixels + (y - area.top) * stride, area.width(), 0u);
    } else {
        --first;
    }
    // Target offsets count from the area, source offsets from the window: with the area's left at
    // 50 and a window's at 40, copying starts at target column 0 and source column 10.
    for (size_t i = first; i < composed_.size(); ++i) {
        const gfx::Rect at = placed(composed_[i]);
        const gfx::Rect part = gfx::intersect(at, area);
        for (int y = part.top; y < part.bottom; ++y)
            gfx::copy_row(pixels + (y - area.top) * stride + (part.left - area.left),
                          composed_[i].pixels->row(y - at.top) + (part.left - at.left), part.width());
    }
}

void WindowSystem::reset() {
    // The window objects outlive this list; with created_ cleared, dispatch and set_focus ignore
    // them.
    for (Window* w : z_order_) w->created_ = false;
    *this = WindowSystem();
}

void WindowSystem::add_window(Window* w) {
    // raise ignores windows missing from the list, so the window is appended first; raise then
    // puts it below topmost windows.
    z_order_.push_back(w);
    raise(w);
}

void WindowSystem::remove_watcher(MessageWatcher& watcher) {
    watchers_.erase(std::remove_if(watchers_.begin(), watchers_.end(),
                                   [&](const auto& p) { return p.second == &watcher; }),
                    watchers_.end());
}

// Clears the pointers to w that later calls would follow. Waiting input needs no cleaning, as it
// gets its window only when routed.
void WindowSystem::remove_window(Window* w) {
    watchers_.erase(
        std::remove_if(watchers_.begin(), watchers_.end(), [w](const auto& p) { return p.first == w; }),
        watchers_.end());
    z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), w), z_order_.end());
    posted_.erase(std::remove_if(posted_.begin(), posted_.end(), [w](const Msg& m) { return m.window == w; }),
                  posted_.end());
    modals_.erase(std::remove(modals_.begin(), modals_.end(), w), modals_.end());
    // Owned windows stay in the list and merely lose their owner.
    for (Window* other : z_order_)
        if (other->owner_ == w) other->owner_ = nullptr;
    if (focus_ == w) focus_ = nullptr;
    if (remembered_focus_ == w) remembered_focus_ = nullptr;
    if (main_window_ == w) main_window_ = nullptr;
    if (last_press_.window == w) last_press_ = {};
}

void WindowSystem::raise(Window* w) {
    if (std::find(z_order_.begin(), z_order_.end(), w) == z_order_.end()) return;
    // The window goes to the top with the windows it owns above it, in their order; topmost
    // windows stay above all others.
    auto owned_by_w = [w](Window* x) {
        for (Window* o = x; o; o = o->owner_)
            if (o == w) return true;
        return false;
    };
    // Example, bottom to top, with B owned by A: raising A in [B, C, A] gives [C, B, A] here, and
    // the next partition puts A below B: [C, A, B]. If C is topmost, the last one gives [A, B, C].
    // Stable partitions keep the remaining order.
    std::stable_partition(z_order_.begin(), z_order_.end(), [&](Window* x) { return !owned_by_w(x); });
    auto first = std::find_if(z_order_.begin(), z_order_.end(), owned_by_w);
    std::stable_partition(first, z_order_.end(), [w](Window* x) { return x == w; });
    std::stable_partition(z_order_.begin(), z_order_.end(),
                          [](Window* x) { return (x->ex_style_ & WS_EX_TOPMOST) == 0; });
}

void WindowSystem::pop_modal(Window* w) {
    // Searched for and not just popped, so dialogs may close in any order; an unknown window is
    // ignored.
    auto it = std::find(modals_.begin(), modals_.end(), w);
    if (it != modals_.end()) modals_.erase(it);
}

void wait_milliseconds(int milliseconds) {
    // Negative values must not reach the cast below, which would turn -1 into 0xFFFFFFFF.
    if (milliseconds <= 0) return;
    busy_wait_until(tick_count() + static_cast<uint32_t>(milliseconds));
}

bool wait_milliseconds_or_input(int milliseconds) {
    WindowSystem& ws = windows();
    uint32_t end = tick_count() + static_cast<uint32_t>(milliseconds > 0 ? milliseconds : 0);
    for (;;) {
        Msg m;
        while (ws.peek(m, false)) {
            // Quit is only looked at and stays pending for the main loop; the rest of the time is
            // waited out without handling messages.
            if (m.message == WM_QUIT) {
                busy_wait_until(end);
                return false;
            }
            ws.peek(m, true);
            ws.translate(m);
            ws.dispatch(m);
            backend().present();
            if (is_user_input(m)) return true;
            // Checked after each message, so a steady stream of them cannot stretch the wait. With
            // a time of 0 at most one message is handled.
            if (tick_reached(tick_count(), end)) return false;
        }
        if (tick_reached(tick_count(), end)) return false;
        // May return early, for a timer or for input that makes no message, so the loop checks the
        // time again.
        ws.wait_message_until(end);
    }
}

int16_t key_state(int vk) {
    return windows().key_state(vk);
}

gfx::Point cursor_pos() {
    return backend().cursor_pos();
}

}  // namespace plat::ui
