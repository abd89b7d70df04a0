// The end of a country's plans when it leaves the war: each plan leaves the list and every unit marked
// for it is freed; paratroops made ready for its drop stand down.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

void Game::remove_plan(const Ref<PlanEvent>& plan) try {
    List<Ref<PlanEvent>>& plans = *campaign->plan_event_list;
    for (int32_t i = 1; i <= plans.count(); ++i) {
        if (plans.i_th(i) == plan || plans.i_th(i)->is_equal(*plan)) {
            plans.remove_i_th(i);
            break;
        }
    }
    Map<Ref<PlanEvent>>& marks = *campaign->plan_map;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<PlanEvent>& p = marks.item(x, y);
            if (!p || !(p == plan || p->is_equal(*plan))) continue;
            marks.put(Ref<PlanEvent>(), x, y);
            if (const Ref<Paratroops> para = unit_at({x, y}).as<Paratroops>(); para && para->prepared) {
                para->set_prepared(false);
                para->set_action_points(1);
                para->set_strikes(1);
            }
        }
    }
}
QZ7_ENGINE_GUARD("remove_plan")

void Game::remove_all_plans(int32_t country_id) try {
    List<Ref<PlanEvent>>& plans = *campaign->plan_event_list;
    int32_t i = 1;
    while (i <= plans.count()) {
        const Ref<PlanEvent> p = plans.i_th(i);
        if (p->country_id == country_id) {
            const int32_t before = plans.count();
            remove_plan(p);
            // An equal plan earlier in the list may have gone instead; either way the list shrank.
            if (plans.count() == before) ++i;
        } else {
            ++i;
        }
    }
}
QZ7_ENGINE_GUARD("remove_all_plans")

}  // namespace qz7
