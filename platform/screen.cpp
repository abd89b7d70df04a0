/*
 * Answers questions about the display by asking the backend anew on each call, so nothing kept
 * here can go stale after a change of mode.
 */
#include "platform/screen.h"

#include "platform/backend.h"

namespace plat {

ScreenInfo screen_metrics() {
    return backend().screen();
}

int system_metrics(int index) {
    ScreenInfo s = screen_metrics();
    switch (index) {
        case SM_CXSCREEN:
        // Gives the plain screen width, with nothing taken off for window borders or bars.
        case SM_CXFULLSCREEN:
            return s.width;
        case SM_CYSCREEN:
        case SM_CYFULLSCREEN:
            return s.height;
        case SM_REMOTESESSION:
            return s.remote_session ? 1 : 0;
        default:
            return 0;
    }
}

int screen_bits_per_pixel() {
    return backend().screen().bits_per_pixel;
}

std::vector<DisplayMode> display_modes() {
    return backend().display_modes();
}

void set_full_screen(bool on, int width, int height) {
    backend().set_full_screen(on, width, height);
}

}  // namespace plat
