/*
 * Gives each test an emptied working folder and a platform bridge whose clock, message queue and
 * message boxes the test controls. SetUp installs the fake bridge and keeps a plain pointer to it,
 * and TearDown takes the bridge out again. What a child process did reaches its parent through
 * files alone: record() appends to record.txt, and recorded() reads it back. The two text builders
 * take their keys from the application's own lists, so a new key there appears in the test files
 * too.
 */
#include "tests/app/app_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/error_log.h"
#include "tests/fixtures/temporary_folder_environment.h"

namespace qz7::test {
namespace {

namespace fs = std::filesystem;

// The whole test program runs inside one temporary folder of its own.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TemporaryFolderEnvironment("qz7_app"));

}  // namespace

std::optional<uint32_t> FakePlatform::dispatch_pending_message() {
    if (queue.empty()) return std::nullopt;
    const Queued m = queue.front();
    queue.pop_front();
    // The clock moves before the caller sees the message: at 1000, a message with delay 50 is
    // returned at 1050. An empty queue leaves the clock alone.
    now += m.delay;
    dispatched.push_back(m.message);
    return m.message;
}

void FakePlatform::message_box(std::string_view text, std::string_view caption, MessageBoxIcon icon) {
    boxes.push_back({std::string(text), std::string(caption), icon});
    record(std::string(icon == MessageBoxIcon::stop ? "stop box " : "information box ") +
           std::string(caption) + " | " + std::string(text));
}

void FakePlatform::exit_process(int32_t status) {
    record("exit " + std::to_string(status));
    // Ends at once without destructors or exit handlers, so the line above must already be in its
    // file; record() closes its stream on each call.
    std::_Exit(status);
}

void record(const std::string& line) {
    std::ofstream out("record.txt", std::ios::app | std::ios::binary);
    out << line << '\n';
}

std::vector<std::string> recorded() {
    std::ifstream in("record.txt", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

void AppTest::SetUp() {
    // Deletes everything in the working folder, so the environment above must have moved the
    // program into its temporary one first.
    for (const auto& entry : fs::directory_iterator(fs::current_path())) fs::remove_all(entry.path());
    auto bridge = std::make_unique<FakePlatform>();
    fake = bridge.get();
    set_platform_bridge(std::move(bridge));
}

void AppTest::TearDown() {
    set_platform_bridge(nullptr);
}

void AppTest::write(const std::string& relative, const std::string& content) {
    const fs::path path = host_path(exec() + relative);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string AppTest::read(const std::string& relative) {
    // A missing file reads as an empty string, and log_lines() then gives no lines; use exists()
    // to tell the two apart.
    std::ifstream in(host_path(exec() + relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool AppTest::exists(const std::string& relative) {
    return fs::exists(host_path(exec() + relative));
}

std::vector<std::string> AppTest::log_lines() {
    std::istringstream in(read("ERROR\\errorlog.txt"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string settings_file(const std::map<std::string, std::string>& values,
                          const std::vector<std::string>& dropped) {
    std::string text;
    for (const std::string& key : ApplicationSettingsText().settings_keys()) {
        // Dropping wins over a value given for the same key, and a value whose key is not in the
        // list is ignored.
        if (std::find(dropped.begin(), dropped.end(), key) != dropped.end()) continue;
        const auto at = values.find(key);
        text += key + " " + (at == values.end() ? "1" : at->second) + "\r\n";
    }
    return text;
}

std::string text_of(const std::string& key) {
    std::string text = key.substr(1, key.size() - 2);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string localization_file(const std::vector<std::string>& dropped) {
    std::string text;
    for (const std::string& key : LocalizationText::localization_keys()) {
        if (std::find(dropped.begin(), dropped.end(), key) != dropped.end()) continue;
        text += key + " " + text_of(key) + "\r\n";
    }
    return text;
}

}  // namespace qz7::test
