/*
 * Gives the platform tests a null backend, a clean window system and windows that log what reaches
 * them. A test opens its windows with open(), feeds them input, handles it with drain() and
 * compares the log. LoggingWindow turns handler calls into lines such as "w ldown 3,4", so the
 * order of the calls can be checked along with their values.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/null/null_backend.h"
#include "platform/ui/window_system.h"

namespace plat::testing_support {

using namespace plat::ui;

// A window that writes every handler call into a shared log.
class LoggingWindow : public Window {
  public:
    // Keeps a reference, so the log has to outlive the window. Several windows can share one log,
    // and the name at the front of each line tells them apart.
    explicit LoggingWindow(std::vector<std::string>& log, std::string name = "w")
        : log_(log), name_(std::move(name)) {}
    void on_paint() override { note("paint"); }
    void on_timer(int id) override { note("timer " + std::to_string(id)); }
    void on_mouse_move(int, int x, int y) override { note("move " + xy(x, y)); }
    void on_left_button_down(int, int x, int y) override { note("ldown " + xy(x, y)); }
    void on_left_button_up(int, int x, int y) override { note("lup " + xy(x, y)); }
    void on_left_button_double_click(int, int x, int y) override { note("ldbl " + xy(x, y)); }
    void on_right_button_down(int, int x, int y) override { note("rdown " + xy(x, y)); }
    void on_right_button_up(int, int x, int y) override { note("rup " + xy(x, y)); }
    void on_right_button_double_click(int, int x, int y) override { note("rdbl " + xy(x, y)); }
    void on_mouse_wheel(int delta, int, int, int) override { note("wheel " + std::to_string(delta)); }
    void on_key_down(int vk, int) override { note("key " + std::to_string(vk)); }
    void on_char(int ch, int) override { note("char " + std::to_string(ch)); }
    void on_menu_command(int id) override { note("command " + std::to_string(id)); }
    void on_set_focus() override { note("focus"); }
    void on_kill_focus() override { note("unfocus"); }
    void on_destroy() override { note("destroy"); }
    // Returns true for the messages it logs: system keys, WM_NULL and the range from WM_USER up.
    // For the rest it returns false and leaves no entry.
    bool on_other_message(const Msg& m) override {
        if (m.message == WM_SYSKEYDOWN)
            note("syskey " + std::to_string(m.wparam));
        else if (m.message >= WM_USER || m.message == WM_NULL)
            note("other " + std::to_string(m.message));
        else
            return false;
        return true;
    }

    void note(const std::string& s) {
        if (listening) log_.push_back(name_ + " " + s);
    }
    bool listening = false;  // set once the window is open, so opening leaves no entries

  private:
    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    std::vector<std::string>& log_;
    std::string name_;
};

class PlatformTest : public ::testing::Test {
  protected:
    // Runs before the members of a derived fixture are built, so these may already use the
    // backend.
    PlatformTest() : backend(test::use_null_backend()) {}
    // Runs after a derived fixture's members are destroyed, so its windows are gone before the
    // window system is reset.
    ~PlatformTest() override { windows().reset(); }

    // A visible top-level window at (x, y) with the given size and class style.
    void open(Window& w, int x, int y, int width, int height, uint32_t class_style = CS_DBLCLKS,
              Window* owner = nullptr, const std::string& class_name = "test_window") {
        // A failed assertion leaves only this helper, not the calling test. The rectangle takes
        // edges, so the size is added to the position.
        ASSERT_TRUE(w.create({class_name, class_style, 0, 32512}, "", owner, WS_POPUP, 0,
                             {x, y, x + width, y + height}));
        w.show(SW_SHOW);
        w.update();
        // Comes after show and update so that their calls aren't logged. Messages still queued by
        // then will be, unless the test drains them and clears its log.
        if (auto* logging = dynamic_cast<LoggingWindow*>(&w)) logging->listening = true;
    }

    // Handles every pending message (the queue must run dry: no timers due).
    void drain() {
        // Handlers may post further messages, and the loop handles those too; a handler that kept
        // posting would keep it from ending.
        while (windows().process_pending_message()) {
        }
    }

    test::NullBackend& backend;
};

}  // namespace plat::testing_support
