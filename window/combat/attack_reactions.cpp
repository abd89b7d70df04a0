// The enemy's answers to a strike, in the same click and before it lands: artillery fires at a land
// attacker, anti-air guns or fighters rise against an air attacker (and the attacker's own fighters may
// escort it against them), and an attacked submarine may dive away. Each reacting unit is marked, heard
// and announced, uses up a strike or an interception, and fights its own exchange of fire.
#include "app/vorn_timer.h"
#include "engine/core/deep.h"
#include "sound/sound.h"
#include "window/combat/attack_steps.h"
#include "window/sound_effects.h"

namespace qz7 {

namespace {

// Runs the enemy's answers to one attack before it lands. react_to_attack calls artillery,
// anti-air fire, interceptors and the submarine's dive in that order, and each step looks at the
// map as the one before left it, so the attacker may be gone halfway. A step tests whether it
// applies, finds the reacting unit, uses up its counter, marks and announces it, and then fights
// or moves. The sole result handed back is whether interceptors rose, which the caller uses to
// choose its sounds.
constexpr int32_t kDiveRecord = 1;

// Airships whose combat values let them be fired on as aircraft.
bool flying_airships(const Unit& a) { return a.id == Game::airships_id && a.combat_target_info->spla != 100; }

// Once a unit has moved, only a carrier still counts as an air attacker. The last parameter
// matters for airships alone: with tuvo set, anti-air guns may still fire at them, but fighters do
// not rise.
bool air_attacker(MainWindow& w, Attack k, const Unit& a, bool interceptors) {
    const int32_t id = a.id;
    switch (k) {
        case Attack::m_unit:
        case Attack::m_resource:
        case Attack::m_recon:
            return id == Game::carrier_id;
        case Attack::s_unit:
        case Attack::s_resource:
            return (flying_airships(a) && (!interceptors || !w.game->campaign->tuvo)) || id == Game::air_fleet_id ||
                   id == Game::tactical_bombers_id || id == Game::strategic_bombers_id || id == Game::carrier_id;
        case Attack::s_recon:
            return id == Game::tactical_bombers_id || id == Game::carrier_id;
    }
    // Reached only for a value outside the listed kinds, which then draws no reaction.
    return false;
}

bool escorted_kind(MainWindow& w, Attack k, const Unit& a) {
    const auto* c = dynamic_cast<const Carrier*>(&a);
    // For strikes a carrier needs a mode other than 0 to be escorted; for a reconnaissance any
    // mode will do.
    const bool launching_carrier = c && c->mode != 0;
    switch (k) {
        case Attack::m_unit:
        case Attack::m_resource:
            return launching_carrier;
        case Attack::m_recon:
            return a.id == Game::carrier_id;
        case Attack::s_unit:
        case Attack::s_resource:
            // The air fleet is missing here although it is an air attacker, so fighters that
            // strike can be intercepted but get no escort.
            return (a.id == Game::airships_id && !w.game->campaign->tuvo) || a.id == Game::tactical_bombers_id ||
                   a.id == Game::strategic_bombers_id || launching_carrier;
        case Attack::s_recon:
            return a.id == Game::tactical_bombers_id || a.id == Game::carrier_id;
    }
    return false;
}

// Steps 1 to 4 of every reaction: the unit marked after its counter was used up.
Ref<Unit> mark_reacting_unit(MainWindow& w, const MapPosition& rp, void (*use_counter)(Unit&), bool reveal) {
    // The tile passed in must hold a unit, since the unit is used at once. Its counter is spent
    // before anything is drawn, so the picture already shows the new state.
    Game& g = *w.game;
    const Ref<Unit> r = g.unit_at(rp);
    use_counter(*r);
    IntLayer& fog = *g.campaign->fog_of_war_map;
    // The fog entry changes before the layers are painted, otherwise the reacting unit would stay
    // hidden in this picture. The highlight follows the layers because they would cover it.
    if (reveal && fog.item(rp) == Game::hidden_fog) fog.put(Game::spotted_fog, rp);
    w.draw_map_layers_on_background();
    w.draw_unit_selection_highlight_on_map_surface(rp);
    w.draw_map_to_screen();
    return r;
}

void announce(MainWindow& w, const char* key, int32_t country_id, int32_t delay) {
    // With messages switched off the whole announcement is skipped, including its map redraw.
    if (!w.messages_popups) return;
    w.turn_ui().splash_message(delay, w.localized_text(key), country_id, "", "");
    w.draw_map_to_screen();
}

void use_shell(Unit& u) {
    // The last shell also ends the unit's actions: 2 strikes become 1 and the points stay, 1
    // becomes 0 and the points go to 0.
    u.set_strikes(std::max(u.strikes - 1, 0));
    if (u.strikes == 0) u.set_action_points(0);
}

void use_strike_if_any(Unit& u) {
    // A unit may get here with no strikes left, because anti-air guns need only action points to
    // answer. Its count then stays at 0 and its points are cleared, so it cannot answer that way
    // twice.
    if (u.strikes > 0) u.set_strikes(u.strikes - 1);
    if (u.strikes == 0) u.set_action_points(0);
}

void use_intercept(Unit& u) {
    // Interceptions are counted apart from strikes, so a fighter that rises keeps its strikes, but
    // its last interception takes its action points as well.
    if (u.intercepts > 0) u.set_intercepts(u.intercepts - 1);
    if (u.intercepts == 0) u.set_action_points(0);
}

// An escorting carrier keeps its action points; one that has none left pays an interception as well.
void use_escort(Unit& u) {
    if (u.strikes > 0) u.set_strikes(u.strikes - 1);
    // A carrier with 2 strikes, 0 points and 1 interception ends with 1 strike and no
    // interception; with points left it would pay the strike alone. Any other escort loses its
    // points with its last strike.
    if (u.id == Game::carrier_id) {
        if (u.action_points == 0 && u.intercepts > 0) u.set_intercepts(u.intercepts - 1);
    } else if (u.strikes == 0) {
        u.set_action_points(0);
    }
}

void cursor_between(MainWindow& w, const MapPosition& from, const MapPosition& to) {
    // The two paths differ in where the cursor is drawn: on the map surface at zoom 0, otherwise
    // in the buffer, after the surface has been copied there.
    if (w.zoom == 0) {
        w.draw_target_cursor_on_map_surface(from, to, false);
        w.draw_map_to_screen();
    } else {
        w.draw_map_surface_to_buffer();
        w.draw_target_cursor_to_buffer(from, to, false);
        w.draw_map_to_screen_from_buffer();
    }
}

void defensive_artillery(MainWindow& w, Attack k, const MapPosition& ap, const MapPosition& t, const Ref<Unit>& tu) {
    Game& g = *w.game;
    // Artillery stays silent for a reconnaissance and for a moved unit that attacks a resource,
    // but not for an unmoved one.
    if (recon_attack(k) || k == Attack::m_resource) return;
    // No test for an empty tile is needed here because this is the first reaction; the later ones
    // must check, as this fire may have destroyed the attacker.
    const Ref<Unit> a = g.unit_at(ap);
    const int32_t id = a->id;
    // Only ground troops draw this fire. The first test is a range and depends on the order of the
    // ids from garrison to cavalry.
    const bool ground = (id >= Game::garrison_id && id <= Game::cavalry_id) || id == Game::artillery_id ||
                        id == Game::tank_group_id || id == Game::partisans_id;
    if (!ground) return;
    const int32_t partner = g.tile_at(t)->control_id;
    // Range is measured to the attacker's own tile, whereas the anti-air and fighter searches
    // below are made around the target.
    const bool covered = g.enemy_artillery_within_range_of_position(ap, a->country_id, partner, true);
    // The attacked guns fire back first.
    const bool answers = tu && tu->id == Game::artillery_id && tu->strength >= 5 && tu->action_points != 0 &&
                         tu->strikes != 0;
    // Guns found by the range search take precedence; the attacked artillery itself fires only
    // when that search finds none. It then needs strength 5 or more, points and a strike left.
    if (!covered && !answers) return;
    const MapPosition rp =
        covered ? *g.enemy_artillery_position_within_range_of_position(ap, a->country_id, partner, true) : t;
    // The position search above is dereferenced directly, so its arguments have to stay the same
    // as those of the test that guards it.
    const Ref<Unit> r = mark_reacting_unit(w, rp, use_shell, true);
    VornDelay::wait_milliseconds(250);
    cursor_between(w, rp, ap);
    if (Sound* s = effects(w)) s->play_artillery_attack1();
    announce(w, "#DEFENSIVE_ARTILLERY=", r->country_id, 1500);
    // The roles are swapped for this exchange: the guns strike from their tile and the attacker is
    // the target.
    w.animate_unit_combat_and_tile_control_update(rp, ap, false, false, true, false, false, true, false);
}

// True when the guns fired: then no fighters rise in the same click.
bool anti_air_fire(MainWindow& w, Attack k, const MapPosition& ap, const MapPosition& t, const Ref<Unit>& tu) {
    Game& g = *w.game;
    // The artillery may already have destroyed the attacker, in which case there is nothing left
    // to fire at.
    if (!g.has_unit(ap)) return false;
    const Ref<Unit> a = g.unit_at(ap);
    if (!air_attacker(w, k, *a, false)) return false;
    const bool answering_kind = k == Attack::m_unit || k == Attack::s_unit || k == Attack::s_resource;
    int32_t partner = g.tile_at(t)->control_id;
    // For a strike at a unit its own controller counts, which can differ from that of the tile it
    // stands on. For a reconnaissance or a moved attack on a resource the tile's controller is
    // kept.
    if (tu && k != Attack::m_resource && !recon_attack(k)) partner = tu->control_id;
    // Over a tile with control 0 a reconnaissance skips the range search, and as answering_kind is
    // false for it too, no gun fires.
    const bool may_test = !recon_attack(k) || partner != 0;
    const bool covered = may_test && g.enemy_anti_air_within_range_of_position(t, a->country_id, partner, true);
    // Strikes are not asked for here, unlike with the artillery: an attacked gun of strength 5 or
    // more with points answers even at 0 strikes.
    const bool answers = answering_kind && tu && tu->id == Game::anti_air_id && tu->strength >= 5 &&
                         tu->action_points != 0;
    if (!covered && !answers) return false;
    const MapPosition rp =
        covered ? *g.enemy_anti_air_position_within_range_of_position(t, a->country_id, partner, true) : t;
    if (k == Attack::s_unit || k == Attack::s_resource)
        if (Sound* s = effects(w)) {
            // The approach of these slower attackers is heard first, and the short wait keeps it
            // apart from the sound of the guns.
            if (a->id == Game::airships_id || a->id == Game::strategic_bombers_id) {
                a->id == Game::airships_id ? s->play_airship_attack1() : s->play_bomber_attack(a);
                VornDelay::wait_milliseconds(300);
            }
        }
    const Ref<Unit> r = mark_reacting_unit(w, rp, use_strike_if_any, true);
    VornDelay::wait_milliseconds(250);
    if (Sound* s = effects(w)) s->play_anti_air_attack();
    announce(w, "#DEFENSIVE_ANTI_AIR=", r->country_id, 1500);
    w.animate_unit_combat_and_tile_control_update(rp, ap, false, false, true, false, false, false, true);
    // Tells react_to_attack to leave out the interceptors, so an air attacker faces guns or
    // fighters in one click, not both.
    return true;
}

bool interceptors(MainWindow& w, Attack k, const MapPosition& ap, const MapPosition& t, const Ref<Unit>& tu) {
    Game& g = *w.game;
    if (!g.has_unit(ap)) return false;
    const Ref<Unit> a = g.unit_at(ap);
    if (!air_attacker(w, k, *a, true)) return false;
    // The search is centred on the target tile, so what counts is the fighters' distance from the
    // place attacked and not from where the attacker stands.
    const bool in_range = g.enemy_air_fleet_within_range_of_position(t, a->country_id, true, true, true, false, false);
    const bool bomber = (flying_airships(*a) && !g.campaign->tuvo) || a->id == Game::strategic_bombers_id;
    const Ref<AirFleet> fleet = tu.as<AirFleet>();
    // An attacked air fleet can rise in its own defence, but only against airships or strategic
    // bombers that have not moved. It must be in mode 0 or 1 and have supply, points and a
    // strength of at least 5; a strength of 4 keeps it on the ground.
    const bool rises = (k == Attack::s_unit || k == Attack::s_resource) && bomber && fleet &&
                       (fleet->mode == 0 || fleet->mode == 1) && fleet->supply > 0 && fleet->strength >= 5 &&
                       fleet->action_points != 0;
    if (!in_range && !rises) return false;
    if (Sound* s = effects(w)) {
        // Against a unit only the strategic bombers are heard here, against a resource the
        // airships too.
        if (k == Attack::s_unit && a->id == Game::strategic_bombers_id) {
            s->play_bomber_attack(a);
            VornDelay::wait_milliseconds(300);
        } else if (k == Attack::s_resource && (a->id == Game::airships_id || a->id == Game::strategic_bombers_id)) {
            a->id == Game::airships_id ? s->play_airship_attack1() : s->play_bomber_attack(a);
            VornDelay::wait_milliseconds(300);
        }
    }
    const MapPosition ip =
        in_range ? *g.enemy_air_fleet_position_within_range_of_position(t, a->country_id, true, true, true, false, false)
                 : t;
    // From here on the interceptor is committed and has paid, whether or not an escort meets it.
    const Ref<Unit> r = mark_reacting_unit(w, ip, use_intercept, true);
    if (Sound* s = effects(w)) s->play_interceptors(r);
    announce(w, "#INTERCEPTORS=", r->country_id, 2000);
    if (k != Attack::m_unit && k != Attack::m_resource && a->id == Game::strategic_bombers_id) {
        w.draw_map_layers_on_background();
        w.draw_map_to_screen();
    }
    // The kind is tested first, so no search for escorts is made for an attacker that cannot have
    // any. The opponent passed in is the interceptor's controller, not that of the target tile.
    const bool escorted =
        escorted_kind(w, k, *a) &&
        g.friendly_air_fleet_within_range_of_position(t, r->control_id, a->control_id, false, true, false, true, false);
    // Without an escort the interceptor fights the attacker itself, which may not survive to
    // strike.
    if (!escorted) {
        w.animate_unit_combat_and_tile_control_update(ip, ap, false, false, true, true, false, false, false);
        return true;
    }
    VornDelay::wait_milliseconds(250);
    const MapPosition ep = *g.friendly_air_fleet_position_within_range_of_position(t, r->control_id, a->control_id,
                                                                                    false, true, false, true, false);
    const Ref<Unit> e = g.unit_at(ep);
    // The escort is marked by hand instead of through mark_reacting_unit, so its fog entry is left
    // alone; its counter is still spent before the drawing.
    use_escort(*e);
    w.draw_map_layers_on_background();
    w.draw_map_to_screen();
    w.draw_unit_selection_highlight_on_map_surface(ep);
    w.draw_map_to_screen();
    if (Sound* s = effects(w)) s->play_escorts(e);
    announce(w, "#ESCORTS=", e->country_id, 2000);
    w.draw_unit_selection_highlight_on_map_surface(ep);
    w.draw_map_to_screen();
    VornDelay::wait_milliseconds(500);
    // The escort fights the interceptor at ip, so the attacker takes no part in this exchange. The
    // result is true all the same, because fighters did rise.
    w.animate_unit_combat_and_tile_control_update(ep, ip, false, false, true, false, true, false, false);
    return true;
}

void submarine_dive(MainWindow& w, Attack k, const MapPosition& ap, const MapPosition& t, const Ref<Unit>& tu) {
    Game& g = *w.game;
    // Only a submarine attacked as a unit can dive, and not while it lies on a tile with a
    // resource.
    if (!unit_attack(k) || g.has_resource(t) || !tu || tu->id != Game::sub_id) return;
    const Ref<Unit> a = g.unit_at(ap);
    // The attacker is looked up again because guns or fighters may have destroyed it; then the
    // submarine has nothing to dive from.
    if (!a || !g.submarine_dives_from_attack(a, tu)) return;
    w.draw_map_layers_on_background();
    w.draw_map_to_screen();
    VornDelay::wait_milliseconds(200);
    w.draw_unit_selection_highlight_on_map_surface(t);
    w.draw_map_to_screen();
    VornDelay::wait_milliseconds(300);
    Sound* s = effects(w);
    // The attack is heard here because attack_click leaves out the strike and its sound once the
    // target tile is empty. The dive is heard before the message for a moved attacker and after it
    // for an unmoved one.
    if (s) s->play_attack_sound(a->id, tu->id, a);
    if (s && k == Attack::m_unit) s->play_sub_dives();
    announce(w, "#SUBMARINE_DIVES=", tu->country_id, 2000);
    if (s && k == Attack::s_unit) s->play_sub_dives();
    w.draw_map_layers_on_background();
    VornDelay::wait_milliseconds(500);
    w.draw_map_to_screen();
    if (g.options->records_player_actions())
        w.replay_list->extend(ReplayStruct::make(ap, t, 0, 0, 0, 0, kDiveRecord, 0, Ref<List<MapPosition>>(),
                                                 Ref<Unit>(), false, false));
    // Moves the submarine last, after the dive is recorded with the tile it was attacked on.
    // attack_click then recognises the dive by the empty target tile.
    w.animate_submarine_dive_and_move(ap, t);
}

}  // namespace

// The unit on the target tile is passed in as it stood at the click and may be empty, so each step
// tests it before use.
ReactionResult react_to_attack(MainWindow& w, Attack kind, const MapPosition& ap, const MapPosition& t,
                               const Ref<Unit>& tu) {
    ReactionResult result;
    defensive_artillery(w, kind, ap, t, tu);
    // When the guns fire, the fighters are not asked and intercepted keeps its default, so the
    // flag speaks of fighters only.
    if (!anti_air_fire(w, kind, ap, t, tu)) result.intercepted = interceptors(w, kind, ap, t, tu);
    submarine_dive(w, kind, ap, t, tu);
    return result;
}

}  // namespace qz7
