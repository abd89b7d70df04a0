// Placement of one frame by its kind, and its use on the map surface. The sheet the caller passes
// tells the kind of frame: it decides the offset from the tile corner, the rows cut off at the view's
// edges, the weather and season variant, the parent's symbols of a mobilized minor country and the
// mirrored twin of a unit that faces left.
#include "app/failure_handling.h"
#include "engine/core/failure.h"
#include "window/map/frame_placement.h"
#include "window/map_painting.h"

namespace qz7 {

using plat::ddraw::SurfaceRef;

namespace {

struct Placement {
    SpriteFrame frame;
    int32_t px, py;
    bool even, top, last;
    const FrameFit& fit;

    // Moves the frame by dy (negative for the kinds that reach above their tile), or cuts the rows that
    // would stick out above the view instead: on the map surface in an even column of the top row,
    // in the buffer wherever the moved frame would start above it. True when it moved.
    bool raise_or_cut(int32_t dy, bool by_row) {
        if (by_row ? even && top : py + dy < 0) {
            frame.source_y -= dy;
            frame.height += dy;
            return false;
        }
        py += dy;
        return true;
    }
    // In the last visible row an even column's frame stops at the tile's lower edge.
    void stop_at_tile_bottom() {
        if (even && last && !top) frame.height = fit.tile_height;
    }
    // A unit picture: stopped by the row on the map surface, by the view's height in the buffer.
    void stop_unit_at_bottom(bool moved, int32_t picture_height) {
        if (fit.by_row)
            stop_at_tile_bottom();
        else if (moved && py + picture_height > fit.visible_height)
            frame.height = fit.tile_height;
    }
};

bool same_frame(const SpriteFrame& a, const SpriteFrame& b) {
    return a.width == b.width && a.height == b.height && a.source_x == b.source_x && a.source_y == b.source_y;
}

// The marker row of a level sheet: 1 above source row 45, 2 up to 89, 3 below.
int32_t level_row(const SpriteFrame& f) { return f.source_y < 45 ? 1 : f.source_y < 90 ? 2 : 3; }

}  // namespace

std::optional<FramePlacement> place_frame(MainWindow& w, const SurfaceRef& surface, const SpriteFrame& sprite,
                                          int32_t x, int32_t y, int32_t px, int32_t py, const FrameFit& fit) {
    Campaign& c = campaign_of(w);
    Placement p{sprite, px, py, x % 2 == 0, y == w.map_offset_y,
                y - w.map_offset_y == w.max_visible_vertical_tiles() - 1, fit};

    // The unit of the position (on the map surface a raider when the unit map is empty there) and the
    // carrier, which only the unit map holds; looked up only by the kinds that need them.
    Unit* unit = nullptr;
    Carrier* carrier = nullptr;
    const bool unit_kind = surface == w.unit_surface || surface == w.three_d_flag_surface ||
                           surface == w.unit_level_surface || surface == w.mode_surface ||
                           surface == w.carrier_mode_surface || surface == w.activation_surface;
    if (unit_kind) {
        Unit* on_map = c.unit_map->item(x, y).get();
        carrier = dynamic_cast<Carrier*>(on_map);
        unit = on_map || !fit.raider_fallback ? on_map : c.raider_map->item(x, y).get();
    }
    const bool left = unit && faces_left(*unit);
    const bool is_carrier = unit && unit->id == 19;
    const bool three_d_units = w.three_d_units;

    if (surface == w.resource_surface || surface == w.light_resource_surface ||
        surface == w.resource_silhouettes_surface) {
        p.raise_or_cut(-13, true);
        p.stop_at_tile_bottom();
    } else if (surface == w.resource_flag_surface) {
        p.px += 24;
        p.raise_or_cut(-12, true);
    } else if (surface == w.resource_strength_surface) {
        p.px += w.resource_strength_x_offset();
        p.py += w.resource_strength_y_offset();
    } else if (surface == w.three_d_flag_surface) {
        p.px += left ? w.three_d_flag_alternate_x_offset() : w.three_d_flag_x_offset();
        p.raise_or_cut(w.three_d_flag_y_offset(), fit.by_row);
    } else if (surface == w.military_flag_surface) {
        p.px += w.military_flag_x_offset();
        p.raise_or_cut(w.military_flag_y_offset(), fit.by_row);
    } else if (surface == w.unit_surface) {
        if (three_d_units) {
            p.px += left ? w.three_d_unit_alternate_x_offset() : w.three_d_unit_x_offset();
            p.stop_unit_at_bottom(p.raise_or_cut(w.three_d_unit_y_offset(), fit.by_row), w.three_d_unit_sprite_height());
        } else {
            p.px += w.military_unit_x_offset();
            p.stop_unit_at_bottom(p.raise_or_cut(w.military_unit_y_offset(), fit.by_row),
                                  w.military_unit_sprite_height());
        }
    } else if (surface == w.strength_surface || surface == w.carrier_strength_surface) {
        p.px += surface == w.strength_surface ? w.strength_x_offset() : w.carrier_strength_x_offset();
        p.py += three_d_units ? w.strength_y_offset() : w.strength_y_offset() - 6;
    } else if (surface == w.resource_level_surface) {
        p.px += 75;
        p.py += 47;
    } else if (surface == w.unit_level_surface) {
        const int32_t row = level_row(p.frame);
        if (is_carrier) {
            p.px += left ? (row == 1   ? w.carrier_level_alternate_x_offset_row_1()
                            : row == 2 ? w.carrier_level_alternate_x_offset_row_2()
                                       : w.carrier_level_alternate_x_offset_row_3())
                         : (row == 1   ? w.carrier_level_x_offset_row_1()
                            : row == 2 ? w.carrier_level_x_offset_row_2()
                                       : w.carrier_level_x_offset_row_3());
            p.py += row == 1   ? w.carrier_level_y_offset_row_1()
                    : row == 2 ? w.carrier_level_y_offset_row_2()
                               : w.carrier_level_y_offset_row_3();
        } else {
            p.px += left ? (row == 1   ? w.unit_level_alternate_x_offset_row_1()
                            : row == 2 ? w.unit_level_alternate_x_offset_row_2()
                                       : w.unit_level_alternate_x_offset_row_3())
                         : (row == 1   ? w.unit_level_x_offset_row_1()
                            : row == 2 ? w.unit_level_x_offset_row_2()
                                       : w.unit_level_x_offset_row_3());
            p.py += row == 1   ? w.unit_level_y_offset_row_1()
                    : row == 2 ? w.unit_level_y_offset_row_2()
                               : w.unit_level_y_offset_row_3();
            if (!three_d_units && w.zoom == 2) p.py -= 4;
        }
    } else if (surface == w.mode_surface) {
        const SpriteFrame* frame_5 = sheet_frame(w.mode_sprite_array, 5);
        if (!is_carrier || !frame_5 || !same_frame(p.frame, *frame_5)) {
            p.px += left ? (is_carrier ? w.carrier_mode_alternate_x_offset() : w.mode_alternate_x_offset())
                         : (is_carrier ? w.carrier_mode_x_offset() : w.mode_x_offset());
            p.py += is_carrier ? w.carrier_mode_y_offset() : w.mode_y_offset();
            if (!three_d_units) {
                p.py -= 7;
                if (!is_carrier && w.zoom == 2) p.py += 1;
            }
        } else {
            // The raider mark of a carrier whose air group flies a mission of its own stands apart.
            // A carrier found only among the raiders takes its modes from itself.
            const Carrier* modes = carrier ? carrier : dynamic_cast<const Carrier*>(unit);
            const bool second = modes && modes->cap_mode != 0 && modes->mode != 1;
            p.px += left ? (second ? w.carrier_mode_alternate_x_offset_2() : w.carrier_mode_alternate_x_offset())
                         : (second ? w.carrier_mode_x_offset_2() : w.carrier_mode_x_offset());
            p.py += second ? w.carrier_mode_y_offset_2() : w.carrier_mode_y_offset();
            if (!three_d_units) p.py -= 7;
        }
    } else if (surface == w.carrier_mode_surface) {
        const bool row_1 = p.frame.source_y < 9;
        p.px += left ? (row_1 ? w.carrier_level_alternate_x_offset_row_1() : w.carrier_level_alternate_x_offset_row_2())
                     : (row_1 ? w.carrier_level_x_offset_row_1() : w.carrier_level_x_offset_row_2());
        p.py += (row_1 ? w.carrier_level_y_offset_row_1() : w.carrier_level_y_offset_row_2()) - 9;
    } else if (surface == w.activation_surface) {
        if (carrier) {
            p.px += left ? w.carrier_activation_alternate_x_offset() : w.carrier_activation_x_offset();
            p.py += w.carrier_activation_y_offset();
        } else {
            p.px += left ? w.activation_alternate_x_offset() : w.activation_x_offset();
            p.py += w.activation_y_offset();
        }
        if (!three_d_units) p.py -= 7;
    } else if (fit.explosion_rule && surface == w.explosion_surface) {
        p.py += w.explosion_y_offset();
    }

    // Weather and season variants replace the frame whole, at the place found above.
    const int32_t zone_number = c.weather_map->item(x, y);
    if (zone_number != 0) {
        const Weather& zone = *c.weather_zone_list->i_th(zone_number);
        std::optional<int32_t> k;
        const std::optional<SpriteArray>* frames = nullptr;
        const bool tile_sheet = surface == w.tile_surface || surface == w.light_tile_surface;
        const bool river_sheet = surface == w.river_surface || surface == w.light_river_surface;
        const bool terrain_sheet = surface == w.terrain_surface || surface == w.light_terrain_surface;
        const bool resource_sheet = surface == w.resource_surface || surface == w.light_resource_surface;
        auto index_of = [&](const Ref<GameObject>& object) { return object.cast<GameObject>()->index; };
        auto trench_index = [&] { return c.trench_map->item(x, y).cast<GameObject>()->index; };
        const bool frozen_ground = w.game->options->weather && zone.primary == 2;
        if (tile_sheet) frames = surface == w.tile_surface ? &w.tile_sprite_array : &w.light_tile_sprite_array;
        if (zone.zone == 2) {
            if (tile_sheet) k = c.tile_map->item(x, y)->index + 160;
        } else if (zone.zone == 1) {
            if (tile_sheet) {
                k = c.tile_map->item(x, y)->index + (c.season == 4 || zone.sea == 2 ? 320 : 80);
            } else if (river_sheet) {
                k = index_of(c.river_map->item(x, y)) + (c.season == 4 ? 112 : 56);
                frames = &w.river_sprite_array;
            } else if (terrain_sheet) {
                k = c.terrain_map->item(x, y)->index + 208;
                frames = &w.terrain_sprite_array;
            } else if (resource_sheet) {
                const Resource& r = *c.resource_map->item(x, y);
                if (c.tuvo && p.frame.source_y >= 1155 && p.frame.source_y <= 1463)
                    k = trench_index() + 100;
                else
                    k = r.index + (r.id == 0 && c.season == 4 ? 200 : 100);
                frames = &w.resource_sprite_array;
            }
        } else if (w.game->options->weather && tile_sheet && zone.primary == 1) {
            k = c.tile_map->item(x, y)->index + 240;
        } else if (frozen_ground) {
            if (tile_sheet) {
                k = c.tile_map->item(x, y)->index + 80;
            } else if (river_sheet) {
                k = index_of(c.river_map->item(x, y)) + 56;
                frames = &w.river_sprite_array;
            } else if (terrain_sheet) {
                k = c.terrain_map->item(x, y)->index + 208;
                frames = &w.terrain_sprite_array;
            } else if (resource_sheet) {
                const Resource& r = *c.resource_map->item(x, y);
                const SpriteFrame* own = sheet_frame(w.resource_sprite_array, r.index);
                k = (c.tuvo || (own && same_frame(*own, sprite)) ? r.index : trench_index()) + 100;
                frames = &w.resource_sprite_array;
            }
        }
        // 3D units have a set of 530 frames for each climate, the frozen set doubling as winter dress.
        const int32_t unit_set = zone.zone == 1 || zone.zone == 2 ? zone.zone : frozen_ground ? 1 : 0;
        if (surface == w.unit_surface && three_d_units && unit && unit_set != 0) {
            k = (left ? mirrored_unit_frame(unit->index) : unit->index) + 530 * unit_set;
            frames = &w.unit_sprite_array;
        }
        if (k) {
            const SpriteFrame* variant = sheet_frame(*frames, *k);
            if (!variant) return std::nullopt;
            p.frame = *variant;
        }
    }

    // A fully mobilized minor country fights under its parent's military symbols.
    if (!three_d_units && surface == w.unit_surface && unit && CountryIdConstants::is_minor_country_id(unit->country_id)) {
        const Country& country = country_of(w, unit->country_id);
        if (country.mobilization == 100 && (country.alignment == 1 || country.alignment == 2)) {
            const int32_t k = unit->index + 53 * country.parent_id - (country.alignment == 1 ? 53 : 0);
            const SpriteFrame* parent = sheet_frame(w.unit_sprite_array, k);
            if (!parent) return std::nullopt;
            p.frame = *parent;
        }
    }

    const bool mirrored = three_d_units && left && (surface == w.unit_surface || surface == w.three_d_flag_surface);
    const SurfaceRef& source =
        mirrored ? (surface == w.unit_surface ? w.unit_mirrored_surface : w.three_d_flag_mirrored_surface) : surface;
    if (!source) raise_void_call();
    return FramePlacement{p.frame, p.px, p.py, source, surface != w.military_flag_surface};
}

void MainWindow::draw_sprite_on_map_surface(const SurfaceRef& surface, const SpriteFrame& sprite, int32_t x,
                                            int32_t y) try {
    if (!surface || !map_surface) raise_void_call();
    const TileCorner corner = map_surface_corner(*this, x, y);
    const FrameFit fit{true, 64, 0, true, false};
    const std::optional<FramePlacement> p = place_frame(*this, surface, sprite, x, y, corner.px, corner.py, fit);
    if (!p) return;
    if (is_strength_plate_sheet(surface))
        strength_plates_on_map_surface.push_back({p->px, p->py, p->px + p->frame.width, p->py + p->frame.height});
    log_directx_failure(*this, "draw_sprite_on_map_surface",
                        DrawingRoutines::draw_sprite_to_surface(*map_surface, p->px, p->py, *p->source, p->frame,
                                                                p->keyed, true));
}
QZ7_WINDOW_GUARD("draw_sprite_on_map_surface")

}  // namespace qz7
