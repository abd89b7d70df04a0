/*
 * Creates the main window once on demand, registers it with the window system, then shows it and
 * runs the message loop. A window that is not runable after its make() is registered but never
 * shown.
 */
#include "app/application.h"

#include "app/failure_handling.h"
#include "platform/ui/messages.h"
#include "platform/ui/window_system.h"

namespace qz7 {

MainWindow& Application::main_window() {
    if (!main_window_) {
        ignore_file_size_limit_signal();
        main_window_ = std::make_unique<MainWindow>();
        main_window_->make();
    }
    return *main_window_;
}

void Application::make() {
    plat::ui::WindowSystem& dispatcher = plat::ui::windows();
    MainWindow& window = main_window();
    dispatcher.set_main_window(&window);
    if (!window.runable) return;
    window.show(plat::ui::SW_SHOWNORMAL);
    dispatcher.run_message_loop();
}

}  // namespace qz7
