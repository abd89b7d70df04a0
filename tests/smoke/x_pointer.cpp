/*
 * Sends pointer, wheel and key input through a connection to the X server that is opened on first
 * use. Every action asks ready() first and does nothing without it, then ends with XSync, so the
 * server has processed the requests before the call returns.
 */
#include "tests/smoke/x_pointer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>

namespace qz7::smoke {

namespace {

Display* as_display(void* d) { return static_cast<Display*>(d); }

}  // namespace

XPointer::~XPointer() {
    if (display_) XCloseDisplay(as_display(display_));
}

bool XPointer::ready() {
    // The connection is tried once only; after a failure later calls return false without another
    // message.
    if (display_ || tried_) return display_ != nullptr;
    tried_ = true;
    Display* d = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "x pointer: the X server offers no XTEST\n");
        // display_ is not set yet, so the destructor would not close this connection.
        if (d) XCloseDisplay(d);
        return false;
    }
    display_ = d;
    return true;
}

void XPointer::move(int x, int y, int steps) {
    if (!ready()) return;
    Display* d = as_display(display_);
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the window information is asked for.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // The client point on the screen, wherever the window stands.
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(d, info.info.x11.window, DefaultRootWindow(d), x, y, &root_x, &root_y, &child);
    // Before the first move at_.x is -1; start and target are then the same, and the pointer jumps
    // straight there.
    const plat::gfx::Point from = at_.x < 0 ? plat::gfx::Point{root_x, root_y} : at_;
    // From 100 to 200 in 4 steps gives 125, 150, 175 and 200; the last move hits the target
    // exactly despite the integer division.
    for (int i = 1; i <= steps; ++i)
        XTestFakeMotionEvent(d, -1, from.x + (root_x - from.x) * i / steps, from.y + (root_y - from.y) * i / steps,
                             CurrentTime);
    XSync(d, False);
    at_ = {root_x, root_y};
}

void XPointer::click() {
    if (!ready()) return;
    Display* d = as_display(display_);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

void XPointer::roll(int notches) {
    if (!ready()) return;
    Display* d = as_display(display_);
    const unsigned int button = notches > 0 ? 4 : 5;
    // Zero notches send nothing.
    for (int n = 0; n < (notches > 0 ? notches : -notches); ++n) {
        XTestFakeButtonEvent(d, button, True, CurrentTime);
        XTestFakeButtonEvent(d, button, False, CurrentTime);
    }
    XSync(d, False);
}

void XPointer::tap_key(unsigned long keysym) {
    if (!ready()) return;
    Display* d = as_display(display_);
    const KeyCode code = XKeysymToKeycode(d, static_cast<KeySym>(keysym));
    // Xlib gives code 0 for a keysym that no key carries.
    if (code == 0) return;
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}

}  // namespace qz7::smoke
