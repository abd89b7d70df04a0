/*
 * Turns a test's scripted steps into raw events on the window system's queue, and pairs each modal
 * window that opens with the answers prepared for it. Expectations wait in `pending_` in the order
 * they were declared; `modal_started` moves the front one to `active_`, `run_next_action` plays
 * its actions one per call, and `modal_ended` removes it. The `Input` methods only queue events,
 * stamped with the backend's clock and cursor at that moment. A disagreement between script and
 * program ends in `fail`, which throws.
 */
#include "platform/null/script.h"

#include <cstdio>

#include "platform/null/null_backend.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_system.h"

namespace plat::test {

namespace {

struct LayoutKey {
    int vk;
    bool shift;
};

// The test layout: US keys. Characters it cannot type are an error of the test.
LayoutKey layout_key(char c) {
    // Letter keys are numbered by their upper-case ASCII codes, so 'c' becomes key 'C' without
    // Shift and 'C' the same key with it.
    if (c >= 'a' && c <= 'z') return {c - 'a' + 'A', false};
    if (c >= 'A' && c <= 'Z') return {c, true};
    if (c >= '0' && c <= '9') return {c, false};
    // The position in this string is the digit whose key carries the symbol: '%' is at index 5, so
    // it gives key '5' with Shift.
    static const std::string shifted_digits = ")!@#$%^&*(";
    if (auto i = shifted_digits.find(c); i != std::string::npos) return {'0' + static_cast<int>(i), true};
    static const struct {
        char c;
        int vk;
        bool shift;
    } table[] = {
        {' ', ui::VK_SPACE, false},      {'+', ui::VK_OEM_PLUS, true},   {'=', ui::VK_OEM_PLUS, false},
        {'-', ui::VK_OEM_MINUS, false},  {'_', ui::VK_OEM_MINUS, true},  {'`', ui::VK_OEM_3, false},
        {'~', ui::VK_OEM_3, true},       {',', ui::VK_OEM_COMMA, false}, {'<', ui::VK_OEM_COMMA, true},
        {'.', ui::VK_OEM_PERIOD, false}, {'>', ui::VK_OEM_PERIOD, true}, {'/', ui::VK_OEM_2, false},
        {'?', ui::VK_OEM_2, true},       {';', ui::VK_OEM_1, false},     {':', ui::VK_OEM_1, true},
        {'\'', ui::VK_OEM_7, false},     {'"', ui::VK_OEM_7, true},      {'[', ui::VK_OEM_4, false},
        {'{', ui::VK_OEM_4, true},       {']', ui::VK_OEM_6, false},     {'}', ui::VK_OEM_6, true},
        {'\\', ui::VK_OEM_5, false},     {'|', ui::VK_OEM_5, true}};
    for (const auto& k : table)
        if (k.c == c) return {k.vk, k.shift};
    // Control characters such as a newline end here too; a test sends those keys with `key`
    // instead of `type`.
    fail(std::string("the test layout cannot type '") + c + "'");
}

// The character a key gives on the test layout, or -1.
int layout_char(int vk, bool shift) {
    // The keypad keys come first because `layout_key` never yields them, so the search below could
    // not find them. Shift makes no difference to their character.
    if (vk == ui::VK_ADD) return '+';
    if (vk == ui::VK_SUBTRACT) return '-';
    if (vk >= ui::VK_NUMPAD0 && vk <= ui::VK_NUMPAD0 + 9) return '0' + vk - ui::VK_NUMPAD0;
    // Inverts `layout_key` by trying every printable ASCII character, so both directions share one
    // table. Each of these characters must therefore stay typeable: with an entry removed, the
    // search would throw on reaching it, even when asked about another key.
    for (int c = 32; c < 127; ++c) {
        if (c >= 'A' && c <= 'Z' && !shift) continue;  // lower case comes first below
        LayoutKey k = layout_key(static_cast<char>(c));
        if (k.vk == vk && k.shift == shift) return c;
    }
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk - 'A' + 'a';
    return -1;
}

// Fills in what all events share. The cursor is copied here, so a caller that moves it must do so
// before calling.
ui::RawInput raw(NullBackend& b, ui::RawInput::Kind kind) {
    ui::RawInput in;
    in.kind = kind;
    in.time = b.now();
    in.screen = b.cursor;
    return in;
}

}  // namespace

void fail(std::string message) {
    // Printed before the throw, so the reason is still seen if something on the way catches
    // everything.
    std::fprintf(stderr, "script failure: %s\n", message.c_str());
    throw ScriptFailure{std::move(message)};
}

// --- Input -----------------------------------------------------------------------------------------

void Input::move_screen(int x, int y) {
    backend_.cursor = {x, y};
    ui::windows().queue_input(raw(backend_, ui::RawInput::Kind::mouse_move));
}

void Input::move(const ui::Window& w, int x, int y) {
    // Converted when the event is queued: if the window moves before the event is handled, the
    // event keeps the old screen point.
    gfx::Point p = w.client_to_screen({x, y});
    move_screen(p.x, p.y);
}

void Input::button_down(const ui::Window& w, int x, int y, int button) {
    // The cursor jumps to the point without a mouse_move event; a test that needs hovering calls
    // `move` first.
    backend_.cursor = w.client_to_screen({x, y});
    ui::RawInput in = raw(backend_, ui::RawInput::Kind::button_down);
    in.button = static_cast<ui::RawInput::Button>(button);
    ui::windows().queue_input(in);
}

void Input::button_up(const ui::Window& w, int x, int y, int button) {
    backend_.cursor = w.client_to_screen({x, y});
    ui::RawInput in = raw(backend_, ui::RawInput::Kind::button_up);
    in.button = static_cast<ui::RawInput::Button>(button);
    ui::windows().queue_input(in);
}

void Input::click(const ui::Window& w, int x, int y) {
    button_down(w, x, y, 0);
    button_up(w, x, y, 0);
}

void Input::right_click(const ui::Window& w, int x, int y) {
    button_down(w, x, y, 1);
    button_up(w, x, y, 1);
}

void Input::double_click(const ui::Window& w, int x, int y) {
    // Nothing here advances the clock between the clicks, so both carry the same time and point.
    click(w, x, y);
    click(w, x, y);
}

void Input::wheel(int delta) {
    // No window is named; the event carries the current cursor position, so move the cursor first
    // to aim it.
    ui::RawInput in = raw(backend_, ui::RawInput::Kind::wheel);
    in.wheel_delta = delta;
    ui::windows().queue_input(in);
}

void Input::key_down(int vk, int modifiers) {
    auto press = [&](int key, bool alt, int ch) {
        ui::RawInput in = raw(backend_, ui::RawInput::Kind::key_down);
        in.vk = key;
        in.alt = alt;
        in.layout_char = ch;
        ui::windows().queue_input(in);
    };
    // Modifiers go down before the key, so they are already held when it arrives. Only Shift
    // affects the character: `key('S', CTRL)` queues Control, then S carrying 's'.
    bool alt = modifiers & ALT;
    if (modifiers & ALT) press(ui::VK_MENU, true, -1);
    if (modifiers & CTRL) press(ui::VK_CONTROL, alt, -1);
    if (modifiers & SHIFT) press(ui::VK_SHIFT, alt, -1);
    press(vk, alt, layout_char(vk, modifiers & SHIFT));
}

void Input::key_up(int vk, int modifiers) {
    auto release = [&](int key, bool alt) {
        ui::RawInput in = raw(backend_, ui::RawInput::Kind::key_up);
        in.vk = key;
        in.alt = alt;
        ui::windows().queue_input(in);
    };
    bool alt = modifiers & ALT;
    // The reverse of `key_down`: the key comes up while its modifiers are still held. Alt goes
    // last, and its own release no longer reports Alt as down.
    release(vk, alt);
    if (modifiers & SHIFT) release(ui::VK_SHIFT, alt);
    if (modifiers & CTRL) release(ui::VK_CONTROL, alt);
    if (modifiers & ALT) release(ui::VK_MENU, false);
}

void Input::key(int vk, int modifiers) {
    key_down(vk, modifiers);
    key_up(vk, modifiers);
}

void Input::type(std::string_view text) {
    for (char c : text) {
        // Each character is a complete press and release with its own Shift: "Ab" gives Shift
        // down, A down, A up, Shift up, A down, A up. An untypeable character throws with the
        // earlier keys already queued.
        LayoutKey k = layout_key(c);
        key(k.vk, k.shift ? SHIFT : 0);
    }
}

void Input::activate_app(bool active) {
    ui::windows().queue_input(
        raw(backend_, active ? ui::RawInput::Kind::activate : ui::RawInput::Kind::deactivate));
}

void Input::minimize_app(bool minimized) {
    ui::windows().queue_input(
        raw(backend_, minimized ? ui::RawInput::Kind::minimized : ui::RawInput::Kind::restored));
}

// --- Expectations ------------------------------------------------------------------------------------

ModalExpectation& ModalExpectation::click(int x, int y) {
    // Nothing is clicked yet: the step is stored, with its values copied, until `run_next_action`
    // plays it. The coordinates are relative to the modal's client area.
    actions_.push_back([x, y](ui::Window& m, NullBackend& b) { b.input.click(m, x, y); });
    return *this;
}

ModalExpectation& ModalExpectation::right_click(int x, int y) {
    actions_.push_back([x, y](ui::Window& m, NullBackend& b) { b.input.right_click(m, x, y); });
    return *this;
}

ModalExpectation& ModalExpectation::double_click(int x, int y) {
    actions_.push_back([x, y](ui::Window& m, NullBackend& b) { b.input.double_click(m, x, y); });
    return *this;
}

ModalExpectation& ModalExpectation::key(int vk, int modifiers) {
    // The modal is ignored, since key events name no window.
    actions_.push_back([vk, modifiers](ui::Window&, NullBackend& b) { b.input.key(vk, modifiers); });
    return *this;
}

ModalExpectation& ModalExpectation::type(std::string_view text) {
    // The text is copied because the caller's characters may be gone by the time the step runs.
    actions_.push_back([t = std::string(text)](ui::Window&, NullBackend& b) { b.input.type(t); });
    return *this;
}

ModalExpectation& ModalExpectation::press_ok() {
    return key(ui::VK_RETURN);
}

ModalExpectation& ModalExpectation::end_with(int result) {
    // Ends the modal directly, without queuing any input.
    actions_.push_back([result](ui::Window& m, NullBackend&) { m.end_modal(result); });
    return *this;
}

ModalExpectation& ModalExpectation::advance(uint32_t milliseconds) {
    actions_.push_back([milliseconds](ui::Window&, NullBackend& b) { b.advance(milliseconds); });
    return *this;
}

ModalExpectation& ModalExpectation::inspect(std::function<void(ui::Window&)> check) {
    actions_.push_back([check = std::move(check)](ui::Window& m, NullBackend&) { check(m); });
    return *this;
}

ModalExpectation& ModalExpectation::inspect_menu(std::function<void(const ui::Menu&)> check) {
    actions_.push_back([check = std::move(check)](ui::Window& m, NullBackend&) {
        // The window's type is checked when the step runs, not when it is declared.
        auto* menu = dynamic_cast<ui::PopupMenuWindow*>(&m);
        if (!menu) fail(m.class_name() + " is not a popup menu");
        check(menu->menu());
    });
    return *this;
}

ModalExpectation& ModalExpectation::choose(int id) {
    actions_.push_back([id](ui::Window& m, NullBackend&) {
        auto* menu = dynamic_cast<ui::PopupMenuWindow*>(&m);
        if (!menu) fail(m.class_name() + " is not a popup menu");
        if (!menu->choose(id)) fail("menu item " + std::to_string(id) + " cannot be chosen");
    });
    return *this;
}

ModalExpectation& ModalExpectation::choose_none() {
    return choose(0);
}

ModalExpectation& ModalExpectation::idle() {
    // A flag, not a queued step: its place in the chain does not matter, and it holds for as long
    // as the modal is active.
    idle_ = true;
    return *this;
}

// --- Script ------------------------------------------------------------------------------------------

ModalExpectation& Script::expect_modal(std::string class_name) {
    auto e = std::make_unique<ModalExpectation>();
    e->description_ = "modal " + class_name;
    e->matches_ = [class_name](ui::Window& w) { return w.class_name() == class_name; };
    pending_.push_back(std::move(e));
    // The reference stays valid as more expectations are added and when this one becomes active,
    // because only the owning pointer moves. It dangles once `modal_ended` erases the expectation.
    return *pending_.back();
}

ModalExpectation& Script::expect_popup_menu() {
    return expect_modal("popup_menu");
}

ModalExpectation& Script::expect_message_box(std::string text_part) {
    auto e = std::make_unique<ModalExpectation>();
    e->description_ = "message box \"" + text_part + "\"";
    e->matches_ = [text_part](ui::Window& w) {
        auto* box = dynamic_cast<ui::MessageBoxWindow*>(&w);
        return box && box->body().find(text_part) != std::string::npos;
    };
    pending_.push_back(std::move(e));
    return *pending_.back();
}

bool Script::all_expectations_met() const {
    // A modal that is still open counts as unmet, even if all its steps have been played.
    return pending_.empty() && active_.empty();
}

std::string Script::unmet() const {
    std::string text;
    for (const auto& e : pending_) text += (text.empty() ? "" : ", ") + e->description_;
    for (const auto& [w, e] : active_) text += (text.empty() ? "" : ", ") + e->description_ + " (still open)";
    return text;
}

void Script::modal_started(ui::Window& modal) {
    std::string name = modal.class_name();
    if (auto* box = dynamic_cast<ui::MessageBoxWindow*>(&modal)) name += " \"" + box->body() + "\"";
    // Must precede the look at `front()`, which is undefined on an empty deque.
    if (pending_.empty()) fail("unexpected " + name);
    // Only the front expectation is tried, so modals must open in the order they were declared; a
    // later match does not help.
    if (!pending_.front()->matches_(modal))
        fail("unexpected " + name + " where the script expects " + pending_.front()->description_);
    active_.emplace_back(&modal, std::move(pending_.front()));
    pending_.pop_front();
}

void Script::modal_ended(ui::Window& modal) {
    // A modal that `modal_started` rejected has no entry, and its end is ignored. Steps not yet
    // played are dropped with the expectation.
    for (auto it = active_.begin(); it != active_.end(); ++it) {
        if (it->first == &modal) {
            active_.erase(it);
            ++finished_count_;
            return;
        }
    }
}

ModalExpectation* Script::active_for(ui::Window& modal) const {
    // Found by address, so nested modals, even of the same class, keep separate steps.
    for (const auto& [w, e] : active_)
        if (w == &modal) return e.get();
    return nullptr;
}

bool Script::run_next_action(ui::Window& modal, NullBackend& backend) {
    ModalExpectation* e = active_for(modal);
    if (!e || e->actions_.empty()) return false;
    // Taken out of the queue before it runs, because the step may end the modal and so destroy the
    // expectation and its queue. Do not use `e` after the call.
    ModalExpectation::Action action = std::move(e->actions_.front());
    e->actions_.pop_front();
    action(modal, backend);
    return true;
}

bool Script::may_idle(ui::Window& modal) const {
    ModalExpectation* e = active_for(modal);
    // A modal without an active expectation may not idle.
    return e && e->idle_;
}

}  // namespace plat::test
