// Overlays written over the composed map: the land supply value of every visible tile, the chat lines
// in the map's top-left corner, and the marks of enemy raiders, which show where a raid came from
// without telling the raider's strength.
#include <string>

#include "app/failure_handling.h"
#include "platform/gfx/text.h"
#include "window/map_painting.h"
#include "window/raider_mark.h"

namespace qz7 {

namespace {

// The supply font at a character height (a negative log-font height) or a cell height (positive).
plat::gfx::FontRef supply_font(int32_t height) {
    plat::gfx::LogFont lf;
    lf.height = height;
    lf.weight = 700;
    lf.charset = plat::gfx::DEFAULT_CHARSET;
    lf.face = "Arial";
    return plat::gfx::create_font(lf);
}

constexpr plat::gfx::ColorRef water_supply_color = plat::gfx::rgb(119, 230, 255);

// Writes the supply values of the visible tiles; (step_x, step_y, half_y) are the column step, the
// row step and the drop of odd columns on the target.
void write_supply_values(MainWindow& w, plat::ddraw::Surface& target, const plat::gfx::FontRef& font, int32_t step_x,
                         int32_t step_y, int32_t half_y) {
    Game& g = *w.game;
    Campaign& c = *g.campaign;
    const VisibleTiles v = visible_tiles(w);
    SurfaceDc surface(target);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x) {
            const Tile& t = *c.tile_map->item(x, y);
            const bool water = t.type_id == 2;
            const bool shown = (water && !c.resource_map->item(x, y)) || g.country(t.country_id)->mobilization == 100;
            if (!shown) continue;
            const int32_t px = step_x * (x - w.map_offset_x) + 52;
            const int32_t py = step_y * (y - w.map_offset_y) + (x % 2 != 0 ? half_y : 0) + 20;
            DrawingRoutines::draw_outlined_text(surface.dc(), &surface.dc(), std::to_string(g.supply_map->item(x, y)),
                                                {px + 1, py + 2, px + 25, py + 24}, TEXT_CENTRED, font,
                                                water ? water_supply_color : green, black, true, false, false);
        }
}

// Writes the chat lines one under the other from the corner (hw, hh) of the target, and restarts the
// timer that clears them.
void write_chat_lines(MainWindow& w, plat::ddraw::Surface& target, int32_t hw, int32_t hh) {
    SurfaceDc surface(target);
    plat::gfx::Rect box{hw + 3, hh + 5, w.game_rect.width() + hw, hh + 25};
    w.kill_timer(3);
    for (const ChatStruct& line : *w.chat_list) {
        DrawingRoutines::draw_outlined_text(surface.dc(), &surface.dc(), " " + line.string, box, TEXT_LEFT,
                                            Fonts::arial_15_bold_font(), line.color, black, true, false, false);
        box.top += 17;
        box.bottom += 17;
    }
    w.set_timer(3, 8000);
}

}  // namespace

void MainWindow::draw_land_supply_values_on_map_surface() try {
    if (lost_surfaces()) return;
    write_supply_values(*this, *map_surface, supply_font(24), 64, 64, 32);
}
QZ7_WINDOW_GUARD("draw_land_supply_values_on_map_surface")

void MainWindow::draw_land_supply_values_to_buffer() try {
    if (lost_surfaces()) return;
    // The zoomed-out views write smaller: 4, 6 or 8 pixels below the full size.
    const int32_t reduction = zoom >= 1 && zoom <= 3 ? 2 + 2 * zoom : 0;
    const plat::gfx::FontRef font = reduction ? supply_font(-(24 - reduction)) : supply_font(24);
    write_supply_values(*this, *map_buffer_surface, font, tile_width() - half_tile_width(), tile_height(),
                        tile_height() - half_tile_height());
}
QZ7_WINDOW_GUARD("draw_land_supply_values_to_buffer")

void MainWindow::draw_chat_list_on_map_surface() try {
    if (lost_surfaces() || !chat_list) return;
    write_chat_lines(*this, *map_surface, 64, 32);
}
QZ7_WINDOW_GUARD("draw_chat_list_on_map_surface")

void MainWindow::draw_chat_list_to_buffer() try {
    if (lost_surfaces() || !chat_list) return;
    write_chat_lines(*this, *map_buffer_surface, half_tile_width(), half_tile_height());
}
QZ7_WINDOW_GUARD("draw_chat_list_to_buffer")

void MainWindow::draw_raiders_on_map_surface() try {
    Game& g = *game;
    if (!g.options->fog_of_war) return;
    Campaign& c = *g.campaign;
    const VisibleTiles v = visible_tiles(*this);
    for (int32_t y = v.y0; y <= v.y1; ++y)
        for (int32_t x = v.x0; x <= v.x1; ++x) {
            if (!v.painted(x, y)) continue;
            const Ref<Unit> raider = c.raider_map->item(x, y);
            if (!raider || !g.enemy_unit(raider) || !is_raider_kind(raider->id)) continue;
            const MapPosition p{x, y};
            // A mark tells nothing the player does not see for himself once the tile is in sight or a
            // friendly unit of the raider's kind stands next to it: it is forgotten.
            const Ref<Unit>& here = c.unit_map->item(x, y);
            const int32_t fog = c.fog_of_war_map->item(x, y);
            if ((here && g.friendly_unit(here)) || fog == 2 || fog == 3 ||
                g.adjacent_units(1, p, raider->type_id, raider->type_id, 0, false, false, false)) {
                c.raider_map->put(Ref<Unit>(), x, y);
                continue;
            }
            const Country& country = *g.country(raider->country_id);
            int32_t f = raider->index;
            bool counter = true;
            if (three_d_units) {
                if (faces_left(*raider)) f = mirrored_unit_frame(raider->index);
            } else if (CountryIdConstants::is_minor_country_id(raider->country_id) && country.mobilization == 100) {
                counter = country.alignment == 1 || country.alignment == 2;
                f = raider->index + 53 * country.parent_id - (country.alignment == 1 ? 53 : 0);
            }
            if (counter)
                if (const SpriteFrame* frame = sheet_frame(unit_sprite_array, f))
                    draw_sprite_on_map_surface(unit_surface, *frame, x, y);
            const int32_t background = CountryIdConstants::is_major_country_id(raider->country_id) ? raider->control_id
                                       : country.alignment == 1                                    ? 10
                                                                                                   : 9;
            if (const SpriteFrame* frame = sheet_frame(strength_sprite_array, background))
                draw_sprite_on_map_surface(strength_surface, *frame, x, y);
            if (lost_surfaces()) continue;
            const TileCorner corner = map_surface_corner(*this, x, y);
            const int32_t px = corner.px + strength_x_offset();
            const int32_t py = corner.py + strength_y_offset() - (three_d_units ? 0 : 6);
            SurfaceDc surface(*map_surface);
            plat::gfx::Dc& dc = surface.dc();
            // Centred where the strength number would stand; left out where the view's edge would cut it.
            const plat::gfx::Rect box = raider_mark_box(dc, {px, py});
            const plat::gfx::Rect mark = box.offset(9 - box.width() / 2, 9 - box.height() / 2);
            if (!shown_whole(*this, mark)) continue;
            DrawingRoutines::draw_outlined_text(dc, &dc, "?", mark, TEXT_CENTRED, Fonts::arial_14_semibold_font(),
                                                dark_grey_font_color, black, false, false, false);
        }
}
QZ7_WINDOW_GUARD("draw_raiders_on_map_surface")

}  // namespace qz7
