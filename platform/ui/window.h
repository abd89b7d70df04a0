#pragma once
// Windows of the program: each has its own backing store (what it shows), timers, and handlers that
// the message loop calls. Coordinates are screen coordinates unless a name says client.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/ui/messages.h"

namespace plat::ui {

struct WindowClass {
    std::string name;
    uint32_t style = 0;  // CS_DBLCLKS makes double clicks
    int icon = 0;        // resource id of the class icon
    int cursor = 32512;  // IDC_ARROW
};

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Returns false when the window cannot be made (only fault injection makes that happen).
    bool create(const WindowClass& window_class, std::string_view title, Window* owner, uint32_t style,
                uint32_t ex_style, gfx::Rect screen_rect);
    // Destroys owned windows first, then runs on_destroy; destroying the main window posts quit.
    void destroy();
    bool exists() const { return created_; }

    // ShowWindow: returns whether the window was visible before.
    bool show(int show_command);
    bool is_visible() const { return visible_; }  // also while minimised
    bool is_minimized() const { return minimized_; }
    bool has_focus() const;
    // SetWindowPos: moves and sizes unless flags say otherwise; SWP_NOZORDER keeps the order,
    // otherwise the window goes to the top.
    void set_pos(gfx::Point screen, gfx::Size size, uint32_t swp_flags);
    void bring_to_top();
    gfx::Rect client_rect() const { return {0, 0, rect_.width(), rect_.height()}; }
    gfx::Rect window_rect() const { return rect_; }
    gfx::Point client_to_screen(gfx::Point p) const { return {p.x + rect_.left, p.y + rect_.top}; }
    gfx::Point screen_to_client(gfx::Point p) const { return {p.x - rect_.left, p.y - rect_.top}; }
    void set_text(std::string_view text);
    const std::string& text() const { return text_; }
    void enable(bool on);
    bool is_enabled() const { return enabled_; }
    void invalidate(bool erase = true);
    bool is_invalid() const { return invalid_; }
    // UpdateWindow: runs on_paint now when the window is invalid and visible.
    void update();
    void set_timer(int id, int milliseconds);
    void kill_timer(int id);  // a timer never started is no error
    bool has_timer(int id) const { return timers_.count(id) != 0; }
    bool has_timers() const { return !timers_.empty(); }

    Window* owner() const { return owner_; }
    const WindowClass& window_class() const { return class_; }
    uint32_t style() const { return style_; }
    uint32_t ex_style() const { return ex_style_; }
    virtual std::string class_name() const { return class_.name; }

    // What the window shows; drawing into it is drawing on the window.
    gfx::Bitmap& backing() { return *backing_; }
    const gfx::Bitmap& backing() const { return *backing_; }
    std::shared_ptr<gfx::Bitmap> backing_store() const { return backing_; }
    // Tells the presenter that the backing store was drawn on.
    void backing_changed();

    // Modal state, used by the modal loop (and by test scripts to end a modal window).
    virtual void end_modal(int result);
    bool modal_ended() const { return modal_ended_; }
    int modal_result() const { return modal_result_; }
    void reset_modal() {
        modal_ended_ = false;
        modal_result_ = 0;
    }

    // The window procedure: turns a message into a handler call. Override to see every message.
    virtual intptr_t window_proc(const Msg& m);
    // Dialog handling in modal loops and the main loop: true when the message was taken.
    virtual bool is_dialog_message(const Msg&) { return false; }

    // Handlers. Mouse coordinates are client coordinates except for the wheel (screen, as sent).
    virtual void on_paint() {}
    virtual void on_timer(int id) { (void)id; }
    virtual void on_mouse_move(int keys, int x, int y) { (void)keys, (void)x, (void)y; }
    virtual void on_left_button_down(int keys, int x, int y) { (void)keys, (void)x, (void)y; }
    virtual void on_left_button_up(int keys, int x, int y) { (void)keys, (void)x, (void)y; }
    virtual void on_left_button_double_click(int keys, int x, int y) { (void)keys, (void)x, (void)y; }
    virtual void on_right_button_down(int keys, int x, int y) { (void)keys, (void)x, (void)y; }
    virtual void on_right_button_up(int keys, int x, int y) { (void)keys, (void)x, (void)y; }
    virtual void on_right_button_double_click(int keys, int x, int y) { (void)keys, (void)x, (void)y; }
    virtual void on_mouse_wheel(int delta, int keys, int x, int y) {
        (void)delta, (void)keys, (void)x, (void)y;
    }
    virtual void on_key_down(int vk, int data) { (void)vk, (void)data; }
    virtual void on_key_up(int vk, int data) { (void)vk, (void)data; }
    virtual void on_char(int ch, int data) { (void)ch, (void)data; }
    virtual void on_menu_command(int id) { (void)id; }
    virtual void on_set_focus() {}
    virtual void on_kill_focus() {}
    virtual void on_show(bool shown) { (void)shown; }
    virtual bool on_set_cursor(int hit_code) {
        (void)hit_code;
        return false;
    }  // true = handled
    virtual void on_destroy() {}
    // Everything without a handler of its own (WM_NULL, MM_MCINOTIFY, WM_QUERYNEWPALETTE, control
    // commands, system keys); true when handled.
    virtual bool on_other_message(const Msg&) { return false; }

  private:
    friend class WindowSystem;
    struct Timer {
        int period = 0;
        uint32_t due = 0;
        uint64_t order = 0;
    };

    void detach();

    bool created_ = false;
    WindowClass class_;
    std::string text_;
    Window* owner_ = nullptr;
    uint32_t style_ = 0, ex_style_ = 0;
    gfx::Rect rect_;
    bool visible_ = false, minimized_ = false, enabled_ = true;
    bool invalid_ = false, erase_ = false;
    bool modal_ended_ = false;
    int modal_result_ = 0;
    std::map<int, Timer> timers_;
    std::shared_ptr<gfx::Bitmap> backing_ = std::make_shared<gfx::Bitmap>();
};

}  // namespace plat::ui
