#pragma once
// System cursors and the show counter: the cursor shows while the counter is not negative.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/gfx/geometry.h"

namespace plat::ui {

constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;

// The program's own cursors: a magnifying glass with a plus in its lens, and with a minus.
constexpr int ZOOM_IN_CURSOR = 107;
constexpr int ZOOM_OUT_CURSOR = 108;

// A 32 x 32 monochrome cursor, one bit a pixel, rows from the top, the leftmost pixel in the high bit.
// Where `mask` is set the pixel shows: black with `data` set, white without; elsewhere the screen.
struct MonochromeCursor {
    static constexpr int kSize = 32;
    std::array<uint32_t, kSize> data{};
    std::array<uint32_t, kSize> mask{};
    gfx::Point hot_spot;

    bool shown(int x, int y) const { return (mask[static_cast<size_t>(y)] >> (31 - x)) & 1u; }
    bool black(int x, int y) const { return shown(x, y) && ((data[static_cast<size_t>(y)] >> (31 - x)) & 1u); }
};

// The picture of a program cursor, drawn here rather than read from a file; none for a system cursor.
std::optional<MonochromeCursor> program_cursor(int id);

// Makes `id` the current cursor; returns the previous one.
int set_cursor(int id);
int current_cursor();
// Adds one to (show) or takes one from the counter; returns the new value.
int show_cursor(bool show);

}  // namespace plat::ui
