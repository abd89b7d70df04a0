#pragma once
// The main window's war-map picture in a dialog's map area: the campaign's own picture as it stands,
// or the drawn war map shrunk to the area through the corner of the main window's map surface.
#include <optional>

#include "engine/core/values.h"
#include "platform/gfx/dc.h"

namespace qz7 {

class MainWindow;

// Part of the picture enlarged over the whole area: `zoom` times, from the picture pixel `offset`.
struct WarMapView {
    int32_t zoom = 1;
    MapPosition offset;
};

// Without a view the picture is shown whole, copied as it stands when the campaign brings its own.
// Nothing is drawn while the main window's surfaces are lost.
void draw_war_map_picture(MainWindow& main, plat::gfx::Dc& buffer, const plat::gfx::Rect& area,
                          const std::optional<WarMapView>& view = std::nullopt);

// The map area of the map dialogs: the size of the main window's map view, 10 pixels in from the
// skin's corner (x0, y0).
plat::gfx::Rect map_dialog_area(int32_t x0, int32_t y0);
// In a timed network game the turn clock of the main window's info bar stays visible: a strip of
// `width` pixels of it copied into the dialog's buffer.
void keep_turn_clock(MainWindow& main, plat::gfx::Dc& buffer, int32_t width);

// The column and row steps of the whole map spread over `area`: the first column on its left edge, the
// last on its right, odd columns half a row lower.
struct HexSteps {
    float sx = 0, sy = 0;
};
HexSteps hex_steps(const plat::gfx::Rect& area, int32_t map_width, int32_t map_height);
// The rounded top-left corner of a w x h marker centred on map position (x, y).
plat::gfx::Point marker_corner(const plat::gfx::Rect& area, const HexSteps& steps, int32_t x, int32_t y, float w,
                               float h);
// The "?" of a raider the other side has seen, at a marker's corner: dark grey outlined in white.
void draw_raider_mark(plat::gfx::Dc& buffer, plat::gfx::Point corner);

}  // namespace qz7
