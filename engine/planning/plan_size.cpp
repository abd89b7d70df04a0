// How many units a fortify or build-up plan could gather, by its kind's rules, before it is started
// at a given size. The count stops at the size: the nearest suitable units settle the answer.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/paths/connection_windows.h"
#include "engine/planning/plan_rules.h"

namespace qz7 {

namespace {

// The running count of one test; both phases of the sea build-ups add to it.
class SizeCount {
  public:
    SizeCount(Game& game, const PlanEvent& plan) : g_(game), plan_(plan) {}

    bool enough() const { return n_ >= plan_.size; }
    int32_t counted() const { return n_; }

    // Walks the side's units nearest the anchor first and counts those counts(position, unit, mark)
    // accepts.
    template <class Counts>
    void walk(const MapPosition& anchor, Counts&& counts) {
        if (enough()) return;
        const Ref<PositionList> candidates = g_.sorted_unit_distance_list_from_position(anchor, false);
        const Map<Ref<PlanEvent>>& marks = *g_.campaign->plan_map;
        for (const MapPosition& p : *candidates) {
            if (enough()) return;
            if (counts(p, g_.unit_at(p), marks.item(p))) ++n_;
        }
    }

    // A land unit of the plan's country that is neither a special unit nor a garrison, free or held
    // by a plan the steal code opens, in the anchor's land area: the units the plan's fill can take.
    // A garrison counted here would be a unit the fill leaves behind, and a plan sized to the count
    // is then short on its first turn and dropped.
    bool land_candidate(const MapPosition& p, const Ref<Unit>& u, const Ref<PlanEvent>& mark,
                        const MapPosition& anchor) const {
        return plan_rules::land_candidate(g_, plan_, u) && u->id != Game::garrison_id &&
               plan_rules::steal_permitted(g_, plan_, mark) && plan_rules::same_land_area(g_, p, anchor);
    }

  private:
    Game& g_;
    const PlanEvent& plan_;
    int32_t n_ = 0;
};

// Kinds 3 to 6: the plan's ships near the goal of the voyage first, then the land units near the
// first friendly position that can board for it (a commando also from a coast without port when the
// plan lands from the sea).
void count_sea_build_up(Game& g, const PlanEvent& p, SizeCount& count, int32_t ship_kind,
                        const MapPosition& sea_goal, bool commando_alternative) {
    count.walk(sea_goal, [&](const MapPosition& q, const Ref<Unit>& u, const Ref<PlanEvent>& mark) {
        return plan_rules::transport_ship(p, u, ship_kind, true) && plan_rules::sea_link(g, p, q, sea_goal) &&
               !mark;
    });
    const MapPosition friendly = p.friendly_position_list->first();
    auto counted = make_ref<PositionList>();
    count.walk(friendly, [&](const MapPosition& q, const Ref<Unit>& u, const Ref<PlanEvent>& mark) {
        if (!count.land_candidate(q, u, mark, friendly)) return false;
        if (!plan_rules::boards(g, p, q, *u, sea_goal, counted, commando_alternative)) return false;
        counted->extend(q);
        return true;
    });
}

}  // namespace

bool Game::plan_size_failure(const Ref<PlanEvent>& plan) try {
    QZ7_COUNT_QUERY("plan_size_failure");
    return plan_size_units(plan) != plan->size;
}
QZ7_ENGINE_GUARD("plan_size_failure")

int32_t Game::plan_size_units(const Ref<PlanEvent>& plan) try {
    QZ7_COUNT_QUERY("plan_size_units");
    const PlanEvent& p = *plan;
    SizeCount count(*this, p);
    switch (p.id) {
        case fortify_plan_id: {
            const MapPosition goal = p.goal();
            plan_rules::OwnGroundReach reach(*this, goal);
            count.walk(goal, [&](const MapPosition& q, const Ref<Unit>& u, const Ref<PlanEvent>& mark) {
                return plan_rules::free_engineers(p, u) && !(mark && mark->id == fortify_plan_id) &&
                       plan_rules::same_land_area(*this, q, goal) && reach.from(q);
            });
            break;
        }
        case build_up_offensive_plan_id: {
            const MapPosition goal = p.goal();
            const auto walk = [&] {
                plan_rules::OwnGroundReach reach(*this, goal);
                count.walk(goal, [&](const MapPosition& q, const Ref<Unit>& u, const Ref<PlanEvent>& mark) {
                    return count.land_candidate(q, u, mark, goal) && reach.from(q);
                });
            };
            // Against a neutral-held goal the units count that only neutral ground joins to it.
            if (tile_at(goal)->control_id == neutral_country_id) {
                const LandConnectionWindow with_neutral_tiles(*this);
                walk();
            } else {
                walk();
            }
            break;
        }
        case build_up_amphibious_plan_id:
        case build_up_amphibious_minor_plan_id:
            count_sea_build_up(*this, p, count, amphibious_transport_id, p.goal_position_list->last(), true);
            break;
        case build_up_transport_plan_id:
        case build_up_transport_minor_plan_id:
            count_sea_build_up(*this, p, count, transport_id, p.goal(), false);
            break;
        case build_up_fleet_plan_id: {
            const MapPosition friendly = p.friendly_position_list->first();
            count.walk(friendly, [&](const MapPosition& q, const Ref<Unit>& u, const Ref<PlanEvent>& mark) {
                return plan_rules::fleet_ship(p, u, p.unit_id) && plan_rules::same_sea(*this, q, friendly) &&
                       !mark;
            });
            break;
        }
        default:
            return p.size;
    }
    return count.counted();
}
QZ7_ENGINE_GUARD("plan_size_units")

}  // namespace qz7
