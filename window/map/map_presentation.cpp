// The map from its surfaces to the screen: the whole view or the box around one position, from the
// painted map (the base) or from the buffer with the overlays, in full screen onto the primary
// surface and in a window through a memory device context.
#include "app/failure_handling.h"
#include "app/main_window.h"

namespace qz7 {

using namespace plat::ddraw;
using plat::gfx::Rect;

// An empty reference counts as lost and is tested first, so is_lost() is not called through it. A
// false result therefore also tells the caller that the reference may be dereferenced.
bool MainWindow::surface_lost(const SurfaceRef& surface) const {
    return !surface || surface->is_lost() == DDERR_SURFACELOST;
}

// The roles shift by one surface with the zoom: map_buffer_surface takes the overlays at zoom 0
// but is the painted base at the other zooms, where zoom_buffer_surface takes the overlays. Code
// that writes to map_buffer_surface directly must know which role it has.
SurfaceRef MainWindow::base_surface() const { return zoom == 0 ? map_surface : map_buffer_surface; }

SurfaceRef MainWindow::buffer_surface() const { return zoom == 0 ? map_buffer_surface : zoom_buffer_surface; }

namespace {
struct ViewSize {
    int32_t width, height;
};
}  // namespace

// The view's extent at a zoom other than 0: the game rectangle, or the map's own extent from the
// first column's centre to the last one's when every column (row) fits.
static ViewSize zoomed_view(const MainWindow& w) {
    const int32_t n = w.max_visible_horizontal_tiles(), m = w.max_visible_vertical_tiles();
    const int32_t tw = w.tile_width(), th = w.tile_height(), w2 = w.half_tile_width();
    // The second branch reduces to (tw - w2) * (map_width - 1), one column step for each column
    // after the first. With tw 64, w2 32 and 10 columns: 64 * 9 - 32 * 8 - 32 = 288, which is 32 *
    // 9. When n equals map_width the map's own extent is taken.
    const int32_t wv = n < w.map_width ? w.game_rect.width() : tw * (w.map_width - 1) - w2 * (w.map_width - 2) - w2;
    const int32_t hv = m < w.map_height ? w.game_rect.height() : th * w.map_height - th;
    return {wv, hv};
}

// The surfaces hold a margin to the left of and above what the view shows, so the source starts
// inside them: by the map surface's tile measures at zoom 0, by half a tile at the zooms between.
Rect MainWindow::view_source_rect() const {
    if (zoom == 0)
        return {map_surface_tile_width, map_surface_tile_height, map_surface_tile_width + map_rect.width(),
                map_surface_tile_height + map_rect.height()};
    // At zoom 4 there is no margin: the rectangle is the one draw_war_map_to_buffer fills, from
    // the surface's origin.
    if (zoom == 4) return {0, 0, game_rect.width(), game_rect.height()};
    const ViewSize v = zoomed_view(*this);
    return {half_tile_width(), half_tile_height(), half_tile_width() + v.width, half_tile_height() + v.height};
}

Rect MainWindow::view_dest_rect() const {
    if (zoom == 0) return map_rect;
    const ViewSize v = zoomed_view(*this);
    return {game_rect.left, game_rect.top, game_rect.left + v.width, game_rect.top + v.height};
}

void MainWindow::present(Surface& source, const Rect& source_rect, const Rect& dest, const char* routine,
                         bool whole_view) {
    // The primary surface is addressed in screen pixels while dest is in client pixels, hence the
    // offset. This path copies just the given rectangle and adds no black surround.
    if (full_screen) {
        const Rect on_screen = dest.offset(primary_to_client_x(), primary_to_client_y());
        log_directx_failure(*this, routine, primary_surface->blt(&on_screen, source, &source_rect, DDBLT_WAIT));
        return;
    }
    // The whole view goes through a bitmap of the view's size; where the map is smaller than the view
    // the rest of it (black) is shown too. The bitmap is kept for the next frame and cleared to black
    // first, as a new one would be: a new one every frame cost the allocation of the whole view.
    const int32_t width = whole_view ? (zoom == 0 ? map_rect.width() : game_rect.width()) : dest.width();
    const int32_t height = whole_view ? (zoom == 0 ? map_rect.height() : game_rect.height()) : dest.height();
    // An empty box, or a view without extent, ends here before a bitmap of that size is asked for.
    if (width <= 0 || height <= 0) return;
    plat::gfx::BitmapRef& through = view_present_bitmap;
    // One bitmap member serves whole views and single boxes alike and holds the last size used, so
    // a call with another size replaces it.
    if (!through || through->width() != width || through->height() != height) {
        through = plat::gfx::create_compatible_bitmap(*client_dc, width, height);
    } else {
        // Without the clearing, a picture smaller than the bitmap would leave the previous frame's
        // pixels around it.
        through->fill(through->bounds(), 0);
    }
    const plat::gfx::DcRef memory = plat::gfx::create_compatible_dc(client_dc.get());
    memory->select(through);
    // The picture goes to the bitmap's origin, and dest gives its size alone; dest's position is
    // applied by the copy to the window below. That copy takes the bitmap's full width and height,
    // which brings the black remainder along.
    source.blt_to_dc(*memory, &source_rect, {0, 0, dest.width(), dest.height()});
    plat::gfx::bit_blt(*client_dc, dest.left, dest.top, width, height, memory.get(), 0, 0, plat::gfx::SRCCOPY);
}

void MainWindow::draw_map_to_screen() try {
    // The main screen has no map.
    if (!map_surface) return;
    const SurfaceRef source = zoom == 0 ? map_surface : map_buffer_surface;
    if (surface_lost(source) || (full_screen && surface_lost(primary_surface))) return;
    present(*source, view_source_rect(), view_dest_rect(), "draw_map_to_screen", true);
}
QZ7_WINDOW_GUARD("draw_map_to_screen")

void MainWindow::draw_map_to_screen_from_buffer() try {
    if (zoom == 0) {
        if (lost_surfaces()) return;
    } else if (surface_lost(zoom_buffer_surface) || (full_screen && surface_lost(primary_surface))) {
        return;
    }
    present(*buffer_surface(), view_source_rect(), view_dest_rect(), "draw_map_to_screen_from_buffer", true);
}
QZ7_WINDOW_GUARD("draw_map_to_screen_from_buffer")

void MainWindow::draw_map_surface_to_buffer() try {
    if (zoom == 4 || lost_surfaces()) return;
    // Base and buffer share one pixel layout, so the visible part is copied to the same place.
    // This overwrites the overlays drawn there before.
    const Rect visible{0, 0, visible_map_pixel_width(), visible_map_pixel_height()};
    const char* routine = zoom == 0 ? "draw_map_to_buffer(1)" : "draw_map_to_buffer(2)";
    if (zoom != 0 && surface_lost(zoom_buffer_surface)) return;
    if (!buffer_surface() || !base_surface()) raise_void_call();
    log_directx_failure(*this, routine, buffer_surface()->blt_fast(0, 0, *base_surface(), visible, DDBLTFAST_WAIT));
}
QZ7_WINDOW_GUARD("draw_map_surface_to_buffer")

bool MainWindow::has_entry_box(int32_t x, int32_t y) const {
    // Odd columns stand half a tile lower than even ones. With offset 10 and 8 visible rows, the
    // last row is 17: column 4 has a box there, column 3 has none.
    const int32_t n = max_visible_horizontal_tiles(), m = max_visible_vertical_tiles();
    if (x < map_offset_x || x > map_offset_x + n - 1 || y < map_offset_y || y > map_offset_y + m - 1) return false;
    // An odd column of the last visible row is cut off by the view's edge.
    return !(y == map_offset_y + m - 1 && x % 2 != 0);
}

namespace {
// Cuts a run [start, start + length) to [0, limit); the start moves up to 0 where it lay before.
void clip(int32_t& start, int32_t& length, int32_t limit) {
    // With start -64 and length 128 the run becomes 0 and 64. With length 50 it becomes -14 and
    // the start stays negative, which callers take as nothing to draw. A start past the limit
    // likewise gives a negative length.
    if (start < 0) {
        length += start;
        if (length > 0) start = 0;
    } else if (start + length > limit) {
        length = limit - start;
    }
}
}  // namespace

void MainWindow::draw_map_entry_to_buffer(int32_t x, int32_t y, int32_t dx, int32_t dy) try {
    if (!has_entry_box(x, y) || zoom == 4) return;
    const int32_t w = tile_width(), h = tile_height(), w2 = half_tile_width(), h2 = half_tile_height();
    int32_t tx = (w - w2) * (x - map_offset_x) + dx;
    // For row 2 of the view with h 64 and h2 32, an even column starts at 128 and an odd one at 64
    // * 3 - 32 = 160.
    int32_t ty = x % 2 == 0 ? h * (y - map_offset_y) : h * (y - map_offset_y + 1) - h2;
    ty = ty + dy - h2;
    // Together with the start moved up by h2, two tile heights cover the tile and half a tile on
    // either side of it.
    int32_t width = w, height = 2 * h;
    const int32_t vw = visible_map_pixel_width(), vh = visible_map_pixel_height();
    // BltFast does no clipping of its own, so the box must be cut to the visible pixels first.
    clip(ty, height, vh);
    clip(tx, width, vw);
    if (tx < 0 || tx >= vw || ty < 0 || ty >= vh || width <= 0 || height <= 0 || lost_surfaces()) return;
    if (zoom != 0 && surface_lost(zoom_buffer_surface)) return;
    log_directx_failure(*this, "draw_map_entry_to_buffer",
                        buffer_surface()->blt_fast(tx, ty, *base_surface(), {tx, ty, tx + width, ty + height},
                                                   DDBLTFAST_WAIT));
}
QZ7_WINDOW_GUARD("draw_map_entry_to_buffer")

void MainWindow::draw_map_entry_to_screen(const MapPosition& position) try {
    if (zoom != 0) {
        draw_map_to_screen();
        return;
    }
    if (!has_entry_box(position.x, position.y)) return;
    const int32_t n = max_visible_horizontal_tiles(), m = max_visible_vertical_tiles();
    const int32_t c = position.x - map_offset_x, r = position.y - map_offset_y;
    const bool odd = position.x % 2 != 0;
    const int32_t l = map_rect.left, t = map_rect.top, b = map_rect.bottom;
    // Tiles are 128 by 64 here with columns 64 apart. A surface pixel appears 64 further left and
    // 32 further up on the screen, which the branches below keep in step: in column 0 sx becomes
    // 64 while screen_x is the view's left edge.
    int32_t sx = 64 * c, sy = odd ? 64 * r + 32 : 64 * r;
    int32_t screen_x, width;
    if (c == 0) {
        screen_x = l, sx += 64, width = 64;
    } else if (c == n - 1) {
        screen_x = l + 64 * c - 64, width = 64;
    } else {
        screen_x = l + 64 * c - 64, width = 128;
    }
    int32_t screen_y, height;
    if (r == 0 && !odd) {
        screen_y = t, sy += 32, height = 32;
    } else if (r == 0) {
        screen_y = t + 64 * r, height = 64;
    } else if (r == m - 1) {
        // An even column gets here, since has_entry_box refuses odd ones in the last row; its
        // lower half lies outside the view.
        screen_y = t + 64 * r - 32, height = 32;
    } else {
        screen_y = odd ? t + 64 * r : t + 64 * r - 32, height = 64;
    }
    if (r != 0) {
        // Half a tile above and below, for what a moving sprite touches.
        sy -= 32, screen_y -= 32, height += 64;
        // The bottom alone needs a cut: in row 1 an even column's box, moved up, starts exactly at
        // the view's top.
        if (screen_y + height > b) height = b - screen_y;
    }
    // mouse_on_rect is given the box's corner here, not the pointer's position.
    if (!mouse_on_rect({l - 1, t - 1, map_rect.right, b}, screen_x, screen_y) || height <= 0 || lost_surfaces())
        return;
    present(*map_surface, {sx, sy, sx + width, sy + height}, {screen_x, screen_y, screen_x + width, screen_y + height},
            "draw_map_entry_to_screen", false);
}
QZ7_WINDOW_GUARD("draw_map_entry_to_screen")

void MainWindow::draw_map_entry_to_screen_from_buffer(const MapPosition& position, int32_t dx, int32_t dy) try {
    if (zoom != 0) {
        draw_map_to_screen_from_buffer();
        return;
    }
    if (!has_entry_box(position.x, position.y)) return;
    const int32_t c = position.x - map_offset_x, r = position.y - map_offset_y;
    int32_t tx = 64 * c + dx;
    // The box reaches a whole tile above and below the tile, 192 pixels in all, and dx and dy
    // shift it.
    int32_t ty = (position.x % 2 == 0 ? 64 * r : 64 * r + 32) + dy - 64;
    int32_t width = 128, height = 192;
    clip(ty, height, visible_map_pixel_height());
    clip(tx, width, visible_map_pixel_width());
    const Rect& v = map_rect;
    int32_t x = v.left + tx - 64, y = v.top + ty - 32;
    if (y < v.top) {
        // Source and screen positions must move by the same cut. For the view's first tile, even
        // column and no shift, ty is clipped from -64 to 0 and the height to 128; y is then 32
        // above the view, so ty becomes 32 and the height 96.
        const int32_t cut = v.top - y;
        ty += cut, height -= cut, y = v.top;
    }
    if (x < v.left) {
        const int32_t cut = v.left - x;
        tx += cut, width -= cut, x = v.left;
    }
    if (y + height > v.bottom) height = v.bottom - y;
    if (x + width > v.right) width = v.right - x;
    if (x < v.left || x >= v.right || y < v.top || y >= v.bottom || width <= 0 || height <= 0 || lost_surfaces())
        return;
    const Rect source{tx, ty, tx + width, ty + height};
    if (full_screen) {
        log_directx_failure(*this, "draw_map_entry_to_screen_from_buffer",
                            primary_surface->blt_fast(x + primary_to_client_x(), y + primary_to_client_y(),
                                                      *map_buffer_surface, source, DDBLTFAST_WAIT));
        return;
    }
    present(*map_buffer_surface, source, {x, y, x + width, y + height}, "draw_map_entry_to_screen_from_buffer", false);
}
QZ7_WINDOW_GUARD("draw_map_entry_to_screen_from_buffer")

void MainWindow::draw_map_to_buffer_dc() try {
    if (lost_surfaces()) return;
    const Rect source = view_source_rect();
    (zoom == 0 ? map_surface : map_buffer_surface)->blt_to_dc(*client_buffer_dc, &source, view_dest_rect());
}
QZ7_WINDOW_GUARD("draw_map_to_buffer_dc")

void MainWindow::draw_war_map_to_buffer() try {
    if (surface_lost(map_buffer_surface) || surface_lost(war_map_buffer_surface)) return;
    const Rect source{0, 0, main_window_width - war_map_undrawable_width,
                      main_window_height - war_map_undrawable_height};
    // The two rectangles may differ in size, and Blt stretches the picture to fit, which BltFast
    // cannot do.
    const Rect dest{0, 0, game_rect.width(), game_rect.height()};
    log_directx_failure(*this, "draw_war_map_to_buffer",
                        map_buffer_surface->blt(&dest, *war_map_buffer_surface, &source, DDBLT_WAIT));
}
QZ7_WINDOW_GUARD("draw_war_map_to_buffer")

}  // namespace qz7
