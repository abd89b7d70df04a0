// The war map: the whole campaign map shrunk to the size of the window, for the whole-map view. It is
// painted at full size on map_surface one view-sized piece at a time, and each piece is shrunk into
// its place by one stretching copy, so the map is never held at full size as a whole.
#include <algorithm>

#include "app/failure_handling.h"
#include "window/map/map_layer.h"
#include "window/map_painting.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {
// Puts the view offsets back however the painting ends.
class KeptOffsets {
  public:
    explicit KeptOffsets(MainWindow& w) : w_(w), x_(w.map_offset_x), y_(w.map_offset_y) {}
    ~KeptOffsets() {
        w_.map_offset_x = x_;
        w_.map_offset_y = y_;
    }
    KeptOffsets(const KeptOffsets&) = delete;
    KeptOffsets& operator=(const KeptOffsets&) = delete;

  private:
    MainWindow& w_;
    int32_t x_, y_;
};
}  // namespace

void MainWindow::draw_war_map_to_war_map_buffer() {
    try {
        const KeptOffsets kept(*this);
        war_map_undrawable_width = 0;
        war_map_undrawable_height = 0;
        const int32_t W = main_window_width, H = main_window_height;
        if (!war_map_buffer_surface || !map_surface) raise_void_call();
        erase_surface(*war_map_buffer_surface, Rect{0, 0, W, H}, 0);
        // A view of one column or one row has no area at full size.
        if (map_rect.width() > 0 && map_rect.height() > 0)
            erase_surface(*map_surface, Rect{0, 0, map_rect.width(), map_rect.height()}, 0);
        // The map without its outer half tile is what the window shows; a map of one column or one
        // row has nothing inside that and stays black.
        const int32_t inner_width = map_pixel_width() - 128, inner_height = map_pixel_height() - 64;
        if (inner_width <= 0 || inner_height <= 0) return;
        // A piece is the view's full-size width and height, never more than the window, and always a
        // whole number of columns and rows, so that the next piece starts where this one ends. The
        // view shares one column and one row with the next piece; one column or row at least is
        // passed each time, so that a view of a single column still comes to an end.
        const int32_t columns = std::max(1, std::min(max_visible_horizontal_tiles() - 1, W / 64));
        const int32_t rows = std::max(1, std::min(max_visible_vertical_tiles() - 1, H / 64));
        const int32_t w = 64 * columns, h = 64 * rows;
        const int32_t pw = W * w / inner_width, ph = H * h / inner_height;
        const Campaign& c = campaign_of(*this);
        const SpriteArray& tiles = loaded_frames(tile_sprite_array);
        Rect source{64, 32, 64 + w, 32 + h};
        Rect dest{0, 0, pw, ph};
        // A piece that would reach past the window or the map's last column or row is cut to what is
        // left of the map: its full-size width less half a tile at each end.
        auto cut_right = [&] {
            if (dest.right > W || map_offset_x + columns > map_width - 1) {
                dest.right = W;
                source.right = (map_width - map_offset_x) * 128 - (map_width - 1 - map_offset_x) * 64 - 64;
            }
        };
        auto cut_bottom = [&] {
            if (dest.bottom > H) {
                dest.bottom = H;
                source.bottom = (map_height - map_offset_y) * 64 - 32;
            }
        };
        map_offset_y = 0;
        cut_bottom();
        while (map_offset_y <= map_height - 2) {
            map_offset_x = 0;
            source.right = 64 + w;
            dest.left = 0;
            dest.right = pw;
            cut_right();
            while (map_offset_x <= map_width - 1) {
                draw_map_layer_on_map_surface(c.tile_map, tiles, tile_surface);
                if (borders) draw_border_on_map_surface();
                const bool has_source = source.right > source.left && source.bottom > source.top;
                if (!has_source) {
                    if (source.right <= source.left) war_map_undrawable_width = dest.right - dest.left;
                    if (source.bottom <= source.top) war_map_undrawable_height = dest.bottom - dest.top;
                } else if (!lost_surfaces()) {
                    log_directx_failure(*this, "draw_war_map_to_war_map_buffer",
                                        war_map_buffer_surface->blt(&dest, *map_surface, &source,
                                                                    plat::ddraw::DDBLT_WAIT));
                }
                map_offset_x += columns;
                dest.left = dest.right;
                dest.right = dest.left + pw;
                cut_right();
            }
            map_offset_y += rows;
            dest.top = dest.bottom;
            dest.bottom = dest.top + ph;
            cut_bottom();
        }
    } catch (...) {
        // What was painted so far stays; the map is recomposed after this in any case.
        log_recovered_failure(*this, "draw_war_map_to_war_map_buffer", std::current_exception());
    }
}

void MainWindow::reset_war_map_surface() try {
    // A campaign's own picture of the map stands in for the war map. Outside a game there is none.
    if (!game || !war_map_buffer_surface || map_bitmap) return;
    if (!lost_surfaces()) draw_war_map_to_war_map_buffer();
}
QZ7_WINDOW_GUARD("reset_war_map_surface")

}  // namespace qz7
