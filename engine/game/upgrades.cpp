// Whether a resource or a unit on the map can be upgraded now. Nothing is changed by asking.
#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/game/level_categories.h"

namespace qz7 {

// Answers two yes-or-no questions, one for a resource and one for a unit, by comparing current
// levels with researched ones and a price with a country's mpp. Both turn away minors whose
// research does not permit upgrades, though an occupied tile lifts that bar for a resource. The
// unit question tries up to three levels, where one affordable level is enough, and then lets the
// tile underneath overrule a yes.
bool Game::upgradeable_resource(const Ref<Resource>& resource, const Ref<Tile>& tile) try {
    const bool permitted = is_major_country_id(tile->country_id) || occupied_tile(tile) ||
                           country(tile->country_id)->research->upgradeable_minors;
    if (!permitted) return false;
    const Ref<Country> controller = country(tile->control_id);
    const bool below_limit = resource->level < controller->research->level_array->item(anti_aircraft_radar);
    // The entry is the resource id plus 22, so id 3 reads entry 25. A price of 0 becomes 1, which
    // refuses a controller with no mpp at all.
    int32_t price = controller->research->upgrade_list->i_th(resource->id + 22)->item(1);
    if (price == 0) price = 1;
    return below_limit && controller->mpp >= price;
} QZ7_ENGINE_GUARD("upgradeable_resource")

bool Game::upgradeable_unit(const Ref<Unit>& a_unit, const Ref<Tile>& tile, bool ignore_mpp) try {
    const Unit& u = *a_unit;
    const int32_t levels[3] = {u.level_1, u.level_2, u.level_3};
    const Ref<Country> own = country(u.country_id);
    if (!is_major_country_id(u.country_id) && !own->research->upgradeable_minors) return false;

    // A fully mobilized minor draws on its parent's research, price factor and mpp; otherwise the
    // unit's own country supplies them. Base cost and relative cost come from the own country
    // either way.
    const int32_t research_id = !is_major_country_id(u.country_id) && own->mobilization == full_mobilization
                                    ? own->parent_id
                                    : u.country_id;
    const Ref<Country> researcher = country(research_id);
    const Ref<Country> controller = country(u.control_id);
    bool answer = false;
    if (u.id >= 0 && u.id < unit_type_count) {
        for (int32_t k = 1; k <= 3; ++k) {
            const int32_t category = level_categories[u.id][k - 1];
            if (category < 0) continue;
            if (controller->research->upgrade_disable_list->i_th(u.id + 1)->item(k) != 0) continue;
            if (levels[k - 1] == researcher->research->level_array->item(category)) continue;
            const int32_t base_price = own->unit_build_info->cost_array->item(u.id);
            const int32_t factor = researcher->research->upgrade_list->i_th(u.id + 1)->item(k);
            // With a factor of 10, a base price of 200 and a relative cost of 50, the increment is
            // 10 * 200 / 100 * 50 / 100 = 10.
            const double relative_cost = own->research->relative_cost;
            // Each level is priced on its own; the unit itself is never touched.
            const int32_t increment =
                round_half_away(static_cast<double>(factor * base_price) / 100.0 * relative_cost / 100.0);
            // A first level that rounds to nothing is passed over, while a free second or third
            // one still counts.
            if (k == 1 && increment == 0) continue;
            if (increment <= researcher->mpp || ignore_mpp) answer = true;
        }
    }

    // Away from the sea, the tile can only withdraw a yes, never grant one.
    if (tile->country_id != sea_country_id) {
        const Ref<Country> owner = country(tile->country_id);
        const Ref<Country> holder = country(tile->control_id);
        const bool same_controller = tile->control_id == u.control_id;
        const bool mobilized =
            owner->mobilization == full_mobilization && own->mobilization == full_mobilization;
        const bool cooperating = (owner->cooperative && own->cooperative) ||
                                 (occupied_tile(tile) && holder->cooperative && own->cooperative);
        if (!(same_controller || (mobilized && cooperating))) answer = false;
    }
    return answer;
} QZ7_ENGINE_GUARD("upgradeable_unit")

}  // namespace qz7
