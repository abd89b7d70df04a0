// The estimated losses of an attack, shown in the HUD slot of the date box while a target is hovered:
// a title with both sides' expected losses, a line with the blitz bonus and the river penalty, the attack
// and defence value texts, and small icons for the enemy fire that will join in (anti-air guns,
// interceptors and the attacker's escort, artillery) and for the blitz and the river. The attacker's
// estimate counts that fire; every estimate is capped by what the hit side actually has, and the fog
// hides what the player cannot see.
#include <cstdio>

#include "engine/core/numeric.h"
#include "turn/turn_guard.h"
#include "window/combat/combat_steps.h"
#include "window/map_painting.h"

namespace qz7 {

namespace {

using namespace plat::gfx;

// The horizontal centre on which the box and its text are laid out.
int32_t hud_x(const MainWindow& w) { return w.frame_rect.left + w.main_window_width / 2 - w.frame_width_padding; }
// Without a bitmap the width is 0, and the rectangles derived from it collapse instead of reading
// a null bitmap.
int32_t combat_box_width(const MainWindow& w) { return w.combat_box_bitmap ? w.combat_box_bitmap->width() : 0; }

// "6-2" gives "6". Without a dash, find returns npos and substr then keeps the whole text.
std::string cut_at_dash(const std::string& s) { return s.substr(0, s.find('-')); }

// %g drops trailing zeros, so 25.0 reads "25" and 12.5 stays "12.5".
std::string general_number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Airships with an spla of 100 are left out here and in supporting_fire below, so neither anti-air
// fire nor interception is estimated against them.
bool air_attacker(const Unit& a) {
    return (a.id == Game::airships_id && a.combat_target_info->spla != 100) || a.id == Game::air_fleet_id ||
           a.id == Game::tactical_bombers_id || a.id == Game::strategic_bombers_id || a.id == Game::carrier_id;
}

bool ground_attacker(int32_t id) {
    return (id >= Game::garrison_id && id <= Game::cavalry_id) || id == Game::artillery_id ||
           id == Game::tank_group_id || id == Game::partisans_id;
}

// Gives -1 for a unit that is no carrier, so comparisons with modes 0, 1 and 2 fail for it without
// a separate test.
int32_t carrier_mode(const Unit& u) {
    const auto* c = dynamic_cast<const Carrier*>(&u);
    return c ? c->mode : -1;
}

enum class Support { none, anti_air, interception, artillery };

// The enemy fire that joins the defence, where it comes from, and (interception) the unit that rises.
struct SupportingFire {
    Support kind = Support::none;
    MapPosition position;
    bool exposed = true;    // the interceptor reaches the attacker: no escort can meet it
    bool escortable = false;
};

// Finds at most one kind of support, in a fixed order: anti-air fire first, then interception, and
// artillery only for ground attackers. An attacker must stand on ap, while the target tile may be
// without a unit.
SupportingFire supporting_fire(MainWindow& w, const MapPosition& ap, const MapPosition& tp) {
    Game& g = *w.game;
    const Ref<Unit> a = g.unit_at(ap);
    const Ref<Unit> d = g.unit_at(tp);
    const int32_t tile_control = g.tile_at(tp)->control_id;
    SupportingFire s;
    // The side under attack is the defending unit's controller, or the tile's controller when no
    // unit stands there.
    const int32_t partner = d ? d->control_id : tile_control;
    if (air_attacker(*a)) {
        const bool covered = g.enemy_anti_air_within_range_of_position(tp, a->country_id, partner, true);
        // An anti-air unit that is itself the target also fires, provided it has strength 5 or
        // more and action points left. A covering gun takes precedence when both apply.
        const bool gun = d && d->id == Game::anti_air_id && d->strength >= 5 && d->action_points != 0;
        if (covered || gun) {
            s.kind = Support::anti_air;
            s.position = covered ? *g.enemy_anti_air_position_within_range_of_position(tp, a->country_id, partner, true) : tp;
            return s;
        }
    }
    const bool tuvo = g.campaign->tuvo;
    const bool airships = a->id == Game::airships_id && !tuvo && a->combat_target_info->spla != 100;
    const bool bomber_like = airships || a->id == Game::strategic_bombers_id;
    const bool flier = airships || a->id == Game::air_fleet_id || a->id == Game::tactical_bombers_id ||
                       a->id == Game::strategic_bombers_id || a->id == Game::carrier_id;
    const bool in_range = g.enemy_air_fleet_within_range_of_position(tp, a->country_id, true, true, true, false, false);
    bool rises = false;
    // Against airships and strategic bombers the target may rise itself: an air fleet in mode 0 or
    // 1, or a carrier in mode 0 with cap_mode 0 or 1. It needs supply, strength 5 and action
    // points. Other fliers are met only by a fleet found in range.
    if (bomber_like && d) {
        const Ref<AirFleet> fleet = d.as<AirFleet>();
        const Ref<Carrier> carrier = d.as<Carrier>();
        const bool mode_ok = (fleet && (fleet->mode == 0 || fleet->mode == 1)) ||
                             (carrier && carrier->mode == 0 && (carrier->cap_mode == 0 || carrier->cap_mode == 1));
        rises = mode_ok && d->supply > 0 && d->strength >= 5 && d->action_points != 0;
    }
    if ((flier && in_range) || rises) {
        s.kind = Support::interception;
        // A fleet in range is preferred; the target tile is used only when the target itself
        // rises.
        s.position =
            in_range ? *g.enemy_air_fleet_position_within_range_of_position(tp, a->country_id, true, true, true, false, false)
                     : tp;
        const Ref<Unit> interceptor = g.unit_at(s.position);
        const int32_t mode = carrier_mode(*a);
        s.escortable = (a->id == Game::airships_id && !tuvo) || a->id == Game::tactical_bombers_id ||
                       a->id == Game::strategic_bombers_id || (a->id == Game::carrier_id && mode != 0);
        const bool escort = s.escortable && g.friendly_air_fleet_within_range_of_position(
                                                tp, interceptor->control_id, a->control_id, false, true, false, true, false);
        // Air fleets, and carriers in mode 0, face the interceptor themselves. The other fliers
        // are exposed only when no escort is in range: a tactical bomber with an escort gets
        // escortable true and exposed false, which later leaves its losses unchanged and shows the
        // second icon.
        s.exposed = a->id == Game::air_fleet_id || (a->id == Game::carrier_id && mode == 0) || (s.escortable && !escort);
        return s;
    }
    if (ground_attacker(a->id)) {
        // The range is measured to the attacker's tile ap, because that is where the defensive
        // guns fire. The anti-air and air fleet searches above measure to the target instead.
        const bool covered = g.enemy_artillery_within_range_of_position(ap, a->country_id, tile_control, true);
        // Artillery that is itself attacked must also have strikes left, a condition that the
        // anti-air gun does not have.
        const bool gun = d && d->id == Game::artillery_id && d->strength >= 5 && d->action_points != 0 && d->strikes != 0;
        if (covered || gun) {
            s.kind = Support::artillery;
            s.position = covered ? *g.enemy_artillery_position_within_range_of_position(ap, a->country_id, tile_control, true) : tp;
        }
    }
    return s;
}

// The icons stand in the free band under the losses line, each at its side of the centre: on the line
// itself they would cover its first or last letters.
constexpr int32_t kBelowTheTitle = 18;

// dx counts from the centre of the title, negative to the left, and dy from its top edge plus
// kBelowTheTitle. With dx 72 and dy 1 the icon goes 72 right of the centre and 19 below the top.
// If the sprite sheet is not loaded, nothing is drawn.
void draw_indicator(MainWindow& w, int32_t sprite, int32_t dx, int32_t dy) {
    const Rect title = w.combat_box_title_rect();
    const SpriteFrame* f = sheet_frame(w.interceptor_escort_sprite_array, sprite);
    if (!f || !w.interceptor_escort_dc) return;
    DrawingRoutines::draw_sprite_to_dc(existing_dc(w.client_buffer_dc, "client_buffer_dc"),
                                       title.left + title.width() / 2 + dx, title.top + dy + kBelowTheTitle,
                                       *w.interceptor_escort_dc, *f, true);
}

void box_text(MainWindow& w, const std::string& text, const Rect& r, const FontRef& font, ColorRef colour) {
    Dc& buffer = existing_dc(w.client_buffer_dc, "client_buffer_dc");
    DrawingRoutines::draw_outlined_text(buffer, nullptr, text, r, TEXT_CENTRED_ONE_LINE, font, colour, black, true,
                                        false, false);
}

}  // namespace

// As wide as the box and 17 high. The icons take their positions from this rectangle, so moving it
// moves them too.
Rect MainWindow::combat_box_title_rect() const {
    const int32_t x = hud_x(*this), cw = combat_box_width(*this), b = frame_rect.bottom;
    return {x - cw / 2 - 7, b + 12, x + cw / 2 - 7, b + 29};
}

Rect MainWindow::combat_box_text_rect(int32_t line) const {
    const int32_t x = hud_x(*this), cw = combat_box_width(*this), b = frame_rect.bottom;
    if (line == 1) return {x - cw / 2 - 7, b + 46, x - 7, b + 63};
    if (line == 2) return {x - cw / 2 - 7, b + 80, x - 7, b + 97};
    return {x - 7, b + 80, x + cw / 2 - 7, b + 97};
}

void MainWindow::draw_combat_box_to_buffer_dc() try {
    const int32_t x = frame_rect.left + main_window_width / 2 - combat_box_width(*this) / 2 - frame_width_padding - 7;
    draw_box_bitmap(existing_dc(client_buffer_dc, "client_buffer_dc"), combat_box_bitmap, x, frame_rect.bottom + 2);
}
QZ7_TURN_GUARD("draw_combat_box_to_buffer_dc")

void MainWindow::draw_interceptor_escort_indicator_to_buffer_dc(bool interceptor) try {
    // The interceptor goes to the right, on the defender's side of the title, and the escort to
    // the left, on the attacker's.
    draw_indicator(*this, 2, interceptor ? 72 : -91, 2);
}
QZ7_TURN_GUARD("draw_interceptor_escort_indicator_to_buffer_dc")

void MainWindow::draw_anti_aircraft_indicator_to_buffer_dc() try { draw_indicator(*this, 6, 72, 1); }
QZ7_TURN_GUARD("draw_anti_aircraft_indicator_to_buffer_dc")

void MainWindow::draw_artillery_indicator_to_buffer_dc() try { draw_indicator(*this, 5, 72, 1); }
QZ7_TURN_GUARD("draw_artillery_indicator_to_buffer_dc")

void MainWindow::draw_blitz_indicator_to_buffer_dc(bool with_river) try {
    // Alone, the blitz and river icons share the place at -91. Together they move to -103 and -80,
    // which puts 23 between them. The caller therefore has to know both conditions before it draws
    // either.
    draw_indicator(*this, 7, with_river ? -103 : -91, 1);
}
QZ7_TURN_GUARD("draw_blitz_indicator_to_buffer_dc")

void MainWindow::draw_river_indicator_to_buffer_dc(bool with_blitz) try {
    draw_indicator(*this, 8, with_blitz ? -80 : -91, 1);
}
QZ7_TURN_GUARD("draw_river_indicator_to_buffer_dc")

void MainWindow::draw_estimated_combat_losses_text_to_screen(const MapPosition& attacker_position,
                                                             const MapPosition& target_position,
                                                             bool attacker_has_moved) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    const MapPosition& ap = attacker_position;
    const MapPosition& tp = target_position;
    draw_combat_box_to_buffer_dc();
    const Ref<Unit> attacker = g.unit_at(ap);
    const Ref<Unit> defender = g.unit_at(tp);
    const Ref<Resource> resource = g.resource_at(tp);
    const Ref<Carrier> defender_carrier = defender.as<Carrier>();
    const bool fog_on = g.options->fog_of_war;
    const int32_t fog = c.fog_of_war_map->item(tp);
    const bool resource_known = resource && c.resource_fog_of_war_map->item(tp) == Game::own_fog;
    const int32_t a = attacker->id;
    // The same condition by which the real fight chooses bombard, so the estimate shows a town
    // loss and a unit loss for the attacks that fire twice.
    const bool resource_attack = bombardment_kind(a) && defender && resource &&
                                 resource->id != Game::fortification_id && defender->id != Game::amphibious_transport_id;

    int32_t attacker_losses = g.calculate_estimated_attacker_losses(ap, tp, false, unit_moved, resource_attack);

    // The value texts are copied out of the game here, before the estimates for the supporting
    // fire and the defender. Whatever those later calls leave in the game's strings does not reach
    // the display.
    const std::string bonus = g.defender_bonus_value_string;
    const auto with_bonus = [&](const std::string& s) { return bonus.empty() ? s : s + bonus; };
    std::string attacker_value, defender_value;
    // Full values need one of these: debug mode, no fog, a unit in full view that is attacked
    // directly, or a known resource. Otherwise a spotted unit gets the texts cut at the dash, and
    // the remaining cases get the resource texts.
    const bool show_values = debug_combat || !fog_on || (fog == Game::own_fog && defender && !resource_attack) || resource_known;
    if (show_values) {
        attacker_value = g.attacker_type_value_string;
        defender_value = with_bonus(g.defender_type_value_string);
    } else if (!resource_attack && defender && fog == Game::spotted_fog) {
        attacker_value = cut_at_dash(g.attacker_type_value_string);
        defender_value = with_bonus(a == Game::carrier_id && defender->id == Game::carrier_id
                                        ? g.defender_type_carrier_value_string
                                        : cut_at_dash(g.defender_type_value_string));
    } else {
        attacker_value = g.attacker_type_resource_value_string;
        defender_value = g.defender_type_resource_value_string;
    }

    const SupportingFire support = supporting_fire(*this, ap, tp);
    // Fire from a hidden tile is left out of the estimate, as a higher figure would betray it to
    // the player.
    const bool support_hidden = fog_on && c.fog_of_war_map->item(support.position) == Game::hidden_fog;
    // Here the attacker is the target: the call estimates what the unit at support.position does
    // to ap. An interceptor held by an escort adds nothing.
    if (support.kind != Support::none && !support_hidden && (support.kind != Support::interception || support.exposed))
        attacker_losses += g.calculate_estimated_defender_losses(support.position, ap, false, false, true, false);
    // The limit applies to the sum. With strength 4, an estimate of 3 from the defender and 2 from
    // supporting fire shows 4, not 5.
    attacker_losses = std::min(attacker_losses, attacker->strength);

    int32_t defender_losses = g.calculate_estimated_defender_losses(ap, tp, false, unit_moved, false, resource_attack);
    int32_t unit_losses = 0, carrier_strength_losses = 0, strength_losses = 0;
    const int32_t mode = carrier_mode(*attacker);
    // In these cases defender_losses stands for the town or works, so it is limited by the
    // resource's strength and not by that of a unit.
    if (!defender || resource_attack) {
        if (resource) defender_losses = std::min(defender_losses, resource->strength);
    } else if (defender_carrier) {
        const int32_t cs = defender_carrier->carrier_strength;
        // A defending carrier has two figures, and the attacker decides which is hit. Air fleets
        // and carriers in mode 0 hit strength, carriers in mode 1 hit carrier_strength, those in
        // mode 2 split the losses, and other attackers hit carrier_strength.
        if (a == Game::air_fleet_id || mode == 0) {
            strength_losses = std::min(defender_losses, defender->strength);
        } else if (mode == 1) {
            carrier_strength_losses = std::min(defender_losses, cs);
        } else if (mode == 2) {
            const int32_t half = round_half_away(static_cast<float>(defender_losses) * 0.5f);
            carrier_strength_losses = std::min(half, cs);
            // The second part is what the rounded half leaves over, so both parts add up to the
            // estimate before the limits. From 6 both get 3; if strength is only 2, its part shows
            // 2 and the excess is dropped.
            strength_losses = std::min(defender_losses - half, defender->strength);
        } else {
            carrier_strength_losses = std::min(defender_losses, cs);
        }
    } else {
        defender_losses = std::min(defender_losses, defender->strength);
    }
    if (resource_attack) {
        // A second estimate with the resource flag off gives the loss of the unit in the town, as
        // bombard's second exchange would. The game fires that exchange only by chance, so this
        // figure is what the unit loses if it is hit.
        unit_losses = g.calculate_estimated_defender_losses(ap, tp, false, false, false, false);
        unit_losses = std::min(unit_losses, defender_carrier ? defender_carrier->carrier_strength : defender->strength);
    }

    const std::string att = localized_text("#ATTACKER=") + "=";
    const std::string def = localized_text("#DEFENDER=") + "=";
    const std::string sep = "  :  ";
    const auto n = [](int32_t v) { return std::to_string(v); };
    // known lets the resource's figures through, exact also the unit's. With fog on, a known town
    // that holds a merely spotted unit is known but not exact.
    const bool known = !fog_on || fog == Game::own_fog || resource_known;
    const bool exact = (defender && !fog_on) || fog == Game::own_fog;
    std::string title;
    // A carrier's title reads carrier_strength loss, then strength loss in brackets. If it lies on
    // a resource, that form is kept for the listed attackers, which are not bombardment kinds.
    if (known && exact && defender_carrier &&
        (!resource || a == Game::air_fleet_id || a == Game::tactical_bombers_id || a == Game::carrier_id || a == Game::sub_id))
        title = att + n(attacker_losses) + sep + def + n(carrier_strength_losses) + "(" + n(strength_losses) + ")";
    else if (known && exact)
        title = att + n(attacker_losses) + sep + def + n(defender_losses) + (resource_attack ? "(" + n(unit_losses) + ")" : "");
    else if (known && defender && fog == Game::spotted_fog)
        title = resource_attack ? att + n(attacker_losses) + sep + def + n(defender_losses) + "(?)" : att + " ?" + sep + def + " ?";
    else if (known)
        title = att + n(attacker_losses) + sep + def + n(defender_losses);
    else
        title = att + " ?" + sep + def + " ?";
    // The title forms run from full to empty. A town losing 2 and its unit 1 reads "2(1)", with a
    // unit that is only spotted "2(?)", and two question marks remain when nothing is known.
    box_text(*this, title, combat_box_title_rect(), Fonts::arial_14_semibold_font(), white);

    // The icon needs the supporting unit seen; its loss counted above already unless it is hidden.
    if (support.kind != Support::none && (!fog_on || c.fog_of_war_map->item(support.position) >= Game::spotted_fog)) {
        if (support.kind == Support::anti_air) {
            draw_anti_aircraft_indicator_to_buffer_dc();
        } else if (support.kind == Support::interception) {
            draw_interceptor_escort_indicator_to_buffer_dc(true);
            // The escort's icon needs both flags, as exposed is also false when an escort was
            // found and escortable tells that one could be sent at all.
            if (support.escortable && !support.exposed) draw_interceptor_escort_indicator_to_buffer_dc(false);
        } else {
            draw_artillery_indicator_to_buffer_dc();
        }
    }

    const bool gun_or_air = a == Game::artillery_id || a == Game::rail_gun_id || a == Game::airships_id ||
                            (a >= Game::air_fleet_id && a <= Game::strategic_bombers_id);
    // The bonus belongs to land units that have not moved yet, without guns, airships and air
    // units.
    const bool blitz = !attacker_has_moved && attacker->type_id == Game::land_type_id && !gun_or_air;
    const bool river = g.is_river_tile_on_defender_position(ap, tp, attacker) ||
                       g.is_river_tile_on_attacker_position(ap, tp, attacker);
    const std::string bonus_value = general_number(c.combat_list->i_th(18));
    const std::string penalty_value = general_number(c.combat_list->i_th(19));
    std::string modifier;
    // With both in play the bonus comes first and the penalty in brackets: values of 20 and 12.5
    // read "+20% (-12.5%)". With neither, the text stays empty and no icon is drawn.
    if (blitz && river) {
        draw_blitz_indicator_to_buffer_dc(true);
        draw_river_indicator_to_buffer_dc(true);
        modifier = "+" + bonus_value + "% (-" + penalty_value + "%)";
    } else if (blitz) {
        draw_blitz_indicator_to_buffer_dc(false);
        modifier = "+" + bonus_value + "%";
    } else if (river) {
        draw_river_indicator_to_buffer_dc(false);
        modifier = "-" + penalty_value + "%";
    }
    const auto value_font = [](const std::string& s) {
        // Longer texts would not fit the half-width rectangle in the larger font: 16 characters
        // still use it, 17 switch to the smaller one.
        return s.size() > 16 ? Fonts::arial_12_font() : Fonts::arial_14_semibold_font();
    };
    box_text(*this, attacker_value, combat_box_text_rect(2), value_font(attacker_value), gold_font_color);
    box_text(*this, defender_value, combat_box_text_rect(3), value_font(defender_value), gold_font_color);
    box_text(*this, modifier, combat_box_text_rect(1), Fonts::arial_14_semibold_font(), gold_font_color);

    // Everything above was drawn into the client buffer, and this copy puts it on the screen. The
    // position must match draw_combat_box_to_buffer_dc, or part of the box would stay behind.
    // Without a bitmap, width and height are 0.
    const int32_t x = frame_rect.left + main_window_width / 2 - combat_box_width(*this) / 2 - frame_width_padding - 7;
    copy_buffer_area_to_screen(x, frame_rect.bottom + 2, combat_box_width(*this),
                               combat_box_bitmap ? combat_box_bitmap->height() : 0);
}
QZ7_TURN_GUARD("draw_estimated_combat_losses_text_to_screen")

}  // namespace qz7
