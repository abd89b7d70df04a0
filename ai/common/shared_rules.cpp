// Rules and small steps that the computer's phases of several topics share.
#include "ai/common/shared_rules.h"

#include "app/main_window.h"
#include "engine/game.h"

namespace qz7 {

// With tuvo set, the airship id changes sides: it is no flyer here, and enemy_ground_can_reach
// asks about it among the ground kinds instead.
bool is_air_kind(Game& g, const Unit& u) {
    return u.id == Game::air_fleet_id || u.id == Game::tactical_bombers_id ||
           u.id == Game::strategic_bombers_id || (u.id == Game::airships_id && !g.campaign->tuvo);
}

// The kind of unit is not tested, so the caller has to know that a flyer is meant.
bool air_unit_grounded(Game& g, const MapPosition& position) {
    return !g.campaign->rebasing || g.sky_grounds_aircraft_at(position);
}

bool fully_mobilized(Game& g, int32_t country_id) {
    return g.country(country_id)->mobilization == Game::full_mobilization;
}

bool owner_fully_mobilized(Game& g, const Unit& u) {
    return fully_mobilized(g, u.country_id);
}

bool enemy_ground_can_reach(Game& g, const MapPosition& position, int32_t country_id) {
    for (int32_t kind = Game::hq_id; kind <= Game::partisans_id; ++kind) {
        // The ids are walked as a number range, so the order of the constants matters: everything
        // from hq_id up to rail_gun_id is asked, and of the later ones just the named exceptions.
        const bool asked = kind <= Game::rail_gun_id || (kind == Game::airships_id && g.campaign->tuvo) ||
                           kind == Game::tank_group_id || kind == Game::partisans_id;
        if (asked && g.enemy_units_within_range_of_position(1, position, country_id, kind, 1.0f, true, false))
            return true;
    }
    return false;
}

bool enemy_ground_can_reach(MainWindow& w, const MapPosition& position, int32_t country_id) {
    return enemy_ground_can_reach(*w.game, position, country_id);
}

void carry_plan_mark(MainWindow& w, const Ref<Unit>& unit, const MapPosition& from, const MapPosition& to) {
    Game& g = *w.game;
    Map<Ref<PlanEvent>>& marks = *g.campaign->plan_map;
    const Ref<PlanEvent> plan = marks.item(from);
    if (!plan) return;
    // Comparing the unit itself, not mere occupancy, keeps another unit standing on `to` from
    // inheriting the mark.
    if (g.unit_at(to) != unit) {
        // Lost on the way: the plan is one unit smaller.
        g.remove_entry_from_plan(from);
        return;
    }
    marks.put(plan, to);
    // A unit that stayed put has `to` equal to `from`; clearing then would wipe the mark just
    // written.
    if (to != from) marks.put(Ref<PlanEvent>(), from);
}

void close_out_land_unit(MainWindow& w, const Ref<Unit>& unit, const MapPosition& position,
                         const std::optional<MapPosition>& current_target) {
    Game& g = *w.game;
    if (current_target) {
        unit->set_action_points(0);
        unit->set_strikes(0);
    }
    // The mark goes when the tile is empty, with or without a target.
    if (g.campaign->plan_map->item(position) && !g.has_unit(position)) g.remove_entry_from_plan(position);
}

void play_and_clear(MainWindow& w) {
    w.animate_replay_list();
    w.replay_list->wipe_out();
}

}  // namespace qz7
