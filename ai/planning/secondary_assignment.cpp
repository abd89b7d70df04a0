// The plans the computer makes for itself, for the units its scripts left over: the front line founds
// or joins Offensives against the nearest enemy towns (Defensives where it stands threatened), the
// special and air units follow the plans of the line, the largest plans get an HQ each, and the new
// Offensives and Defensives get their sizes and the ratios they are judged by.
#include <string>
#include <utility>

#include "ai/planning/own_plans.h"
#include "app/main_window.h"
#include "engine/core/class_registry.h"
#include "engine/core/deep.h"
#include "engine/game.h"
#include "turn/turn_guard.h"

namespace qz7 {

namespace {

using own_plans::free_tile;
using own_plans::land_unit_at;

// A plan as stage 1 founds it: the kind, the country and the goal, every list empty, every count 0.
Ref<PlanEvent> own_plan(int32_t kind, int32_t country_id, const MapPosition& goal) {
    auto goals = make_ref<List<MapPosition>>();
    goals->extend(goal);
    const Ref<Object> conditions(
        ClassRegistry::instance().make(event_list_class(PlanEvent::static_class_name())));
    return PlanEvent::make(conditions, "", "", 0, false, 0, country_id, 0, kind, 0, 0, 0, 0, 0, 0, goals,
                           Date(), 0, false, make_ref<List<MapPosition>>(), make_ref<TacticalConditionList>(),
                           make_ref<Mobilization2ConditionList>(), make_ref<Mobilization2ConditionList>(),
                           make_ref<GlobalVariableStruct>(), make_ref<LinkStruct>());
}

// A record that only names a plan, for asking whether it is in force.
Ref<PlanEvent> probe(int32_t kind, int32_t country_id, const MapPosition& goal) {
    auto p = make_ref<PlanEvent>();
    p->id = kind;
    p->country_id = country_id;
    p->goal_position_list = make_ref<List<MapPosition>>();
    p->goal_position_list->extend(goal);
    return p;
}

// How many units an Offensive against the town may hold before further units look for another town.
int32_t offensive_cap(Game& g, const MapPosition& town) {
    const Ref<Country> owner = g.country(g.tile_at(town)->country_id);
    if (owner->surrendered) return 2;
    if (Game::is_minor_country_id(owner->id)) return 3;
    return 10;
}

// Stage 1's target for an unthreatened unit: the nearest enemy town its country has no build-up
// offensive against, and once past an Offensive already full the next such town, full or not.
std::optional<MapPosition> offensive_target(Game& g, const MapPosition& p, int32_t country_id) {
    auto passed_over = make_ref<PositionList>();
    const auto next = [&](const MapPosition& town) {
        passed_over->extend(town);
        return g.calculate_nearest_city_position_with_exclusion_list(p, passed_over, true, true, true);
    };
    const auto skip_covered = [&](std::optional<MapPosition> town) {
        while (town && g.has_plan(probe(Game::build_up_offensive_plan_id, country_id, *town)))
            town = next(*town);
        return town;
    };
    std::optional<MapPosition> target =
        skip_covered(g.calculate_nearest_city_position(p, true, true, true, true));
    if (!target) return target;
    const Ref<PlanEvent> known = probe(Game::offensive_plan_id, country_id, *target);
    if (!g.has_plan(known)) return target;
    if (g.retrieve_plan(known)->size < offensive_cap(g, *target)) return target;
    return skip_covered(next(*target));
}

void found_front_line_plans(Game& g, const PositionList& units) {
    for (const MapPosition& p : units) {
        const Ref<LandUnit> u = land_unit_at(g, p);
        if (!u || !g.friendly_unit(u) || !own_plans::front_line_kind(g, u->id) || !free_tile(g, p)) continue;
        if (g.country(u->country_id)->mobilization != Game::full_mobilization) continue;
        const float threat = g.tactical_land_threat_map->item(p) + g.tactical_air_threat_map->item(p) / 2.0f;
        const float defence =
            g.tactical_air_defence_map->item(p) / 2.0f + g.tactical_land_defence_map->item(p);
        const bool threatened = threat > defence;
        const int32_t kind = threatened ? Game::defensive_plan_id : Game::offensive_plan_id;
        const std::optional<MapPosition> target =
            threatened ? g.calculate_nearest_city_position_for_defensive_assignment(p, true)
                       : offensive_target(g, p, u->country_id);
        if (!target) continue;
        const Ref<PlanEvent> record = own_plan(kind, u->country_id, *target);
        if (!g.has_plan(record)) g.campaign->plan_event_list->extend(deep_copy(record));
        g.add_entry_to_plan(p, record);
    }
}

// A new Offensive or Defensive (start ratio still 0.0) wants its line units; it is judged against the
// balance its units met when they joined.
void settle_new_plans(Game& g) {
    for (const Ref<PlanEvent>& plan : *g.campaign->plan_event_list) {
        PlanEvent& l = *plan;
        if (l.start_ratio != 0.0f) continue;
        if (l.id != Game::offensive_plan_id && l.id != Game::defensive_plan_id) continue;
        l.initial_size = l.size;
        for (const int32_t k :
             {Game::hq_id, Game::cavalry_id, Game::anti_air_id, Game::artillery_id, Game::rail_gun_id,
              Game::airships_id, Game::air_fleet_id, Game::tactical_bombers_id, Game::strategic_bombers_id}) {
            if (k == Game::cavalry_id && !g.campaign->tuvo) continue;
            if (g.plan_has_unit_type(plan, k)) l.initial_size -= g.plan_unit_type_count(plan, k, true);
        }
        if (l.id == Game::offensive_plan_id) {
            l.start_ratio =
                l.tactical_threat == 0.0f ? l.tactical_defence : l.tactical_defence / l.tactical_threat;
            l.length = 5;
        } else {
            l.start_ratio =
                l.tactical_defence == 0.0f ? l.tactical_threat : l.tactical_threat / l.tactical_defence;
            l.length = 3;
        }
        l.cancel_ratio = l.start_ratio / 2.0f;
    }
}

}  // namespace

void MainWindow::handle_plan_secondary_assignment() try {
    Game& g = *game;
    const Ref<PositionList> units = g.unit_position_list();
    found_front_line_plans(g, *units);
    turn_ui().process_pending_message();
    own_plans::attach_special_units_to_the_line(g, *units);
    turn_ui().process_pending_message();
    own_plans::attach_air_units_to_the_line(g, *units);
    turn_ui().process_pending_message();
    own_plans::give_headquarters(g);
    turn_ui().process_pending_message();
    own_plans::attach_remaining_special_units(g, *units);
    turn_ui().process_pending_message();
    own_plans::attach_remaining_air_units(g, *units);
    turn_ui().process_pending_message();
    settle_new_plans(g);
}
QZ7_TURN_GUARD("handle_plan_secondary_assignment")

}  // namespace qz7
