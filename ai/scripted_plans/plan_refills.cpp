// The refills of the plans in force, kind by kind: each plan gathers units until it holds what it
// wants, and the Fortify and build-up plans that stay short are given up.
#include "ai/scripted_plans/plan_fills.h"
#include "ai/scripted_plans/plan_steps.h"
#include "engine/paths/connection_windows.h"

namespace qz7::scripted_plans {

namespace {

using plan_fills::Joiner;
using plan_fills::Link;
using plan_fills::Marks;
using plan_fills::Phase;

// The sea kinds: the ships by the goal of the voyage, then the land units by the friendly position
// that can board for the landing (the operations that carry troops board them for the last goal).
void refill_by_sea(Game& g, const Ref<PlanEvent>& plan, int32_t special_count) {
    const PlanEvent& p = *plan;
    const int32_t kind = p.id;
    const bool build_up = kind <= Game::build_up_transport_minor_plan_id;
    const bool amphibious = kind == Game::build_up_amphibious_plan_id ||
                            kind == Game::build_up_amphibious_minor_plan_id ||
                            kind == Game::amphibious_plan_id || kind == Game::amphibious_minor_plan_id;
    const MapPosition first = p.goal();
    const MapPosition last = p.goal_position_list->last();
    const MapPosition ship_goal = amphibious ? last : first;
    Phase ships{.origin = ship_goal,
                .joiner = Joiner::transport_ships,
                .ship_kind = amphibious ? Game::amphibious_transport_id : Game::transport_id,
                .strength_test = build_up,
                .link = Link::sea_or_loop,
                .link_to = ship_goal};
    plan_fills::fill(g, plan, ships);
    // The land units gather around the friendly position only while the plan still wants some: a
    // plan already full does not read it.
    if (p.size - special_count < p.initial_size) {
        const MapPosition friendly = p.friendly_position_list->first();
        const Phase troops{.origin = friendly,
                           .joiner = Joiner::regular,
                           .marks = build_up ? Marks::steal_permission : Marks::unmarked,
                           .regular_stop = true,
                           .special_count = special_count,
                           .link = Link::land,
                           .link_to = friendly,
                           .boarding_goal = build_up ? ship_goal : last,
                           .commando_alternative = amphibious};
        plan_fills::fill(g, plan, troops);
    }
    if (build_up) plan_fills::remove_if_short(g, plan);
}

}  // namespace

void refill_plan(Game& g, const Ref<PlanEvent>& plan, int32_t special_count) {
    const PlanEvent& p = *plan;
    switch (p.id) {
        case Game::garrison_plan_id:
            plan_fills::fill_garrison(g, plan);
            break;
        case Game::fortify_plan_id:
            plan_fills::fill(g, plan,
                             Phase{.origin = p.goal(),
                                   .joiner = Joiner::engineers,
                                   .marks = Marks::all_but_fortify,
                                   .link = Link::land,
                                   .link_to = p.goal()});
            plan_fills::remove_if_short(g, plan);
            break;
        case Game::build_up_offensive_plan_id: {
            const Phase troops{.origin = p.goal(),
                               .joiner = Joiner::regular,
                               .marks = Marks::steal_permission,
                               .regular_stop = true,
                               .special_count = special_count,
                               .link = Link::land,
                               .link_to = p.goal()};
            // Against a neutral-held goal the plan gathers over neutral ground too.
            if (g.tile_at(p.goal())->control_id == Game::neutral_country_id) {
                const LandConnectionWindow with_neutral_tiles(g);
                plan_fills::fill(g, plan, troops);
                plan_fills::remove_if_short(g, plan);
            } else {
                plan_fills::fill(g, plan, troops);
                plan_fills::remove_if_short(g, plan);
            }
            break;
        }
        case Game::build_up_amphibious_plan_id:
        case Game::build_up_transport_plan_id:
        case Game::build_up_amphibious_minor_plan_id:
        case Game::build_up_transport_minor_plan_id:
        case Game::amphibious_plan_id:
        case Game::transport_plan_id:
        case Game::amphibious_minor_plan_id:
        case Game::transport_minor_plan_id:
            refill_by_sea(g, plan, special_count);
            break;
        case Game::build_up_fleet_plan_id: {
            // Any warship of the fleet kinds: only a new plan keeps to the kind its template names.
            const MapPosition friendly = p.friendly_position_list->first();
            plan_fills::fill(g, plan,
                             Phase{.origin = friendly,
                                   .joiner = Joiner::fleet_ships,
                                   .link = Link::sea,
                                   .link_to = friendly});
            plan_fills::remove_if_short(g, plan);
            break;
        }
        case Game::offensive_plan_id:
        case Game::defensive_plan_id:
            plan_fills::fill(g, plan,
                             Phase{.origin = p.goal(),
                                   .joiner = Joiner::regular,
                                   .regular_stop = true,
                                   .special_count = special_count,
                                   .link = Link::land,
                                   .link_to = p.goal()});
            break;
        default:
            // Fleets gather no more ships here, and a kind the rules do not know nothing.
            break;
    }
}

}  // namespace qz7::scripted_plans
