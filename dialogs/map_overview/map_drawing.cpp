// The map overview's picture: the whole map shrunk into the map area (or the campaign's strategic map
// picture as it stands), a marker per unit in sight by its country, question marks over the other
// side's raiders, and the flashing of the side to move's units that can still act. A flash step
// redraws markers only and shows the map area alone.
#include <algorithm>

#include "app/failure_handling.h"
#include "app/main_window.h"
#include "dialogs/convoy_map/convoy_map_dialog.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/war_map_picture.h"
#include "dialogs/map_overview/map_dialog.h"
#include "dialogs/war_map/war_map_dialog.h"
#include "engine/core/failure.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "platform/gfx/text.h"

namespace qz7 {

using plat::gfx::Rect;

namespace {

constexpr int32_t kHiddenByFog = 1;
constexpr int32_t kHighlightedMarkers = 65;
constexpr int32_t kTurnTimerStripWidth = 47;

// Raiders of these kinds show as a question mark to the other side: artillery, rail guns, strategic
// bombers and the warships.
bool shown_raider_kind(int32_t id) {
    return id == 9 || id == 10 || (id >= 15 && id <= 20);
}

}  // namespace

bool MapDialog::child_showing() const {
    auto showing = [](const GameDialog* child) { return child && child->exists() && child->is_visible(); };
    return showing(war_map_dialog()) || showing(convoy_map_dialog());
}

void MapDialog::on_paint() try {
    MainWindow& main = guard_window();
    const Rect cover = main.client_rect();
    place_over_cover({cover.width(), cover.height()});
    if (!is_visible() || main.die_error_raised || main.lost_surfaces() || child_showing()) return;
    if (!main.client_dc) throw RuntimeFailure("The main window has no screen");
    // The backdrop is what the main window shows now, not its back buffer.
    compose_and_show(*main.client_dc);
    painted = true;
    change_cursor_to_default();
}
QZ7_DIALOG_GUARD("on_paint")

void MapDialog::draw_buffered_contents() {
    draw_map_to_buffer();
    draw_activation_sprites_to_buffer();
    for (int32_t n = 0; n <= 1; ++n)
        if (button_disabled(n)) draw_button_to_buffer(n, kDisabled);
}

void MapDialog::draw_map_to_buffer() try {
    draw_war_map_picture(guard_window(), *client_buffer_dc, map_rect());
}
QZ7_DIALOG_GUARD("draw_map_to_buffer")

plat::gfx::Point MapDialog::marker_corner(int32_t x, int32_t y) const {
    const MainWindow& main = *main_;
    const Rect area = map_rect();
    return qz7::marker_corner(area, hex_steps(area, main.map_width, main.map_height), x, y, 18.0f, 21.0f);
}

void MapDialog::draw_marker(const Unit& unit, int32_t x, int32_t y, bool highlighted) {
    if (!activation_sprite_dc || !activation_sprite_array) return;
    const int32_t frame = unit.country_id + (highlighted ? kHighlightedMarkers : 0);
    if (frame < 1 || frame > activation_sprite_array->count()) return;
    const plat::gfx::Point at = marker_corner(x, y);
    DrawingRoutines::draw_sprite_to_dc(*client_buffer_dc, at.x, at.y, *activation_sprite_dc,
                                       activation_sprite_array->item(frame), true);
}

void MapDialog::draw_raider_mark(int32_t x, int32_t y) {
    Game& game = *guard_window().game;
    const Ref<Unit>& raider = game.campaign->raider_map->item(x, y);
    if (!raider || !game.enemy_unit(raider) || !shown_raider_kind(raider->id)) return;
    qz7::draw_raider_mark(*client_buffer_dc, marker_corner(x, y));
}

void MapDialog::draw_markers(Side side) {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Campaign& campaign = *game.campaign;
    const bool fog = game.options->fog_of_war;
    auto in_sight = [&](int32_t x, int32_t y) { return !fog || campaign.fog_of_war_map->item(x, y) != kHiddenByFog; };
    // One pass for a side; both sides take two, the other side's first so the side to move's lie on top.
    const int32_t passes = side == Side::both ? 2 : 1;
    for (int32_t pass = 1; pass <= passes; ++pass)
        for (int32_t x = 0; x < main.map_width; ++x)
            for (int32_t y = 0; y < main.map_height; ++y) {
                const Ref<Unit>& u = campaign.unit_map->item(x, y);
                bool shown = false;
                if (u && in_sight(x, y)) {
                    if (side == Side::both)
                        shown = pass == 1 ? game.enemy_unit(u) : game.friendly_unit(u);
                    else if (side == Side::axis)
                        shown = campaign.axis_turn && game.axis_unit(u);
                    else
                        shown = !campaign.axis_turn && game.allied_unit(u);
                }
                if (shown) draw_marker(*u, x, y, false);
                draw_raider_mark(x, y);
            }
}

void MapDialog::draw_activation_sprites_to_buffer() try {
    draw_markers(Side::both);
}
QZ7_DIALOG_GUARD("draw_activation_sprites_to_buffer")

void MapDialog::draw_axis_activation_sprites_to_buffer() try {
    draw_markers(Side::axis);
}
QZ7_DIALOG_GUARD("draw_axis_activation_sprites_to_buffer")

void MapDialog::draw_allied_activation_sprites_to_buffer() try {
    draw_markers(Side::allied);
}
QZ7_DIALOG_GUARD("draw_allied_activation_sprites_to_buffer")

bool MapDialog::active_unit(const Unit& unit) {
    if (unit.asleep) return false;
    return unit.action_points != 0 || (unit.combat_target_info->ap == 0 && unit.strikes != 0);
}

void MapDialog::animate_flashing() try {
    if (flash_timer.stopped() || !flash_timer.has_expired()) return;
    MainWindow& main = guard_window();
    Game& game = *main.game;
    if (game.campaign->axis_turn)
        draw_axis_activation_sprites_to_buffer();
    else
        draw_allied_activation_sprites_to_buffer();
    if (active_units_flashing) {
        // The units that can still act flash wherever they stand, in sight or not.
        for (int32_t x = 0; x < main.map_width; ++x)
            for (int32_t y = 0; y < main.map_height; ++y) {
                const Ref<Unit>& u = game.campaign->unit_map->item(x, y);
                if (u && active_unit(*u) && game.friendly_unit(u)) draw_marker(*u, x, y, true);
            }
    }
    draw_map_buffer_dc_to_screen();
    active_units_flashing = !active_units_flashing;
}
QZ7_DIALOG_GUARD("animate_flashing")

void MapDialog::stop_flashing() {
    if (flash_timer.stopped()) return;
    flash_timer.stop();
    active_units_flashing = false;
    draw_activation_sprites_to_buffer();
    draw_map_buffer_dc_to_screen();
}

void MapDialog::draw_map_buffer_dc_to_screen() try {
    MainWindow& main = guard_window();
    if (!client_dc || !client_buffer_dc) return;
    keep_turn_clock(main, *client_buffer_dc, kTurnTimerStripWidth);
    const Rect area = map_rect();
    plat::gfx::bit_blt(*client_dc, area.left, area.top, area.width(), area.height(), client_buffer_dc.get(), area.left,
                       area.top, plat::gfx::SRCCOPY);
}
QZ7_DIALOG_GUARD("draw_map_buffer_dc_to_screen")

}  // namespace qz7
