// The selection highlight of a unit on the map surface: the selection frame under the unit, the unit
// drawn again over it with its flag and weather, the silhouettes of the selected HQ's and air unit's
// ranges, and its decorations. Nothing is cleared: the highlight stays until the map is painted again.
#include "app/failure_handling.h"
#include "window/map_painting.h"

namespace qz7 {

void MainWindow::draw_unit_selection_highlight_on_map_surface(const MapPosition& position) try {
    Campaign& c = campaign_of(*this);
    const Options& options = *game->options;
    const IntLayer& fog = fog_view_map(*this);
    const int32_t x = position.x, y = position.y;

    Ref<Hq> hq;
    Ref<Unit> air;
    if (!playing_replay && unit_position_selected) {
        const Ref<Unit>& selected = c.unit_map->item(unit_moved ? unit_moved_to_position : last_unit_position_selected);
        hq = selected.as<Hq>();
        if (selected && (selected->id == 13 || selected->id == 19)) air = selected;
    }

    // Odd columns lie half a tile lower: on the last visible row the view cuts their tile off.
    const int32_t last_column = map_offset_x + max_visible_horizontal_tiles() - 1;
    const int32_t last_row = map_offset_y + max_visible_vertical_tiles() - 1;
    if (x < map_offset_x || x > last_column || y < map_offset_y || y > last_row || (x % 2 != 0 && y == last_row))
        return;
    const Ref<Unit>& unit = c.unit_map->item(x, y);
    // Callers highlight where a unit stands; an empty tile has nothing to draw again.
    if (!unit) return;
    const Unit& u = *unit;

    auto place = [&](const plat::ddraw::SurfaceRef& surface, const std::optional<SpriteArray>& frames, int32_t k) {
        if (const SpriteFrame* f = sheet_frame(frames, k)) draw_sprite_on_map_surface(surface, *f, x, y);
    };
    const bool minor_hq = u.id == 0 && CountryIdConstants::is_minor_country_id(u.country_id);
    place(selection_surface, selection_sprite_array, 1);
    // A minor country's HQ carries its flag: under the 3D figure, over the counter.
    if (minor_hq && three_d_units) draw_unit_flag_on_map_surface(x, y);
    if (const auto f = unit_picture_frame(*this, u)) place(unit_surface, unit_sprite_array, *f);
    if (minor_hq && !three_d_units) draw_unit_flag_on_map_surface(x, y);
    const int32_t weather = weather_shown_at(*this, x, y);
    if (weather != 0) place(weather_surface, weather_sprite_array, weather);

    const int32_t s = silhouette_group(*this, u);
    const bool hq_friendly = hq_attachment_highlights && hq && game->friendly_unit(hq);
    if (hq_friendly && hq->attached_unit_list->has(position))
        place(unit_silhouettes_surface, unit_silhouettes_sprite_array, s + 1);
    if (hq_friendly && hq->mode != 0 && hq->attachment_range_list->has(position))
        place(unit_silhouettes_surface, unit_silhouettes_sprite_array, s + 4);
    if (escort_range_highlights && air && game->edge_list_has_map_position(air_fleet_range_list, position) &&
        game->return_edge_list_weight(air_fleet_range_list, position) <= air->combat_target_info->sr && weather == 0)
        place(unit_silhouettes_surface, unit_silhouettes_sprite_array, s + 3);

    if (unit_strength_values) draw_unit_strength_on_map_surface(x, y);
    if (research_values && (!options.fog_of_war || fog.item(x, y) == 3)) draw_unit_level_on_map_surface(x, y);
    if (game->friendly_unit(unit) && !playing_replay) {
        draw_unit_mode_on_map_surface(x, y);
        draw_carrier_mode_on_map_surface(x, y);
    }
    // The unit drawn again must not hide the names over and around its tile: a figure reaches a tile
    // above its own.
    if (zoom == 0 && map_surface) {
        const int32_t left = 64 * (x - map_offset_x), top = 64 * (y - map_offset_y) + (x % 2 != 0 ? 32 : 0);
        draw_map_texts_again(*map_surface, plat::gfx::Rect{left, top - 64, left + 128, top + 64});
    }
}
QZ7_WINDOW_GUARD("draw_unit_selection_highlight_on_map_surface")

}  // namespace qz7
