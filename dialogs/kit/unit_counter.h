#pragma once
// A unit drawn as a small counter in the unit dialogs, from the main window's zoom-independent
// sheets: the counter plate of its controlling major in the counter style of its kind, up to three
// research-level markers and the activation marker of its own country. Each piece goes into the
// dialog's back buffer with its corner colour left out; nothing is copied while surfaces are lost.
// The frame rules are shared; where each dialog puts the pieces is its own.
#include <cstdint>
#include <optional>

#include "engine/purchasing/unit_templates.h"
#include "platform/gfx/dc.h"

namespace qz7 {

class Game;
struct MapPosition;
class MainWindow;
class Unit;

// The counter plate's frame, none when the unit's kind has no plate in its style (style 2 or more).
std::optional<int32_t> counter_plate_frame(int32_t land_style, int32_t naval_style, const Unit& unit);
// Marker `line` (1 to 3) for the unit's level of that line (or for `level` when given), none while
// the level is 0.
std::optional<int32_t> level_marker_frame(Game& game, const Unit& unit, int32_t line,
                                          std::optional<int32_t> level = std::nullopt);
// The column of a country's pictures and markers: a major's own id, 9 for an Allied or neutral
// minor, 10 for an Axis minor.
int32_t marker_column(Game& game, int32_t country_id, int32_t control_id);

// The frame of the unit's own picture (its `index`) on the unzoomed sheet of the window's style, for
// the unit standing at `at`: 3D pictures of frozen and desert zones, and of a temperate zone in
// winter weather, come from their own blocks; military symbols of a mobilized minor take the block of
// its major.
int32_t unit_zoomless_picture_frame(MainWindow& window, const Unit& unit, const MapPosition& at);

void draw_counter_plate(MainWindow& window, plat::gfx::Dc& buffer, const Unit& unit, int32_t x, int32_t y);
void draw_level_marker(MainWindow& window, plat::gfx::Dc& buffer, const Unit& unit, int32_t line, int32_t x,
                       int32_t y, std::optional<int32_t> level = std::nullopt);
void draw_activation_marker(MainWindow& window, plat::gfx::Dc& buffer, const Unit& unit, int32_t x, int32_t y);

}  // namespace qz7
