/*
 * Implements the plain system on POSIX calls and keeps track of which backend is active. backend()
 * gives the one set by set_backend, or else a shared plain instance, so callers always have one to
 * use. The process calls start programs directly or through the detail helpers; handlers started
 * by open_with_default are remembered by descriptor until default_handler_failed collects their
 * outcome.
 */
#include "platform/backend.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/audio/video.h"
#include "platform/audio/voice.h"
#include "platform/process.h"

extern char** environ;

namespace plat {

namespace {

// Not owned; null stands for the plain system.
Backend* g_active = nullptr;

Backend& system_backend() {
    static Backend plain;
    return plain;
}

}  // namespace

// Destroying the active backend falls back to the plain system, so backend() doesn't return a dead
// object.
Backend::~Backend() {
    if (g_active == this) g_active = nullptr;
}

std::unique_ptr<audio::VideoSource> Backend::open_video(std::string_view) {
    return nullptr;
}

std::unique_ptr<audio::Voice> Backend::create_voice(std::shared_ptr<const audio::Pcm> pcm, uint32_t) {
    return std::make_unique<audio::ClockVoice>(std::move(pcm));
}

uint32_t Backend::tick_count() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // Worked out in 64 bits and then cut to 32, so the counter wraps after about 49.7 days.
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

LocalTime Backend::local_time() {
    timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    tm parts;
    ::localtime_r(&ts.tv_sec, &parts);
    // tm counts years from 1900 and months from 0, while LocalTime holds the full year and months
    // from 1.
    return {parts.tm_year + 1900,
            parts.tm_mon + 1,
            parts.tm_mday,
            parts.tm_hour,
            parts.tm_min,
            parts.tm_sec,
            static_cast<int>(ts.tv_nsec / 1000000)};
}

// Sleeps in 1 ms steps and asks the virtual tick_count each time, so a derived clock decides when
// the wait ends.
void Backend::busy_wait_until(uint32_t tick) {
    while (!tick_reached(tick_count(), tick)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Backend::wait_for_events(const WaitRequest& request) {
    // Without a display nothing can arrive but the deadline.
    if (request.deadline)
        busy_wait_until(*request.deadline);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void Backend::message_box_shown(std::string_view, std::string_view, uint32_t) {}

ScreenInfo Backend::screen() {
    return {};
}

std::vector<DisplayMode> Backend::display_modes() {
    return {};
}

void Backend::set_full_screen(bool, int, int) {}

gfx::Point Backend::cursor_pos() {
    return {};
}

void Backend::tray_icon(int, int) {}

int Backend::run_and_wait(const std::vector<std::string>& argv) {
    return detail::spawn_and_wait(argv);
}

int Backend::fork_process() {
    return ::fork();
}

int Backend::spawn_own_program(const std::vector<std::string>& arguments, const std::vector<int>& kept) {
    // Each descriptor first goes above the numbers it is given under, so that none is overwritten
    // before it is given.
    const int first_free = 3 + static_cast<int>(kept.size());
    // With kept {7, 3}, first_free is 5: the copies land at 5 or above and become 3 and 4 in the
    // new process, in that order. Closing everything from 5 up there then removes the copies and
    // any other open descriptor.
    std::vector<int> moved;
    for (const int fd : kept) {
        // Close-on-exec keeps these temporary copies out of other programs started meanwhile; the
        // dup2 targets don't inherit that flag.
        const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, first_free);
        if (high < 0) {
            for (const int m : moved) ::close(m);
            return -1;
        }
        moved.push_back(high);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    for (size_t i = 0; i < moved.size(); ++i) ::posix_spawn_file_actions_adddup2(&actions, moved[i], 3 + static_cast<int>(i));
    ::posix_spawn_file_actions_addclosefrom_np(&actions, first_free);
    // A signal mask survives exec, so an empty one is set explicitly. Process group 0 means a new
    // group named after the child's own id.
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    // The pointers refer to the strings in arguments, which outlive the call; the list must end
    // with null.
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    for (const int m : moved) ::close(m);
    if (failed != 0) {
        // posix_spawn returns its error instead of setting errno. It is stored after the cleanup,
        // so the closes can't overwrite it.
        errno = failed;
        return -1;
    }
    return pid;
}

void Backend::open_with_default(const std::string& target) {
    const int fd = detail::spawn_watched({"xdg-open", target});
    if (fd < 0)
        ++unwatched_failures_;
    else
        watched_handlers_.push_back(fd);
}

// Reports one failure per call, starting with handlers that never started. Handlers still running
// stay in the list, those that ended well are dropped, and the scan stops at the first failed one,
// leaving the rest for the next call.
bool Backend::default_handler_failed() {
    if (unwatched_failures_ > 0) {
        --unwatched_failures_;
        return true;
    }
    for (auto it = watched_handlers_.begin(); it != watched_handlers_.end();) {
        const detail::WatchedState state = detail::read_watched(*it);
        if (state == detail::WatchedState::running) {
            ++it;
            continue;
        }
        it = watched_handlers_.erase(it);
        if (state == detail::WatchedState::failed) return true;
    }
    return false;
}

std::string Backend::os_version_text() {
    return detail::system_version_text();
}

bool Backend::registry_key_exists(registry::Root, std::string_view) {
    return true;
}

Backend& backend() {
    return g_active ? *g_active : system_backend();
}

void set_backend(Backend* b) {
    g_active = b;
}

}  // namespace plat
