// The anti-air fire, interception and escort before a flyer's strike.
#include "ai/strikes/strike_fire.h"

#include "app/main_window.h"
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// Reads the strength as it stands at the call, so it has to run before the fight is played;
// afterwards strength_before would hold the reduced value and put_back() would restore nothing.
FiringUnit firing_unit(Game& g, const MapPosition& position) {
    const Ref<Unit> u = g.unit_at(position);
    if (!u) throw RuntimeFailure("no unit stands where the defence fires from");
    return {position, u, u->strength};
}

// The fight's outcome as the last record carries it: the firing side's strength, then the fired-on.
const ReplayStruct& last_fight(MainWindow& w) {
    if (w.replay_list->is_empty()) throw RuntimeFailure("a fight before the strike left no record");
    return *w.replay_list->last();
}

// The caller checks v for null first. An air unit at strength 4, without supply or without action
// points does not rise, even when it is the target itself.
bool ready_to_intercept(const Ref<Unit>& v) {
    const Ref<AirFleet> air = v.as<AirFleet>();
    return air && (air->mode == 0 || air->mode == 1) && v->supply > 0 && v->strength >= 5 &&
           v->action_points != 0;
}

}  // namespace

// Judges by the working strengths, so ask before put_back(). An anti-air unit on the target shot
// from 6 to 0 gives false here, but after put_back() it counts 6 again and gives true. A defender
// destroyed on another tile does not stop the strike.
bool StrikeFire::strike_goes_on(const Unit& striker, const MapPosition& target,
                                bool interceptor_counts) const {
    if (striker.strength == 0) return false;
    if (interceptor_counts && interceptor && interceptor->position == target &&
        interceptor->unit->strength == 0)
        return false;
    return !(anti_air && anti_air->position == target && anti_air->unit->strength == 0);
}

// Covers the two defenders only. The striker's strength is overwritten by the fights too but is
// not kept here, so a caller that needs the old value must save it beforehand.
void StrikeFire::put_back() const {
    if (anti_air) anti_air->unit->set_strength(anti_air->strength_before);
    if (interceptor) interceptor->unit->set_strength(interceptor->strength_before);
}

// A defender with 2 strikes drops to 1 and keeps its action points; one with 1 drops to 0 and
// loses them. The tests against 0 keep a spent counter from going negative.
void StrikeFire::spend() const {
    if (anti_air) {
        Unit& x = *anti_air->unit;
        if (x.strikes != 0) x.set_strikes(x.strikes - 1);
        if (x.strikes == 0) x.set_action_points(0);
    }
    if (interceptor) {
        Unit& y = *interceptor->unit;
        if (y.intercepts != 0) y.set_intercepts(y.intercepts - 1);
        if (y.intercepts == 0) y.set_action_points(0);
    }
    if (escort) {
        Unit& z = *escort;
        if (z.strikes != 0) z.set_strikes(z.strikes - 1);
        // A carrier is exempt from the zeroing below, so its intercept is charged only if its
        // action points already stand at 0.
        const bool carrier = z.id == Game::carrier_id;
        if (z.strikes == 0 && !carrier) z.set_action_points(0);
        // A carrier's air group flies on from its deck; escorting uses up one of its intercepts.
        if (carrier && z.action_points == 0 && z.intercepts != 0) z.set_intercepts(z.intercepts - 1);
    }
}

// Records at most one fight, as each branch returns after its own; anti_air and interceptor are
// therefore never both set. If nothing meets the striker, the result is empty and the strike
// depends on the striker's strength alone.
StrikeFire fire_before_strike(MainWindow& w, const MapPosition& striker_at, const MapPosition& target,
                              const StrikeFireSwitches& switches) {
    Game& g = *w.game;
    const Ref<Unit> u = g.unit_at(striker_at);
    if (!u) throw RuntimeFailure("no unit stands on the striker's position");
    const Ref<Unit> v = g.unit_at(target);
    // An empty target tile still has a holder, whose id the anti-air search needs.
    const int32_t holder = v ? v->control_id : g.tile_at(target)->control_id;
    StrikeFire fire;

    if (switches.anti_air) {
        const auto covered = [&] {
            return g.enemy_anti_air_within_range_of_position(target, u->country_id, holder, true);
        };
        const bool by_range = covered();
        if (by_range || (v && v->id == Game::anti_air_id && v->strength >= 5 && v->action_points != 0)) {
            // Without covering anti-air this stays the target, which the test above has then shown
            // to be an anti-air unit able to fire.
            std::optional<MapPosition> a = target;
            if (covered())
                a = g.enemy_anti_air_position_within_range_of_position(target, u->country_id, holder, true);
            if (!a) throw RuntimeFailure("no position for the anti-air that covers the target");
            fire.anti_air = firing_unit(g, *a);
            w.animate_unit_combat_and_tile_control_update(*a, striker_at, false, false, true, false, false,
                                                          false, true);
            const ReplayStruct& r = last_fight(w);
            // The anti-air is passed first, so value_1 is its strength and value_2 the striker's:
            // a record of 5 and 7 leaves the striker going on with 7.
            u->set_strength(r.value_2);
            fire.anti_air->unit->set_strength(r.value_1);
            return fire;
        }
    }

    const auto enemy_air_in_range = [&] {
        return g.enemy_air_fleet_within_range_of_position(target, u->country_id, true, true, true, false,
                                                          false);
    };
    const bool intercepted = (switches.interception_by_range && enemy_air_in_range()) ||
                             (switches.target_intercepts && v && ready_to_intercept(v));
    if (!intercepted) return fire;
    std::optional<MapPosition> i = target;
    if (enemy_air_in_range())
        i = g.enemy_air_fleet_position_within_range_of_position(target, u->country_id, true, true, true,
                                                                false, false);
    if (!i) throw RuntimeFailure("no position for the air unit that intercepts");
    fire.interceptor = firing_unit(g, *i);
    const Ref<Unit> y = fire.interceptor->unit;
    const auto escort_in_range = [&] {
        return g.friendly_air_fleet_within_range_of_position(target, y->control_id, u->control_id, false,
                                                             true, false, true, false);
    };
    if (switches.escort && escort_in_range()) {
        const std::optional<MapPosition> e = g.friendly_air_fleet_position_within_range_of_position(
            target, y->control_id, u->control_id, false, true, false, true, false);
        if (!e) throw RuntimeFailure("no position for the escort in range");
        fire.escort = firing_unit(g, *e).unit;
        w.animate_unit_combat_and_tile_control_update(*e, *i, false, false, true, false, true, false, false);
        // Here the escort fires and the interceptor is fired on, hence value_2. The striker is
        // untouched, and the escort's own loss stays in the record alone, so put_back() has
        // nothing to restore for it.
        y->set_strength(last_fight(w).value_2);
        return fire;
    }
    w.animate_unit_combat_and_tile_control_update(*i, striker_at, false, false, true, true, false, false,
                                                  false);
    const ReplayStruct& r = last_fight(w);
    u->set_strength(r.value_2);
    y->set_strength(r.value_1);
    return fire;
}

}  // namespace qz7
