#pragma once
// A real start-up of the main window, then straight to the main screen without the opening splash
// images (which run for seconds on purpose).
#include "app/main_window.h"
#include "platform/ui/messages.h"

namespace qz7::bench {

// False when a start-up check failed.
inline bool start_on_main_screen(MainWindow& window) {
    window.make();
    if (!window.runable) return false;
    window.show_splash_1 = false;
    window.show_main_screen = true;
    window.show(plat::ui::SW_SHOWNORMAL);
    return true;
}

}  // namespace qz7::bench
