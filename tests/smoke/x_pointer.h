#pragma once
// The pointer of the X server the game's window is on, moved and pressed as a player's mouse would
// through the XTEST extension: the events come back to the program from the server, through SDL's own
// event handling, and not from the program's event queue.
#include <SDL.h>

#include "platform/gfx/bitmap.h"

namespace qz7::smoke {

class XPointer {
  public:
    explicit XPointer(SDL_Window* window) : window_(window) {}
    ~XPointer();
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    // False without a server that offers XTEST; nothing is sent then.
    bool ready();
    // The pointer to (x, y) of the window's client area, in `steps` even moves from where it is.
    void move(int x, int y, int steps = 1);
    // The left button pressed and released where the pointer is.
    void click();
    // The wheel rolled where the pointer is, a notch at a time: away from the player when `notches` is
    // positive (the server's button 4), towards the player when negative (button 5).
    void roll(int notches);
    // A key of the keyboard (an X keysym) pressed and released, for the window under the pointer.
    void tap_key(unsigned long keysym);
    // The pointer to (x, y), then the left button.
    void click_at(int x, int y) {
        move(x, y);
        click();
    }

  private:
    SDL_Window* window_;
    void* display_ = nullptr;  // the driver's own connection, apart from SDL's
    bool tried_ = false;
    plat::gfx::Point at_{-1, -1};
};

}  // namespace qz7::smoke
