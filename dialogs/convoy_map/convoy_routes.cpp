// The convoy routes: a line for every drawable leg of each convoy of the side that receives it,
// grey while it does not run, blue into an Axis port and red otherwise; the selected country's route
// in yellow with arrowheads along the way and at its end; the fleets and the raiders seen.
#include <cmath>

#include "app/main_window.h"
#include "dialogs/convoy_map/convoy_map_dialog.h"
#include "dialogs/frame/dialog_guard.h"
#include "dialogs/kit/war_map_picture.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

using plat::gfx::Point;
using plat::gfx::Rect;

namespace {

// The control id that port_condition accepts on an occupied port tile.
constexpr int32_t kNeutral = 9;
constexpr int32_t kPortStrength = 5;
// The distance in pixels that an arrowhead along the way must exceed, on both axes, from the last
// one noted.
constexpr float kArrowSpacing = 20.0f;

// Draws one line with a new solid pen, then puts the old pen back.
void draw_line(plat::gfx::Dc& dc, plat::gfx::ColorRef color, int width, Point from, Point to) {
    // The pen that was selected before is kept and selected again at the end, so that the new pen
    // is no longer in use when its reference goes.
    const plat::gfx::PenRef previous = dc.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, width, color));
    dc.move_to(from.x, from.y);
    dc.line_to(to.x, to.y);
    dc.select(previous);
}

Point rounded(float x, float y) {
    return {round_half_away(x), round_half_away(y)};
}

}  // namespace

// The result has at least two points, source and destination, with the waypoints in their order
// between them. Without a waypoint list the route is one straight leg.
std::vector<MapPosition> ConvoyMapDialog::route(const ConvoyEvent& convoy) {
    std::vector<MapPosition> points{convoy.source_position};
    if (const Ref<PositionList> waypoints = convoy.list.as<PositionList>(); !waypoints.is_void())
        for (const MapPosition& p : *waypoints) points.push_back(p);
    points.push_back(convoy.destination_position);
    return points;
}

bool ConvoyMapDialog::border_position(const MapPosition& p) {
    const Game& game = *guard_window().game;
    // In the top and bottom rows only even columns count, since odd columns lie half a step lower.
    // On a map 100 rows high, (4, 0) and (4, 99) are border positions, (5, 0) is not.
    return p.x == 0 || p.x == game.map_width - 1 || (p.y == 0 && p.x % 2 == 0) ||
           (p.y == game.map_height - 1 && p.x % 2 == 0);
}

bool ConvoyMapDialog::drawable_segment(const MapPosition& p, const MapPosition& q) {
    const Game& game = *guard_window().game;
    const IntegerMap& naval = *game.naval_connection_map;
    // A leg off the map (damaged campaign data) is not drawn.
    if (!naval.valid(p.x, p.y) || !naval.valid(q.x, q.y)) return false;
    // Both ends must carry the same value in the naval map. A leg with both ends on the border is
    // left out, as it would appear as a straight line from edge to edge; one end on the border is
    // allowed.
    return naval.item(p.x, p.y) == naval.item(q.x, q.y) && !(border_position(p) && border_position(q));
}

std::pair<float, float> ConvoyMapDialog::map_point(const MapPosition& p) {
    const MainWindow& main = guard_window();
    const Rect area = map_rect();
    const HexSteps s = hex_steps(area, main.map_width, main.map_height);
    const float fx = static_cast<float>(p.x), fy = static_cast<float>(p.y);
    // The terms reduce to left + sx * x / 2, so neighbouring columns are half of sx apart: with sx
    // = 8 and column 3 it is 24 - 8 - 4 = 12.
    const float x = static_cast<float>(area.left) + (s.sx * fx - s.sx * (fx - 1.0f) / 2.0f) - s.sx / 2.0f;
    float y = static_cast<float>(area.top) + s.sy * fy;
    // Odd columns sit half a step lower: with sy = 10, position (3, 4) lies 40 + 5 = 45 below the
    // top of the area.
    if (p.x % 2 != 0) y += s.sy / 2.0f;
    return {x, y};
}

bool ConvoyMapDialog::side_filter(const ConvoyEvent& convoy) {
    const Country& s = country(convoy.country_id);
    const Country& d = country(convoy.transfer_id);
    // The receiver's side decides. A surrendered sender passes this first test whatever its
    // alignment, and the last line then asks whether its occupier is on the receiver's side. A
    // sender occupied by alignment 1 thus passes for a receiver of alignment 1 and fails for one
    // of alignment 2.
    const bool side = (d.alignment == 1 && (s.alignment == 1 || s.surrendered)) ||
                      (d.alignment == 2 && (s.alignment == 2 || s.surrendered));
    if (!side || d.surrendered || s.annexed || d.annexed) return false;
    return !s.surrendered || country(s.occupier_id).alignment == d.alignment;
}

bool ConvoyMapDialog::port_condition(const ConvoyEvent& convoy) {
    Game& game = *guard_window().game;
    const Campaign& campaign = *game.campaign;
    const MapPosition& sp = convoy.source_position;
    const MapPosition& dp = convoy.destination_position;
    // Positions off the map fail here, before the maps are read at them.
    if (!campaign.tile_map->valid(sp.x, sp.y) || !campaign.tile_map->valid(dp.x, dp.y)) return false;
    const Ref<Tile>& ts = campaign.tile_map->item(sp.x, sp.y);
    const Ref<Tile>& td = campaign.tile_map->item(dp.x, dp.y);
    const Ref<Resource>& rs = campaign.resource_map->item(sp.x, sp.y);
    const Ref<Resource>& rd = campaign.resource_map->item(dp.x, dp.y);
    // An end without a port resource never holds.
    if (!ts || !td || !rs || !rd || rs->strength < kPortStrength || rd->strength < kPortStrength) return false;
    const Country& s = country(convoy.country_id);
    const Country& d = country(convoy.transfer_id);
    const bool source_occupied = game.occupied_tile(ts);
    const bool surrendered_to_receiver = s.surrendered && country(s.occupier_id).alignment == d.alignment;
    // An occupied source port stops the convoy unless its control is neutral or the sender
    // surrendered to the receiver's side.
    if (source_occupied && ts->control_id != kNeutral && !surrendered_to_receiver) return false;
    // For a surrendered sender it is the other way round: the port must be occupied, or the convoy
    // does not hold.
    if (s.surrendered && !source_occupied) return false;
    // The receiver has no such exception: its port must be unoccupied or under neutral control.
    return !game.occupied_tile(td) || td->control_id == kNeutral;
}

bool ConvoyMapDialog::mobilization_condition(const ConvoyEvent& convoy) {
    // Both countries must reach their own trigger; a value equal to the trigger is enough.
    return country(convoy.country_id).mobilization >= convoy.country_id_trigger &&
           country(convoy.transfer_id).mobilization >= convoy.transfer_id_trigger;
}

plat::gfx::ColorRef ConvoyMapDialog::route_color(const ConvoyEvent& convoy) {
    // The port test also guards the last line: once it holds, the destination is on the map and
    // has a tile.
    if (!port_condition(convoy) || !mobilization_condition(convoy)) return grey;
    Game& game = *guard_window().game;
    const MapPosition& dp = convoy.destination_position;
    // The colour follows the tile of the destination port, not the receiver's alignment.
    return game.axis_tile(game.campaign->tile_map->item(dp.x, dp.y)) ? blue : red;
}

void ConvoyMapDialog::draw_convoys_to_buffer() try {
    for (const Ref<ConvoyEvent>& convoy : convoy_event_list) {
        if (!side_filter(*convoy)) continue;
        const std::vector<MapPosition> points = route(*convoy);
        // Writing k + 1 < size avoids subtracting from an unsigned size. A skipped leg leaves a
        // gap, and the legs after it are still drawn.
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            if (!drawable_segment(points[k], points[k + 1])) continue;
            const auto [x1, y1] = map_point(points[k]);
            const auto [x2, y2] = map_point(points[k + 1]);
            draw_line(*client_buffer_dc, route_color(*convoy), 2, rounded(x1, y1), rounded(x2, y2));
        }
    }
}
QZ7_DIALOG_GUARD("draw_convoys_to_buffer")

int32_t ConvoyMapDialog::arrow_angle(float x1, float y1, float x2, float y2) {
    // Level and upright legs are answered first. Two equal points count as level and give 180.
    if (y2 == y1) return x2 <= x1 ? 180 : 0;
    if (x2 == x1) return y2 >= y1 ? 270 : 90;
    const float dx = x2 - x1, dy = y2 - y1;
    // The absolute dx gives an angle between 0 and 90 degrees, which the branches below turn into
    // the right quadrant. From (0, 0) it is 45 each time, and (10, -10) stays 45, (-10, -10)
    // becomes 135, (-10, 10) 225 and (10, 10) 315.
    const float a = std::acos(std::fabs(dx) / std::sqrt(dy * dy + dx * dx));
    int32_t angle = round_half_away(180.0f * a / 3.1415927f);
    if (x1 <= x2) {
        if (y1 < y2) angle = 360 - angle;
    } else {
        angle = y1 <= y2 ? angle + 180 : 180 - angle;
    }
    return angle;
}

std::vector<Point> ConvoyMapDialog::arrowhead(float x2, float y2, int32_t angle) {
    const Point tip = rounded(x2, y2);
    // Each barb is 5 pixels long with its fraction cut off, and y is subtracted because the screen
    // counts downward. For angle 0 and the tip at (100, 100) the barbs end at (97, 97) and (97,
    // 103).
    auto barb = [&tip](int32_t degrees) {
        const float radians = static_cast<float>(degrees * 3.141592653589793 / 180.0);
        return Point{tip.x + checked_to_int(std::trunc(5.0f * std::cos(radians))),
                     tip.y - checked_to_int(std::trunc(5.0f * std::sin(radians)))};
    };
    // Adding 135 and 225 degrees points the barbs back along the leg, 45 degrees to either side of
    // it.
    return {tip, barb(angle + 135), barb(angle + 225), tip};
}

void ConvoyMapDialog::draw_highlighted_convoy_to_buffer() try {
    const Ref<ConvoyEvent> convoy = shown_convoy();
    if (!convoy) return;
    const std::vector<MapPosition> points = route(*convoy);
    plat::gfx::Dc& dc = *client_buffer_dc;
    // The place of the last arrowhead, or (0, 0) when there is none to measure from.
    float ax = 0, ay = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        if (!drawable_segment(points[k], points[k + 1])) continue;
        const auto [x1, y1] = map_point(points[k]);
        const auto [x2, y2] = map_point(points[k + 1]);
        draw_line(dc, yellow, 2, rounded(x1, y1), rounded(x2, y2));
        const bool last = k + 2 == points.size();
        // The route's last leg gets its head without the spacing test. Other legs need more than
        // 20 pixels on both axes; after a head at (200, 100), a leg ending at (215, 140) gets
        // none, as 15 is too little. It also resets the place, so the next leg is measured from
        // (0, 0).
        if (!last && !(std::fabs(x2 - ax) > kArrowSpacing && std::fabs(y2 - ay) > kArrowSpacing)) {
            ax = ay = 0;
            continue;
        }
        const std::vector<Point> head = arrowhead(x2, y2, arrow_angle(x1, y1, x2, y2));
        const plat::gfx::BrushRef brush = plat::gfx::create_solid_brush(yellow);
        const plat::gfx::PenRef old_pen = dc.select(plat::gfx::create_pen(plat::gfx::PS_SOLID, 1, yellow));
        const plat::gfx::BrushRef old_brush = dc.select(brush);
        dc.polygon(head);
        plat::gfx::fill_rgn(dc, plat::gfx::Region::polygon(head, plat::gfx::ALTERNATE), *brush);
        // The old pen and brush go back before the new ones are released at the end of the pass.
        dc.select(old_pen);
        dc.select(old_brush);
        ax = x2;
        ay = y2;
    }
}
QZ7_DIALOG_GUARD("draw_highlighted_convoy_to_buffer")

void ConvoyMapDialog::draw_activation_sprites_to_buffer() try {
    MainWindow& main = guard_window();
    Game& game = *main.game;
    const Campaign& campaign = *game.campaign;
    if (!activation_sprites.sprites) return;
    // The first cell gives the size for placing the markers; the cells of the sheet are equally
    // large.
    const SpriteFrame& first = activation_sprites.sprites->item(1);
    const Rect area = map_rect();
    const HexSteps steps = hex_steps(area, main.map_width, main.map_height);
    const bool fog = game.options->fog_of_war;
    for (int32_t x = 0; x < main.map_width; ++x)
        for (int32_t y = 0; y < main.map_height; ++y) {
            const Ref<Unit>& u = campaign.unit_map->item(x, y);
            if (!u) continue;
            const Point at = marker_corner(area, steps, x, y, static_cast<float>(first.width),
                                           static_cast<float>(first.height));
            const bool own = campaign.axis_turn ? game.axis_unit(u) : game.allied_unit(u);
            // Under fog only units of the side to move are shown, without it those of both sides.
            // The frame is chosen by the unit's country.
            if (u->id >= 16 && u->id <= 20 && (!fog || own))
                draw_sheet_frame(*client_buffer_dc, at.x, at.y, activation_sprites, u->country_id, true);
            const Ref<Unit>& r = campaign.raider_map->item(x, y);
            // Enemy raiders are marked with or without fog, over the fleet sprite if one was drawn
            // at the same place.
            if (r && game.enemy_unit(r) && r->id >= 15 && r->id <= 20) draw_raider_mark(*client_buffer_dc, at);
        }
}
QZ7_DIALOG_GUARD("draw_activation_sprites_to_buffer")

}  // namespace qz7
