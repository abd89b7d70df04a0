#pragma once
// A program folder of our own for each test (the working folder, so it is the run's execution path),
// and a platform bridge with a fake clock, a scripted message queue and recorders.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/error_copy.h"
#include "app/main_window.h"
#include "app/platform_bridge.h"

namespace qz7::test {

struct RecordedBox {
    std::string text;
    std::string caption;
    MessageBoxIcon icon;
};

class FakePlatform final : public PlatformBridge {
  public:
    uint32_t tick_count() override { return now; }
    void busy_wait_until(uint32_t tick) override {
        ++busy_waits;
        if (static_cast<int32_t>(tick - now) > 0) now = tick;
    }
    std::optional<uint32_t> dispatch_pending_message() override;
    void set_window_timer(int32_t id, int32_t ms) override { timers[id] = ms; }
    void kill_window_timer(int32_t id) override { timers.erase(id); }
    void set_system_cursor(int32_t id) override { cursors.push_back(id); }
    void message_box(std::string_view text, std::string_view caption, MessageBoxIcon icon) override;
    std::string os_version_text() override { return "6.1.7601"; }
    int32_t screen_bits_per_pixel() override { return 32; }
    std::string current_directory() override { return host->current_directory(); }
    [[noreturn]] void exit_process(int32_t status) override;
    bool exists(const std::string& p) override { return host->exists(p); }
    void create_folder(const std::string& p) override { host->create_folder(p); }
    std::vector<std::string> list_folder(const std::string& p) override { return host->list_folder(p); }
    std::optional<std::string> read_file(const std::string& p) override { return host->read_file(p); }
    void replace_file(const std::string& p, std::string_view c) override { host->replace_file(p, c); }

    uint32_t now = 1000;
    int busy_waits = 0;
    // Each queued message advances the clock by its delay when it is dispatched.
    struct Queued {
        uint32_t message;
        uint32_t delay;
    };
    std::deque<Queued> queue;
    std::vector<uint32_t> dispatched;
    std::map<int32_t, int32_t> timers;
    std::vector<int32_t> cursors;
    std::vector<RecordedBox> boxes;

  private:
    std::unique_ptr<PlatformBridge> host = make_host_platform_bridge();
};

// Lines appended to "record.txt" in the program folder by the fake's boxes and exit and by the test
// window's on_destroy, so a test sees what a child process did before it ended.
void record(const std::string& line);
std::vector<std::string> recorded();

class TestWindow : public MainWindow {
  public:
    void on_destroy() override { record("on_destroy"); }
};

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& exec() { return window.execution_path(); }
    // Writes a file at a game path relative to the program folder, making its folders.
    void write(const std::string& relative, const std::string& content);
    std::string read(const std::string& relative);
    bool exists(const std::string& relative);
    std::vector<std::string> log_lines();

    FakePlatform* fake = nullptr;
    TestWindow window;
};

// A "qz7.ini" text with every key; values map a key to its value text (default "1"), dropped keys
// are left out.
std::string settings_file(const std::map<std::string, std::string>& values = {},
                          const std::vector<std::string>& dropped = {});
// The text of a key in localization_file(): its name in lower case ("#UK=" gives "uk").
std::string text_of(const std::string& key);
std::string localization_file(const std::vector<std::string>& dropped = {});

}  // namespace qz7::test
