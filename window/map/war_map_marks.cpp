// The unit marks of the war map: every unit in sight gets its country's mark at its place on the
// shrunk map, the side not to move first, so that the side to move lies on top; the units of the side
// to move that can still act flash with their second mark, and enemy raiders carry a "?".
#include "app/failure_handling.h"
#include "engine/core/numeric.h"
#include "window/map_painting.h"
#include "window/raider_mark.h"

namespace qz7 {

namespace {
struct WarMapScale {
    float sx, sy;
    float mark_width, mark_height;
};

// Where the mark of tile (x, y) goes: centred on the tile's place, odd columns half a row lower.
plat::gfx::Point mark_place(const WarMapScale& s, int32_t x, int32_t y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float px = fx * s.sx - (fx - 1.0f) * s.sx / 2.0f - s.mark_width * 0.5f - s.sx / 2.0f;
    float py = fy * s.sy - s.mark_height * 0.5f;
    if (x % 2 != 0) py += s.sy / 2.0f;
    return {round_half_away(px), round_half_away(py)};
}
}  // namespace

void MainWindow::draw_activation_sprites_to_buffer(bool flash) try {
    Game& g = *game;
    Campaign& c = campaign_of(*this);
    const SpriteFrame* first = sheet_frame(activation_sprite_array, 1);
    if (!first || !map_buffer_surface || !activation_surface) raise_void_call();
    // A map of one column or row has no width or height to spread the marks over.
    if (map_width < 2 || map_height < 2) return;
    const WarMapScale scale{static_cast<float>(game_rect.width()) / (static_cast<float>(map_width - 1) * 0.5f),
                            static_cast<float>(game_rect.height()) / static_cast<float>(map_height - 1),
                            static_cast<float>(first->width), static_cast<float>(first->height)};
    const bool fog = g.options->fog_of_war;
    for (const bool side_to_move : {false, true})
        for (int32_t x = 0; x < map_width; ++x)
            for (int32_t y = 0; y < map_height; ++y) {
                const plat::gfx::Point at = mark_place(scale, x, y);
                const Ref<Unit>& u = c.unit_map->item(x, y);
                const bool shown = u && !(fog && c.fog_of_war_map->item(x, y) == 1);
                const bool axis_side = c.axis_turn == side_to_move;
                if (shown && (axis_side ? g.axis_unit(u) : g.allied_unit(u)) && !lost_surfaces()) {
                    const int32_t k = u->country_id + (side_to_move && flash && unit_can_still_act(u) ? 65 : 0);
                    if (const SpriteFrame* f = sheet_frame(activation_sprite_array, k)) {
                        const int32_t result = DrawingRoutines::draw_sprite_to_surface(
                            *map_buffer_surface, at.x, at.y, *activation_surface, *f, true, true);
                        // A mark at the map's edge may reach past the buffer; it is left out.
                        if (result != plat::ddraw::DDERR_INVALIDRECT)
                            log_directx_failure(*this, "activation_sprites_to_buffer", result);
                    }
                }
                const Ref<Unit>& raider = c.raider_map->item(x, y);
                if (raider && g.enemy_unit(raider) && is_raider_kind(raider->id)) {
                    SurfaceDc surface(*map_buffer_surface);
                    plat::gfx::Dc& dc = surface.dc();
                    DrawingRoutines::draw_outlined_text(dc, &dc, "?", raider_mark_box(dc, at), TEXT_CENTRED,
                                                        Fonts::arial_14_semibold_font(), dark_grey_font_color, white,
                                                        false, false, true);
                }
            }
}
QZ7_WINDOW_GUARD("draw_activation_sprites_to_buffer")

}  // namespace qz7
