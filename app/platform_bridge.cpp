/*
 * Gives the rest of the program one replaceable object for clock, timers, messages, screen, files
 * and process exit, and forwards those calls to the platform layer. Callers reach it through
 * platform(), which creates the host bridge on first use unless set_platform_bridge has put
 * another in the shared slot. File errors are treated by operation: a failed read becomes an empty
 * optional, a failed folder creation is passed over, and a failed write or replacement throws
 * RuntimeFailure.
 */
#include "app/platform_bridge.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/ui/cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace qz7 {
namespace {

// Up to three numeric fields of the kernel release, joined by "." ("6.1.0-18-amd64" gives "6.1.0").
std::string kernel_version_text(const std::string& release) {
    // The dot is added only in front of a following field, so "6." gives "6" and "5.15-rc1" gives
    // "5.15". A release that does not start with a digit gives "0.0".
    std::string text;
    int fields = 0;
    size_t i = 0;
    while (fields < 3 && i < release.size() && std::isdigit(static_cast<unsigned char>(release[i]))) {
        if (fields > 0) text += '.';
        while (i < release.size() && std::isdigit(static_cast<unsigned char>(release[i])))
            text += release[i++];
        ++fields;
        if (i < release.size() && release[i] == '.')
            ++i;
        else
            break;
    }
    return text.empty() ? "0.0" : text;
}

// The program's bridge: everything goes through the platform layer and its active backend.
class HostBridge final : public PlatformBridge {
  public:
    uint32_t tick_count() override { return plat::tick_count(); }
    void busy_wait_until(uint32_t tick) override { plat::busy_wait_until(tick); }
    std::optional<uint32_t> dispatch_pending_message() override {
        plat::ui::Msg m;
        // The message is looked at first so that its code can be returned once
        // process_pending_message has handled it. WM_QUIT is reported as nothing pending, before
        // any processing is asked for.
        if (!plat::ui::windows().peek(m, false) || m.message == plat::ui::WM_QUIT) return std::nullopt;
        if (!plat::ui::windows().process_pending_message()) return std::nullopt;
        return m.message;
    }
    void set_window_timer(int32_t id, int32_t milliseconds) override {
        // Without a main window the request is dropped, so a timer asked for before the window
        // exists is not started later.
        if (plat::ui::Window* w = plat::ui::windows().main_window()) w->set_timer(id, milliseconds);
    }
    void kill_window_timer(int32_t id) override {
        if (plat::ui::Window* w = plat::ui::windows().main_window()) w->kill_timer(id);
    }
    void set_system_cursor(int32_t cursor_id) override { plat::ui::set_cursor(cursor_id); }
    void message_box(std::string_view text, std::string_view caption, MessageBoxIcon icon) override {
        plat::ui::message_box(plat::ui::windows().main_window(), text, caption,
                              plat::ui::MB_OK | (icon == MessageBoxIcon::stop ? plat::ui::MB_ICONSTOP
                                                                              : plat::ui::MB_ICONINFORMATION));
    }
    std::string os_version_text() override { return kernel_version_text(plat::os_version_text()); }
    int32_t screen_bits_per_pixel() override { return plat::screen_bits_per_pixel(); }
    std::string current_directory() override {
        std::string folder = plat::current_directory();
        if (folder.empty()) throw RuntimeFailure("Cannot read the current folder");
        return folder;
    }
    [[noreturn]] void exit_process(int32_t status) override {
        // A null argument flushes all open C output streams, so buffered text is written before
        // the process ends.
        std::fflush(nullptr);
        plat::exit_process(status);
    }
    bool exists(const std::string& path) override { return plat::fs::exists(path); }
    void create_folder(const std::string& path) override {
        try {
            plat::fs::create_folder(path);
        } catch (const plat::SystemError&) {
            // A folder that cannot be made shows when its files cannot be written.
        }
    }
    std::vector<std::string> list_folder(const std::string& path) override {
        std::vector<std::string> names;
        for (std::string& name : plat::fs::list_folder(path))
            if (name != "." && name != "..") names.push_back(std::move(name));
        return names;
    }
    std::optional<std::string> read_file(const std::string& path) override {
        try {
            return plat::fs::read_all(path);
        } catch (const plat::SystemError&) {
            return std::nullopt;
        }
    }
    void replace_file(const std::string& path, std::string_view content) override {
        const std::string target = host_path(path);
        // The new content goes to a neighbouring file first, so a write that fails here leaves the
        // old target untouched. Being in the same folder, the file can take the target's place by
        // a plain rename.
        const std::string temporary = target + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
            out.flush();
            // One test covers opening, writing and flushing, since a failure in any of them leaves
            // the stream in a failed state.
            if (!out) {
                // Saved before std::remove, which may set errno itself.
                const int error = errno;
                std::remove(temporary.c_str());
                throw RuntimeFailure("Cannot write " + host_path(path) + ": " + std::strerror(error));
            }
        }
        // With an error code the rename reports failure without throwing, so the temporary file
        // can be removed before RuntimeFailure is raised.
        std::error_code ec;
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            std::remove(temporary.c_str());
            throw RuntimeFailure("Cannot replace " + host_path(path) + ": " + ec.message());
        }
    }
};

}  // namespace

namespace {

std::unique_ptr<PlatformBridge>& installed() {
    // Made on the first call, so the slot is ready even when another file's static initialization
    // asks for the bridge.
    static std::unique_ptr<PlatformBridge> bridge;
    return bridge;
}

}  // namespace

std::unique_ptr<PlatformBridge> make_host_platform_bridge() {
    return std::make_unique<HostBridge>();
}

PlatformBridge& platform() {
    auto& bridge = installed();
    if (!bridge) bridge = make_host_platform_bridge();
    return *bridge;
}

void exit_program(int32_t status) {
    platform().exit_process(status);
    // Ends the process without running destructors or atexit handlers.
    std::_Exit(status);  // a bridge that returned from exit_process
}

std::unique_ptr<PlatformBridge> set_platform_bridge(std::unique_ptr<PlatformBridge> bridge) {
    // After the swap the parameter holds the previous bridge, which the caller now owns; it is
    // null if none was made yet. Installing null makes the next platform() call create a host
    // bridge. References from earlier platform() calls last only as long as the returned object.
    std::swap(installed(), bridge);
    return bridge;
}

}  // namespace qz7
