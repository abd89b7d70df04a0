#pragma once
// The thread's message queue and window list. Retrieval follows the Windows order: posted messages,
// then input, then quit, then paint, then timers; timers and paints are made when taken, so a timer
// that fell behind yields a single tick.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace plat::ui {

// Input as the backend delivers it, before it is routed to a window.
struct RawInput {
    // `character` is text that came without a key of its own (composed input).
    enum class Kind {
        mouse_move,
        button_down,
        button_up,
        wheel,
        key_down,
        key_up,
        character,
        activate,
        deactivate,
        // The window system iconified the program's window, or gave it back.
        minimized,
        restored
    };
    enum Button { left, right, middle };
    Kind kind = Kind::mouse_move;
    gfx::Point screen;     // mouse events
    Button button = left;  // button events
    int wheel_delta = 0;   // positive away from the user
    int vk = 0;            // key events
    int layout_char = -1;  // the character the layout gives the key, if any
    bool alt = false;      // the key was pressed with Alt: a system key
    uint32_t time = 0;
};

// Sees the messages of a window before its handlers do (what subclassing gives a tool tip).
class MessageWatcher {
  public:
    virtual ~MessageWatcher() = default;
    virtual void watch(const Msg& m) = 0;
};

// What a handler let escape: the program's handlers guard themselves, so this is the last stop
// before platform code. The hook decides what happens (the program ends itself there); without a
// hook the failure goes on to whoever sent or dispatched the message.
using HandlerFailureHook = std::function<void(Window& window, const Msg& m, std::exception_ptr failure)>;
void set_handler_failure_hook(HandlerFailureHook hook);
// The handler a message goes to ("on_paint", "on_timer", ...), "window_proc" for the others.
const char* handler_name(uint32_t message);

class WindowSystem {
  public:
    void add_watcher(Window& target, MessageWatcher& watcher) { watchers_.push_back({&target, &watcher}); }
    void remove_watcher(MessageWatcher& watcher);
    void post(Window& window, uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
    void post_quit(int exit_code);
    // Calls the window procedure now (SendMessage).
    intptr_t send(Window& window, uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);

    // The main loop: dialog handling for the main window's active dialog, translation, dispatch;
    // waits when the queue is empty. Returns the quit code.
    int run_message_loop();
    // Handles at most one pending message of any window, without waiting and without dialog
    // handling. Returns whether there was one.
    bool process_pending_message();
    bool peek(Msg& m, bool remove);
    // Whether a close request for the window waits in the queue, with what the system has reported
    // taken in first (a termination signal, the close box): nothing is handled or dropped.
    bool close_requested(const Window& window);
    // Posts the character message of a key message, if the key makes one.
    void translate(const Msg& m);
    intptr_t dispatch(const Msg& m);
    // How many dispatches are running: 1 in a handler the main loop called, more in a message that a
    // modal loop or long work took from the queue inside another handler.
    int dispatch_depth() const { return dispatch_depth_; }
    // Waits until a message may be pending (at most until the next due timer).
    void wait_message();
    // One wait with an end of the caller's own: returns when input may be pending or at `deadline`.
    void wait_message_until(uint32_t deadline);

    // Input from the backend.
    void queue_input(const RawInput& input);
    bool has_pending_input() const { return !input_.empty(); }

    Window* focus() const { return focus_; }
    void set_focus(Window* window);
    // Minimising: the focus goes away and comes back when the program is activated again.
    void drop_focus_until_restored();
    // What the window system reports: only these make a window minimized or restore it. Asking for a
    // minimize is no more than a request, which a desktop without a window manager never carries out.
    void window_minimized(Window& w);
    void window_restored(Window& w);
    bool app_active() const { return app_active_; }
    // The window that receives input of the application: a modal dialog over `w` if there is one.
    Window* active_popup_of(Window& w) const;
    Window* main_window() const { return main_window_; }
    void set_main_window(Window* w) { main_window_ = w; }
    Window* modal() const { return modals_.empty() ? nullptr : modals_.back(); }

    int16_t key_state(int vk) const;
    void set_key_down(int vk, bool down);  // scripted key states and backend resyncs
    int mouse_keys() const;

    int current_cursor() const { return cursor_; }
    int cursor_show_count() const { return cursor_count_; }
    void apply_cursor(int id);
    int show_cursor(bool show);

    // Topmost visible window under a screen point.
    Window* window_at(gfx::Point screen) const;
    // Windows from bottom to top.
    const std::vector<Window*>& z_order() const { return z_order_; }
    std::optional<uint32_t> next_timer_due() const;
    // Draws the visible windows into `target`, whose pixel (0, 0) lies at screen point `origin`.
    void compose(gfx::Bitmap& target, gfx::Point origin) const;
    // Brings `target`, composed by the last call, up to date and gives the box it redrew (empty
    // when nothing changed): the whole target when `everything`, or when windows were shown, hidden,
    // moved, resized or restacked since; else the parts drawn in the windows' backing stores.
    gfx::Rect compose_changes(gfx::Bitmap& target, gfx::Point origin, bool everything);
    // compose_changes in two steps, for a target written in place (a texture locked where it changes):
    // the box to redraw of a target of `size`, then the windows drawn into that box, whose top-left
    // pixel is at `pixels` and whose rows lie `stride` pixels apart. Nothing may change the windows
    // between the two calls.
    gfx::Rect take_changes(gfx::Size size, gfx::Point origin, bool everything);
    void compose_area(const gfx::Rect& area, uint32_t* pixels, ptrdiff_t stride, gfx::Point origin) const;
    // Counts changes of what the screen would show (window changes and drawing into the backing
    // stores); the presenter compares it.
    uint64_t picture_version() const;
    void picture_changed() { ++picture_version_; }

    // Double-click limits: a second press within this time and distance.
    static constexpr uint32_t double_click_time = 500;
    static constexpr int double_click_distance = 4;

    // Forgets every window and message (a fresh start for each test).
    void reset();

    // Used by Window.
    void add_window(Window* w);
    void remove_window(Window* w);
    void raise(Window* w);
    void push_modal(Window* w) { modals_.push_back(w); }
    void pop_modal(Window* w);
    uint64_t next_timer_order() { return ++timer_order_; }

  private:
    bool take_input(Msg& m);
    bool route(const RawInput& in, Msg& m, bool commit);
    void set_app_active(bool active);

    std::vector<Window*> z_order_;
    std::vector<std::pair<Window*, MessageWatcher*>> watchers_;
    std::deque<Msg> posted_;
    std::deque<RawInput> input_;
    bool quit_ = false;
    int quit_code_ = 0;
    Window* focus_ = nullptr;
    Window* remembered_focus_ = nullptr;
    Window* main_window_ = nullptr;
    bool app_active_ = true;
    std::vector<Window*> modals_;
    int dispatch_depth_ = 0;
    std::array<bool, 256> keys_{};
    int cursor_ = 32512;
    int cursor_count_ = 0;
    uint64_t timer_order_ = 0;
    mutable uint64_t picture_version_ = 0;
    mutable uint64_t drawn_ = 0;  // the sum of the backing stores' write counts last seen
    // The windows on screen at the last compose_changes, bottom to top.
    struct ShownWindow {
        const Window* window;
        const gfx::Bitmap* pixels;
        gfx::Rect rect;
        friend bool operator==(const ShownWindow&, const ShownWindow&) = default;
    };
    std::vector<ShownWindow> composed_;
    struct LastPress {
        Window* window = nullptr;
        RawInput::Button button = RawInput::left;
        uint32_t time = 0;
        gfx::Point at;
        bool valid = false;
    } last_press_;
};

WindowSystem& windows();

// Timed waits of the program.
// Waits without handling any message (input typed meanwhile is handled afterwards).
void wait_milliseconds(int milliseconds);
// Handles every message while waiting; stops early, with true, after a key press or a mouse-button
// press was dispatched.
bool wait_milliseconds_or_input(int milliseconds);

}  // namespace plat::ui
