#include "tests/smoke/zoom_steps.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_window.h"

namespace smoke {

namespace {
using plat::gfx::Bitmap;
using plat::gfx::Rect;

// Pixels of the map view that differ between two pictures of the screen.
long changed_in(const Bitmap& a, const Bitmap& b, const Rect& r) {
    long n = 0;
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

// Distinct colours in the map view, up to a few: a picture of one colour is no map.
int colours_in(const Bitmap& a, const Rect& r) {
    std::vector<uint32_t> seen;
    for (int y = r.top; y < r.bottom && seen.size() < 8; y += 3)
        for (int x = r.left; x < r.right && seen.size() < 8; x += 3) {
            const uint32_t c = a.pixel(x, y) & 0xFFFFFF;
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    return static_cast<int>(seen.size());
}
}  // namespace

int ZoomSteps::step(qz7::MainWindow& w, int step, bool players_screen, const ZoomHooks& hooks) {
    if (!players_screen) return step;
    const Rect view = w.game_rect;
    const long area = static_cast<long>(view.width() / 2) * (view.height() / 2);
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "zoom run: %s (zoom %d)\n", what, w.zoom);
        done = true;
        return qz7::smoke::kPlayersScreenStep;
    };
    // Give a changed view a tick to reach the screen.
    if (++ticks_ < 2) return step;
    ticks_ = 0;
    switch (step) {
        case 80:
            if (w.zoom != 0) return fail("the game did not start at full size");
            full_size_ = hooks.screenshot();
            hooks.wheel(-1);
            return 81;
        case 81: {
            if (w.zoom != 2) return fail("the wheel did not zoom out to 2");
            zoomed_ = hooks.screenshot();
            hooks.save_png(zoom2_path, zoomed_);
            if (w.map_offset_x % 2 != 0) return fail("the view's column is odd");
            if (changed_in(full_size_, zoomed_, view) < area / 4)
                return fail("the map at zoom 2 looks as before");
            if (colours_in(zoomed_, view) < 4) return fail("the map at zoom 2 is blank");
            hooks.wheel(-1);
            return 82;
        }
        case 82: {
            if (w.zoom != 4) return fail("the wheel did not go on to the whole map");
            const Bitmap war_map = hooks.screenshot();
            hooks.save_png(war_map_path, war_map);
            if (changed_in(zoomed_, war_map, view) < area / 4) return fail("the whole map looks like zoom 2");
            if (colours_in(war_map, view) < 4) return fail("the whole map is blank");
            hooks.wheel(1);
            return 83;
        }
        case 83:
            if (w.zoom != 2) return fail("the wheel did not come back to 2");
            hooks.wheel(1);
            return 84;
        case 84: {
            if (w.zoom != 0) return fail("the wheel did not come back to full size");
            if (changed_in(hooks.screenshot(), zoomed_, view) < area / 4)
                return fail("full size looks like zoom 2");
            ok = true;
            done = true;
            return qz7::smoke::kPlayersScreenStep;
        }
        default:
            return fail("unknown step");
    }
}

}  // namespace smoke
