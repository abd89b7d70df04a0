// Where the map view lies in the window, how many tiles it shows, and the mapping between client
// points and map positions.
#include <algorithm>
#include <cmath>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "engine/core/failure.h"
#include "platform/ui/cursor.h"

// The geometry queries are const; a failure still reaches the window's failure handler by name.
#define QZ7_CONST_WINDOW_GUARD(routine)                                                                 \
    catch (...) {                                                                                       \
        ::qz7::handle_routine_failure(const_cast<MainWindow&>(*this), routine, std::current_exception()); \
    }

namespace qz7 {

using plat::gfx::Point;
using plat::gfx::Rect;

namespace {
// Room the frame leaves around the view: 64 pixels of the width and 128 of the height, with the view
// 7 pixels from the left and 21 from the top before the paddings.
constexpr int32_t outside_width = 64;
constexpr int32_t outside_height = 128;
constexpr int32_t view_left = 7;
constexpr int32_t view_top = 21;
}  // namespace

void MainWindow::change_cursot_to_wait() try {
    cursor = plat::ui::IDC_WAIT;
    plat::ui::set_cursor(*cursor);
}
QZ7_WINDOW_GUARD("change_cursot_to_wait")

void MainWindow::change_cursor_to_default() try {
    cursor = plat::ui::IDC_ARROW;
    plat::ui::set_cursor(*cursor);
}
QZ7_WINDOW_GUARD("change_cursor_to_default")

bool MainWindow::on_set_cursor(int hit_code) try {
    constexpr int HTCLIENT = 1;
    if (hit_code != HTCLIENT || !cursor) return false;
    plat::ui::set_cursor(*cursor);
    return true;
}
QZ7_WINDOW_GUARD("on_set_cursor")

int32_t MainWindow::map_pixel_width() const try {
    return map_width * 128 - (map_width - 1) * map_surface_tile_width;
}
QZ7_CONST_WINDOW_GUARD("map_pixel_width")

int32_t MainWindow::map_pixel_height() const try { return map_height * 64; }
QZ7_CONST_WINDOW_GUARD("map_pixel_height")

int32_t MainWindow::mini_map_pixel_width() const try {
    return map_width * 4 - (map_width - 1) * mini_map_tile_width;
}
QZ7_CONST_WINDOW_GUARD("mini_map_pixel_width")

int32_t MainWindow::mini_map_pixel_height() const try { return map_height * 2; }
QZ7_CONST_WINDOW_GUARD("mini_map_pixel_height")

int32_t MainWindow::primary_to_client_x() const try { return client_to_screen({0, 0}).x; }
QZ7_CONST_WINDOW_GUARD("primary_to_client_x")

int32_t MainWindow::primary_to_client_y() const try { return client_to_screen({0, 0}).y; }
QZ7_CONST_WINDOW_GUARD("primary_to_client_y")

int32_t MainWindow::max_visible_horizontal_tiles() const try {
    const int32_t step = tile_width() - half_tile_width();
    if (step <= 0) throw RuntimeFailure("No tile size at zoom " + std::to_string(zoom));
    const int32_t n = (game_rect.width() + half_tile_width()) / step;
    return map_width < n ? map_width : n;
}
QZ7_CONST_WINDOW_GUARD("max_visible_horizontal_tiles")

int32_t MainWindow::max_visible_vertical_tiles() const try {
    if (tile_height() <= 0) throw RuntimeFailure("No tile size at zoom " + std::to_string(zoom));
    const int32_t n = (game_rect.height() + tile_height()) / tile_height();
    return map_height < n ? map_height : n;
}
QZ7_CONST_WINDOW_GUARD("max_visible_vertical_tiles")

namespace {
struct ViewPlace {
    Rect rect;
    int32_t width_padding = 0, height_padding = 0;
};

// The view's rectangle and its margins for tiles w wide (h the column step's half) and tile_h high.
ViewPlace place_view(int32_t window_width, int32_t window_height, int32_t columns_on_map, int32_t w, int32_t h,
                     int32_t tile_h) {
    // The widest whole number of overlapping columns that fits the width left to the view.
    int32_t b = -1;
    while (b * w - (b - 1) * h <= window_width - outside_width) ++b;
    int32_t e = (b - 1) * w - (b - 2) * h;
    // An odd count of columns loses half a tile, so that the view ends on a column's centre.
    const int32_t n = std::min(columns_on_map, (e + h) / (w - h));
    if (n % 2 != 0) e -= h;
    ViewPlace v;
    v.width_padding = (window_width - e - outside_width) / 2;
    int32_t u = 0;
    while (u * tile_h <= window_height - outside_height) ++u;
    const int32_t rows_height = tile_h * (u - 1);
    v.height_padding = (window_height - rows_height - outside_height) / 2;
    v.rect = {v.width_padding + view_left, v.height_padding + view_top, v.width_padding + e + view_left,
              v.height_padding + rows_height + view_top};
    return v;
}
}  // namespace

void MainWindow::set_game_rect() {
    const int32_t w = tile_width(), h = half_tile_width(), tile_h = tile_height();
    if (w <= 0 || w - h <= 0 || tile_h <= 0) throw RuntimeFailure("No tile size at zoom " + std::to_string(zoom));
    const ViewPlace view = place_view(main_window_width, main_window_height, map_width, w, h, tile_h);
    game_rect = view.rect;
    width_padding = view.width_padding;
    height_padding = view.height_padding;
    const int32_t full_w = TileConstants::tile_width_at(0);
    const ViewPlace frame = place_view(main_window_width, main_window_height, map_width, full_w, full_w / 2,
                                       TileConstants::tile_height_at(0));
    frame_rect = frame.rect;
    frame_width_padding = frame.width_padding;
    frame_height_padding = frame.height_padding;
}

void MainWindow::set_map_rect() {
    const int32_t c = max_visible_horizontal_tiles();
    const int32_t r = max_visible_vertical_tiles();
    const int32_t left = width_padding + view_left, top = height_padding + view_top;
    map_rect = {left, top, left + 64 * (c - 1), top + 64 * (r - 1)};
}

int32_t MainWindow::visible_map_pixel_width() const try {
    const int32_t n = max_visible_horizontal_tiles();
    return n * tile_width() - (n - 1) * half_tile_width();
}
QZ7_CONST_WINDOW_GUARD("visible_map_pixel_width")

int32_t MainWindow::visible_map_pixel_height() const try {
    return max_visible_vertical_tiles() * tile_height();
}
QZ7_CONST_WINDOW_GUARD("visible_map_pixel_height")

bool MainWindow::mouse_on_rect(const Rect& rectangle, int32_t x, int32_t y) {
    return rectangle.left < x && x < rectangle.right && rectangle.top < y && y < rectangle.bottom;
}

bool MainWindow::mouse_on_tile(int32_t x, int32_t y) try {
    if (!filled_tile_dc) throw RuntimeFailure("The filled-tile mask is not loaded");
    return filled_tile_dc->get_pixel(x, y) != filled_tile_dc->get_pixel(0, 0);
}
QZ7_WINDOW_GUARD("mouse_on_tile")

std::optional<MapPosition> MainWindow::map_mouse_position(int32_t x, int32_t y) try {
    const int32_t w = tile_width(), h = tile_height(), w2 = half_tile_width(), h2 = half_tile_height();
    const int32_t mx = x - map_rect.left + w2;
    const int32_t my = y - map_rect.top + h2;
    // Left of or above the view there is no tile of the map.
    if (mx < 0 || my < 0) return std::nullopt;
    const int32_t n = max_visible_horizontal_tiles();
    std::optional<MapPosition> result;
    for (int32_t i = 0; i < n && !result; i += 2) {
        const int32_t box_left = (i / 2) * w;
        if (mx > box_left + w - 1) continue;
        const int32_t lx = mx - box_left;
        const int32_t row = my < h ? 0 : my / h;
        const int32_t ly = my - row * h;
        const auto px = static_cast<int32_t>(std::lround(static_cast<double>(lx) * 128.0 / w));
        const auto py = static_cast<int32_t>(std::lround(static_cast<double>(ly) * 64.0 / h));
        if (mouse_on_tile(px, py)) {
            result = MapPosition::make(map_offset_x + i, map_offset_y + row);
        } else {
            // A corner of the box belongs to the odd column on that side, one row up in the upper half.
            const int32_t column = lx < w2 ? map_offset_x + i - 1 : map_offset_x + i + 1;
            result = MapPosition::make(column, ly > h2 ? map_offset_y + row : map_offset_y + row - 1);
        }
    }
    if (!result || result->x < 0 || result->y < 0 || result->x > map_width - 1 || result->y > map_height - 1)
        return std::nullopt;
    return result;
}
QZ7_WINDOW_GUARD("map_mouse_position")

std::optional<Point> MainWindow::mouse_map_position(const MapPosition& position) try {
    const int32_t l = map_rect.left, t = map_rect.top, b = map_rect.bottom;
    auto over = [&](int32_t px, int32_t py) { return map_mouse_position(px, py) == position; };
    int32_t x = l + 5, y = t + 5;
    if (over(x, y)) return Point{x, y};
    // The last visible column shows its left half only: its samples lie up to half a tile past the
    // right edge of map_rect. Past that nothing is visible and the search ends.
    const int32_t last_x = map_rect.right + half_tile_width();
    for (;;) {
        y = t + 5;
        while (y < b - 2 && !over(x, y)) y += tile_height();
        if (!over(x, y)) x += half_tile_width();
        if (x > last_x) return std::nullopt;
        if (over(x, y)) return Point{x, y};
    }
}
QZ7_WINDOW_GUARD("mouse_map_position")

MapPosition MainWindow::scaled_map_mouse_position(const Rect& rectangle, int32_t x, int32_t y) const try {
    const int32_t width = std::abs(rectangle.width()), height = std::abs(rectangle.height());
    if (width == 0 || height == 0) throw RuntimeFailure("An empty overview rectangle");
    return MapPosition::make(map_width * (x - rectangle.left) / width, map_height * (y - rectangle.top) / height);
}
QZ7_CONST_WINDOW_GUARD("scaled_map_mouse_position")

MapPosition MainWindow::clamp_view_offsets(int32_t x, int32_t y) const {
    const int32_t n = max_visible_horizontal_tiles(), m = max_visible_vertical_tiles();
    // x may reach one column past the map, so that the last column shows with an even offset.
    const int32_t last_x = map_width - n + 1;
    if (x > last_x) x = last_x;
    if (x < 0) x = 0;
    const int32_t last_y = map_height - m;
    if (y > last_y) y = last_y;
    if (y < 0) y = 0;
    return MapPosition::make(x, y);
}

MapPosition MainWindow::scaled_map_offsets(const MapPosition& position) const try {
    const int32_t n = max_visible_horizontal_tiles(), m = max_visible_vertical_tiles();
    int32_t ox = position.x - n / 2;
    if (map_width - n < ox) ox = map_width - n;
    else if (ox < 0) ox = 0;
    if (ox % 2 != 0) ox = ox < map_width - 1 ? ox + 1 : ox - 1;
    int32_t oy = position.y - m / 2;
    if (map_height - m < oy) oy = map_height - m;
    else if (oy < 0) oy = 0;
    return clamp_view_offsets(ox, oy);
}
QZ7_CONST_WINDOW_GUARD("scaled_map_offsets")

void MainWindow::erase_surface(plat::ddraw::Surface& surface, const Rect& rectangle, uint32_t colour) try {
    if (surface.is_lost() == plat::ddraw::DDERR_SURFACELOST) return;
    log_directx_failure(*this, "erase_surface", surface.blt_color_fill(&rectangle, colour));
}
QZ7_WINDOW_GUARD("erase_surface")

}  // namespace qz7
