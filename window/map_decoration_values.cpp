// The strength, level and mode markers of units and resources on the map surface, and the short value
// texts written beside the level and mode markers.
#include <string>

#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {
// Paints each marker in two steps: a frame from a sprite sheet first, then its number or word on
// top, so the value call has to follow the marker call. Strength numbers are digit sprites, while
// level and mode values are outlined text. The methods pass only tile coordinates between them and
// look the unit or resource up again, so the tile has to hold one. draw_unit_mode_on_map_surface
// decides whether a mode is shown at all, and draw_mode_value_on_map_surface relies on that when
// it picks the word. A frame the sheet does not have is skipped without an error.
void place(MainWindow& w, const plat::ddraw::SurfaceRef& surface, const std::optional<SpriteArray>& frames, int32_t k,
           int32_t x, int32_t y) {
    if (const SpriteFrame* f = sheet_frame(frames, k)) w.draw_sprite_on_map_surface(surface, *f, x, y);
}

// White text centred in the 14 x 12 box over a marker whose corner is (xp, yp).
void write_marker_text(MainWindow& w, const std::string& text, int32_t xp, int32_t yp) {
    // Tested before the device context is taken from the map surface, so nothing is written while
    // surfaces are lost.
    if (w.lost_surfaces()) return;
    SurfaceDc surface(*w.map_surface);
    DrawingRoutines::draw_outlined_text(surface.dc(), &surface.dc(), text, {xp + 1, yp - 1, xp + 15, yp + 11},
                                        TEXT_CENTRED, Fonts::arial_14_semibold_font(), white, black, false, false,
                                        false);
}
}  // namespace

void MainWindow::draw_unit_strength_on_map_surface(int32_t x, int32_t y) try {
    // Units with id 19 have a marker sheet of their own; in both sheets the frame is the unit's
    // control_id, not its country_id.
    const Unit& u = *campaign_of(*this).unit_map->item(x, y);
    if (u.id == 19)
        place(*this, carrier_strength_surface, carrier_strength_sprite_array, u.control_id, x, y);
    else
        place(*this, strength_surface, strength_sprite_array, u.control_id, x, y);
    draw_strength_value_on_map_surface(x, y);
}
QZ7_WINDOW_GUARD("draw_unit_strength_on_map_surface")

void MainWindow::draw_resource_strength_on_map_surface(int32_t x, int32_t y) try {
    Campaign& c = campaign_of(*this);
    const Tile& t = *c.tile_map->item(x, y);
    const Resource& r = *c.resource_map->item(x, y);
    // The first and last columns of the map never show the marker.
    if (x == 0 || x == map_width - 1) return;
    // Strength 6 and up takes frames 1 to 3, strength 5 and below the matching frame three higher.
    const bool strong = r.strength > 5;
    int32_t k;
    // Mobilization is read from the tile's own country but the alignment from its controller. With
    // mobilization at 100 and a controller of alignment 2, strength 6 gives frame 1 and strength 5
    // gives frame 4; a controller of any alignment but 1 or 2 gets no marker.
    if (country_of(*this, t.country_id).mobilization == 100) {
        const int32_t controller = country_of(*this, t.control_id).alignment;
        if (controller == 2)
            k = strong ? 1 : 4;
        else if (controller == 1)
            k = strong ? 2 : 5;
        else
            return;
    } else if (CountryIdConstants::is_major_country_id(t.country_id)) {
        // Below full mobilization only a major country's resource is marked, whoever controls the
        // tile.
        k = strong ? 3 : 6;
    } else {
        return;
    }
    place(*this, resource_strength_surface, resource_strength_sprite_array, k, x, y);
    draw_resource_strength_value_on_map_surface(x, y);
}
QZ7_WINDOW_GUARD("draw_resource_strength_on_map_surface")

void MainWindow::draw_resource_level_on_map_surface(int32_t x, int32_t y) try {
    Campaign& c = campaign_of(*this);
    const Resource& r = *c.resource_map->item(x, y);
    // Level 0 draws neither the marker nor its number.
    if (r.level <= 0) return;
    place(*this, resource_level_surface, resource_level_sprite_array, c.tile_map->item(x, y)->control_id, x, y);
    draw_resource_level_value_on_map_surface(x, y);
}
QZ7_WINDOW_GUARD("draw_resource_level_on_map_surface")

void MainWindow::draw_resource_level_value_on_map_surface(int32_t x, int32_t y) try {
    const Resource& r = *campaign_of(*this).resource_map->item(x, y);
    const TileCorner corner = map_surface_corner(*this, x, y);
    // With the tile's corner at (100, 200) the marker corner is (175, 247), and the number is
    // centred in the box from (176, 246) to (190, 258).
    write_marker_text(*this, std::to_string(r.level), corner.px + 75, corner.py + 47);
}
QZ7_WINDOW_GUARD("draw_resource_level_value_on_map_surface")

void MainWindow::draw_unit_mode_on_map_surface(int32_t x, int32_t y) try {
    const Ref<Unit>& unit = campaign_of(*this).unit_map->item(x, y);
    const Unit& u = *unit;
    // Stays empty when no mode is to be shown. The first branch that matches wins, and a unit
    // whose type fits but whose state does not falls through to the later tests.
    std::optional<int32_t> k;
    if (const auto* sub = dynamic_cast<const Sub*>(&u); sub && sub->mode == 1) {
        k = 4;
    } else if (const auto* air = dynamic_cast<const AirFleet*>(&u); air && air->mode != 0) {
        // The air mode serves directly as the frame number, as does cap_mode for carriers below.
        k = air->mode;
    } else if (const auto* carrier = dynamic_cast<const Carrier*>(&u);
               carrier && carrier->cap_mode != 0 && carrier->mode != 1) {
        k = carrier->cap_mode;
    } else if (const auto* para = dynamic_cast<const Paratroops*>(&u); para && para->prepared && !para->unloaded) {
        // A paratroop template of its own block (index 53 x o) is never marked.
        int32_t o = u.country_id;
        // A minor country is replaced by the number of its side's block before the index test:
        // alignment 2 gives 9 and so index 477, alignment 1 gives 10 and 530, anything else 0.
        if (!CountryIdConstants::is_major_country_id(o)) {
            const int32_t alignment = country_of(*this, o).alignment;
            o = alignment == 2 ? 9 : alignment == 1 ? 10 : 0;
        }
        if (u.index != 53 * o) k = 3;
    } else if (const auto* engineers = dynamic_cast<const Engineers*>(&u);
               engineers && engineers->fortification_start_date) {
        k = 3;
    } else if (const auto* hq = dynamic_cast<const Hq*>(&u); hq && (hq->mode == 1 || hq->mode == 2)) {
        k = hq->mode == 1 ? 5 : 3;
    } else if (const auto* artillery = dynamic_cast<const Artillery*>(&u); artillery && artillery->mode == 1) {
        k = 4;
    }
    if (k) {
        place(*this, mode_surface, mode_sprite_array, *k, x, y);
        draw_mode_value_on_map_surface(x, y);
    }
    // Separate from the chain above, so a raider can carry two markers. The text call is repeated
    // after the second marker so that the words end up on top of it.
    if (u.raider) {
        place(*this, mode_surface, mode_sprite_array, 5, x, y);
        draw_mode_value_on_map_surface(x, y);
    }
}
QZ7_WINDOW_GUARD("draw_unit_mode_on_map_surface")

void MainWindow::draw_mode_value_on_map_surface(int32_t x, int32_t y) try {
    const Unit& u = *campaign_of(*this).unit_map->item(x, y);
    const auto* carrier = dynamic_cast<const Carrier*>(&u);
    const bool is_carrier = u.id == 19;
    const bool mirrored = faces_left(u);
    // The same condition that gives a carrier its cap_mode marker in
    // draw_unit_mode_on_map_surface; the two must change together, or text and marker disagree.
    const bool alt = carrier && carrier->cap_mode != 0 && carrier->mode != 1;
    const TileCorner corner = map_surface_corner(*this, x, y);
    // The carrier offset passed in counts only for id 19. Flat units have their text 7 pixels
    // higher, or 6 at zoom 2 when the unit is not a carrier.
    auto marker_y = [&](int32_t carrier_y) {
        int32_t yp = corner.py + (is_carrier ? carrier_y : mode_y_offset());
        if (!three_d_units) {
            yp -= 7;
            if (!is_carrier && zoom == 2) yp += 1;
        }
        return yp;
    };
    // A raider's own word takes the place of the mode word, except on a carrier showing its
    // cap_mode, which gets both.
    if (!u.raider || alt) {
        const int32_t xp = corner.px + (mirrored ? (is_carrier ? carrier_mode_alternate_x_offset() : mode_alternate_x_offset())
                                                 : (is_carrier ? carrier_mode_x_offset() : mode_x_offset()));
        auto air_key = [](int32_t mode) {
            return mode == 1   ? "#INTERCEPT_MODE_INDICATOR="
                   : mode == 2 ? "#ESCORT_MODE_INDICATOR="
                               : "#GROUND_MODE_INDICATOR=";
        };
        // For submarines, artillery, paratroops and engineers the type alone picks the key,
        // because the caller has already tested their state.
        const char* key = nullptr;
        if (dynamic_cast<const Sub*>(&u) || dynamic_cast<const Artillery*>(&u))
            key = "#SILENT_MODE_INDICATOR=";
        else if (const auto* air = dynamic_cast<const AirFleet*>(&u))
            key = air_key(air->mode);
        else if (carrier)
            key = air_key(carrier->cap_mode);
        else if (dynamic_cast<const Paratroops*>(&u))
            key = "#PREPARATION_INDICATOR=";
        else if (dynamic_cast<const Engineers*>(&u))
            key = "#FORTIFICATION_INDICATOR=";
        else if (const auto* hq = dynamic_cast<const Hq*>(&u); hq && (hq->mode == 1 || hq->mode == 2))
            key = hq->mode == 1 ? "#HQ_AUTO_ASSISTED_INDICATOR=" : "#HQ_MANUAL_INDICATOR=";
        // An HQ without a mode has no text; its painter never asks for one.
        if (key) write_marker_text(*this, localized_text(key), xp, marker_y(carrier_mode_y_offset()));
    }
    if (u.raider) {
        // With both words on a carrier, the raider word moves to the second set of offsets so that
        // it does not cover the mode word; otherwise it stands where the mode word would.
        const int32_t xp =
            corner.px + (mirrored ? (is_carrier ? (alt ? carrier_mode_alternate_x_offset_2() : carrier_mode_alternate_x_offset())
                                                : mode_alternate_x_offset())
                                  : (is_carrier ? (alt ? carrier_mode_x_offset_2() : carrier_mode_x_offset()) : mode_x_offset()));
        write_marker_text(*this, localized_text("#RAIDER_INDICATOR="), xp,
                          marker_y(alt ? carrier_mode_y_offset_2() : carrier_mode_y_offset()));
    }
}
QZ7_WINDOW_GUARD("draw_mode_value_on_map_surface")

}  // namespace qz7
