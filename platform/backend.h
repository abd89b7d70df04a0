#pragma once
// The seam between the layer and the machine. The base class is the plain system (real clock,
// real processes, no display); the null backend replaces it in tests and the SDL backend in the
// program. Exactly one is active at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/gfx/geometry.h"
#include "platform/registry.h"
#include "platform/screen.h"

namespace plat::ui {
class Window;
}
namespace plat::audio {
struct Pcm;
class Voice;
class VideoSource;
}  // namespace plat::audio

namespace plat {

// Why the window system waits: `deadline` is the next due timer or the end of a timed wait;
// `modal` the innermost modal window (null in the top-level loop); `bounded` is set when the
// caller stops at `deadline` on its own, so reaching it is an answer in itself.
struct WaitRequest {
    std::optional<uint32_t> deadline;
    ui::Window* modal = nullptr;
    bool bounded = false;
};

class Backend {
  public:
    virtual ~Backend();

    // Clock.
    virtual uint32_t tick_count();
    virtual LocalTime local_time();
    virtual void busy_wait_until(uint32_t tick);

    // Events: move what the OS has into the window system's queue; wait for more.
    virtual void pump_events() {}
    virtual void wait_for_events(const WaitRequest& request);
    // Shows the composed windows when anything changed since the last time.
    virtual void present() {}

    // Notifications from the window system. A window can be refused (fault injection only).
    virtual bool window_creation_allowed(ui::Window&) { return true; }
    virtual void window_changed(ui::Window&) {}  // created, shown, hidden, moved, retitled
    virtual void window_destroyed(ui::Window&) {}
    // Requests to the window system; it reports a minimize it carried out through
    // WindowSystem::window_minimized. The plain system has nothing to minimize.
    virtual void minimize_window(ui::Window&) {}
    virtual void restore_window(ui::Window&) {}
    virtual void modal_started(ui::Window&) {}
    virtual void modal_ended(ui::Window&) {}
    virtual void message_box_shown(std::string_view text, std::string_view caption, uint32_t type);

    // Display.
    virtual ScreenInfo screen();
    virtual std::vector<DisplayMode> display_modes();
    // Full screen is emulated: the desktop stays, the program's picture is scaled onto it.
    virtual void set_full_screen(bool on, int width, int height);
    virtual gfx::Point cursor_pos();
    virtual void set_cursor(int id) { (void)id; }
    virtual void show_cursor(bool visible) { (void)visible; }
    // The notification-area icon: op is NIM_ADD, NIM_MODIFY or NIM_DELETE.
    virtual void tray_icon(int op, int icon);

    // Sound. open_audio answers S_OK or the DirectSound code of a missing device; the plain system
    // has no device and answers S_OK with silent voices that keep time.
    virtual HResult open_audio() { return S_OK; }
    // flags are the buffer's DSBCAPS_* flags.
    virtual std::unique_ptr<audio::Voice> create_voice(std::shared_ptr<const audio::Pcm> pcm, uint32_t flags);
    // A video file's decoder; nothing when the file cannot be played. The plain system has no video
    // player at all.
    virtual std::unique_ptr<audio::VideoSource> open_video(std::string_view path);

    // System services.
    virtual int run_and_wait(const std::vector<std::string>& argv);
    // A copy of this process, as fork(): 0 in the copy, its id here, -1 (errno set) when none is made.
    virtual int fork_process();
    // Starts this program's own executable afresh with these arguments, the descriptors `kept` open in
    // it as 3, 4, ... and nothing else beyond the standard streams, in a process group of its own with
    // no signal blocked. Its process id, or -1 with errno when it cannot be started.
    virtual int spawn_own_program(const std::vector<std::string>& arguments, const std::vector<int>& kept);
    virtual void open_with_default(const std::string& target);
    // True once for each handler of open_with_default that could not start or gave up.
    virtual bool default_handler_failed();
    virtual std::string os_version_text();
    virtual bool registry_key_exists(registry::Root root, std::string_view subkey);
    // Last words before the process ends (closes the display).
    virtual void shutdown() {}

  private:
    std::vector<int> watched_handlers_;
    int unwatched_failures_ = 0;
};

Backend& backend();
// Makes `b` the active backend (not owned); null goes back to the plain system.
void set_backend(Backend* b);

}  // namespace plat
