// Placement of one frame on the map surface. The sheet the caller passes tells the kind of frame: it
// decides the offset from the tile corner, the rows cut off at the top edge, the weather and season
// variant, the parent's symbols of a mobilized minor country and the mirrored twin of a unit that
// faces left.
#include "app/failure_handling.h"
#include "engine/core/failure.h"
#include "window/map_painting.h"

namespace qz7 {

using plat::ddraw::SurfaceRef;

namespace {

// The sprite being placed: its own copy of the sheet frame, so that cutting rows leaves the
// sheet's frame as it was, and its top-left corner on the map surface. even is the column's
// parity; top and last tell whether the row is the first or the last of the view.
struct Placement {
    SpriteFrame frame;
    int32_t px, py;
    bool even, top, last;

    // Moves the frame by dy; at the top edge of an even column it cuts the rows that would stick out
    // instead (dy is negative for the kinds that reach above their tile).
    void raise_or_cut(int32_t dy) {
        // An even column of the top row starts at py 0, so a raised frame would begin above the
        // surface. With dy = -13 the source starts 13 rows lower, the height shrinks by 13 and py
        // stays 0. An odd column starts at 32 and can simply rise to 19.
        if (even && top) {
            frame.source_y -= dy;
            frame.height += dy;
        } else {
            py += dy;
        }
    }
    // In the last visible row an even column's frame stops at the tile's lower edge.
    void stop_at_tile_bottom() {
        // When the view's only row is both top and last, the height already cut by raise_or_cut
        // must stand; setting 64 here would undo the cut.
        if (even && last && !top) frame.height = 64;
    }
};

// Callers pass a frame without its number, so a particular frame is recognised by its rectangle on
// the sheet.
bool same_frame(const SpriteFrame& a, const SpriteFrame& b) {
    return a.width == b.width && a.height == b.height && a.source_x == b.source_x && a.source_y == b.source_y;
}

// The marker row of a level sheet: 1 above source row 45, 2 up to 89, 3 below.
int32_t level_row(const SpriteFrame& f) { return f.source_y < 45 ? 1 : f.source_y < 90 ? 2 : 3; }

}  // namespace

// The steps build on each other: the sheet passed gives the offset, then a climate or weather
// variant may replace the frame, then a parent's symbol, and last the sheet to read from is
// chosen. Weather variants of units exist for 3D figures and parent's symbols for counters, so the
// two never compete for one unit.
void MainWindow::draw_sprite_on_map_surface(const SurfaceRef& surface, const SpriteFrame& sprite, int32_t x,
                                            int32_t y) try {
    if (!surface || !map_surface) raise_void_call();
    Campaign& c = campaign_of(*this);
    const TileCorner corner = map_surface_corner(*this, x, y);
    // The last row is counted from the height of the view, not cut to the map's end as
    // visible_tiles does.
    Placement p{sprite, corner.px, corner.py, x % 2 == 0, y == map_offset_y,
                y - map_offset_y == max_visible_vertical_tiles() - 1};

    // The unit of the position (a raider when the unit map is empty there) and the carrier, which
    // only the unit map holds; looked up only by the kinds that need them.
    Unit* unit = nullptr;
    // Stays null for an empty tile, for a unit of another class and for a carrier found on the
    // raider map.
    Carrier* carrier = nullptr;
    const bool unit_kind = surface == unit_surface || surface == three_d_flag_surface ||
                           surface == unit_level_surface || surface == mode_surface ||
                           surface == carrier_mode_surface || surface == activation_surface;
    if (unit_kind) {
        // The unit map comes first; the raider map is read only where the unit map has nothing at
        // the position.
        Unit* on_map = c.unit_map->item(x, y).get();
        carrier = dynamic_cast<Carrier*>(on_map);
        unit = on_map ? on_map : c.raider_map->item(x, y).get();
    }
    const bool left = unit && faces_left(*unit);
    // This goes by the id, so it also holds for a carrier among the raiders, whose carrier pointer
    // is null. The level and mode branches ask this question; the activation branch asks for the
    // pointer.
    const bool is_carrier = unit && unit->id == 19;

    if (surface == resource_surface || surface == light_resource_surface || surface == resource_silhouettes_surface) {
        // With the view's offset at (2, 5), tile (4, 7) has its corner at (128, 128) and the frame
        // goes to py 115. Tile (4, 5) in the top row keeps py 0 and loses 13 rows instead.
        p.raise_or_cut(-13);
        p.stop_at_tile_bottom();
    } else if (surface == resource_flag_surface) {
        p.px += 24;
        p.raise_or_cut(-12);
    } else if (surface == resource_strength_surface) {
        p.px += resource_strength_x_offset();
        p.py += resource_strength_y_offset();
    } else if (surface == three_d_flag_surface) {
        p.px += left ? three_d_flag_alternate_x_offset() : three_d_flag_x_offset();
        p.raise_or_cut(three_d_flag_y_offset());
    } else if (surface == military_flag_surface) {
        p.px += military_flag_x_offset();
        p.raise_or_cut(military_flag_y_offset());
    } else if (surface == unit_surface) {
        if (three_d_units) {
            p.px += left ? three_d_unit_alternate_x_offset() : three_d_unit_x_offset();
            p.raise_or_cut(three_d_unit_y_offset());
        } else {
            p.px += military_unit_x_offset();
            p.raise_or_cut(military_unit_y_offset());
        }
        p.stop_at_tile_bottom();
    } else if (surface == strength_surface || surface == carrier_strength_surface) {
        p.px += surface == strength_surface ? strength_x_offset() : carrier_strength_x_offset();
        // Over counters the strength plate stands 6 pixels higher than over 3D figures.
        p.py += three_d_units ? strength_y_offset() : strength_y_offset() - 6;
    } else if (surface == resource_level_surface) {
        p.px += 75;
        p.py += 47;
    } else if (surface == unit_level_surface) {
        // Each of the three marker rows has its own place beside the unit, so the row is read back
        // from the frame: source row 50, for example, is marker row 2.
        const int32_t row = level_row(p.frame);
        if (is_carrier) {
            p.px += left ? (row == 1   ? carrier_level_alternate_x_offset_row_1()
                            : row == 2 ? carrier_level_alternate_x_offset_row_2()
                                       : carrier_level_alternate_x_offset_row_3())
                         : (row == 1   ? carrier_level_x_offset_row_1()
                            : row == 2 ? carrier_level_x_offset_row_2()
                                       : carrier_level_x_offset_row_3());
            p.py += row == 1 ? carrier_level_y_offset_row_1()
                    : row == 2 ? carrier_level_y_offset_row_2()
                               : carrier_level_y_offset_row_3();
        } else {
            p.px += left ? (row == 1   ? unit_level_alternate_x_offset_row_1()
                            : row == 2 ? unit_level_alternate_x_offset_row_2()
                                       : unit_level_alternate_x_offset_row_3())
                         : (row == 1   ? unit_level_x_offset_row_1()
                            : row == 2 ? unit_level_x_offset_row_2()
                                       : unit_level_x_offset_row_3());
            p.py += row == 1 ? unit_level_y_offset_row_1()
                    : row == 2 ? unit_level_y_offset_row_2()
                               : unit_level_y_offset_row_3();
            if (!three_d_units && zoom == 2) p.py -= 4;
        }
    } else if (surface == mode_surface) {
        const SpriteFrame* frame_5 = sheet_frame(mode_sprite_array, 5);
        // Frame 5 of a carrier is the one case handled apart. If the mode sheet has no frame 5,
        // the carrier's mark falls back to the ordinary carrier offsets here.
        if (!is_carrier || !frame_5 || !same_frame(p.frame, *frame_5)) {
            p.px += left ? (is_carrier ? carrier_mode_alternate_x_offset() : mode_alternate_x_offset())
                         : (is_carrier ? carrier_mode_x_offset() : mode_x_offset());
            p.py += is_carrier ? carrier_mode_y_offset() : mode_y_offset();
            if (!three_d_units) {
                p.py -= 7;
                // Together with the line above, a counter that is no carrier moves up 6 pixels at
                // zoom 2 and 7 at the other zooms.
                if (!is_carrier && zoom == 2) p.py += 1;
            }
        } else {
            // The raider mark of a carrier whose air group flies a mission of its own stands apart.
            // A carrier found only among the raiders takes its modes from itself.
            const Carrier* modes = carrier ? carrier : dynamic_cast<const Carrier*>(unit);
            // Both conditions are needed: cap_mode 2 with mode 0 takes the second place, cap_mode
            // 2 with mode 1 keeps the first.
            const bool second = modes && modes->cap_mode != 0 && modes->mode != 1;
            p.px += left ? (second ? carrier_mode_alternate_x_offset_2() : carrier_mode_alternate_x_offset())
                         : (second ? carrier_mode_x_offset_2() : carrier_mode_x_offset());
            p.py += second ? carrier_mode_y_offset_2() : carrier_mode_y_offset();
            if (!three_d_units) p.py -= 7;
        }
    } else if (surface == carrier_mode_surface) {
        // This sheet has no offsets of its own: it borrows those of the carrier's level rows 1 and
        // 2 and stands 9 pixels above them.
        const bool row_1 = p.frame.source_y < 9;
        p.px += left ? (row_1 ? carrier_level_alternate_x_offset_row_1() : carrier_level_alternate_x_offset_row_2())
                     : (row_1 ? carrier_level_x_offset_row_1() : carrier_level_x_offset_row_2());
        p.py += (row_1 ? carrier_level_y_offset_row_1() : carrier_level_y_offset_row_2()) - 9;
    } else if (surface == activation_surface) {
        if (carrier) {
            p.px += left ? carrier_activation_alternate_x_offset() : carrier_activation_x_offset();
            p.py += carrier_activation_y_offset();
        } else {
            p.px += left ? activation_alternate_x_offset() : activation_x_offset();
            p.py += activation_y_offset();
        }
        if (!three_d_units) p.py -= 7;
    }

    // Weather and season variants replace the frame whole, at the place found above.
    const int32_t zone_number = c.weather_map->item(x, y);
    // Zone number 0 means that the tile lies in no weather zone, and the frame stays as passed.
    if (zone_number != 0) {
        const Weather& zone = *c.weather_zone_list->i_th(zone_number);
        std::optional<int32_t> k;
        const std::optional<SpriteArray>* frames = nullptr;
        const bool tile_sheet = surface == tile_surface || surface == light_tile_surface;
        const bool river_sheet = surface == river_surface || surface == light_river_surface;
        const bool terrain_sheet = surface == terrain_surface || surface == light_terrain_surface;
        const bool resource_sheet = surface == resource_surface || surface == light_resource_surface;
        auto index_of = [&](const Ref<GameObject>& object) { return object.cast<GameObject>()->index; };
        auto trench_index = [&] { return c.trench_map->item(x, y).cast<GameObject>()->index; };
        // The weather option governs frozen ground and rain, but not the climates: zones 1 and 2
        // change the frames even with the option off, and they are tested first, so a climate wins
        // over the weather of the day.
        const bool frozen_ground = game->options->weather && zone.primary == 2;
        // Only the light tile sheet brings its own frame list. The light river, terrain and
        // resource sheets take their rectangles from the ordinary lists below, while the pixels
        // still come from the sheet passed. Every branch that sets k leaves frames set too.
        if (tile_sheet) frames = surface == tile_surface ? &tile_sprite_array : &light_tile_sprite_array;
        if (zone.zone == 2) {
            // In zone 2 only the ground changes; rivers, terrain and resources keep the frame
            // passed.
            if (tile_sheet) k = c.tile_map->item(x, y)->index + 160;
        } else if (zone.zone == 1) {
            if (tile_sheet) {
                // Tile frame 12 becomes 332 in season 4 or where sea is 2, and 92 otherwise.
                k = c.tile_map->item(x, y)->index + (c.season == 4 || zone.sea == 2 ? 320 : 80);
            } else if (river_sheet) {
                k = index_of(c.river_map->item(x, y)) + (c.season == 4 ? 112 : 56);
                frames = &river_sprite_array;
            } else if (terrain_sheet) {
                k = c.terrain_map->item(x, y)->index + 208;
                frames = &terrain_sprite_array;
            } else if (resource_sheet) {
                const Resource& r = *c.resource_map->item(x, y);
                // Resources and trenches share one sheet, so with tuvo set the source rows of the
                // frame tell which of the two the caller is drawing.
                if (c.tuvo && p.frame.source_y >= 1155 && p.frame.source_y <= 1463)
                    k = trench_index() + 100;
                else
                    k = r.index + (r.id == 0 && c.season == 4 ? 200 : 100);
                frames = &resource_sprite_array;
            }
        } else if (game->options->weather && tile_sheet && zone.primary == 1) {
            k = c.tile_map->item(x, y)->index + 240;
        } else if (frozen_ground) {
            // Frozen ground uses the same runs as zone 1 outside season 4: 80 on for tiles, 56 for
            // rivers, 208 for terrain and 100 for resources.
            if (tile_sheet) {
                k = c.tile_map->item(x, y)->index + 80;
            } else if (river_sheet) {
                k = index_of(c.river_map->item(x, y)) + 56;
                frames = &river_sprite_array;
            } else if (terrain_sheet) {
                k = c.terrain_map->item(x, y)->index + 208;
                frames = &terrain_sprite_array;
            } else if (resource_sheet) {
                const Resource& r = *c.resource_map->item(x, y);
                // The comparison needs the frame as the caller passed it: p.frame may already have
                // lost rows at the top edge and would then match nothing.
                const SpriteFrame* own = sheet_frame(resource_sprite_array, r.index);
                k = (c.tuvo || (own && same_frame(*own, sprite)) ? r.index : trench_index()) + 100;
                frames = &resource_sprite_array;
            }
        }
        // 3D units have a set of 530 frames for each climate, the frozen set doubling as winter dress.
        const int32_t unit_set = zone.zone == 1 || zone.zone == 2 ? zone.zone : frozen_ground ? 1 : 0;
        if (surface == unit_surface && three_d_units && unit && unit_set != 0) {
            // Mirroring stays inside a group of 53, so the climate's set can be added afterwards.
            // Frame 60 facing left becomes 100, and in set 1 it is frame 630.
            k = (left ? mirrored_unit_frame(unit->index) : unit->index) + 530 * unit_set;
            frames = &unit_sprite_array;
        }
        if (k) {
            const SpriteFrame* variant = sheet_frame(*frames, *k);
            // A variant that the sheet lacks leaves the sprite undrawn; the ordinary frame is not
            // shown in its place.
            if (!variant) return;
            p.frame = *variant;
        }
    }

    // A fully mobilized minor country fights under its parent's military symbols.
    if (!three_d_units && surface == unit_surface && unit && CountryIdConstants::is_minor_country_id(unit->country_id)) {
        const Country& country = country_of(*this, unit->country_id);
        if (country.mobilization == 100 && (country.alignment == 1 || country.alignment == 2)) {
            // Index 7 under parent 3 gives 7 + 159 = 166 for alignment 2 and 113 for alignment 1,
            // the same numbers as unit_picture_frame. A mobilized country of any other alignment
            // keeps the frame passed.
            const int32_t k = unit->index + 53 * country.parent_id - (country.alignment == 1 ? 53 : 0);
            const SpriteFrame* parent = sheet_frame(unit_sprite_array, k);
            if (!parent) return;
            p.frame = *parent;
        }
    }

    // Only the sheet is switched here, not the frame. Unless a climate variant replaced it, the
    // caller must therefore have passed the mirrored frame number's rectangle already.
    const bool mirrored = three_d_units && left && (surface == unit_surface || surface == three_d_flag_surface);
    const SurfaceRef& source =
        mirrored ? (surface == unit_surface ? unit_mirrored_surface : three_d_flag_mirrored_surface) : surface;
    if (!source) raise_void_call();
    const bool keyed = surface != military_flag_surface;
    log_directx_failure(*this, "draw_sprite_on_map_surface",
                        DrawingRoutines::draw_sprite_to_surface(*map_surface, p.px, p.py, *source, p.frame, keyed,
                                                                true));
}
QZ7_WINDOW_GUARD("draw_sprite_on_map_surface")

}  // namespace qz7
