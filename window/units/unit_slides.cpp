// Slides and flights of one unit's picture over the working copy of the map (the map buffer at zoom 0,
// the zoom buffer at the other zooms): each frame restores the unit's box from the composed map, draws
// the unit at its new offset with its decorations, and shows the box. The waits are busy waits: no
// window message is handled while a unit moves, so a click made meanwhile is handled afterwards.
#include <cstdlib>

#include "app/failure_handling.h"
#include "app/vorn_timer.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

// The frames of a ground slide to a neighbour: how many, and the pixels moved per frame.
struct SlideSteps {
    int32_t n = 0, sx = 0, sy = 0;
};

SlideSteps slide_steps(const MainWindow& w, const MapPosition& from, const MapPosition& to) {
    const int32_t a = w.tile_width() / 8, b = w.tile_height() / 8, v = w.tile_height() / 4;
    const int32_t ddx = to.x - from.x, ddy = to.y - from.y;
    if (ddx == 0 && ddy == -1) return {4, 0, -v};
    if (ddx == 0 && ddy == 1) return {4, 0, v};
    if (ddx == 2 && ddy == 0) return {8, a, 0};
    if (ddx == -2 && ddy == 0) return {8, -a, 0};
    if (ddx != 1 && ddx != -1) return {};
    const int32_t sx = ddx * a;
    // Diagonal neighbours: an even column reaches its own row and the one above, an odd column its own
    // row and the one below.
    if (from.x % 2 == 0) {
        if (ddy == -1) return {4, sx, -b};
        if (ddy == 0) return {4, sx, b};
    } else {
        if (ddy == 0) return {4, sx, -b};
        if (ddy == 1) return {4, sx, b};
    }
    return {};
}

// The n shifts of one axis that add up to exactly d: the first |d| - |n q| steps take one pixel more.
int32_t flight_shift(int32_t d, int32_t n, int32_t j) {
    const int32_t q = d / n;
    const int32_t r = std::abs(d) - std::abs(n * q);
    if (j > r) return q;
    return d > 0 ? q + 1 : q - 1;
}

}  // namespace

void MainWindow::draw_moving_unit_to_buffer(MovingUnitForm form, const MapPosition& position, int32_t dx,
                                            int32_t dy) try {
    const int32_t x = position.x, y = position.y;
    const bool zoomed = zoom != 0;
    const Ref<Unit>& unit = campaign_of(*this).unit_map->item(x, y);
    const Unit& u = *unit;
    const bool minor_hq = u.id == 0 && CountryIdConstants::is_minor_country_id(u.country_id);

    draw_counter_to_buffer(x, y, dx, dy, zoomed);
    // A minor country's HQ carries its flag: under the 3D figure, over the counter.
    if (three_d_units && minor_hq) draw_unit_flag_to_buffer(x, y, dx, dy, zoomed);
    std::optional<int32_t> f = unit_picture_frame(*this, u);
    // A mirrored paratroop plane in flight shows the first frame of its row.
    if (form == MovingUnitForm::flight && three_d_units && faces_left(u) && u.id == 6) f = u.index - 52;
    if (f)
        if (const SpriteFrame* frame = sheet_frame(unit_sprite_array, *f))
            draw_sprite_to_buffer(unit_surface, *frame, x, y, dx, dy, zoomed);
    if (!three_d_units && minor_hq) draw_unit_flag_to_buffer(x, y, dx, dy, zoomed);

    if (unit_strength_values) draw_unit_strength_to_buffer(x, y, dx, dy, zoomed);
    const bool seen = !game->options->fog_of_war || fog_view_map(*this).item(x, y) == 3;
    if (research_values && (form == MovingUnitForm::flight || seen)) draw_unit_level_to_buffer(x, y, dx, dy, zoomed);
    if (form != MovingUnitForm::slide || (game->friendly_unit(unit) && !playing_replay)) {
        draw_unit_mode_to_buffer(x, y, dx, dy, zoomed);
        draw_carrier_mode_to_buffer(x, y, dx, dy, zoomed);
    }
    // Rain, snow or sandstorm covers the moving unit as it covers the units standing in the zone.
    if (const int32_t weather = weather_shown_at(*this, x, y))
        if (const SpriteFrame* frame = sheet_frame(weather_sprite_array, weather))
            draw_sprite_to_buffer(weather_surface, *frame, x, y, dx, dy, zoomed);
}
QZ7_WINDOW_GUARD("draw_moving_unit_to_buffer")

void MainWindow::animate_slide(const Ref<Unit>& unit, const MapPosition& from, const MapPosition& to,
                               int32_t step_delay) try {
    const IntLayer& fog = fog_view_map(*this);
    const SlideSteps steps = slide_steps(*this, from, to);
    int32_t dx = 0, dy = 0;
    // The moving unit borrows the start tile's cell, so that the painters find it there.
    Ref<Unit> standing;
    if (game->has_unit(from)) {
        standing = campaign_of(*this).unit_map->item(from);
        remove_unit_and_update_fog_of_war_map(from);
    }
    game->add_unit(unit, from);
    const bool fog_tests = (ai_turn || playing_replay) && game->options->fog_of_war;
    for (int32_t i = 1; i <= steps.n; ++i) {
        VornDelay::wait_milliseconds(quick_animation ? 1 : step_delay + 3);
        draw_map_entry_to_buffer(from.x, from.y, dx, dy);
        dx += steps.sx;
        dy += steps.sy;
        // The computer's unseen moves stay unseen.
        if (!fog_tests || (fog.item(from) != 1 && fog.item(to) != 1))
            draw_moving_unit_to_buffer(MovingUnitForm::slide, from, dx, dy);
        draw_map_entry_to_screen_from_buffer(from, dx, dy);
    }
    game->remove_unit(from);
    if (standing) add_unit_and_update_fog_of_war_map(standing, from);
}
QZ7_WINDOW_GUARD("animate_slide")

void MainWindow::animate_air_unit_slide(const Ref<Unit>& unit, const MapPosition& from, const MapPosition& to) try {
    // A flight to its own tile has no way to go.
    if (from == to) return;
    const TileCorner a = buffer_tile_centre(*this, from.x, from.y), b = buffer_tile_centre(*this, to.x, to.y);
    const int32_t ddx = b.px - a.px, ddy = b.py - a.py;
    const int32_t n = std::abs(ddx) > std::abs(ddy) ? std::abs(ddx) / (tile_width() / 8)
                                                     : std::abs(ddy) / (tile_height() / 4);
    if (n == 0) return;
    game->add_unit(unit, from);
    int32_t dx = 0, dy = 0;
    for (int32_t j = 1; j <= n; ++j) {
        VornDelay::wait_milliseconds(quick_animation ? 1 : 3);
        draw_map_entry_to_buffer(from.x, from.y, dx, dy);
        dx += flight_shift(ddx, n, j);
        dy += flight_shift(ddy, n, j);
        draw_moving_unit_to_buffer(MovingUnitForm::flight, from, dx, dy);
        draw_map_entry_to_screen_from_buffer(from, dx, dy);
    }
    game->remove_unit(from);
}
QZ7_WINDOW_GUARD("animate_air_unit_slide")

}  // namespace qz7
