#pragma once
// What the painters of the full-size map share: frame look-ups that never reach past a sheet, the
// mirrored frame numbers, the tile corner on the map surface and the visible window of tiles.
#include <optional>

#include "app/main_window.h"
#include "engine/constants.h"
#include "engine/game.h"

namespace qz7 {

// Frame k of a sheet, or null when the sheet is not loaded or has no frame k: a campaign may name a
// frame past the end of a sheet, and then nothing is drawn for it.
inline const SpriteFrame* sheet_frame(const std::optional<SpriteArray>& frames, int32_t k) {
    if (!frames || k < 1 || k > frames->count()) return nullptr;
    return &frames->item(k);
}

// A layer's frames; a sheet that is not loaded is a failure of the game's set-up.
inline const SpriteArray& loaded_frames(const std::optional<SpriteArray>& frames) {
    if (!frames) raise_void_call();
    return *frames;
}

// The unit frame that shows frame i facing the other way: frames are reversed within each group of 53.
constexpr int32_t mirrored_unit_frame(int32_t i) {
    const int32_t q = (i - 1) / 53, c = (i - 1) % 53;
    return 53 * q + 53 - c;
}

// The flag frame that shows country c's flag facing the other way: reversed within each row of five.
constexpr int32_t mirrored_flag_frame(int32_t c) { return c % 5 == 0 ? c - 4 : 10 * (c / 5) - c + 6; }

// The visible window of tiles, cut to the map's last column and row.
struct VisibleTiles {
    int32_t x0, y0, x1, y1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    // Odd columns of the last visible row are cut off by the view's edge.
    bool painted(int32_t x, int32_t y) const { return !(y == y1 && x % 2 != 0); }
};

inline VisibleTiles visible_tiles(MainWindow& w) {
    const int32_t x0 = w.map_offset_x, y0 = w.map_offset_y;
    const int32_t x1 = std::min(x0 + w.max_visible_horizontal_tiles() - 1, w.map_width - 1);
    const int32_t y1 = std::min(y0 + w.max_visible_vertical_tiles() - 1, w.map_height - 1);
    return {x0, y0, x1, y1};
}

// Whether a box on the map surface lies wholly in the part of it that the view shows (the first
// column and row of tiles, and the last column, are half out of it): no text on the map is shown in part.
inline bool shown_whole(const MainWindow& w, const plat::gfx::Rect& box) {
    const plat::gfx::Rect shown = w.view_source_rect();
    return box.left >= shown.left && box.right <= shown.right && box.top >= shown.top && box.bottom <= shown.bottom;
}

// The middle of a strength plate, where its figures stand: the plate less a rim of a quarter of its
// width and height. A name that finds no room clear of the plates may lie over a rim, not over this.
inline plat::gfx::Rect strength_figures_of(const plat::gfx::Rect& plate) {
    const int32_t rx = plate.width() / 4, ry = plate.height() / 4;
    return {plate.left + rx, plate.top + ry, plate.right - rx, plate.bottom - ry};
}

// The top-left corner of tile (x, y) on the map surface.
struct TileCorner {
    int32_t px, py;
};
inline TileCorner map_surface_corner(const MainWindow& w, int32_t x, int32_t y) {
    return {64 * (x - w.map_offset_x), 64 * (y - w.map_offset_y) + (x % 2 != 0 ? 32 : 0)};
}

// The top-left corner of tile (x, y) in the buffer of the current zoom: columns W - W/2 apart, odd
// columns half a tile lower.
inline TileCorner buffer_corner(const MainWindow& w, int32_t x, int32_t y) {
    const int32_t h = w.tile_height();
    return {(x - w.map_offset_x) * (w.tile_width() - w.half_tile_width()),
            x % 2 == 0 ? h * (y - w.map_offset_y) : h * (y - w.map_offset_y + 1) - w.half_tile_height()};
}

// The centre of tile (x, y) in the buffer of the current zoom.
inline TileCorner buffer_tile_centre(const MainWindow& w, int32_t x, int32_t y) {
    const int32_t h = w.tile_height();
    return {w.half_tile_width() + (w.tile_width() - w.half_tile_width()) * (x - w.map_offset_x),
            x % 2 == 0 ? h * (y - w.map_offset_y) + w.half_tile_height() : h * (y - w.map_offset_y + 1)};
}

inline Campaign& campaign_of(MainWindow& w) { return *w.game->campaign; }

// The unit at (x, y) of the unit map, or null.
inline Unit* unit_at(MainWindow& w, int32_t x, int32_t y) { return campaign_of(w).unit_map->item(x, y).get(); }

inline Country& country_of(MainWindow& w, int32_t id) { return *campaign_of(w).country_array->item(id); }

// The kinds whose raids are marked on the map: artillery, rail guns, bombers and the warships.
constexpr bool is_raider_kind(int32_t id) { return id == 9 || id == 10 || (id >= 15 && id <= 20); }

inline bool faces_left(const Unit& u) { return (u.edge_id & 32) != 0; }

// The fog map the painters read: the computer's while it moves or its turn is replayed under fog.
inline IntLayer& fog_view_map(MainWindow& w) {
    Campaign& c = campaign_of(w);
    const bool computer = w.game->options->fog_of_war && (w.ai_turn || w.playing_replay);
    return computer ? *c.ai_fog_of_war_map : *c.fog_of_war_map;
}

// The frame of a unit's picture on the unit sheet: a 3D figure facing left from the mirrored run, a
// counter of a fully mobilized minor country from its parent's block; none for such a minor country
// of no side, which has no block.
inline std::optional<int32_t> unit_picture_frame(MainWindow& w, const Unit& u) {
    const int32_t i = u.index;
    if (w.three_d_units) return faces_left(u) ? mirrored_unit_frame(i) : i;
    if (!CountryIdConstants::is_minor_country_id(u.country_id)) return i;
    const Country& country = country_of(w, u.country_id);
    if (country.mobilization != 100) return i;
    if (country.alignment == 2) return i + 53 * country.parent_id;
    if (country.alignment == 1) return i + 53 * (country.parent_id - 1);
    return std::nullopt;
}

// The first frame of a unit's silhouettes: five per counter style, style 1 for any other.
inline int32_t silhouette_group(const MainWindow& w, const Unit& u) {
    if (u.type_id == 1 && w.land_counter_style <= 1) return 5 * w.land_counter_style;
    if (u.type_id == 2 && w.naval_counter_style <= 1) return 5 * w.naval_counter_style;
    return 5;
}

// The weather drawn over tile (x, y): rain or fog 1, snow 2, sandstorms 3; 0 for none or with the
// weather option off.
inline int32_t weather_shown_at(MainWindow& w, int32_t x, int32_t y) {
    if (!w.game->options->weather) return 0;
    Campaign& c = campaign_of(w);
    const int32_t zone = c.weather_map->item(x, y);
    if (zone == 0) return 0;
    const int32_t secondary = c.weather_zone_list->i_th(zone)->secondary;
    return secondary >= 1 && secondary <= 3 ? secondary : 0;
}

}  // namespace qz7

namespace qz7 {

// The device context of a surface for one drawing operation, given back however the operation ends.
class SurfaceDc {
  public:
    explicit SurfaceDc(plat::ddraw::Surface& surface) : surface_(surface), dc_(surface.get_dc()) {}
    ~SurfaceDc() { surface_.release_dc(dc_); }
    SurfaceDc(const SurfaceDc&) = delete;
    SurfaceDc& operator=(const SurfaceDc&) = delete;
    plat::gfx::Dc& dc() { return *dc_; }

  private:
    plat::ddraw::Surface& surface_;
    plat::gfx::DcRef dc_;
};

}  // namespace qz7
