// The three technology levels of a unit, copied from the research of the country that researches for
// it, and the purchased units that wait in a queue to arrive with the research of their arrival turn.
#include "app/main_window.h"
#include "engine/game.h"
#include "engine/game/level_categories.h"
#include "turn/turn_guard.h"

namespace qz7 {

void MainWindow::set_unit_levels(const Ref<Unit>& a_unit) try {
    if (a_unit.is_void()) return;
    Game& g = *game;
    Unit& u = *a_unit;
    if (u.id < 0 || u.id >= Game::unit_type_count) raise_index_failure("Unit type", u.id, 0, Game::unit_type_count - 1);
    const Research& researcher = *g.country(g.research_country_id(a_unit))->research;
    // The controller decides which levels are frozen, even for a unit it does not own.
    const Array<int32_t>& frozen = *g.country(u.control_id)->research->upgrade_disable_list->i_th(u.id + 1);
    for (int32_t slot = 1; slot <= 3; ++slot) {
        const int32_t category = level_categories[u.id][slot - 1];
        if (category < 0 || frozen.item(slot) != 0) continue;
        const int32_t level = researcher.level_array->item(category);
        if (slot == 1) u.set_level_1(level);
        else if (slot == 2) u.set_level_2(level);
        else u.set_level_3(level);
    }
} QZ7_TURN_GUARD("set_unit_levels")

void MainWindow::handle_update_of_production_queue_items_flagged_for_max_research() try {
    Game& g = *game;
    for (int32_t c = 1; c <= 65; ++c) {
        for (const Ref<ProductionStruct>& p : *g.country(c)->production_list) {
            if (!p->max_research) continue;
            const Ref<Unit> u = p->unit;
            set_unit_levels(u);
            const int32_t base_cost = g.country(u->country_id)->unit_build_info->cost_array->item(u->id);
            g.set_updated_unit_research_values(u, false, false, base_cost);
        }
    }
} QZ7_TURN_GUARD("handle_update_of_production_queue_items_flagged_for_max_research")

}  // namespace qz7
