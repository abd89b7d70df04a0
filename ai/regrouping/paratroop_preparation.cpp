// A computer paratroop readied for a drop on the goal of its country's offensive or landing.
#include <cmath>
#include <functional>

#include "ai/common/shared_rules.h"
#include "ai/regrouping/regrouping_steps.h"
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

namespace {

bool is_drop_plan_kind(int32_t id) {
    return id == Game::build_up_offensive_plan_id || id == Game::offensive_plan_id ||
           id == Game::build_up_amphibious_plan_id || id == Game::amphibious_plan_id;
}

// A goal the paratroop could not march to this turn: on another land mass, or farther than its
// action points reach.
bool goal_beyond_march(Game& g, const Paratroops& r, const MapPosition& s, const MapPosition& goal) {
    const IntegerMap& mass = *g.land_connection_map;
    if (mass.item(s) != mass.item(goal)) return true;
    const bool neutral = g.tile_at(goal)->control_id == Game::neutral_country_id;
    return static_cast<float>(r.combat_target_info->ap) <
           g.calculate_distance_between_land_positions(s, goal, true, neutral) - 1.0f;
}

// Whether the drop onto the plan's goal can be made from here now, with the troops it needs there.
bool drop_possible_now(Game& g, const Paratroops& r, const MapPosition& s, const Ref<PlanEvent>& plan,
                       const MapPosition& goal) {
    if (g.calculate_distance_between_positions(s, goal) > static_cast<float>(r.action_points)) return false;
    if (g.adjacent_units(1, s, 1, Game::land_type_id, r.country_id, true, true, true)) return false;
    if (!g.has_unit(goal)) return false;
    if (plan->id == Game::build_up_offensive_plan_id || plan->id == Game::offensive_plan_id)
        return g.friendly_units_within_range_of_offensive_goal_position(goal);
    const int32_t needed = round_half_away(
        static_cast<float>(g.plan_unit_type_count(plan, Game::amphibious_transport_id, false)) * 0.5f);
    return g.amphibious_transports_within_range_of_coastal_position(plan, needed, 0.5f, false);
}

}  // namespace

void prepare_for_first_fitting_plan(Game& g, Paratroops& r, const MapPosition& s,
                                    const std::function<void(Paratroops&)>& give_drop_range) {
    const List<Ref<PlanEvent>>& plans = *g.campaign->plan_event_list;
    for (int32_t i = 1; i <= plans.count() && !r.prepared; ++i) {
        const Ref<PlanEvent>& plan = plans.i_th(i);
        if (!is_drop_plan_kind(plan->id) || plan->country_id != r.country_id) continue;
        const MapPosition goal = plan->goal();
        if (!goal_beyond_march(g, r, s, goal)) continue;
        const int32_t kept = r.action_points;
        give_drop_range(r);
        r.set_prepared(true);
        if (drop_possible_now(g, r, s, plan, goal)) {
            g.campaign->plan_map->put(plan, s);
            r.set_action_points(0);
            r.set_strikes(0);
        } else {
            // The plan does not fit: the paratroop goes on with what it had.
            r.set_prepared(false);
            r.set_action_points(kept);
        }
    }
}

void prepare_paratroop_drop(MainWindow& w, const MapPosition& s) {
    Game& g = *w.game;
    const Ref<Paratroops> r = g.unit_at(s).as<Paratroops>();
    if (!r || r->prepared || r->action_points == 0 || r->strength <= 5) return;
    const Country& country = *g.country(r->country_id);
    if (r->supply < country.paratroops_supply || country.mobilization != Game::full_mobilization) return;
    if (!may_leave_tile(w, *r, s, true)) return;

    prepare_for_first_fitting_plan(g, *r, s, [&g, &s](Paratroops& p) {
        p.set_action_points(p.combat_target_info->opr);
        if (g.sky_grounds_aircraft_at(s))
            p.set_action_points(round_half_away(static_cast<float>(p.action_points) * 0.5f));
        if (p.action_points <= 0) {
            p.set_action_points(1);
            p.set_strikes(1);
        }
    });
}

}  // namespace qz7
