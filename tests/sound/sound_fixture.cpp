/*
 * Gives the sound tests a world of their own: a temporary program folder filled with generated WAV
 * files, a bridge that takes its clock from the null backend, and a main window holding the sound
 * paths. The folder, the files and the name list are built once per process, while the bridge, the
 * backend and the path list are set again for each test. Asking for the folder also changes the
 * working folder of the process, so SetUp does that before anything else. The helpers then read
 * the backend's sound log by buffer number.
 */
#include "sound_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/audio/wav_fixture.h"
#include "app/platform_bridge.h"
#include "app/support_files.h"
#include "platform/clock.h"
#include "platform/ui/window_system.h"
#include "tests/fixtures/removed_at_exit.h"

namespace qz7::test {

namespace {

namespace fs = std::filesystem;

// The shell's clock is the platform layer's fake clock, so the waits of the sound object move the
// same time the sound buffers play by.
class ClockBridge final : public PlatformBridge {
  public:
    uint32_t tick_count() override { return plat::tick_count(); }
    void busy_wait_until(uint32_t tick) override { plat::busy_wait_until(tick); }
    // No message is ever reported as pending, so code that polls during a wait sees an empty
    // queue.
    std::optional<uint32_t> dispatch_pending_message() override { return std::nullopt; }
    void set_window_timer(int32_t, int32_t) override {}
    void kill_window_timer(int32_t) override {}
    void set_system_cursor(int32_t) override {}
    void message_box(std::string_view, std::string_view, MessageBoxIcon) override {}
    std::string os_version_text() override { return "6.1.7601"; }
    int32_t screen_bits_per_pixel() override { return 32; }
    std::string current_directory() override { return host->current_directory(); }
    [[noreturn]] void exit_process(int32_t status) override { std::exit(status); }
    bool exists(const std::string& p) override { return host->exists(p); }
    void create_folder(const std::string& p) override { host->create_folder(p); }
    std::vector<std::string> list_folder(const std::string& p) override { return host->list_folder(p); }
    std::optional<std::string> read_file(const std::string& p) override { return host->read_file(p); }
    void replace_file(const std::string& p, std::string_view c) override { host->replace_file(p, c); }

  private:
    // File calls go through to the real host bridge; just the clock and the user interface are
    // replaced.
    std::unique_ptr<PlatformBridge> host = make_host_platform_bridge();
};

// The game set: every name but the credits, intro and loading music, in declaration order.
const std::vector<std::string>& game_set_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Sound::BufferRow& row : Sound::buffer_rows())
            if (row.name != "credits" && row.name != "intro" && row.name != "load") n.emplace_back(row.name);
        return n;
    }();
    return names;
}

}  // namespace

const std::string& sound_program_folder() {
    // The lambda runs at the first call and its result is kept. The process id keeps test
    // processes running side by side out of each other's folders, and remove_all clears what an
    // earlier process with the same id left.
    static const std::string folder = [] {
        fs::path path = fs::temp_directory_path() / ("qz7_sound_" + std::to_string(::getpid()));
        fs::remove_all(path);
        qz7::testing::remove_at_process_end(path.string());
        fs::create_directories(path / "Sound");
        // The run's program folder is the working folder at its first use.
        fs::current_path(path);
        // The closing slash lets callers append a relative path directly.
        return path.string() + "/";
    }();
    return folder;
}

void write_sound_file(const std::string& file_name, int milliseconds) {
    plat::testing_support::WavFormat format;
    // The count is cut to whole frames: at a rate of 11025, 100 ms gives 1102 frames and 3000 ms
    // gives 33075.
    format.frames = static_cast<uint32_t>(format.rate * milliseconds / 1000);
    std::ofstream(sound_program_folder() + "Sound/" + file_name, std::ios::binary)
        << plat::testing_support::wav_bytes(format);
}

std::string read_error_log() {
    // A log that was never written reads as an empty string, because a stream that failed to open
    // delivers no characters.
    std::ifstream in(sound_program_folder() + "ERROR/errorlog.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void SoundTest::SetUp() {
    const std::string& folder = sound_program_folder();
    set_platform_bridge(std::make_unique<ClockBridge>());
    backend = &plat::test::use_null_backend();
    // The folder outlives a single test, so an old error log must go or read_error_log would
    // return another test's text.
    fs::remove_all(folder + "ERROR");
    window.sound_path_list = List<std::string>();
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> sounds;
        ApplicationSupportFileInfo files;
        for (const std::string& entry : files.support_file_list()) {
            // The prefix with its backslash is six characters, which is why substr(6) below leaves
            // the bare name: "Sound\intro.wav" becomes "intro.wav".
            if (entry.rfind("Sound\\", 0) != 0) continue;
            sounds.push_back(entry);
            // Music pieces last long enough to be heard playing; effects are short. Tests that
            // damage a file write it back.
            const std::string name = entry.substr(6);
            const bool music = name == "intro.wav" || name == "theme.wav" || name == "load.wav" ||
                               name == "credits.wav" || name == "timer.wav";
            write_sound_file(name, music ? 3000 : 100);
        }
        return sounds;
    }();
    for (const std::string& entry : entries) window.sound_path_list.extend(entry);
}

void SoundTest::TearDown() {
    set_platform_bridge(make_host_platform_bridge());
}

std::shared_ptr<Sound> SoundTest::make_sound() {
    return Sound::make(&window, sound_program_folder());
}

int SoundTest::game_set_number(std::string_view name) {
    const auto& names = game_set_names();
    auto it = std::find(names.begin(), names.end(), name);
    // An unknown name fails the test but does not stop it; the number returned is then one past
    // the last buffer.
    EXPECT_NE(it, names.end()) << name;
    return static_cast<int>(it - names.begin()) + 1;
}

std::vector<std::string> SoundTest::ops_of(int buffer) {
    std::vector<std::string> ops;
    // Creation entries are left out, so a test compares just what was done to the buffer
    // afterwards.
    for (const auto& op : backend->sound_log)
        if (op.buffer == buffer && op.op != "create") ops.push_back(op.op);
    return ops;
}

std::vector<int> SoundTest::played() {
    std::vector<int> numbers;
    for (const auto& op : backend->sound_log)
        if (op.op == "play") numbers.push_back(op.buffer);
    return numbers;
}

void SoundTest::at_millisecond(int millisecond) {
    backend->set_local_time({2026, 3, 1, 10, 0, 0, millisecond});
}

Ref<Unit> SoundTest::unit(int32_t id, int32_t level_1, int32_t strength) {
    // The class has to fit the id: 19 makes a Carrier, 6 a Paratroops, any other id a plain Unit.
    Ref<Unit> u = id == 19 ? Ref<Unit>(make_ref<Carrier>()) : id == 6 ? Ref<Unit>(make_ref<Paratroops>()) : make_ref<Unit>();
    u->id = id;
    u->level_1 = level_1;
    u->strength = strength;
    // Ids 16 to 20 get type 2, so the Carrier (19) has type 2 and the Paratroops (6) type 1.
    u->type_id = id >= 16 && id <= 20 ? 2 : 1;
    return u;
}

}  // namespace qz7::test
