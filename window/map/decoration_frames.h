#pragma once
// Which marker frames the decorations of a unit or a resource show, whatever they are drawn onto: the
// map surface and the buffer of the current zoom share these rules, and their painters only place the
// frames and write the values.
#include <optional>
#include <string>
#include <vector>

#include "window/map_painting.h"

namespace qz7 {

// A frame of one of the window's sheets.
struct MarkerFrame {
    const plat::ddraw::SurfaceRef* surface;
    const std::optional<SpriteArray>* frames;
    int32_t k;
};

// Draws frame k of a sheet at tile (x, y) of the map surface when the sheet has it.
void draw_sheet_frame(MainWindow& w, const plat::ddraw::SurfaceRef& surface,
                      const std::optional<SpriteArray>& frames, int32_t k, int32_t x, int32_t y);
inline void draw_sheet_frame(MainWindow& w, const MarkerFrame& m, int32_t x, int32_t y) {
    draw_sheet_frame(w, *m.surface, *m.frames, m.k, x, y);
}

// The counter under a unit, none for a counter style past 1 or a unit neither of land nor of sea.
std::optional<MarkerFrame> counter_frame(const MainWindow& w, const Unit& u);
// The unit's national flag (3D figures) or military flag (counters).
MarkerFrame unit_flag_frame(const MainWindow& w, const Unit& u);
// The strength plate of a unit or a carrier.
MarkerFrame unit_strength_frame(const MainWindow& w, const Unit& u);
// Up to three level markers, in the order drawn.
std::vector<int32_t> unit_level_frames(MainWindow& w, const Unit& u);
// The air mode marker of a carrier, none for any other unit.
std::optional<int32_t> carrier_mode_frame(const Unit& u);
// The strength marker of the resource at (x, y), none where it shows none.
std::optional<int32_t> resource_strength_frame(MainWindow& w, int32_t x, int32_t y);
// The mode markers of a unit in the order drawn: its mode, then the raider mark. Paratroops and
// engineers show theirs on the map surface only.
std::vector<int32_t> unit_mode_frames(MainWindow& w, const Unit& u, bool map_surface);

// A value text over a marker: the text and the marker's corner relative to the tile corner.
struct MarkerText {
    std::string text;
    int32_t dx, dy;
};
// The mode and raider texts of a unit, in the order written.
std::vector<MarkerText> mode_value_texts(MainWindow& w, const Unit& u, bool map_surface);

// One strength digit: its frame on the digit sheet and its place relative to the tile corner.
struct StrengthDigit {
    int32_t frame;
    int32_t dx, dy;
};
// The digits of the unit at (x, y): a carrier shows its air group's strength, then its own.
std::vector<StrengthDigit> strength_digits(MainWindow& w, int32_t x, int32_t y);

// Copies frame k of the digit sheet to (px, py) of the target, when the sheet has it.
void blit_strength_digit(MainWindow& w, const plat::ddraw::SurfaceRef& target, int32_t k, int32_t px, int32_t py,
                         const char* routine);

// The 14 x 12 box over a marker whose corner is (xp, yp), where its text stands.
inline plat::gfx::Rect marker_text_box(int32_t xp, int32_t yp) { return {xp + 1, yp - 1, xp + 15, yp + 11}; }

// White text centred in the marker's text box.
void write_marker_text(MainWindow& w, plat::ddraw::Surface& surface, const std::string& text, int32_t xp, int32_t yp);
// The same on the full-size map surface, where a text the view's edge would cut is left out, as no text on
// the map is shown in part.
void write_map_marker_text(MainWindow& w, const std::string& text, int32_t xp, int32_t yp);

}  // namespace qz7
