/*
 * Checks that the game survives Esc and then a real unmap and map of its X11 window, by comparing
 * pictures with the one taken at the start. Each call of drive handles one tick of the current
 * step, and ticks_ is cleared on each move to the next. The grid is switched on and off again in
 * between, which proves that keys still work and brings the screen back to a comparable state. Any
 * failure goes through finish, which also returns to the player's screen.
 */
#include "tests/smoke/minimize_steps.h"

#include <cstdio>

#include "app/main_window.h"
#include "platform/ui/window_system.h"
// Last: Xlib's macros would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace qz7::smoke {

namespace {

// What a window manager does to iconify a window and to give it back: unmap it, map it.
bool map_window(SDL_Window* window, bool mapped) {
    // SDL requires the version to be filled in before the call below.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    if (mapped)
        XMapWindow(info.info.x11.display, info.info.x11.window);
    else
        XUnmapWindow(info.info.x11.display, info.info.x11.window);
    // Xlib buffers requests; without the flush the map or unmap might not reach the server yet.
    XFlush(info.info.x11.display);
    return true;
}

// The share of sampled pixels of the map and its boxes that two pictures have alike.
double alike(const plat::gfx::Bitmap& a, const plat::gfx::Bitmap& b) {
    // Pictures of different sizes count as wholly unlike, and the width test keeps an empty one
    // from dividing by zero.
    if (a.width() != b.width() || a.height() != b.height() || a.width() == 0) return 0.0;
    int64_t same = 0, all = 0;
    // Takes every fourth pixel both ways, one in sixteen: 1024 by 768 gives 256 * 192 = 49152
    // samples.
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++all)
            same += ((a.pixel(x, y) ^ b.pixel(x, y)) & 0xFFFFFF) == 0;
    return static_cast<double>(same) / static_cast<double>(all);
}

}  // namespace

void MinimizeSteps::finish(int& step, bool passed, const char* why) {
    ok = passed;
    if (!passed) std::fprintf(stderr, "minimize: %s\n", why);
    step = kPlayersScreenStep;
}

void MinimizeSteps::drive(qz7::MainWindow& w, SDL_Window* window, int& step, const DriverHands& hands) {
    if (plat::ui::windows().modal()) return;
    if (step == kFirstStep) {
        started_ = true;
        before_ = hands.screenshot();
        // Remembered so that the later steps can tell whether a G key press took effect.
        grid_ = w.grid;
        // Three times, as a player who sees nothing happen would.
        for (int n = 0; n < 3; ++n) hands.key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, nullptr);
        ticks_ = 0;
        step = kFirstStep + 1;
    } else if (step == kFirstStep + 1) {
        // Leaves four ticks for a minimize to show itself and judges on the fifth.
        if (++ticks_ < 5) return;
        if (w.is_minimized() || !w.has_focus())
            return finish(step, false, "Esc without a window manager left the game minimized");
        hands.key(SDLK_g, SDL_SCANCODE_G, "g");
        ticks_ = 0;
        step = kFirstStep + 2;
    } else if (step == kFirstStep + 2) {
        if (w.grid == grid_ && ++ticks_ < 10) return;
        if (w.grid == grid_) return finish(step, false, "the G key did nothing after Esc");
        // The second press restores the grid setting, without which the picture could not be
        // compared with before_.
        hands.key(SDLK_g, SDL_SCANCODE_G, "g");
        ticks_ = 0;
        step = kFirstStep + 3;
    } else if (step == kFirstStep + 3) {
        if (w.grid != grid_ && ++ticks_ < 10) return;
        const double same = alike(before_, hands.screenshot());
        std::fprintf(stderr, "minimize: after Esc and the grid twice %.3f of the screen as before\n", same);
        if (same < 0.98) return finish(step, false, "the game screen is not shown after Esc");
        if (!map_window(window, false)) return finish(step, false, "no X11 window");
        ticks_ = 0;
        step = kFirstStep + 4;
    } else if (step == kFirstStep + 4) {
        if (!w.is_minimized() && ++ticks_ < 20) return;
        if (!w.is_minimized()) return finish(step, false, "the iconified window is not minimized");
        // Reached only after the unmap was seen, so the restore starts from a window that is truly
        // minimized.
        map_window(window, true);
        ticks_ = 0;
        step = kFirstStep + 5;
    } else if (step == kFirstStep + 5) {
        // Both lines count on ticks_: a window back at once has its picture taken on the third
        // tick, while a longer wait already counts towards those three.
        if ((w.is_minimized() || w.is_invalid()) && ++ticks_ < 20) return;
        if (++ticks_ < 3) return;
        const plat::gfx::Bitmap shot = hands.screenshot();
        const double same = alike(before_, shot);
        std::fprintf(stderr, "minimize: restored, %.3f of the screen as before\n", same);
        hands.save_png(picture_path, shot);
        if (w.is_minimized() || !w.has_focus())
            return finish(step, false, "the restored window takes no input");
        finish(step, same > 0.98, "the restored window does not show the game screen");
    }
}

}  // namespace qz7::smoke
