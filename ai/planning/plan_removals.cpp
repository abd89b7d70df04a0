// The plans of the side to move that failed go before any unit is given to a plan: ratios gone bad,
// goals taken or lost, scripted conditions broken, time run out, no units or none that can fight. With
// the developer's logs on, each removal is one line of the planning log under the date of its run.
#include <string>

#include "app/main_window.h"
#include "engine/game.h"
#include "turn/log_text.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

enum class GoalTest { none, offensive, defensive, fortify, build_up };

// What a plan kind is tested for, and the prefix of its log codes.
struct RemovalTests {
    const char* prefix;
    GoalTest goal;
    bool conditions;  // the friendly positions, the country conditions and the tactical conditions
    bool cancel;      // the cancellation conditions, which draw from the random stream
};

RemovalTests removal_tests(int32_t kind) {
    switch (kind) {
        case Game::garrison_plan_id:
            return {"G", GoalTest::none, true, true};
        case Game::fortify_plan_id:
            return {"F", GoalTest::fortify, true, true};
        case Game::build_up_offensive_plan_id:
            return {"BO", GoalTest::build_up, true, true};
        case Game::build_up_amphibious_plan_id:
        case Game::build_up_amphibious_minor_plan_id:
            return {"BA", GoalTest::none, true, true};
        case Game::build_up_transport_plan_id:
        case Game::build_up_transport_minor_plan_id:
            return {"BS", GoalTest::defensive, true, true};
        case Game::build_up_fleet_plan_id:
        case Game::fleet_plan_id:
            return {"BF", GoalTest::none, true, true};
        case Game::offensive_plan_id:
            return {"O", GoalTest::offensive, true, true};
        case Game::defensive_plan_id:
            return {"D", GoalTest::defensive, false, false};
        case Game::amphibious_plan_id:
        case Game::amphibious_minor_plan_id:
            return {"AT", GoalTest::none, false, true};
        case Game::transport_plan_id:
        case Game::transport_minor_plan_id:
            return {"ST", GoalTest::defensive, false, true};
        default:
            throw RuntimeFailure("plan kind " + std::to_string(kind) + " is none of the fifteen");
    }
}

// Whether the goal test of the kind fails the plan: the goal taken (offensives, build-ups), lost
// (defensives, transports) or either (fortifications, which build only where no resource stands).
bool goal_failed(Game& g, const PlanEvent& plan, GoalTest test) {
    const MapPosition goal = plan.goal();
    const Ref<Tile> tile = g.tile_at(goal);
    const Ref<Resource> resource = g.resource_at(goal);
    switch (test) {
        case GoalTest::none:
            return false;
        case GoalTest::offensive:
            return g.country(tile->country_id)->mobilization != Game::full_mobilization || !resource ||
                   g.friendly_resource(resource, goal);
        case GoalTest::defensive:
            return (g.country(tile->country_id)->mobilization != Game::full_mobilization &&
                    tile->country_id != plan.country_id) ||
                   !resource || g.enemy_resource(resource, goal);
        case GoalTest::fortify:
            return g.enemy_tile(tile) || resource;
        case GoalTest::build_up:
            return !resource || g.friendly_resource(resource, goal);
    }
    return false;
}

// Whether a plan still has troops that can carry it: a unit of the line, or for a sea-borne kind a
// support unit with the transport it needs.
bool has_carrying_units(Game& g, const Ref<PlanEvent>& plan) {
    const bool tuvo = g.campaign->tuvo;
    const auto has = [&](int32_t unit_type) { return g.plan_has_unit_type(plan, unit_type); };
    for (const int32_t t :
         {Game::garrison_id, Game::corps_id, Game::army_id, Game::commando_id, Game::engineers_id,
          Game::paratroops_id, Game::cavalry_id, Game::tank_group_id, Game::partisans_id}) {
        if (t == Game::cavalry_id && tuvo) continue;
        if (has(t)) return true;
    }
    const auto has_support = [&] {
        for (const int32_t t : {Game::hq_id, Game::cavalry_id, Game::anti_air_id, Game::artillery_id,
                                Game::rail_gun_id, Game::airships_id}) {
            if (t == Game::cavalry_id && !tuvo) continue;
            if (has(t)) return true;
        }
        return false;
    };
    switch (plan->id) {
        case Game::build_up_transport_plan_id:
        case Game::build_up_transport_minor_plan_id:
        case Game::transport_plan_id:
        case Game::transport_minor_plan_id:
            return has_support() && has(Game::transport_id);
        case Game::build_up_amphibious_plan_id:
        case Game::build_up_amphibious_minor_plan_id:
        case Game::amphibious_plan_id:
        case Game::amphibious_minor_plan_id:
            return has_support() && has(Game::amphibious_transport_id);
        default:
            return false;
    }
}

bool is_build_up(int32_t kind) {
    return kind >= Game::build_up_offensive_plan_id && kind <= Game::build_up_fleet_plan_id;
}

// The code of the first test the plan fails, or "" when it passes them all; a build-up or fortify plan
// whose time ran out is started afresh on the way.
std::string failed_test(Game& g, const Ref<PlanEvent>& plan) {
    PlanEvent& p = *plan;
    // A side without threat (or without defence) has nothing to weigh.
    if (p.id == Game::offensive_plan_id && p.tactical_threat != 0.0f) {
        const float ratio = p.tactical_defence / p.tactical_threat;
        if (ratio < p.cancel_ratio) return "|O|";
    }
    if (p.id == Game::defensive_plan_id && p.tactical_defence != 0.0f) {
        const float ratio = p.tactical_threat / p.tactical_defence;
        if (ratio < p.cancel_ratio) return "|D|";
    }
    const RemovalTests tests = removal_tests(p.id);
    const std::string code = std::string("|") + tests.prefix + "|";
    if (goal_failed(g, p, tests.goal)) return code + "a";
    if (tests.conditions) {
        if (g.plan_friendly_position_failure(plan)) return code + "b";
        if (g.plan_variable_condition_failure(plan)) return code + "c";
        if (g.plan_tactical_condition_failure(plan)) return code + "d";
    }
    if (tests.cancel && g.plan_position_cancel_failure(plan)) return code + "e";

    if (is_build_up(p.id) && p.turns_passed > p.build_length) {
        p.turns_passed = 0;
        p.start_ratio = 0.0f;
    }
    if (p.id == Game::fortify_plan_id && p.turns_passed == p.length) {
        p.turns_passed = 0;
        p.start_ratio = 0.0f;
    }
    const bool timed = p.id == Game::garrison_plan_id || p.id >= Game::offensive_plan_id;
    if (timed && p.turns_passed == p.length) return "|TP|";
    if (p.id != Game::garrison_plan_id && p.size == 0) return "|S|";
    const bool unit_tested = p.id != Game::garrison_plan_id && p.id != Game::fortify_plan_id &&
                             p.id != Game::build_up_fleet_plan_id && p.id != Game::fleet_plan_id;
    if (unit_tested && !has_carrying_units(g, plan)) return "|U|";
    return "";
}

}  // namespace

void MainWindow::handle_plan_removals() try {
    Game& g = *game;
    const bool logging = debug_logs_active();
    if (logging) set_planning_log_header();
    bool dated = false;
    const int32_t side = g.campaign->axis_turn ? Game::axis_alignment : Game::allied_alignment;
    List<Ref<PlanEvent>>& plans = *g.campaign->plan_event_list;
    plans.start();
    while (!plans.after()) {
        const Ref<PlanEvent> plan = plans.item();
        if (g.alignment_of(plan->country_id) != side) {
            plans.forth();
            continue;
        }
        const std::string code = failed_test(g, plan);
        if (code.empty()) {
            plans.forth();
            continue;
        }
        if (logging) {
            // Line by line, so that what a failure later in the walk interrupts stays written.
            std::string text;
            if (!dated) text = "\n" + log_date(g.campaign->date) + "\n";
            dated = true;
            const MapPosition goal = plan->goal();
            text += code + " " + country_names().item(plan->country_id) + ":  " +
                    plan_type_names().item(plan->id) + " -> " + std::to_string(goal.x) + "," +
                    std::to_string(goal.y) + "\n";
            append_debug_log("planning.log", text);
        }
        // Leaves the cursor on the plan that followed, which the walk takes next.
        g.remove_plan(plan);
    }
}
QZ7_TURN_GUARD("handle_plan_removals")

}  // namespace qz7
