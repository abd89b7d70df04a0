// The rectangles of the HUD around the map view: the info-bar thirds, the texts below the map, the
// mini map, the flag row and the game-menu buttons. Each is measured anew from the window's size, the
// frame the map view lies in and the box bitmaps of the moment. The frame keeps its full-size place at
// every zoom, so that the boxes and the game menu do not move when the view shrinks; only the
// national-morale flags, which lie on the view itself, follow the view.
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {
using plat::gfx::height_of;
using plat::gfx::width_of;

namespace {

using plat::gfx::Rect;

}  // namespace

// The HUD's centre line: the window's middle, 7 pixels right of it as the frame lies.
#define QZ7_HUD_X (frame_rect.left + main_window_width / 2 - frame_width_padding)

int32_t MainWindow::date_box_left() const {
    return QZ7_HUD_X - width_of(date_mini_map_box_bitmap) / 2 - 7;
}

int32_t MainWindow::box_row_top() const { return frame_rect.bottom + 2; }

int32_t MainWindow::resource_box_left() const {
    return QZ7_HUD_X + width_of(date_mini_map_box_bitmap) / 2 - 7;
}

Rect MainWindow::info_bar_left_text_rect() const {
    const int32_t iw = width_of(info_bar_bitmap);
    const int32_t bx = QZ7_HUD_X - iw / 2, by = frame_rect.top - height_of(info_bar_bitmap);
    return {bx - 7, by, bx + iw / 3 - 7, by + 18};
}

Rect MainWindow::info_bar_middle_text_rect() const {
    const int32_t iw = width_of(info_bar_bitmap);
    const int32_t bx = QZ7_HUD_X - iw / 2, by = frame_rect.top - height_of(info_bar_bitmap);
    return {bx + iw / 3 - 7, by, bx + (iw / 3) * 2 - 7, by + 18};
}

Rect MainWindow::info_bar_right_text_rect() const {
    const int32_t iw = width_of(info_bar_bitmap);
    const int32_t bx = QZ7_HUD_X - iw / 2, by = frame_rect.top - height_of(info_bar_bitmap);
    return {bx + (iw / 3) * 2 - 7, by, bx + iw - 7, by + 18};
}

Rect MainWindow::info_bar_industry_rect() const {
    const Rect r = info_bar_right_text_rect();
    return {r.right - 52, r.top, r.right, r.bottom};
}

Rect MainWindow::date_text_rect() const {
    const int32_t dw = width_of(date_mini_map_box_bitmap);
    const int32_t dl = QZ7_HUD_X - dw / 2, dr = QZ7_HUD_X + dw / 2, b = frame_rect.bottom;
    return {dl - 5, b + 4, dr - 5, b + 21};
}

Rect MainWindow::unit_text_rect_1() const {
    const int32_t dl = QZ7_HUD_X - width_of(date_mini_map_box_bitmap) / 2, b = frame_rect.bottom;
    return {dl - 299, b + 7, dl + 1, b + 23};
}

Rect MainWindow::working_text_rect() const {
    const Rect r = unit_text_rect_1();
    return {r.left - 65, r.top, r.right, r.bottom};
}

Rect MainWindow::hud_box_rect() const {
    const int32_t xd = date_box_left();
    return {xd + 2, frame_rect.bottom + 23, xd + 278, frame_rect.bottom + 99};
}

Rect MainWindow::game_menu_button_rect(int32_t k) const {
    const int32_t top = frame_rect.top - 2 + 46 * (k - 1);
    return {frame_rect.right + 5, top, frame_rect.right + 54, top + 42};
}

std::vector<Rect> MainWindow::flag_rect_array() {
    const int32_t n = game ? game->major_country_list_count() : 0;
    const int32_t dr = QZ7_HUD_X + width_of(date_mini_map_box_bitmap) / 2, b = frame_rect.bottom;
    int32_t gap = 5, first = dr - 3;
    if (n != 8) {
        gap = round_half_away(static_cast<double>(312 - 35 * n) / static_cast<double>(n + 1));
        first = dr - 3 + gap / 2;
    }
    std::vector<Rect> flags;
    for (int32_t k = 0; k <= 8; ++k) {
        const int32_t left = first + k * (35 + gap);
        flags.push_back({left, b + 11, left + 35, b + 33});
    }
    return flags;
}

std::optional<Rect> MainWindow::flag_strip_rect() {
    const int32_t n = game ? game->major_country_list_count() : 0;
    if (n < 1 || n > 8) return std::nullopt;
    const std::vector<Rect> flags = flag_rect_array();
    return Rect{flags[1].left, flags[1].top, flags[static_cast<size_t>(n)].right, flags[static_cast<size_t>(n)].bottom};
}

RectArray MainWindow::morale_flag_rect_array() {
    const int32_t n = game ? game->major_country_list_count() : 0;
    const int32_t fw = main_window_width == 1024 && n == 8 ? 106 : 128;
    const int32_t row = n * fw + 2 * (n - 1);
    RectArray flags(8);
    for (int32_t k = 1; k <= 8; ++k) {
        const int32_t left = main_window_width / 2 - row / 2 + (k - 1) * (fw + 2);
        flags.put({left, game_rect.top + 1, left + fw, game_rect.top + 19}, k);
    }
    return flags;
}

#undef QZ7_HUD_X

}  // namespace qz7
