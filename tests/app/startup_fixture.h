#pragma once
// Whole-program tests of the main window on the null backend: a copy of the generated program folder in
// the test program's working folder (so it is the run's execution path) and the program's own bridge
// over the platform layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/null/null_backend.h"

namespace qz7::test {

class StartUp : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A path of the program folder as the host names it.
    std::string host(const std::string& relative) const;
    void write(const std::string& relative, const std::string& content);
    std::string read(const std::string& relative) const;
    void remove(const std::string& relative);
    // Replaces the canonical line of a setting ("#KEY= value") in "qz7.ini".
    void set_setting(const std::string& key, const std::string& value);
    // The texts of the shown message boxes.
    std::vector<std::string> box_texts() const;
    std::vector<std::string> error_log() const;
    // Makes the window and runs its start-up.
    MainWindow& start();
    // Start-up, then shown without the opening splash images, straight on the main screen.
    MainWindow& start_on_main_screen();
    const std::string& exec() const;

    plat::test::NullBackend* nb = nullptr;
    std::unique_ptr<MainWindow> window;
};

}  // namespace qz7::test
