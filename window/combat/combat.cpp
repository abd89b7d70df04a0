// One exchange of fire on the map. The two sides are looked up and their strengths kept; the target is
// marked, the combat calculation changes the strengths; the outcome is shown (sound, explosions, the
// damage-evaded notice, destroyed units taken off) and its consequences applied: the defender's retreat,
// losses and honours, the control of an emptied tile, overrun works, lost production, and the replay
// records. In the computer's turn the same draws are made and recorded, but nothing is shown, nobody
// leaves the map and the strengths are put back, so that the replay alone carries the outcome.
#include "app/vorn_timer.h"
#include "engine/core/deep.h"
#include "engine/records/replay_types.h"
#include "sound/sound.h"
#include "turn/turn_guard.h"
#include "window/combat/combat_steps.h"

namespace qz7 {

namespace {

// These codes go into the type field of the replay records. combat_record_type picks one of them
// when the caller marks the exchange as supporting fire, otherwise it returns replay_type::combat.
constexpr int32_t kInterceptionRecord = 2;
constexpr int32_t kEscortRecord = 3;
constexpr int32_t kArtilleryRecord = 14;
constexpr int32_t kAntiAirRecord = 15;

// A resource without a name shows its kind alone. A named port shows name and kind, and other
// named resources show the name alone.
std::string resource_display_name(MainWindow& w, const Resource& r) {
    const std::string kind = w.resource_type_names().item(r.id);
    if (r.name.empty()) return kind;
    return r.id == Game::port_id ? r.name + " " + kind : r.name;
}

// Must run before anything changes a strength: a0, d0, c0 and r0 are the figures from before the
// fight, and later steps find losses by comparing with them or put them back.
void look_up(MainWindow& w, Fight& f) {
    Game& g = *w.game;
    f.attacker = g.unit_at(f.ap);
    f.defender = g.unit_at(f.dp);
    f.defender_carrier = f.defender.as<Carrier>();
    f.tile = g.tile_at(f.dp);
    // Defender and resource may both be null, for an empty tile or open ground, so later steps
    // test them before use. The attacker is used without a test and must stand on ap.
    f.resource = g.resource_at(f.dp);
    f.a0 = f.attacker->strength;
    if (f.resource) f.resource_before = f.resource->strength;
    if (f.defender) f.d0 = f.defender->strength;
    if (f.defender_carrier) f.c0 = f.defender_carrier->carrier_strength;
    // r0 is filled only for a resource that takes part. A rail gun firing at an empty
    // fortification counts as involved, while a unit that is no bombardment kind attacking the
    // same fortification does not. resource_before, by contrast, is kept for whatever resource is
    // there.
    const bool involved = (bombardment_kind(f.attacker->id) && !f.defender) ||
                          (f.resource && f.resource->id != Game::fortification_id);
    if (involved && f.resource) {
        f.r0 = f.resource->strength;
        const int32_t k = f.resource->id;
        if (k == Game::port_id || k == Game::village_id || k == Game::city_id || k == Game::capital_id)
            f.resource_name = resource_display_name(w, *f.resource);
    }
    f.attacker_naval = f.attacker->type_id == Game::naval_type_id;
    f.defender_naval = f.defender && f.defender->type_id == Game::naval_type_id;
    f.attacker_name = unit_display_name(w, *f.attacker, false);
    if (f.defender) f.defender_name = unit_display_name(w, *f.defender, true);
}

// Changes the strengths of the units on the map in place, so the caller reads the outcome from
// f.attacker, f.defender and f.resource afterwards. The first flag passed, false here, is true
// only in the town exchange of bombard.
void fire(MainWindow& w, const Fight& f, bool evades, bool halved) {
    w.game->calculate_and_update_actual_combat_losses_and_values(f.ap, f.dp, f.option_1, f.option_2, f.option_3,
                                                                 false, evades, halved);
}

// The player's own strike leaves its outcome in the info bar: each side's strength before and after,
// a town's efficiency when no unit stood in it.
void keep_fight_outcome(MainWindow& w, const Fight& f) {
    const auto figures = [](int32_t before, int32_t after) {
        // The result is held at zero for display, because a strength may drop below it: 3 before
        // and -1 after reads "3 -> 0".
        return " " + std::to_string(before) + " -> " + std::to_string(std::max(after, 0));
    };
    std::string text = f.attacker_name + figures(f.a0, f.attacker->strength);
    // A defending unit takes precedence over the resource under it. For a fortification or
    // fortress look_up leaves resource_name empty, so the name is built here.
    if (f.defender)
        text += ", " + f.defender_name + figures(f.d0, f.defender->strength);
    else if (f.resource)
        text += ", " + (f.resource_name.empty() ? resource_display_name(w, *f.resource) : f.resource_name) +
                figures(f.resource_before, f.resource->strength);
    w.fight_outcome_text = text;
    w.fight_outcome_attacker = f.ap;
    w.fight_outcome_defender = f.dp;
}

// The first flag set decides the type. The caller also uses the result to leave the carrier figure
// out of artillery records.
int32_t combat_record_type(const Fight& f) {
    if (f.interception) return kInterceptionRecord;
    if (f.escort) return kEscortRecord;
    if (f.defensive_artillery) return kArtilleryRecord;
    if (f.defensive_anti_air) return kAntiAirRecord;
    return replay_type::combat;
}

}  // namespace

// Expects a defending carrier to have its old strength d0 back, with the new one in
// strength_after. The loss of carrier_strength is shown first, then the loss of strength, as two
// explosions. For a carrier this call is also what applies the new strength, so it must not be
// skipped in the player's turn.
void show_defender_hit(MainWindow& w, Fight& f, int32_t strength_after) {
    if (f.defender_carrier) {
        Carrier& c = *f.defender_carrier;
        if (c.carrier_strength < f.c0) {
            w.animate_explosion(f.dp, f.defender);
            w.draw_map_layers_on_background();
            w.draw_map_to_screen();
        }
        // Done whether or not there is an explosion, since the caller had set the strength back to
        // d0.
        c.set_strength(strength_after);
        if (c.carrier_strength != 0 && c.strength < f.d0) {
            VornDelay::wait_milliseconds(200);
            w.animate_explosion(f.dp, f.defender);
        }
        return;
    }
    // The resource decides only when no unit stands on the tile. A defended town that loses
    // strength while its unit loses none is no hit here; bombard shows the town's explosion
    // itself.
    const bool hit = (f.defender && f.defender->strength < f.d0) || (!f.defender && f.resource && f.resource->strength < f.r0);
    if (hit) {
        w.animate_explosion(f.dp, f.defender);
        return;
    }
    VornDelay::wait_milliseconds(200);
    if (f.defender && w.game->defender_suppression) combat_damage_evaded(w, f.dp);
}

// These kinds hit the town before the unit in it. look_up, the choice of bombard and the estimate
// in the combat box share this test, so a change here alters all three.
bool bombardment_kind(int32_t id) {
    return id == Game::rail_gun_id || id == Game::airships_id || id == Game::strategic_bombers_id ||
           id == Game::battleship_id || id == Game::cruiser_id || id == Game::destroyer_id;
}

// A carrier lives by carrier_strength: with carrier_strength 4 and strength 0 it still stands,
// with 0 and 6 it is gone. Other units fall when strength drops below 1.
bool destroyed(const Unit& u) {
    if (const auto* c = dynamic_cast<const Carrier*>(&u)) return c->carrier_strength < 1;
    return u.strength < 1;
}

// A defending transport with a name gets its kind in brackets; otherwise the kind follows the
// name. A unit without a name shows its kind alone.
std::string unit_display_name(MainWindow& w, const Unit& u, bool defending) {
    const std::string kind = w.unit_type_names().item(u.id);
    if (u.name.empty()) return kind;
    if (defending && Game::is_transport_id(u.id)) return u.name + " (" + kind + ")";
    return u.name + " " + kind;
}

// The last two digits for the battle honours, so 1917 gives "17". A year of one or two digits is
// kept whole.
std::string honour_year(Game& g) {
    const std::string year = std::to_string(g.campaign->date.year());
    return year.size() > 2 ? year.substr(year.size() - 2) : year;
}

// At zoom 0 the cursor is drawn on the map surface itself, at other zooms on a buffer copy, and
// each path needs its own call to reach the screen. The pause follows the drawing so that the
// cursor can be seen.
void combat_target_cursor(MainWindow& w, const MapPosition& p, int32_t pause) {
    if (w.zoom == 0) {
        w.draw_target_cursor_on_map_surface(std::nullopt, p, false);
        w.draw_map_to_screen();
    } else {
        w.draw_map_surface_to_buffer();
        w.draw_target_cursor_to_buffer(std::nullopt, p, false);
        w.draw_map_to_screen_from_buffer();
    }
    VornDelay::wait_milliseconds(pause);
}

// A defender_kind of -1 stands for no defending unit. With sound on, defensive artillery under
// artillery_test gets neither sound nor pause; a kind heard before, or sound switched off, gets a
// pause of 200 ms in place of the sound.
void combat_attack_sound(MainWindow& w, const Fight& f, int32_t defender_kind, bool artillery_test) {
    const int32_t a = f.attacker->id;
    // Airships, air fleets, bombers and carriers were heard when they set out.
    const bool heard_before = (a == Game::airships_id && !w.game->campaign->tuvo) || a == Game::air_fleet_id ||
                              a == Game::strategic_bombers_id || a == Game::carrier_id;
    const bool quiet = artillery_test && f.defensive_artillery;
    if (w.sound_effects && !quiet && !heard_before) {
        if (Sound* s = dynamic_cast<Sound*>(w.sound.get())) s->play_attack_sound(a, defender_kind, f.attacker);
    } else if (!w.sound_effects || heard_before) {
        VornDelay::wait_milliseconds(200);
    }
}

void combat_damage_evaded(MainWindow& w, const MapPosition& p) {
    w.draw_damage_evaded_text_on_map_surface(p.x, p.y);
    w.draw_map_to_screen();
    VornDelay::wait_milliseconds(2000);
    w.draw_message_text_to_screen("");
}

// Call it right after the calculation it describes: the suppression flags are read from the game
// at this moment, and the next calculation may change them. Empty positions mark a follow-up
// record, such as the second exchange of a bombardment.
void record_combat(MainWindow& w, const std::optional<MapPosition>& start, const std::optional<MapPosition>& end,
                   int32_t v1, int32_t v2, int32_t v4, int32_t type, const Ref<Unit>& unit) {
    if (!w.combat_recorded()) return;
    const Game& g = *w.game;
    w.replay_list->extend(ReplayStruct::make(start, end, v1, v2, 0, v4, type, 0, Ref<List<MapPosition>>(), unit,
                                             g.attacker_suppression, g.defender_suppression));
}

// Email and network games record both sides' fights. With only the ai option set, the fights of
// the computer's turn are recorded and the player's own are not.
bool MainWindow::combat_recorded() const {
    const Options& o = *game->options;
    return o.email || o.network || (o.ai && ai_turn);
}

void MainWindow::animate_unit_combat_and_tile_control_update(const MapPosition& attacker_position,
                                                             const MapPosition& defender_position,
                                                             bool combat_option_1, bool combat_option_2,
                                                             bool combat_option_3, bool interception, bool escort,
                                                             bool defensive_artillery, bool defensive_anti_air) try {
    Game& g = *game;
    Campaign& c = *g.campaign;
    Fight f;
    f.ap = attacker_position;
    f.dp = defender_position;
    f.option_1 = combat_option_1;
    f.option_2 = combat_option_2;
    f.option_3 = combat_option_3;
    f.interception = interception;
    f.escort = escort;
    f.defensive_artillery = defensive_artillery;
    f.defensive_anti_air = defensive_anti_air;
    look_up(*this, f);
    const bool defended = static_cast<bool>(f.defender);
    const int32_t a = f.attacker->id;

    if (!c.tuvo && (a == Game::artillery_id || a == Game::rail_gun_id)) c.raider_map->put(f.attacker, f.ap);
    if (!ai_turn) draw_map_layers_on_background();

    // A town with a unit in it goes to bombard, which fires twice. Empty towns, fortifications and
    // amphibious transports take the single exchange below.
    if (bombardment_kind(a) && defended && f.defender->id != Game::amphibious_transport_id && f.resource &&
        f.resource->id != Game::fortification_id) {
        bombard(*this, f);
    } else {
        if (!ai_turn) combat_target_cursor(*this, f.dp, 200);
        // An airship caught by fighters or guns may slip away unharmed.
        const bool evaded = (interception || defensive_anti_air) && defended && f.defender->id == Game::airships_id &&
                            g.random_boolean(f.defender->combat_target_info->spla);
        // An evading airship skips decide_retreat, so no retreat is drawn for it. The evasion
        // chance itself is drawn only for an airship that is caught, because the other conditions
        // come first.
        if (evaded) {
            fire(*this, f, true, false);
        } else {
            // Decided before the fire, since the decision depends on the defender's strength
            // before the hit. The halved flag is passed only when a free tile was also found; a
            // unit with nowhere to go takes the fire without it.
            const bool retreats = decide_retreat(*this, f);
            fire(*this, f, false, retreats && f.retreat_target);
        }
        f.carrier_after = f.defender_carrier ? f.defender_carrier->carrier_strength : 0;
        const bool carrier_record = f.defender_carrier && combat_record_type(f) != kArtilleryRecord;
        // Recorded while the attacker still carries its new strength, because the old one is put
        // back two steps later. Without a defending unit the second figure is the resource's
        // strength, or 0 on open ground.
        record_combat(*this, f.ap, f.dp, f.attacker->strength,
                      defended ? f.defender->strength : (f.resource ? f.resource->strength : 0),
                      carrier_record ? f.carrier_after : 0, combat_record_type(f), Ref<Unit>());
        f.a1 = f.attacker->strength;
        // The attacker gets its old strength back while the defender's side is shown, so the map
        // does not give its loss away early. a1 keeps the result until the attacker's turn to be
        // hit.
        f.attacker->set_strength(f.a0);
        if (!ai_turn) combat_attack_sound(*this, f, defended ? f.defender->id : -1, true);
        if (defended && destroyed(*f.defender)) defender_destroyed(*this, f);
        int32_t strength_after = 0;
        // A carrier's strength is set back too, after the new value is saved. In the player's turn
        // show_defender_hit applies it; in the computer's turn it simply stays at d0.
        if (f.defender_carrier) {
            strength_after = f.defender_carrier->strength;
            f.defender_carrier->set_strength(f.d0);
        }
        if (!ai_turn) show_defender_hit(*this, f, strength_after);
    }

    retreat_move(*this, f);
    if (ai_turn) g.combat_map->put(g.combat_map->item(f.dp) + 1, f.dp);
    if (!ai_turn) {
        draw_map_layers_on_background();
        draw_map_to_screen();
        if (defended && !g.has_unit(f.dp)) VornDelay::wait_milliseconds(200);
        combat_target_cursor(*this, f.ap, 250);
    }
    // From here the attacker's own loss counts, and only now can destroyed see whether it fell.
    f.attacker->set_strength(f.a1);
    const bool attacker_fell = destroyed(*f.attacker);
    if (attacker_fell) attacker_destroyed(*this, f);
    if (!ai_turn) {
        if (f.attacker->strength < f.a0)
            animate_explosion(f.ap, f.attacker);
        else {
            VornDelay::wait_milliseconds(200);
            if (g.attacker_suppression) combat_damage_evaded(*this, f.ap);
        }
        draw_map_layers_on_background();
        draw_map_to_screen();
        // Guns that shoot down a flyer stay where they are: its tile keeps its side, as in the replay of
        // the same fire.
        if (!f.defensive_anti_air) f.victor = g.unit_at(f.ap).as<LandUnit>();
        const auto air_or_gun = [](int32_t id) {
            return id == Game::artillery_id || id == Game::rail_gun_id || id == Game::airships_id ||
                   (id >= Game::air_fleet_id && id <= Game::strategic_bombers_id);
        };
        // The tile may be empty because the defender fell, because it retreated, or because only a
        // resource was attacked. Guns and air units do not take control of it, whereas other land
        // units do.
        if (!g.has_unit(f.dp) && f.victor && !air_or_gun(f.victor->id))
            animate_adjacent_tile_control_after_land_unit_move_on_map_surface(f.victor->control_id,
                                                                              f.victor->country_id, f.dp);
    }
    // These steps compare current strengths with the kept ones, so they must come before the
    // computer's turn puts the strengths back below.
    overrun_fortification(*this, f);
    resource_mpp_loss(*this, f);
    losses_summary_and_honours(*this, f, attacker_fell, defended && destroyed(*f.defender));
    damage_summary(*this, f);
    if (!ai_turn && !interception && !escort && !defensive_artillery && !defensive_anti_air)
        keep_fight_outcome(*this, f);
    if (ai_turn) {
        if (f.attacker->strength != f.a0) f.attacker->set_strength(f.a0);
        if (defended && f.defender->strength != f.d0) f.defender->set_strength(f.d0);
        if (f.defender_carrier && f.defender_carrier->carrier_strength != f.c0)
            f.defender_carrier->set_carrier_strength(f.c0);
        // r0 stays unset for a resource that took no part, and the test for 0 keeps such a value
        // from being written over its strength.
        if (f.resource && f.resource->strength != f.r0 && f.r0 != 0) f.resource->set_strength(f.r0);
    }
    set_flag_tool_tips();
}
QZ7_TURN_GUARD("animate_unit_combat_and_tile_control_update")

}  // namespace qz7
