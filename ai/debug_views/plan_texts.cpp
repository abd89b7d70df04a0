/*
 * Builds two plain texts about the computer's plans: one lists all planning countries with their
 * plans and then the threatened cities and ports, the other describes a single tile, its plan and
 * the units that share it. Both go through the same heading, length and size helpers, so a plan
 * reads alike in either text. The figures come from the game's maps and lists as they stand at the
 * call; nothing is recalculated here, so the power and tactical maps and the threatened lists must
 * have been filled beforehand.
 */
#include "ai/debug_views/plan_texts.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "app/main_window.h"
#include "dialogs/kit/number_texts.h"
#include "engine/constants.h"
#include "engine/game.h"

namespace qz7 {

namespace {

using Kind = PlanIdConstants;
using UnitId = UnitIdConstants;

// Upper end of the kind loop in unit_plan_info_text; a plan with a higher id would be missing from
// that text.
constexpr int32_t kLastPlanKind = Kind::fleet_plan_id;
// Highest country number that threatened_lines looks for; entries on tiles of a higher number
// would not be printed.
constexpr int32_t kLastCountry = 65;

std::string position_text(const MapPosition& p) {
    return integer_text(p.x) + "," + integer_text(p.y);
}

bool builds_up(int32_t kind) {
    // Tests a range of ids, so the build-up constants must stay in one unbroken run; a constant
    // placed between these two ends counts as a build-up kind as well.
    return kind >= Kind::build_up_offensive_plan_id && kind <= Kind::build_up_fleet_plan_id;
}

// The build-up kinds count their preparation, the others their operation.
int32_t plan_length(const PlanEvent& plan) {
    return builds_up(plan.id) ? plan.build_length : plan.length;
}

// Defence over threat for the offensive kinds, threat over defence for the defensive one; the other
// value alone when the divisor is nothing.
float plan_ratio(const PlanEvent& plan) {
    switch (plan.id) {
        case Kind::build_up_offensive_plan_id:
        case Kind::offensive_plan_id:
            // Defence 6 against threat 4 gives 1.5; defence 6 against threat 0 gives 6, the plain
            // defence, so a large value need not mean a large ratio.
            return plan.tactical_threat == 0.0f ? plan.tactical_defence
                                                : plan.tactical_defence / plan.tactical_threat;
        case Kind::defensive_plan_id:
            // The reverse of the case above: threat 6 against defence 4 gives 1.5, so here a
            // higher value means a worse position.
            return plan.tactical_defence == 0.0f ? plan.tactical_threat
                                                 : plan.tactical_threat / plan.tactical_defence;
        default:
            // Kinds without a case, the fleet and transport plans among them, show R as zero; it
            // is a filler and no measured ratio.
            return 0.0f;
    }
}

// The goal's town, or the country its tile belongs to where the goal has no named resource.
std::string place_name(const Campaign& campaign, const Array<std::string>& countries,
                       const MapPosition& goal) {
    // Two things lead to the country name: no resource on the tile, or one whose name is empty.
    const Ref<Resource>& resource = campaign.resource_map->item(goal);
    if (resource && !resource->name.empty()) return resource->name;
    return countries[campaign.tile_map->item(goal)->country_id];
}

// "[kind] (x,y) place": the head of a plan's line in both views.
std::string plan_heading(const Campaign& campaign, const Array<std::string>& countries,
                         const PlanEvent& plan) {
    // The type names are indexed by plan id, so their order has to match the plan constants.
    return "[" + MainWindow::plan_type_names()[plan.id] + "] (" + position_text(plan.goal()) + ") " +
           place_name(campaign, countries, plan.goal());
}

std::string plan_line(MainWindow& window, const Array<std::string>& countries, const Ref<PlanEvent>& plan) {
    const PlanEvent& p = *plan;
    // The short labels are explained in the legend at the top of unit_plan_info_text; a label
    // changed here has to change there too.
    return plan_heading(*window.game->campaign, countries, p) + "  IS=" + integer_text(p.initial_size) +
           "  S=" + integer_text(plan_size_without_special_units(window, plan)) +
           "  TS=" + integer_text(p.size) + "  SR=" + real_text(p.start_ratio) +
           "  CR=" + real_text(p.cancel_ratio) + "  R=" + real_text(plan_ratio(p)) +
           "  L=" + integer_text(plan_length(p)) + "  TP=" + integer_text(p.turns_passed) + "\n";
}

// A threatened list's entries grouped by the country of their tile, each group in the list's order;
// sea tiles (country 0) are left out.
std::string threatened_lines(const Campaign& campaign, const Array<std::string>& countries,
                             const PositionList& list) {
    std::string text;
    // One pass over the list per country does the grouping without sorting: entries owned by 7, 3,
    // 7 come out as 3 first, then both of 7 in their old order.
    for (int32_t c = 1; c <= kLastCountry; ++c) {
        for (const MapPosition& p : list) {
            if (campaign.tile_map->item(p)->country_id != c) continue;
            // The resource's name is read directly, so each listed position must lie on a tile
            // that has a resource.
            text += "[" + countries[c] + "] " + campaign.resource_map->item(p)->name + " (" +
                    position_text(p) + ")\n";
        }
    }
    return text;
}

// Waypoints follow the goal of a transport or fleet; an amphibious plan's last position is where it lands.
std::string extra_position_lines(const PlanEvent& plan) {
    const std::vector<MapPosition> goals = plan.goal_position_list->items();
    const auto waypoints = [&](size_t end) {
        std::string text;
        // Starts at 1 because entry 0 is the goal, which the heading already shows; `end` itself
        // is not printed.
        for (size_t i = 1; i < end; ++i) text += "[WAYPOINT] (" + position_text(goals[i]) + ")\n";
        return text;
    };
    switch (plan.id) {
        case Kind::build_up_transport_plan_id:
        case Kind::build_up_transport_minor_plan_id:
        case Kind::transport_plan_id:
        case Kind::transport_minor_plan_id:
        case Kind::fleet_plan_id:
            // With positions A, B, C the heading shows A, and B and C become waypoints.
            return waypoints(goals.size());
        case Kind::build_up_amphibious_plan_id:
        case Kind::build_up_amphibious_minor_plan_id:
        case Kind::amphibious_plan_id:
        case Kind::amphibious_minor_plan_id:
            // With positions A, B, C just B is a waypoint and C is the coastal position. A single
            // position gives no waypoint and is itself printed as the coast. The list must hold at
            // least one entry, since both size() - 1 and back() depend on it.
            return waypoints(goals.size() - 1) + "[COASTAL_POSITION] (" + position_text(goals.back()) + ")\n";
        default:
            return "";
    }
}

}  // namespace

// Subtracts the support and air kinds from the plan's stored size: a size of 9 with two artillery
// units and one headquarters gives 6. Both texts show the result beside the full size.
int32_t plan_size_without_special_units(MainWindow& window, const Ref<PlanEvent>& plan) {
    Game& game = *window.game;
    int32_t special = 0;
    for (const int32_t type :
         {UnitId::hq_id, UnitId::anti_air_id, UnitId::artillery_id, UnitId::rail_gun_id, UnitId::airships_id,
          UnitId::air_fleet_id, UnitId::tactical_bombers_id, UnitId::strategic_bombers_id})
        special += game.plan_unit_type_count(plan, type, true);
    // Cavalry joins the special units when tuvo is set; otherwise it stays in the result.
    if (game.campaign->tuvo) special += game.plan_unit_type_count(plan, UnitId::cavalry_id, true);
    return plan->size - special;
}

std::string unit_plan_info_text(MainWindow& window) {
    const Game& game = *window.game;
    const Campaign& campaign = *game.campaign;
    const Array<std::string> countries = window.country_names();
    std::string text =
        "AI DEFINITIONS\n==========\n\nIS= INITIAL SIZE\nS=  TOTAL SIZE - SPECIAL UNITS\nTS= TOTAL SIZE\n"
        "SR= START RATIO\nCR= CANCEL RATIO\nR=  RATIO\nL=  LENGTH\nTP= TURNS PASSED\n\n\nUNIT "
        "PLANS\n========\n";
    // Each country with a plan once, in the order of its first plan.
    std::vector<int32_t> planners;
    for (const Ref<PlanEvent>& plan : *campaign.plan_event_list)
        if (std::find(planners.begin(), planners.end(), plan->country_id) == planners.end())
            planners.push_back(plan->country_id);
    for (const int32_t c : planners) {
        text += "\n -- " + countries[c] + " --\n";
        // The kind is the outer loop, so a country's plans are ordered by kind, and those of one
        // kind keep the order of the event list.
        for (int32_t kind = 0; kind <= kLastPlanKind; ++kind)
            for (const Ref<PlanEvent>& plan : *campaign.plan_event_list)
                if (plan->country_id == c && plan->id == kind) text += plan_line(window, countries, plan);
    }
    text += "\n\nRESOURCE INFORMATION\n=================\n";
    const std::pair<const char*, const Ref<PositionList>*> lists[] = {
        {"\n -- Threatened Cities (By Land) -- \n", &game.sorted_threatened_city_by_land_list},
        {"\n -- Threatened Cities (By Air) -- \n", &game.sorted_threatened_city_by_air_list},
        {"\n -- Threatened Cities (By Naval) -- \n", &game.sorted_threatened_city_by_naval_list},
        {"\n -- Threatened Ports (By Land) -- \n", &game.sorted_threatened_port_by_land_list},
        {"\n -- Threatened Ports (By Air) -- \n", &game.sorted_threatened_port_by_air_list},
        {"\n -- Threatened Ports (By Naval) -- \n", &game.sorted_threatened_port_by_naval_list},
    };
    // A list with nothing to show still prints its header, so an empty group reads as no threat
    // and not as a left-out section.
    for (const auto& [header, list] : lists) text += header + threatened_lines(campaign, countries, **list);
    return text;
}

std::string position_plan_info_text(MainWindow& window, const MapPosition& selected) {
    Game& game = *window.game;
    const Campaign& campaign = *game.campaign;
    const Array<std::string> countries = window.country_names();
    std::string text = "PLAN INFORMATION\n=============\n\n";
    const Ref<PlanEvent> plan = campaign.plan_map->item(selected);
    if (!plan) {
        // A tile without a plan still gets the power and threat values below; just the plan's
        // figures and its units are left out.
        text += "[NONE]\n";
    } else {
        const PlanEvent& p = *plan;
        // The extra lines bring their own line ends, so the last one added here leaves a blank
        // line before the sizes.
        text += plan_heading(campaign, countries, p) + "\n" + extra_position_lines(p) + "\n";
        text += "INITIAL SIZE= " + integer_text(p.initial_size) + "\n";
        text += "SIZE= " + integer_text(plan_size_without_special_units(window, plan)) + "\n";
        text += "TOTAL SIZE= " + integer_text(p.size) + "\n";
        text += "LENGTH= " + integer_text(plan_length(p)) + "\n";
        text += "TURNS PASSED= " + integer_text(p.turns_passed) + "\n";
    }
    // The labels of a group are padded so that their values start in one column.
    const std::pair<const char*, const Ref<PagedRealMap>*> values[] = {
        {"OFFENSIVE POWER= ", &game.offensive_power_map},
        {"DEFENSIVE POWER= ", &game.defensive_power_map},
        {"TACTICAL LAND THREAT=  ", &game.tactical_land_threat_map},
        {"TACTICAL AIR THREAT=   ", &game.tactical_air_threat_map},
        {"TACTICAL NAVAL THREAT= ", &game.tactical_naval_threat_map},
        {"TACTICAL LAND DEFENSE=  ", &game.tactical_land_defence_map},
        {"TACTICAL AIR DEFENSE=   ", &game.tactical_air_defence_map},
        {"TACTICAL NAVAL DEFENSE= ", &game.tactical_naval_defence_map},
    };
    text += "\n";
    for (size_t i = 0; i < std::size(values); ++i) {
        text += values[i].first + real_text((*values[i].second)->item(selected)) + "\n";
        // The blank lines split the eight rows into two power, three threat and three defence
        // values; a row added or moved in the table above means changing these indexes.
        if (i == 1 || i == 4) text += "\n";
    }
    if (!plan) return text;
    text += "\n\nPLAN UNITS\n========\n\n";
    const Array<std::string> unit_types = window.unit_type_names();
    for (int32_t x = 0; x < window.map_width; ++x) {
        for (int32_t y = 0; y < window.map_height; ++y) {
            const MapPosition p = MapPosition::make(x, y);
            // A marked tile without a unit is skipped, which also makes reading the unit's id
            // below possible.
            if (!game.has_unit(p)) continue;
            const Ref<PlanEvent>& there = campaign.plan_map->item(p);
            // Plans are matched through same_plan and not by comparing references.
            if (!there || !there->same_plan(*plan)) continue;
            // The country is the owner of the tile, not of the unit: a unit standing on foreign
            // ground is listed with that land's name.
            text += "[" + unit_types[campaign.unit_map->item(p)->id] + "] (" + position_text(p) + ") " +
                    countries[campaign.tile_map->item(p)->country_id] + "\n";
        }
    }
    return text;
}

}  // namespace qz7
