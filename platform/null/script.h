#pragma once
// How a test drives the null backend: scripted input, and answers for modal windows matched by
// their class name. A modal window that waits with nothing scripted fails the test at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/menu.h"
#include "platform/ui/window.h"

namespace plat::test {

class NullBackend;

// Thrown when the script and the program disagree. Deliberately not a std::exception, so that the
// program's own failure guards let it through to the test.
struct ScriptFailure {
    std::string message;
};

// Modifier flags of scripted keys.
constexpr int SHIFT = 1;
constexpr int CTRL = 2;
constexpr int ALT = 4;

// Scripted input in client coordinates of a window (or screen coordinates where named so). Every
// event carries the fake clock's time at the moment it is queued.
class Input {
  public:
    explicit Input(NullBackend& backend) : backend_(backend) {}
    void move(const ui::Window& w, int x, int y);
    void move_screen(int x, int y);
    void button_down(const ui::Window& w, int x, int y, int button = 0);  // 0 left, 1 right, 2 middle
    void button_up(const ui::Window& w, int x, int y, int button = 0);
    void click(const ui::Window& w, int x, int y);
    void right_click(const ui::Window& w, int x, int y);
    void double_click(const ui::Window& w, int x, int y);
    void wheel(int delta);
    // Presses and releases a key with modifiers around it.
    void key(int vk, int modifiers = 0);
    void key_down(int vk, int modifiers = 0);
    void key_up(int vk, int modifiers = 0);
    // Types text through the test layout (a US layout): shifted characters press Shift.
    void type(std::string_view text);
    void activate_app(bool active);
    // The user iconifies the program's window through the window manager, or brings it back.
    void minimize_app(bool minimized);

  private:
    NullBackend& backend_;
};

class ModalExpectation {
  public:
    using Action = std::function<void(ui::Window& modal, NullBackend& backend)>;

    ModalExpectation& click(int x, int y);
    ModalExpectation& right_click(int x, int y);
    ModalExpectation& double_click(int x, int y);
    ModalExpectation& key(int vk, int modifiers = 0);
    ModalExpectation& type(std::string_view text);
    ModalExpectation& press_ok();
    ModalExpectation& end_with(int result);
    ModalExpectation& advance(uint32_t milliseconds);
    ModalExpectation& inspect(std::function<void(ui::Window&)> check);
    // Nothing to do but let time pass: timers run until the modal ends on its own.
    ModalExpectation& idle();
    // Popup menus: look at the tracked menu, choose an item by its id (it must be enabled), or
    // dismiss the menu without a choice.
    ModalExpectation& inspect_menu(std::function<void(const ui::Menu&)> check);
    ModalExpectation& choose(int id);
    ModalExpectation& choose_none();

    const std::string& description() const { return description_; }

  private:
    friend class Script;
    std::string description_;
    std::function<bool(ui::Window&)> matches_;
    std::deque<Action> actions_;
    bool idle_ = false;
    bool finished_ = false;
};

class Script {
  public:
    ModalExpectation& expect_modal(std::string class_name);
    // The next tracked popup menu.
    ModalExpectation& expect_popup_menu();
    // A message box whose text contains `text_part` (any box when empty).
    ModalExpectation& expect_message_box(std::string text_part = {});
    bool all_expectations_met() const;
    // What is still expected, for failure messages.
    std::string unmet() const;

    // Backend side.
    void modal_started(ui::Window& modal);
    void modal_ended(ui::Window& modal);
    bool run_next_action(ui::Window& modal, NullBackend& backend);
    bool may_idle(ui::Window& modal) const;

  private:
    ModalExpectation* active_for(ui::Window& modal) const;

    std::deque<std::unique_ptr<ModalExpectation>> pending_;
    std::vector<std::pair<ui::Window*, std::unique_ptr<ModalExpectation>>> active_;
    size_t finished_count_ = 0;
};

[[noreturn]] void fail(std::string message);

}  // namespace plat::test
