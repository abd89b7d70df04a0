// The unit box left of the date box: the selected unit's picture, its title and up to eight lines of
// values, each with its full value where it falls short of it, and its experience as medals or text.
// The side to move reads its own units in white and the other side's in gold; under fog of war a
// distant enemy keeps its values to itself.
#include <cstdio>

#include "app/main_window.h"
#include "engine/attributes/research_country.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "turn/turn_guard.h"
#include "window/hud/hud_numbers.h"
#include "window/map_painting.h"

namespace qz7 {
namespace {

using namespace plat::gfx;

// Readiness and morale are kept on a scale of ten.
int32_t percent_of(float r) {
    // A readiness or morale of 7.3 reads as 73, and the low-value test of 50 percent further down
    // works on this rounded figure, not on the raw float.
    return round_half_away(r * 10.0f);
}

// The bracket appears on any difference, also when the value stands above the full one: 8 against
// 10 gives "8 (10)", while 10 against 10 leaves the line bare.
std::string with_full(const std::string& line, int32_t value, int32_t full) {
    return value == full ? line : line + " (" + std::to_string(full) + ")";
}

// The experience at which each medal turns to its second, third and full state.
constexpr float medal_thresholds[5][3] = {{0.33f, 0.66f, 1.0f},
                                          {1.33f, 1.66f, 2.0f},
                                          {2.33f, 2.66f, 3.0f},
                                          {3.33f, 3.66f, 4.0f},
                                          {4.33f, 4.66f, 5.0f}};

// Gives 1 for an empty medal up to 4 for a full one, testing the highest threshold first. An
// experience of 2.7 gives 4 for medals one and two, 3 for medal three and 1 for the last two. The
// medal counts from 1 to 5; any other number would read outside the table.
int32_t medal_state(float experience, int32_t medal) {
    const float* t = medal_thresholds[medal - 1];
    return experience >= t[2] ? 4 : experience >= t[1] ? 3 : experience >= t[0] ? 2 : 1;
}

}  // namespace

Rect MainWindow::unit_text_rect(int32_t k) const {
    const int32_t dl = date_box_left() + 7, b = frame_rect.bottom;
    switch (k) {
        case 1:
            return {dl - 299, b + 7, dl + 1, b + 23};
        case 8:
            return {dl - 299, b + 23, dl - 149, b + 39};
        case 9:
            return {dl - 149, b + 35, dl + 1, b + 51};
        case 2:
        case 3:
        case 4:
            return {dl - 299, b + 51 + 16 * (k - 2), dl - 149, b + 67 + 16 * (k - 2)};
        case 5:
        case 6:
        case 7:
            return {dl - 149, b + 51 + 16 * (k - 5), dl + 1, b + 67 + 16 * (k - 5)};
        default:
            throw RuntimeFailure("The unit box has no line " + std::to_string(k));
    }
}

// The resource box and the experience text draw through here as well, so a change of font or
// outline shows in each of them. The text goes to the client buffer only, not straight to the
// screen.
void MainWindow::draw_box_line(const std::string& text, const Rect& rect, ColorRef colour) {
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    DrawingRoutines::draw_outlined_text(buffer, nullptr, " " + text, rect, TEXT_LEFT,
                                        Fonts::arial_14_semibold_font(), colour, black, true, false, false);
}

// Redraws the empty box first, which wipes the previous unit, then builds all the texts before
// drawing any. What is hidden is decided only at the drawing, so the strings built above it hold
// real values even for an enemy in the fog.
void MainWindow::draw_unit_text_to_buffer_dc(int32_t x, int32_t y) try {
    draw_unit_box_to_buffer_dc();
    Game& g = *game;
    Campaign& c = *g.campaign;
    const Options& o = *g.options;
    const MapPosition p{x, y};
    const Ref<Unit> u = c.unit_map->item(p);
    // Only the selected unit is ever described; a position without one keeps the bare box.
    if (!u) return;
    // The unit's full values, against which the current action points, strikes and intercepts are
    // compared for the brackets.
    const CombatTargetStruct& full = *u->combat_target_info;
    const Ref<LandUnit> land = u.as<LandUnit>();
    const Ref<Carrier> carrier = u.as<Carrier>();
    const Ref<Paratroops> paratroops = u.as<Paratroops>();
    const Ref<Engineers> engineers = u.as<Engineers>();
    const bool hq = land && u->id == 0;
    // A prepared paratroop unit and an engineer unit with a running job are special states: both
    // change how the action points read, and both drop the strikes line. They need different unit
    // ids, so they can't hold together.
    const bool prepared = paratroops && u->id == 6 && paratroops->prepared;
    const bool on_job = engineers && u->id == 5 && engineers->fortification_start_date.has_value();
    const bool friendly = g.friendly_unit(u);
    const int32_t fog = c.fog_of_war_map->item(p);
    // Only fog level 2 hides the values, whereas the title below asks for level 3 before it gives
    // the name. A level other than these two therefore shows an enemy's figures without its name.
    const bool hidden = !friendly && o.fog_of_war && fog == 2;
    const std::string kind = unit_type_names()[u->id];
    const std::string country = country_names()[u->country_id];
    const auto key = [&](const char* k) { return localized_text(k); };
    const auto line = [&](const char* k, int32_t value) { return key(k) + " " + std::to_string(value); };

    std::string title;
    // Without a name, or with one that the fog keeps back, the kind stands in for it. Ids 22 and
    // 23 show their name without the kind.
    if (u->name.empty() || (o.fog_of_war && fog != 3))
        title = kind + " (" + country + ")";
    else if (u->id == 22 || u->id == 23)
        title = u->name + " (" + country + ")";
    else
        title = u->name + " " + kind + " (" + country + ")";

    // The bracketed strength is what reinforcement and elite reinforcement together could reach on
    // this tile, not a fixed figure of the unit type. A carrier has two such limits: m1 for its
    // carrier_strength and m2 for its own strength.
    const int32_t m2 = g.calculate_max_reinforcement_value(u) + g.calculate_max_elite_reinforcement_points(p);
    std::string strength_1, strength_2;
    if (carrier) {
        const int32_t m1 =
            g.calculate_max_reinforcement_value(u) + g.calculate_max_carrier_elite_reinforcement_points(p);
        strength_1 = with_full(line("#STRENGTH=", carrier->carrier_strength), carrier->carrier_strength, m1);
        strength_2 = with_full(line("#STRENGTH=", u->strength), u->strength, m2);
    } else {
        strength_1 = with_full(line("#STRENGTH=", u->strength), u->strength, m2);
    }
    const std::string supply = line("#SUPPLY=", u->supply);

    // The unit of an open move is described as the move leaves it, not as it stood before it.
    const bool moved_here = unit_moved && friendly && p == unit_moved_to_position;
    const int32_t points = moved_here ? action_points_after_move(u, p) : u->action_points;
    std::string action_points = line("#ACTION_POINTS=", points);
    // With 3 of 5 points left this gives "3 (5)". A unit whose full value is 1 gets the bracket
    // even at 1 when its supply is below 5, and id 23 gets none when its points exceed the full
    // value. A prepared unit is measured against opr instead, and a unit on a job reads a plain 0,
    // whatever it has left.
    if ((u->id != 23 || points <= full.ap) && !prepared && !on_job &&
        (points != full.ap || (u->supply < 5 && full.ap == 1)))
        action_points += " (" + std::to_string(full.ap) + ")";
    else if (prepared && u->action_points != full.opr)
        action_points += " (" + std::to_string(full.opr) + ")";
    else if (on_job)
        action_points = key("#ACTION_POINTS=") + " 0";

    const int32_t readiness_percent = percent_of(g.calculate_unit_readiness(u, p));
    // An HQ shows its rating in the readiness line's place. The readiness percentage is still
    // worked out, but it neither shows nor greys the line for an HQ.
    const std::string readiness = hq ? line("#RATING=", land->hq_rating)
                                     : key("#READINESS=") + " " + std::to_string(readiness_percent) + "%";
    const int32_t morale_percent = percent_of(u->morale);
    const std::string morale = key("#MORALE=") + " " + std::to_string(morale_percent) + "%";

    std::string entrenchment_label, entrenchment;
    if (land) {
        const Ref<Resource> resource = c.resource_map->item(p);
        const Ref<Fortification> trench = c.trench_map->item(p).as<Fortification>();
        const Ref<Fortification> fortification = resource.as<Fortification>();
        // Under fog, short of level 3, a trench or a fortification that is destroyed on overrun
        // counts as plain ground cover, so that the label doesn't give it away.
        const bool ground_cover =
            !resource || (resource->id != 6 && resource->id != 7 && !trench) ||
            (o.fog_of_war && fog != 3 &&
             (trench || (resource->id == 6 && fortification && fortification->destroy_on_overrun)));
        entrenchment_label = key(c.tuvo || !ground_cover ? "#FULL_ENTRENCHMENT=" : "#GROUND_COVER=");
        // One list serves terrain and resources at different offsets: entry 1 is for a tile
        // without terrain, terrain id 3 reads entry 5, and resource id 4 reads entry 20.
        const List<Ref<TerrainStruct>>& defence = *c.terrain_defence_list;
        int32_t most = 0;
        if (!resource) {
            const Ref<Terrain> terrain = c.terrain_map->item(p);
            most = defence.i_th(terrain ? terrain->id + 2 : 1)->me;
        } else {
            // A trench goes before a fortification on the same tile. Either adds level 14 of the
            // research of the unit's own country, not of the tile's owner; other resources give
            // the list value alone.
            const Ref<Fortification> f = trench ? trench : fortification;
            most = f ? defence.i_th(f->id + 16)->me +
                           attribute_research_of(g, u->country_id)->level_array->item(14)
                     : defence.i_th(resource->id + 16)->me;
        }
        entrenchment = entrenchment_label + " " + std::to_string(land->entrenchment);
        if (land->entrenchment < most) entrenchment += " (" + std::to_string(most) + ")";
    }

    std::string strike;
    const bool has_strike = !(u->id == 0 || u->id == 22 || u->id == 23 || prepared || on_job);
    if (has_strike) {
        // For ids 9 and 10 the intercepts field holds the full number of shells; the other units
        // compare with srk.
        if (u->id == 9 || u->id == 10) {
            strike = line("#SHELLS=", u->strikes);
            if (u->strikes < u->intercepts) strike += " (" + std::to_string(u->intercepts) + ")";
        } else {
            strike = line("#STRIKES=", u->strikes);
            if (u->strikes < full.srk) strike += " (" + std::to_string(full.srk) + ")";
        }
        // This case and the next replace the text built above rather than add to it. One needs a
        // friendly unit and the other an enemy, so at most one of them applies.
        if (c.tuvo && friendly && carrier && carrier->mode != 1 && u->action_points == 0)
            strike = line("#ESCORTS=", u->intercepts_value());
        if (!friendly && (u->id == 13 || (carrier && c.tuvo))) {
            strike = line("#INTERCEPTS=", u->intercepts);
            if (u->intercepts < full.opr) strike += " (" + std::to_string(full.opr) + ")";
        }
    }

    const ColorRef colour = friendly ? white : gold_font_color;
    // Grey marks a low value. It is held back for a hidden unit, since a grey dash would tell the
    // player that the value behind it is low.
    const auto draw = [&](const std::string& text, int32_t rect, bool low) {
        draw_box_line(text, unit_text_rect(rect), low && !hidden ? medium_grey_font_color : colour);
    };
    const auto dash = [&](const char* k) { return key(k) + " -"; };
    // A carrier's second strength line takes place 3 and pushes supply to 5. Land units need place
    // 7 for entrenchment, so their readiness and morale move up by one and their strikes go to
    // place 9.
    const int32_t supply_rect = carrier ? 5 : 3;
    const int32_t readiness_rect = land ? 5 : 6;
    const int32_t morale_rect = land ? 6 : 7;
    draw(title, 1, false);
    draw(hidden ? dash("#STRENGTH=") : strength_1, 2, false);
    if (carrier) draw(hidden ? dash("#STRENGTH=") : strength_2, 3, false);
    draw(hidden ? dash("#SUPPLY=") : supply, supply_rect, !carrier && u->supply <= 5);
    draw(hidden ? dash("#ACTION_POINTS=") : action_points, 4, false);
    draw(hidden ? dash("#READINESS=") : readiness, readiness_rect, !hq && readiness_percent <= 50);
    // A visible HQ has no morale line, and its entrenchment moves up to 6 in its place. A hidden
    // one keeps the dashed morale line, so its entrenchment must stay at 7 or the two would
    // overprint.
    if (hidden || !hq) draw(hidden ? dash("#MORALE=") : morale, morale_rect, morale_percent <= 50);
    if (land) draw(hidden ? entrenchment_label + " -" : entrenchment, hq && !hidden ? 6 : 7, false);
    if (hidden)
        draw(dash("#EXPERIENCE="), 8, false);
    else
        draw_unit_experience_medals_to_buffer_dc(unit_text_rect(8), u);
    if (has_strike)
        draw(hidden ? dash(u->id == 9 || u->id == 10 ? "#SHELLS=" : "#STRIKES=") : strike,
             land || carrier ? 9 : 5, false);
    if (carrier && !hidden) {
        // The air group's and the ship's icons stand after their strength lines.
        Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
        // The measuring below uses whatever font is selected, so it must be the one draw_box_line
        // writes with, or the icons would stand at the wrong distance. The earlier font is put
        // back after the icons.
        const FontRef previous = buffer.select(Fonts::arial_14_semibold_font());
        const auto icon = [&](const std::string& text, int32_t rect, int32_t frame) {
            const Rect r = unit_text_rect(rect);
            Rect measure{0, 0, 0, 0};
            // DT_CALCRECT only fills in the rectangle and draws nothing; its width places the icon
            // 7 pixels past the text.
            draw_text(buffer, text, measure, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
            if (const SpriteFrame* f = sheet_frame(interceptor_escort_sprite_array, frame))
                DrawingRoutines::draw_sprite_to_dc(
                    buffer, r.left + measure.width() + 7, r.top + r.height() / 2 - 7,
                    existing_dc(interceptor_escort_dc, "interceptor_escort_dc"), *f, true);
        };
        icon(strength_1, 2, friendly ? 4 : 3);
        icon(strength_2, 3, friendly ? 2 : 1);
        buffer.select(previous);
    }

    const int32_t left = date_box_left() + 7, bottom = frame_rect.bottom;
    const Country& owner = *g.country(u->country_id);
    const bool minor_hq = Game::is_minor_country_id(u->country_id) && u->id == 0;
    // Here the flag is drawn before the unit's picture and so lies beneath it. Without
    // three_d_units it is drawn after the picture and lies on top.
    if (three_d_units && minor_hq)
        draw_box_picture(three_d_flag_zoomless_surface, three_d_flag_zoomless_sprite_array, u->country_id,
                         left - 368, bottom + 9);
    int32_t frame = u->index;
    if (!three_d_units) {
        // Each parent's set is 53 frames long. With index 10 and parent 3, alignment 2 gives frame
        // 169 and alignment 1 gives 116. Frame 0 makes draw_box_picture draw nothing.
        if (Game::is_minor_country_id(u->country_id) && owner.mobilization == 100) {
            // A fully mobilized minor's units wear their parent's colours; a neutral one has none.
            frame = owner.alignment == 2   ? u->index + 53 * owner.parent_id
                    : owner.alignment == 1 ? u->index + 53 * (owner.parent_id - 1)
                                           : 0;
        }
    } else if (const int32_t w = c.weather_map->item(p); w != 0) {
        // The weather sets are 530 frames apart: index 10 becomes 540 in zone 1 and 1070 in zone
        // 2, whatever the weather option says. Elsewhere the shift needs that option and a primary
        // of 2.
        const Weather& zone = *c.weather_zone_list->i_th(w);
        if (zone.zone == 1 || zone.zone == 2)
            frame = u->index + 530 * zone.zone;
        else if (o.weather && zone.primary == 2)
            frame = u->index + 530;
    }
    draw_box_picture(unit_zoomless_surface, unit_zoomless_sprite_array, frame, left - 374, bottom + 10);
    if (!three_d_units && minor_hq)
        draw_box_picture(military_flag_zoomless_surface, military_flag_zoomless_sprite_array, u->country_id,
                         left - 351, bottom + 24);
}
QZ7_TURN_GUARD("draw_unit_text_to_buffer_dc")

void MainWindow::draw_unit_experience_medals_to_buffer_dc(const Rect& rect, const Ref<Unit>& a_unit) try {
    Game& g = *game;
    const Options& o = *g.options;
    const float e = a_unit->experience;
    // True when the unit belongs to the side the computer plays; only then is the experience bonus
    // shown, as text or as two further medals.
    const bool computer = o.ai && (o.axis_ai ? g.axis_unit(a_unit) : g.allied_unit(a_unit));
    if (!unit_experience_medals) {
        std::string text = localized_text("#EXPERIENCE=");
        if (e == 0.0f) {
            text += "=0";
        } else {
            // Two decimals are used only when the number needs them: 1.5 is three characters long
            // and stays "1.5", 1.25 is longer and prints "1.25", and a plain 2 becomes "2.0".
            const int digits = general_number_text(e).size() <= 3 ? 1 : 2;
            char figures[48];
            std::snprintf(figures, sizeof figures, "%.*f", digits, static_cast<double>(e));
            text += std::string("=") + figures;
        }
        if (computer) text += " (" + general_number_text(o.computer_experience_bonus) + ")";
        draw_box_line(text, rect, g.friendly_unit(a_unit) ? white : gold_font_color);
        return;
    }
    // A major's unit wears its controller's row; a minor's the common one. Without a controller
    // there is no row to take medals from.
    const int32_t row = a_unit->country_id < 10 ? a_unit->control_id : 9;
    if (row < 1) return;
    Dc& buffer = existing_dc(client_buffer_dc, "client_buffer_dc");
    Dc& medals = existing_dc(medal_sprite_dc, "medal_sprite_dc");
    // Each row of the sheet holds the four states in turn, so row 3 in state 2 is frame 10. A
    // frame that the sheet lacks is skipped.
    const auto medal = [&](int32_t state, int32_t dx) {
        if (const SpriteFrame* f = sheet_frame(medal_sprite_array, (row - 1) * 4 + state))
            DrawingRoutines::draw_sprite_to_dc(buffer, rect.left + dx, rect.top, medals, *f, true);
    };
    for (int32_t k = 1; k <= 5; ++k) medal(medal_state(e, k), 3 + 17 * (k - 1));
    if (computer) {
        // The half steps up to 2.0 are exact in a float, so comparing with == works for them. A
        // bonus of 1.5 draws a full first medal and a second in state 2, set apart to the right of
        // the unit's own five.
        const float bonus = o.computer_experience_bonus;
        int32_t first = medal_state(e, 1), second = medal_state(e, 2);
        if (bonus == 0.0f)
            first = 1, second = 1;
        else if (bonus == 0.5f)
            first = 2, second = 1;
        else if (bonus == 1.0f)
            first = 4, second = 1;
        else if (bonus == 1.5f)
            first = 4, second = 2;
        else if (bonus == 2.0f)
            first = 4, second = 4;
        medal(first, 102);
        medal(second, 119);
    }
}
QZ7_TURN_GUARD("draw_unit_experience_medals_to_buffer_dc")

}  // namespace qz7
