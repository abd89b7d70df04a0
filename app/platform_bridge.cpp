#include "app/platform_bridge.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"

namespace qz7 {
namespace {

// Up to three numeric fields of the kernel release, joined by "." ("6.1.0-18-amd64" gives "6.1.0").
std::string kernel_version_text(const std::string& release) {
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

class HostBridge final : public PlatformBridge {
  public:
    uint32_t tick_count() override {
        const auto since = std::chrono::steady_clock::now() - start_;
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void busy_wait_until(uint32_t tick) override {
        while (static_cast<int32_t>(tick - tick_count()) > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::optional<uint32_t> dispatch_pending_message() override { return std::nullopt; }
    void set_window_timer(int32_t, int32_t) override {}
    void kill_window_timer(int32_t) override {}
    void set_system_cursor(int32_t) override {}
    void message_box(std::string_view text, std::string_view caption, MessageBoxIcon) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
    }
    std::string os_version_text() override {
        utsname name{};
        if (uname(&name) != 0) return "0.0";
        return kernel_version_text(name.release);
    }
    int32_t screen_bits_per_pixel() override { return 32; }
    std::string current_directory() override {
        std::error_code ec;
        const auto path = std::filesystem::current_path(ec);
        if (ec) throw RuntimeFailure("Cannot read the current folder: " + ec.message());
        return path.string();
    }
    [[noreturn]] void exit_process(int32_t status) override {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    bool exists(const std::string& path) override {
        std::error_code ec;
        return std::filesystem::exists(host_path(path), ec);
    }
    void create_folder(const std::string& path) override {
        std::error_code ec;
        std::filesystem::create_directories(host_path(path), ec);
    }
    std::vector<std::string> list_folder(const std::string& path) override {
        std::vector<std::string> names;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(host_path(path), ec), end; !ec && it != end;
             it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }
    std::optional<std::string> read_file(const std::string& path) override {
        std::ifstream in(host_path(path), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    void replace_file(const std::string& path, std::string_view content) override {
        const std::string target = host_path(path);
        const std::string temporary = target + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
            out.flush();
            if (!out) {
                std::remove(temporary.c_str());
                throw RuntimeFailure("Cannot write " + path);
            }
        }
        std::error_code ec;
        std::filesystem::rename(temporary, target, ec);
        if (ec) {
            std::remove(temporary.c_str());
            throw RuntimeFailure("Cannot replace " + path + ": " + ec.message());
        }
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::unique_ptr<PlatformBridge>& installed() {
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
    std::_Exit(status);  // a bridge that returned from exit_process
}

std::unique_ptr<PlatformBridge> set_platform_bridge(std::unique_ptr<PlatformBridge> bridge) {
    std::swap(installed(), bridge);
    return bridge;
}

}  // namespace qz7
