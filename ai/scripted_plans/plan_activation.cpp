// The templates of the campaign's plans that become plans in force: their tests in order, the
// trigger roll, the message, the copy put in force and its first units.
#include "ai/scripted_plans/plan_fills.h"
#include "ai/scripted_plans/plan_steps.h"
#include "app/main_window.h"
#include "engine/core/deep.h"
#include "engine/paths/connection_windows.h"

namespace qz7::scripted_plans {

namespace {

using plan_fills::Joiner;
using plan_fills::Link;
using plan_fills::Marks;
using plan_fills::Phase;

constexpr int32_t kPopupDelay = 5000;
constexpr int32_t kAfterPopupWait = 500;

enum class Outcome { refused, roll_failed, activated };

// The tests a template passes before it is looked at closely; none of them draws.
bool may_be_looked_at(Game& g, const Ref<PlanEvent>& t) {
    const int32_t side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    if (g.alignment_of(t->country_id) != side || !t->flag || g.has_plan(t)) return false;
    return t->id == Game::garrison_plan_id || !g.has_active_plan(t);
}

// The chosen size: the largest from max_size down to min_size at which the plan's units suffice.
// The template keeps the size last tried: the chosen one, min_size when none suffices, its own when
// max_size is below min_size. One count at max_size answers every size: the units it finds, nearest
// first, are the ones a smaller size would find, so the largest size that passes is their number (a
// size below 0 never passes).
std::optional<int32_t> choose_size(Game& g, const Ref<PlanEvent>& t) {
    if (t->max_size < t->min_size) return std::nullopt;
    t->size = t->max_size;
    const int32_t found = g.plan_size_units(t);
    if (found == t->max_size) return found;
    if (t->max_size >= 0 && found >= t->min_size) {
        t->size = found;
        return found;
    }
    t->size = t->min_size;
    return std::nullopt;
}

int32_t mobilization(Game& g, int32_t country_id) {
    return g.country(country_id)->mobilization;
}

// The conditions in their order, each asked only while the ones before it held: the condition lists
// draw, so the order decides the draws.
std::optional<int32_t> conditions_hold(Game& g, const Ref<PlanEvent>& t) {
    const Campaign& c = *g.campaign;
    const PlanEvent& p = *t;
    const int32_t k = p.id;
    const Ref<Country> owner = g.country(p.country_id);
    if (owner->surrendered || owner->annexed) return std::nullopt;
    if (c.date < p.date) return std::nullopt;
    if (g.plan_friendly_position_failure(t) || g.plan_variable_condition_failure(t) ||
        g.plan_tactical_condition_failure(t) || g.plan_position_activate_failure(t) ||
        g.plan_position_cancel_failure(t))
        return std::nullopt;
    const MapPosition goal = p.goal();
    const Ref<Resource> resource = g.resource_at(goal);
    // An offensive aims at a place the side does not hold; a transport sails to one the enemy does not,
    // and a defence holds one the enemy does not: the plan pass gives up a defence of a town the enemy
    // has taken, so one put in force for it would only gather units to let them go at the next pass.
    if (k == Game::build_up_offensive_plan_id && (!resource || g.friendly_resource(resource, goal)))
        return std::nullopt;
    if ((k == Game::build_up_transport_plan_id || k == Game::build_up_transport_minor_plan_id ||
         k == Game::defensive_plan_id) &&
        (!resource || g.enemy_resource(resource, goal)))
        return std::nullopt;
    const std::optional<int32_t> chosen = choose_size(g, t);
    if (!chosen) return std::nullopt;
    const Ref<Tile> goal_tile = g.tile_at(goal);
    if (k == Game::fortify_plan_id && (!g.friendly_tile(goal_tile) || g.has_resource(goal)))
        return std::nullopt;
    if ((k == Game::build_up_offensive_plan_id || k == Game::build_up_amphibious_plan_id ||
         k == Game::build_up_amphibious_minor_plan_id) &&
        owner->mobilization != Game::full_mobilization)
        return std::nullopt;
    if (k == Game::build_up_transport_plan_id || k == Game::build_up_transport_minor_plan_id) {
        const bool both_at_war = owner->mobilization == Game::full_mobilization &&
                                 mobilization(g, goal_tile->country_id) == Game::full_mobilization;
        const bool own_shores =
            Game::is_major_country_id(p.country_id) && p.country_id == goal_tile->country_id;
        if (!both_at_war && !own_shores) return std::nullopt;
    }
    if (g.options->difficulty + 2 < p.level) return std::nullopt;
    const GlobalVariableStruct& v = *p.global_variable;
    const int32_t value = c.global_variables_array->item(v.v);
    if (value < v.min || value > v.max) return std::nullopt;
    const LinkStruct& link = *p.link;
    if (link.decision != 0 && c.decision_variables_array->item(link.decision) != link.flag + 1)
        return std::nullopt;
    return chosen;
}

// The first units of a new plan, as its kind gathers them. Every unit counts against the chosen
// size, and the plan stays whatever it gathered.
void first_fill(Game& g, const Ref<PlanEvent>& plan, int32_t chosen) {
    const PlanEvent& p = *plan;
    const MapPosition first = p.goal();
    switch (p.id) {
        case Game::garrison_plan_id:
            plan_fills::fill_garrison(g, plan);
            return;
        case Game::fortify_plan_id:
            plan_fills::fill(g, plan,
                             Phase{.origin = p.friendly_position_list->first(),
                                   .joiner = Joiner::engineers,
                                   .marks = Marks::all_but_fortify,
                                   .chosen_size = chosen,
                                   .link = Link::land,
                                   .link_to = first});
            break;
        case Game::build_up_offensive_plan_id: {
            const Phase troops{.origin = p.friendly_position_list->first(),
                               .joiner = Joiner::regular,
                               .marks = Marks::steal_permission,
                               .chosen_size = chosen,
                               .link = Link::land,
                               .link_to = first};
            if (g.tile_at(first)->control_id == Game::neutral_country_id) {
                const LandConnectionWindow with_neutral_tiles(g);
                plan_fills::fill(g, plan, troops);
            } else {
                plan_fills::fill(g, plan, troops);
            }
            break;
        }
        case Game::build_up_amphibious_plan_id:
        case Game::build_up_amphibious_minor_plan_id:
        case Game::build_up_transport_plan_id:
        case Game::build_up_transport_minor_plan_id: {
            const bool amphibious =
                p.id == Game::build_up_amphibious_plan_id || p.id == Game::build_up_amphibious_minor_plan_id;
            const MapPosition voyage = amphibious ? p.goal_position_list->last() : first;
            plan_fills::fill(
                g, plan,
                Phase{.origin = voyage,
                      .joiner = Joiner::transport_ships,
                      .ship_kind = amphibious ? Game::amphibious_transport_id : Game::transport_id,
                      .strength_test = true,
                      .chosen_size = chosen,
                      .link = Link::sea_or_loop,
                      .link_to = voyage,
                      .write_waypoints = true});
            const MapPosition friendly = p.friendly_position_list->first();
            plan_fills::fill(g, plan,
                             Phase{.origin = friendly,
                                   .joiner = Joiner::regular,
                                   .marks = Marks::steal_permission,
                                   .chosen_size = chosen,
                                   .link = Link::land,
                                   .link_to = friendly,
                                   .boarding_goal = voyage,
                                   .commando_alternative = amphibious});
            break;
        }
        case Game::build_up_fleet_plan_id: {
            const MapPosition friendly = p.friendly_position_list->first();
            plan_fills::fill(g, plan,
                             Phase{.origin = friendly,
                                   .joiner = Joiner::fleet_ships,
                                   .fleet_unit_id = p.unit_id,
                                   .chosen_size = chosen,
                                   .link = Link::sea,
                                   .link_to = friendly,
                                   .write_waypoints = true});
            break;
        }
        default:
            // The operations gather in the refill pass that follows.
            return;
    }
    plan->initial_size = chosen;
}

void activate(MainWindow& w, const Ref<PlanEvent>& t, int32_t chosen) {
    Game& g = *w.game;
    TurnUi& ui = w.turn_ui();
    if (!t->popup.empty()) {
        if ((!w.ai_turn && w.messages_popups) || (w.ai_turn && w.messages_ai_turn)) {
            ui.splash_message(kPopupDelay, t->popup, t->country_id, "", "");
            ui.draw_map_to_screen();
            ui.wait_milliseconds(kAfterPopupWait);
        }
        ui.change_cursot_to_wait();
        w.activity_summary_list.push_back({t->popup, t->country_id});
    }
    const Ref<PlanEvent> plan = deep_copy(t);
    g.campaign->plan_event_list->extend(plan);
    plan->activate_list->wipe_out();
    plan->size = 0;
    first_fill(g, plan, chosen);
}

Outcome consider(MainWindow& w, const Ref<PlanEvent>& t) {
    Game& g = *w.game;
    if (!may_be_looked_at(g, t)) return Outcome::refused;
    w.turn_ui().process_pending_message();
    const std::optional<int32_t> chosen = conditions_hold(g, t);
    if (!chosen) return Outcome::refused;
    if (g.random_integer(1, 100) > t->trigger) return Outcome::roll_failed;
    activate(w, t, *chosen);
    return Outcome::activated;
}

// A template of type 0 serves one try at most, of type 1 one activation, of a higher type as many
// as its conditions allow.
bool spent(Outcome outcome, int32_t type) {
    switch (outcome) {
        case Outcome::activated:
            return type <= 1;
        case Outcome::roll_failed:
            return type == 0;
        case Outcome::refused:
            return false;
    }
    return false;
}

}  // namespace

void run_activation_pass(MainWindow& w) {
    List<Ref<PlanEvent>>& templates = *w.game->campaign->master_plan_event_list;
    int32_t i = 1;
    while (i <= templates.count()) {
        const Ref<PlanEvent> t = templates.i_th(i);
        if (spent(consider(w, t), t->type))
            templates.remove_i_th(i);
        else
            ++i;
    }
}

}  // namespace qz7::scripted_plans
