#include "platform/ui/cursor.h"

#include "platform/ui/window_system.h"

namespace plat::ui {

namespace {

void put(MonochromeCursor& c, int x, int y, bool black) {
    if (x < 0 || y < 0 || x >= MonochromeCursor::kSize || y >= MonochromeCursor::kSize) return;
    const uint32_t bit = 1u << (31 - x);
    c.mask[static_cast<size_t>(y)] |= bit;
    if (black)
        c.data[static_cast<size_t>(y)] |= bit;
    else
        c.data[static_cast<size_t>(y)] &= ~bit;
}

// The glass: a black ring round a white lens at the top-left, a thick black handle towards the
// bottom-right, and the sign in the lens. The hot spot sits on the ring's top-left.
MonochromeCursor magnifier(bool plus) {
    MonochromeCursor c;
    c.hot_spot = {1, 1};
    constexpr int cx = 10, cy = 10;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 <= 7 * 7)
                put(c, x, y, false);
            else if (d2 <= 10 * 10)
                put(c, x, y, true);
        }
    for (int t = 0; t < 12; ++t)
        for (int w = -2; w <= 2; ++w) {
            put(c, 17 + t + w, 17 + t, true);
            put(c, 17 + t, 17 + t + w, true);
        }
    for (int i = -4; i <= 4; ++i)
        for (int w = -1; w <= 0; ++w) {
            put(c, cx + i, cy + w, true);
            if (plus) put(c, cx + w, cy + i, true);
        }
    return c;
}

}  // namespace

std::optional<MonochromeCursor> program_cursor(int id) {
    if (id == ZOOM_IN_CURSOR) return magnifier(true);
    if (id == ZOOM_OUT_CURSOR) return magnifier(false);
    return std::nullopt;
}

int set_cursor(int id) {
    int previous = windows().current_cursor();
    windows().apply_cursor(id);
    return previous;
}

int current_cursor() {
    return windows().current_cursor();
}

int show_cursor(bool show) {
    return windows().show_cursor(show);
}

}  // namespace plat::ui
