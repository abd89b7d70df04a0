// The program folder of the headless games goes with the test process, however the process ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/platform_bridge.h"
#include "engine/core/error_log.h"
#include "tests/fixtures/turn/headless_game.h"

namespace qz7::testing {
namespace {

namespace fs = std::filesystem;

// Runs `end` in a fresh process, which makes a folder of its own, and expects the folder gone soon after.
// One way to end per test: a death-test child runs the test from its start up to its own statement.
void expect_folder_gone_after(void (*end)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path note = fs::temp_directory_path() / ("qz7_headless_folder_" + std::to_string(::getpid()));
    ::setenv("QZ7_HEADLESS_FOLDER_NOTE", note.c_str(), 0);
    EXPECT_EXIT(
        {
            std::ofstream(std::getenv("QZ7_HEADLESS_FOLDER_NOTE")) << host_path(headless_program_folder());
            end();
        },
        [](int) { return true; }, "");
    std::string folder;
    std::getline(std::ifstream(note), folder);
    fs::remove(note);
    ASSERT_FALSE(folder.empty());
    for (int i = 0; i < 500 && fs::exists(folder); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(folder)) << folder;
    fs::remove_all(folder);
}

// A failure that reaches a window routine ends the program past every exit handler.
TEST(HeadlessFolder, GoesWithTheProcessOnTheFatalPath) {
    expect_folder_gone_after([] { exit_program(1); });
}

// What a sanitizer's report or a failed check does.
TEST(HeadlessFolder, GoesWithAnAbortedProcess) {
    expect_folder_gone_after([] { std::abort(); });
}

}  // namespace
}  // namespace qz7::testing
