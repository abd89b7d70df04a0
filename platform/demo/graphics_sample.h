#pragma once
// What the demo shows of the graphics layer: a keyed sprite sheet through DirectDraw-like surfaces,
// text in three faces and a stretched bitmap; and the checks of those pixels on a screenshot.
#include <string>
#include <vector>

#include "platform/gfx/ddraw.h"
#include "platform/ui/window.h"

namespace plat::demo {

class GraphicsSample {
  public:
    // Draws into the window's backing store; the areas used are the top band and the bottom right.
    void paint(ui::Window& window, gfx::ColorRef background);
    // Problems found in a picture of the window's client area (empty when all is right).
    std::vector<std::string> check(const gfx::Bitmap& shot, gfx::ColorRef background) const;

  private:
    void make_surfaces();

    ddraw::DirectDraw7 dd_;
    ddraw::SurfaceRef sheet_, buffer_;
};

}  // namespace plat::demo
