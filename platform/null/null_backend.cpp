#include "platform/null/null_backend.h"

#include <cstdio>
#include <memory>

#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace plat::test {

NullBackend::NullBackend() {
    for (auto [w, h] : {std::pair{1024, 768}, {1280, 1024}, {1600, 1200}})
        for (int bpp : {16, 32}) modes.push_back({w, h, bpp});
}

NullBackend::~NullBackend() = default;

void NullBackend::move_clock_to(uint32_t tick) {
    if (tick_reached(tick_, tick)) return;
    if (tick - start_tick_ > time_budget)
        fail("the fake clock passed its budget of " + std::to_string(time_budget) +
             " ms: a loop that never ends? (still expected: " + script.unmet() + ")");
    tick_ = tick;
}

void NullBackend::advance(uint32_t milliseconds) {
    move_clock_to(tick_ + milliseconds);
}

LocalTime NullBackend::local_time() {
    // Enough calendar for tests: the time of day moves with the fake clock, the date stays.
    LocalTime t = local_base_;
    uint64_t ms = static_cast<uint64_t>(t.hour) * 3600000 + t.minute * 60000 + t.second * 1000 +
                  t.millisecond + (tick_ - local_base_tick_);
    ms %= 24ull * 3600000;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

void NullBackend::busy_wait_until(uint32_t tick) {
    if (tick_reached(tick_, tick)) return;
    waits.push_back(tick - tick_);
    move_clock_to(tick);
}

void NullBackend::wait_for_events(const WaitRequest& request) {
    if (request.modal && script.run_next_action(*request.modal, *this)) return;
    if (request.deadline) {
        bool may_pass = request.bounded || request.modal == nullptr || script.may_idle(*request.modal);
        // The modal's own timers let its time pass (a splash that closes itself).
        if (!may_pass && request.modal) may_pass = request.modal->has_timers();
        if (may_pass) {
            move_clock_to(*request.deadline);
            return;
        }
    }
    if (request.modal)
        fail("modal " + request.modal->class_name() + " waiting for input with no scripted action");
    fail("message loop waiting for input with no scripted action and no timer");
}

bool NullBackend::window_creation_allowed(ui::Window&) {
    if (refuse_windows > 0) {
        --refuse_windows;
        return false;
    }
    return true;
}

void NullBackend::window_changed(ui::Window& w) {
    auto [it, added] = last_title_.try_emplace(&w, w.text());
    if (added ? !w.text().empty() : it->second != w.text()) titles.push_back(w.text());
    it->second = w.text();
}

void NullBackend::message_box_shown(std::string_view text, std::string_view caption, uint32_t type) {
    message_boxes.push_back({std::string(text), std::string(caption), type});
    // Death tests match the box through standard error.
    std::fprintf(stderr, "message box [%.*s]: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
}

ScreenInfo NullBackend::screen() {
    ScreenInfo s = screen_info;
    if (!full_screen.empty() && full_screen.back().first)
        s.width = full_screen.back().second.cx, s.height = full_screen.back().second.cy;
    return s;
}

void NullBackend::set_full_screen(bool on, int width, int height) {
    full_screen.push_back({on, {width, height}});
}

int NullBackend::run_and_wait(const std::vector<std::string>& argv) {
    processes.push_back(argv);
    return process_exit_status;
}

bool NullBackend::registry_key_exists(registry::Root, std::string_view subkey) {
    return missing_registry_keys.count(std::string(subkey)) == 0;
}

gfx::Bitmap NullBackend::screen_pixels() const {
    gfx::Bitmap screen(screen_info.width, screen_info.height);
    ui::windows().compose(screen, {0, 0});
    return screen;
}

NullBackend& use_null_backend() {
    static std::unique_ptr<NullBackend> current;
    ui::windows().reset();
    set_backend(nullptr);
    current = std::make_unique<NullBackend>();
    set_backend(current.get());
    return *current;
}

}  // namespace plat::test
