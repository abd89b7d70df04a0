#pragma once
// Everything the application shell asks of the operating system goes through this one interface, so
// that the shell builds and tests without a window system. Game paths use "\" as separator; the bridge
// converts them where it touches the file system.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz7 {

enum class MessageBoxIcon { stop, information };

class PlatformBridge {
  public:
    virtual ~PlatformBridge() = default;

    // Clock: milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t tick_count() = 0;
    // Returns once the tick count has reached tick (compared as a signed difference); handles no
    // window message meanwhile.
    virtual void busy_wait_until(uint32_t tick) = 0;

    // Message queue: takes at most one pending message of the thread, translates and dispatches it, and
    // gives its identifier; nothing when the queue was empty. Never waits.
    virtual std::optional<uint32_t> dispatch_pending_message() = 0;
    // Window timers of the main window.
    virtual void set_window_timer(int32_t id, int32_t milliseconds) = 0;
    virtual void kill_window_timer(int32_t id) = 0;
    // Makes the system cursor with the given id the current cursor.
    virtual void set_system_cursor(int32_t cursor_id) = 0;

    // A modal system message box with one OK button over the main window; returns when it is closed.
    virtual void message_box(std::string_view text, std::string_view caption, MessageBoxIcon icon) = 0;

    // "major.minor.build" of the running system.
    virtual std::string os_version_text() = 0;
    // Colour depth of the screen in bits per pixel.
    virtual int32_t screen_bits_per_pixel() = 0;
    // The process's current working folder, as the system gives it.
    virtual std::string current_directory() = 0;
    // Ends the process with the given status.
    [[noreturn]] virtual void exit_process(int32_t status) = 0;

    // File system, on game paths.
    virtual bool exists(const std::string& path) = 0;
    virtual void create_folder(const std::string& path) = 0;
    // Names of a folder's entries; empty when the folder cannot be listed.
    virtual std::vector<std::string> list_folder(const std::string& path) = 0;
    // Whole file content; nothing when the file cannot be opened.
    virtual std::optional<std::string> read_file(const std::string& path) = 0;
    // Replaces the file's content through a temporary file in the same folder and a rename, so that an
    // interrupted write leaves either the old or the new file. Throws a RuntimeFailure on failure.
    virtual void replace_file(const std::string& path, std::string_view content) = 0;
};

// The bridge of the running program: the host stand-in unless another was installed.
PlatformBridge& platform();
// Installs a bridge (tests install a fake); gives back the previous one.
std::unique_ptr<PlatformBridge> set_platform_bridge(std::unique_ptr<PlatformBridge> bridge);
// Ends the process through the bridge with the given status.
[[noreturn]] void exit_program(int32_t status);
// The bridge over the platform layer (and so over its active backend).
std::unique_ptr<PlatformBridge> make_host_platform_bridge();

}  // namespace qz7
