#pragma once
// What the program asks of the display: its size, colour depth and the list of modes.
#include <vector>

namespace plat {

struct DisplayMode {
    int width = 0, height = 0, bits_per_pixel = 0;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

struct ScreenInfo {
    int width = 1024, height = 768;
    int bits_per_pixel = 32;
    bool remote_session = false;
};

// System metric indexes the program reads.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_REMOTESESSION = 0x1000;

ScreenInfo screen_metrics();
int system_metrics(int index);  // 0 for an index nobody asks for
int screen_bits_per_pixel();
std::vector<DisplayMode> display_modes();  // in the display's own order
// Full screen is emulated on the desktop: the program's picture of width x height is scaled to
// cover it, and the screen metrics then answer that size.
void set_full_screen(bool on, int width, int height);

}  // namespace plat
