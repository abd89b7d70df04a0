#pragma once
// The map scrolled in the real window: the Right arrow held down for about ten ticks of the game's
// scroll timer, the view's first column followed meanwhile, the key let go and the picture compared.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/gfx/bitmap.h"

namespace qz7::smoke {

class ScrollSteps {
  public:
    static constexpr int first_step = 120;
    static constexpr int last_step = 129;

    // screenshot: the window's picture as the player sees it; save: writes a picture to a PNG file.
    ScrollSteps(std::function<plat::gfx::Bitmap()> screenshot,
                std::function<void(const std::string&, const plat::gfx::Bitmap&)> save)
        : screenshot_(std::move(screenshot)), save_(std::move(save)) {}

    // One tick of the driver in steps first_step..last_step; true once the run is over and the game
    // screen is the player's again.
    bool tick(MainWindow& w, SDL_Window* window, int& step);

    std::string picture_path;  // the scrolled view, saved when not empty
    bool ok = false;

  private:
    void arrow(SDL_Window* window, bool down);
    std::function<plat::gfx::Bitmap()> screenshot_;
    std::function<void(const std::string&, const plat::gfx::Bitmap&)> save_;
    plat::gfx::Bitmap before_;
    std::vector<int32_t> offsets_;
    int32_t first_row_ = 0;
    int held_ticks_ = 0;
};

}  // namespace qz7::smoke
