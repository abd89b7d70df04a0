// A replayed combat: the attacker selected and its target marked, the attack heard, the target's
// recorded losses (a unit, a carrier's air group, a resource, or a town and the unit in it as a
// bombardment pair), then the attacker's; and what follows: control of an emptied tile, an overrun
// fortification, the production the damage cost, and the fog of war.
#include "app/vorn_timer.h"
#include "window/combat/combat_steps.h"
#include "window/map_painting.h"
#include "window/replay/replay_steps.h"

namespace qz7 {

namespace {

// The second test relies on the ids from strategic bombers to destroyer being consecutive.
bool bombarding_kind(int32_t id) {
    return id == Game::rail_gun_id || id == Game::airships_id ||
           (id >= Game::strategic_bombers_id && id <= Game::destroyer_id);
}

// Gathered before any loss is applied, because the unit or the resource may be off the map when
// the aftermath needs it. mpp_loss stays 0 until resource_hit works it out.
struct Target {
    Ref<Tile> tile;
    Ref<Unit> attacker, defender;
    Ref<Resource> resource;
    int32_t mpp_loss = 0;
};

// A town bombarded with a unit in it leaves a second record for the hit on the unit.
bool heads_bombardment_pair(const ReplayStruct* next, const Target& t) {
    return next && is_companion(*next, replay_type::combat) && t.resource && t.defender &&
           bombarding_kind(t.attacker->id) && t.resource->id != Game::fortification_id;
}

// What the damage costs the tile's controller; a fortress costs nothing, and no country pays more than
// it has. The playback only announces it.
int32_t production_lost(Game& g, const Target& t, int32_t strength_after) {
    const Resource& r = *t.resource;
    if (r.id == Game::fortress_id) return 0;
    const int32_t loss = g.campaign->resource_list->i_th(r.id + 1)->value * (r.strength - strength_after);
    const int32_t mpp = g.country(t.tile->control_id)->mpp;
    // With a value of 2 and a fall in strength from 8 to 5 the loss is 6; a country with 4 points
    // left loses 4.
    return mpp - loss < 0 ? mpp : loss;
}

// Serves both a town in a bombardment pair and a resource hit alone. An unchanged strength means
// no loss and no explosion.
void resource_hit(MainWindow& w, Target& t, const MapPosition& e, int32_t strength_after) {
    if (t.resource->strength == strength_after) return;
    // This must come before the new strength is set, since the loss is counted from the old one.
    t.mpp_loss = production_lost(*w.game, t, strength_after);
    t.resource->set_strength(strength_after);
    if (w.replay_step_shown()) w.animate_explosion(e);
}

// The hit on the unit in a bombarded town, from the pair's companion.
void companion_hit(MainWindow& w, const Target& t, const MapPosition& e, const ReplayStruct& c) {
    const bool shown = w.replay_step_shown();
    const Ref<Carrier> carrier = t.defender.as<Carrier>();
    // Only a change in the air group leads in here; a carrier hit in its hull alone is handled as
    // an ordinary unit by the next branch.
    if (carrier && carrier->carrier_strength != c.value_4 && c.unit) {
        carrier->set_carrier_strength(c.value_4);
        if (c.value_4 < 1) w.remove_unit_and_update_fog_of_war_map(e);
        if (shown) {
            w.draw_map_layers_on_background();
            w.animate_explosion(e);
        }
        if (carrier->strength != c.value_2) {
            carrier->set_strength(c.value_2);
            if (shown) w.draw_map_layers_on_background();
            if (carrier->carrier_strength != 0 && shown) w.animate_explosion(e);
        }
    } else if (t.defender->strength != c.value_2 && c.unit) {
        t.defender->set_strength(c.value_2);
        if (c.value_2 < 1) {
            w.remove_unit_and_update_fog_of_war_map(e);
            if (shown) w.draw_map_layers_on_background();
        }
        if (shown) w.animate_explosion(e);
    } else if (shown && !w.quick_animation) {
        // Nothing was lost, so a pause stands in for the explosion, and the evasion is shown if
        // the record has the defender suppressed.
        VornDelay::wait_milliseconds(200);
        if (c.defender_suppression) combat_damage_evaded(w, e);
    }
}

// Tells whether the attacker can take control of the tile it emptied. Null stands for an attacker
// that is no land unit or did not survive. Aircraft never take ground, and airships do so only
// with tuvo.
bool takes_ground(MainWindow& w, const Ref<LandUnit>& u) {
    if (!u) return false;
    const int32_t id = u->id;
    if (id == Game::air_fleet_id || id == Game::tactical_bombers_id || id == Game::strategic_bombers_id)
        return false;
    return id != Game::airships_id || w.game->campaign->tuvo;
}

// Fortifications whose defender was beaten either vanish from the map or drop to strength 0. These
// changes are made even when the step is not shown; only messages, sound and animation depend on
// that.
void overrun_works(MainWindow& w, const Target& t, const Ref<LandUnit>& victor, const MapPosition& e) {
    Game& g = *w.game;
    const bool shown = w.replay_step_shown();
    const Ref<Fortification> works = t.resource.as<Fortification>();
    const std::string prefix = !t.resource->name.empty()             ? t.resource->name
                               : t.resource->id == Game::fortress_id ? w.localized_text("#FORTRESS=")
                                                                     : w.localized_text("#FORTIFICATION=");
    const int32_t flag = g.occupied_tile(t.tile) ? t.tile->control_id : t.tile->country_id;
    // The message and the effects are switched separately: quick animation drops the sound and the
    // explosion but still lets the message appear.
    const auto show = [&](const char* key) {
        if (shown && w.replay_messages_shown())
            w.replay_popup(1500, prefix + " " + w.localized_text(key), flag);
        if (!shown || w.quick_animation) return;
        if (Sound* s = replay_sound(w)) s->play_fortification_destroyed();
        w.draw_map_to_screen();
        VornDelay::wait_milliseconds(250);
        w.animate_explosion(e);
    };
    // Without tuvo only a fortress can be removed; a fortification then falls through to the
    // damage below, as does a resource of another class.
    if (works && works->destroy_on_overrun && (g.campaign->tuvo || works->id == Game::fortress_id)) {
        g.put_resource(Ref<Resource>(), e);
        show("#DESTROYED_BY_COMBAT=");
        // The aftermath has already made this call with the works standing; it is repeated now
        // that they are gone from the map.
        w.animate_adjacent_tile_control_after_land_unit_move_on_map_surface(victor->control_id,
                                                                            victor->country_id, e);
        if (shown && !w.quick_animation) VornDelay::wait_milliseconds(200);
    } else if (t.resource->strength != 0) {
        // Works already at 0 are passed over without a message.
        t.resource->set_strength(0);
        show("#HEAVILY_DAMAGED_FROM_COMBAT=");
    }
}

void announce_production_lost(MainWindow& w, const Target& t, const MapPosition& e) {
    Game& g = *w.game;
    const Options& o = *g.options;
    if (t.mpp_loss <= 0) return;
    // Under fog the loss is announced only where the fog map reads 3, or during the computer's
    // turn when the ai option is on.
    if (o.fog_of_war && g.campaign->fog_of_war_map->item(e) != 3 && !(o.ai && w.ai_turn)) return;
    const int32_t payer = t.tile->control_id;
    // A payer with active minors is named together with them, which needs the plural verb.
    const std::string verb = g.has_active_minor(payer)
                                 ? w.localized_text("#AND_MINORS=") + " " + w.localized_text("#LOSE=")
                                 : w.localized_text("#LOSES=");
    const std::string text = w.country_names().item(payer) + " " + verb + " " + std::to_string(t.mpp_loss) +
                             " " + w.localized_text("#MPP=");
    if (!w.replay_step_shown() || !w.replay_messages_shown()) return;
    w.replay_popup(1500, text, payer);
    w.draw_map_to_screen();
    VornDelay::wait_milliseconds(300);
}

// Runs after both sides' losses are applied and looks the units up afresh: an attacker destroyed
// in the exchange gives a null victor, so no ground changes hands.
void aftermath(MainWindow& w, const ReplayStruct& r, const Target& t, bool defended) {
    Game& g = *w.game;
    const MapPosition s = *r.start_position, e = *r.end_position;
    const Ref<LandUnit> victor = g.unit_at(s).as<LandUnit>();
    const bool ground = takes_ground(w, victor);
    if (!g.has_unit(e) && ground)
        w.animate_adjacent_tile_control_after_land_unit_move_on_map_surface(victor->control_id,
                                                                            victor->country_id, e);
    // Only works that had a unit in them are overrun; a hit on empty ones ends with the damage
    // itself.
    if (defended && !g.has_unit(e) && t.resource &&
        (t.resource->id == Game::fortification_id || t.resource->id == Game::fortress_id) && ground)
        overrun_works(w, t, victor, e);
    announce_production_lost(w, t, e);
    // The fog is worked out after control and fortifications have settled, and before the redraw
    // that shows the result.
    g.calculate_ai_fog_of_war(true);
    if (g.has_unit(e)) spot_in_replay_view(w, ReplayView::mover, e);
    w.redraw_replay_map();
    if (w.replay_step_shown() && !w.quick_animation) VornDelay::wait_milliseconds(300);
}

}  // namespace

// Plays one record in a fixed order: mark the target, sound the attack, apply the target's losses,
// then the attacker's, then the aftermath.
void MainWindow::replay_combat(const ReplayStruct& r) {
    // The second record of a bombardment pair is taken along with the first, so a record without
    // positions met here has no partner and is noted and skipped.
    if (!r.start_position || !r.end_position) {
        note_unplayable_record(*this, r, "without its positions stands outside a bombardment");
        return;
    }
    Game& g = *game;
    const MapPosition s = *r.start_position, e = *r.end_position;
    Target t{g.tile_at(e), g.unit_at(s), g.unit_at(e), g.resource_at(e), 0};
    // The attacker is needed throughout; defender and resource may each be null.
    if (!t.attacker) raise_void_call();
    const bool defended = static_cast<bool>(t.defender);
    const bool shown = replay_step_shown();
    List<Ref<ReplayStruct>>& l = *replay_list;

    // After an interception, escort or defensive fire the attacker and its target are on screen already.
    l.back();
    // At the head of the list there is no earlier record, and before() keeps item() from being
    // read there.
    const bool full = l.before() || !(l.item()->type == replay_type::interception ||
                                      l.item()->type == replay_type::escort ||
                                      l.item()->type == replay_type::defensive_artillery ||
                                      l.item()->type == replay_type::defensive_anti_air);
    // The step back served only to read the previous type; the list must stand on this record
    // again.
    l.forth();
    // Kept here and put back after the attack sound, so that marking the target leaves the
    // player's selection unchanged.
    const MapPosition selected = last_unit_position_selected;
    if (full) {
        preview_replay_attack(*this, s, e);
    } else if (!heads_bombardment_pair(next_replay_record(*this), t) && defended) {
        // At zoom 0 a defended target is marked without the attacker's position; the other cases
        // pass it at every zoom.
        replay_target_cursor(*this, zoom == 0 ? std::nullopt : std::optional<MapPosition>(s), e);
    } else {
        replay_target_cursor(*this, s, e);
    }
    if (shown && !quick_animation) {
        // An undefended target is passed to the sound as -1. Without sound a short pause keeps the
        // rhythm.
        if (Sound* snd = replay_sound(*this))
            snd->play_attack_sound(t.attacker->id, defended ? t.defender->id : -1, t.attacker);
        else
            VornDelay::wait_milliseconds(200);
    }
    last_unit_position_selected = selected;
    if (shown) {
        draw_map_layers_on_background();
        draw_map_to_screen();
    }

    // The order of these cases matters: a pair also has a defender, and a carrier is also a unit,
    // so the more special case has to be tested first.
    if (const ReplayStruct* next = next_replay_record(*this); heads_bombardment_pair(next, t)) {
        // In a pair this record's value_2 is the town's strength; the unit's strengths are in the
        // companion.
        resource_hit(*this, t, e, r.value_2);
        if (shown) {
            draw_map_layers_on_background();
            draw_map_to_screen();
            replay_short_pause();
        }
        companion_hit(*this, t, e, *next);
        // The companion is used up here, or it would come round next as a combat without
        // positions.
        take_replay_companion(replay_type::combat);
    } else if (const Ref<Carrier> carrier = t.defender.as<Carrier>()) {
        replay_carrier_strength(*this, *carrier, e, r.value_2, r.value_4);
    } else if (defended) {
        replay_unit_strength(*this, t.defender, e, r.value_2, r.defender_suppression, true);
    } else if (t.resource) {
        resource_hit(*this, t, e, r.value_2);
    }

    if (shown) draw_map_layers_on_background();
    // The mark moves to the attacker's own tile before its losses are played.
    replay_target_cursor(*this, std::nullopt, s);
    replay_unit_strength(*this, t.attacker, s, r.value_1, r.attacker_suppression,
                         t.attacker->id != Game::carrier_id);
    if (shown) {
        draw_map_layers_on_background();
        draw_map_to_screen();
    }
    aftermath(*this, r, t, defended);
}

}  // namespace qz7
