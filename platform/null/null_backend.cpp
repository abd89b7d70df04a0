/*
 * Stands in for the real platform in tests: it records what the program asks for and answers from
 * settings the test changes. Time is a counter that moves only when it is advanced or waited on,
 * so waits cost no real time. A wait first runs a scripted action, then tries to jump to its
 * deadline, and otherwise fails the test. Voices and videos take their times from the same counter
 * or from a script.
 */
#include "platform/null/null_backend.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/audio/video.h"
#include "platform/audio/voice.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace plat::test {

namespace {

// A silent voice that keeps time on the fake clock and writes what the program asks of it.
class LoggedVoice : public audio::Voice {
  public:
    // The voice keeps a reference to the backend for its log and clock, so it must not outlive it.
    LoggedVoice(std::shared_ptr<const audio::Pcm> pcm, NullBackend& b, int id)
        : clock_(std::move(pcm)), b_(b), id_(id) {}
    void play(bool loop) override {
        note(loop ? "loop" : "play", 0);
        clock_.play(loop);
    }
    void stop() override {
        note("stop", 0);
        clock_.stop();
    }
    bool playing() override { return clock_.playing(); }
    bool looping() override { return clock_.looping(); }
    uint32_t position() override { return clock_.position(); }
    void set_position(uint32_t bytes) override {
        note("position", bytes);
        clock_.set_position(bytes);
    }
    void set_volume(int32_t v) override { note("volume", v); }
    void set_pan(int32_t p) override { note("pan", p); }
    void set_frequency(uint32_t f) override {
        note("frequency", f);
        clock_.set_frequency(f);
    }
    // A test can lose all buffers at once or single ones by voice id.
    bool lost() override { return b_.sound_buffers_lost || b_.lost_sound_buffers.count(id_) != 0; }

  private:
    void note(const char* op, int64_t value) { b_.sound_log.push_back({b_.now(), id_, op, value}); }
    audio::ClockVoice clock_;
    NullBackend& b_;
    int id_;
};

// Plays a scripted number of plain frames. It copies the script, so later changes to the backend's
// table do not reach a video already open.
class FakeVideo : public audio::VideoSource {
  public:
    explicit FakeVideo(const NullBackend::ScriptedVideo& script) : script_(script) {}
    gfx::Size size() const override { return script_.size; }
    uint32_t frame_ms() const override { return script_.frame_ms; }
    bool next_frame(audio::VideoFrame& out) override {
        if (next_ >= script_.frames) return false;
        out.picture = gfx::Bitmap(script_.size.cx, script_.size.cy, NullBackend::fake_video_color(next_));
        // Times start at 0: with 40 ms a frame, frame 3 is due at 120.
        out.time_ms = static_cast<uint32_t>(next_) * script_.frame_ms;
        ++next_;
        return true;
    }

  private:
    NullBackend::ScriptedVideo script_;
    int next_ = 0;
};

}  // namespace

gfx::ColorRef NullBackend::fake_video_color(int frame) {
    // The low byte steps by 20 and wraps, so frame 13 gets 260 % 256 = 4. Neighbouring frames
    // differ, and the colours repeat after 64 frames.
    return static_cast<gfx::ColorRef>(0x00C86400u | static_cast<uint32_t>(frame * 20 % 256));
}

std::unique_ptr<audio::VideoSource> NullBackend::open_video(std::string_view path) {
    auto it = videos.find(std::string(path));
    if (it == videos.end()) return nullptr;
    return std::make_unique<FakeVideo>(it->second);
}

NullBackend::NullBackend() {
    // Three sizes in two depths make six modes.
    for (auto [w, h] : {std::pair{1024, 768}, {1280, 1024}, {1600, 1200}})
        for (int bpp : {16, 32}) modes.push_back({w, h, bpp});
    // Both observers capture this object, which is why the destructor has to remove them.
    gfx::set_draw_text_observer([this](const gfx::TextDrawn& t) { texts.push_back(t); });
    gfx::set_shape_observer([this](const gfx::ShapeDrawn& s) { shapes.push_back(s); });
}

NullBackend::~NullBackend() {
    gfx::set_draw_text_observer(nullptr);
    gfx::set_shape_observer(nullptr);
}

// The clock never goes back: a tick already reached changes nothing. The budget is checked before
// the move, and the unsigned difference from the start stays right when the tick counter wraps.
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
    // The time of day is summed in milliseconds and wrapped at midnight: a base of 23:59:59.500
    // and 1000 ms on the clock give 00:00:00.500.
    uint64_t ms = static_cast<uint64_t>(t.hour) * 3600000 + t.minute * 60000 + t.second * 1000 +
                  t.millisecond + (tick_ - local_base_tick_);
    ms %= 24ull * 3600000;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

// Only waits that really have to pass time are recorded, with their length taken before the clock
// moves.
void NullBackend::busy_wait_until(uint32_t tick) {
    if (tick_reached(tick_, tick)) return;
    waits.push_back(tick - tick_);
    move_clock_to(tick);
}

// The order matters: a scripted action for the modal comes before any passing of time, so input is
// not skipped by a jump to the deadline. A deadline is taken when the wait is bounded, has no
// modal, or the script or the modal's timers allow it. Anything else would wait forever, so it
// fails with a message.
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
    // Each refusal uses up one count, so a value of 2 refuses the next two windows and allows the
    // third.
    if (refuse_windows > 0) {
        --refuse_windows;
        return false;
    }
    return true;
}

void NullBackend::window_changed(ui::Window& w) {
    // A window seen for the first time is recorded only if its title is not empty; after that,
    // only a changed title is. Changes that leave the title alone add nothing.
    auto [it, added] = last_title_.try_emplace(&w, w.text());
    if (added ? !w.text().empty() : it->second != w.text()) titles.push_back(w.text());
    it->second = w.text();
}

void NullBackend::open_with_default(const std::string& target) {
    opened.push_back(target);
    // Failures are counted, not flagged, so two failed openings are reported by two later queries.
    if (no_document_handler) ++handler_failures_;
}

bool NullBackend::default_handler_failed() {
    if (handler_failures_ == 0) return false;
    --handler_failures_;
    return true;
}

void NullBackend::minimize_window(ui::Window& w) {
    minimize_requests.push_back(&w);
    if (iconifies) ui::windows().window_minimized(w);
}

void NullBackend::message_box_shown(std::string_view text, std::string_view caption, uint32_t type) {
    message_boxes.push_back({std::string(text), std::string(caption), type});
    // Death tests match the box through standard error.
    std::fprintf(stderr, "message box [%.*s]: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
}

ScreenInfo NullBackend::screen() {
    ScreenInfo s = screen_info;
    // The latest full-screen request decides: if it turned the mode on, its size replaces the
    // configured one; if it turned it off, the configured size returns.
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

int NullBackend::fork_process() {
    if (refuse_forks > 0) {
        --refuse_forks;
        // Callers see the failure as from a real fork, with -1 and errno set.
        errno = EAGAIN;
        return -1;
    }
    return Backend::fork_process();
}

int NullBackend::spawn_own_program(const std::vector<std::string>& arguments, const std::vector<int>& kept) {
    // A refused copy is refused whichever way it is made; the count goes down with the fork asked for
    // next.
    if (refuse_forks > 0) {
        errno = EAGAIN;
        return -1;
    }
    return Backend::spawn_own_program(arguments, kept);
}

bool NullBackend::registry_key_exists(registry::Root, std::string_view subkey) {
    // Every key exists unless the test lists it as missing.
    return missing_registry_keys.count(std::string(subkey)) == 0;
}

gfx::Bitmap NullBackend::screen_pixels() const {
    gfx::Bitmap screen(screen_info.width, screen_info.height);
    ui::windows().compose(screen, {0, 0});
    return screen;
}

std::unique_ptr<audio::Voice> NullBackend::create_voice(std::shared_ptr<const audio::Pcm> pcm,
                                                        uint32_t flags) {
    int id = ++voices_made_;
    // The size has to be read before the samples are moved into the voice. The id logged here is
    // the one the voice uses for its later entries.
    sound_log.push_back({now(), id, "create", static_cast<int64_t>(pcm->bytes.size())});
    (void)flags;
    return std::make_unique<LoggedVoice>(std::move(pcm), *this, id);
}

// Replaces the backend with a fresh one; references from earlier calls end here. Windows are reset
// while the old backend is still installed, and it is uninstalled before it is destroyed.
// Assigning the new one directly would construct it first, and the old destructor would then clear
// the observers it had just set.
NullBackend& use_null_backend() {
    static std::unique_ptr<NullBackend> current;
    ui::windows().reset();
    set_backend(nullptr);
    current.reset();  // the old backend's recorders go before the new one installs its own
    current = std::make_unique<NullBackend>();
    set_backend(current.get());
    return *current;
}

}  // namespace plat::test
