#pragma once
// Device contexts of windows and of the screen. A window's device context draws straight into the
// window's backing store, so reading it gives the window's current picture.
#include "platform/gfx/dc.h"

namespace plat::ui {
class Window;
}

namespace plat::gfx {

// GetDC: bound to the window's backing store for as long as the caller keeps it.
DcRef get_dc(ui::Window& window);

// GetDeviceCaps indexes the program reads.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Of the screen (GetDeviceCaps on the screen's device context).
int get_device_caps(int index);
// Of a device context: a memory context holding a monochrome bitmap has 1 bit per pixel.
int get_device_caps(const Dc& dc, int index);

}  // namespace plat::gfx
