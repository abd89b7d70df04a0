#include "tests/smoke/scroll_steps.h"

#include <cstdio>

namespace qz7::smoke {

void ScrollSteps::arrow(SDL_Window* window, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_RIGHT;
    e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    SDL_PushEvent(&e);
}

bool ScrollSteps::tick(MainWindow& w, SDL_Window* window, int& step) {
    if (step == first_step) {
        // The view starts where the game put it; the cursor rests away from the screen's edges.
        before_ = screenshot_();
        offsets_ = {w.map_offset_x};
        first_row_ = w.map_offset_y;
        arrow(window, true);
        step = first_step + 1;
        return false;
    }
    if (step == first_step + 1) {
        offsets_.push_back(w.map_offset_x);
        // The driver ticks every 100 ms and the game's scroll timer every 50 ms.
        if (++held_ticks_ < 5) return false;
        arrow(window, false);
        step = first_step + 2;
        return false;
    }
    // Let go: the view stays where the key left it.
    offsets_.push_back(w.map_offset_x);
    const plat::gfx::Bitmap after = screenshot_();
    if (!picture_path.empty()) save_(picture_path, after);
    bool even_steps = true;
    for (size_t i = 1; i < offsets_.size(); ++i) even_steps &= (offsets_[i] - offsets_[i - 1]) % 2 == 0;
    for (int32_t x : offsets_) even_steps &= x % 2 == 0;
    const int32_t moved = offsets_.back() - offsets_.front();
    int changed = 0;
    const plat::gfx::Rect g = w.game_rect;
    for (int y = g.top; y < g.bottom; y += 4)
        for (int x = g.left; x < g.right; x += 4) changed += (before_.pixel(x, y) ^ after.pixel(x, y)) & 0xFFFFFF ? 1 : 0;
    ok = even_steps && moved >= 6 && w.map_offset_y == first_row_ && changed > 100;
    std::fprintf(stderr, "scroll: first column %d to %d in %zu looks, %d map samples changed\n", offsets_.front(),
                 offsets_.back(), offsets_.size(), changed);
    step = last_step;
    return true;
}

}  // namespace qz7::smoke
