#pragma once
// The root of the program: it brings the main window up and runs the message loop while it lives.
#include <memory>

#include "app/main_window.h"

namespace qz7 {

class Application {
  public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Root creation: the main window with its start-up checks, then, when they passed, the shown window
    // and the message loop until the quit message. The program then ends with status 0.
    void make();
    // The main window, made and started on first use.
    MainWindow& main_window();

    bool idle_action_enabled = false;

  private:
    std::unique_ptr<MainWindow> main_window_;
};

}  // namespace qz7
