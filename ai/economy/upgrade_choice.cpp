// What raising each technology level of a unit by one step would make it cost, for the computer's
// upgrades. A level follows one research category by unit kind; it can be raised while it differs
// from the level researched there and the controlling country allows it. The increase is a share of
// the unit kind's base cost, priced level by level from the unit's cost now, and offered only while
// its own country could pay it out of its MPP. A fully mobilized minor that upgrades like its parent
// takes its parent's levels and shares, but prices with its own base cost and purse.
#include "app/main_window.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/game/level_categories.h"
#include "turn/turn_guard.h"

namespace qz7 {

Array<int32_t> MainWindow::upgrade_helper(const Ref<Unit>& a_unit) try {
    Game& g = *game;
    Array<int32_t> offer(1, 3);
    const Unit& u = *a_unit;
    const int32_t old_levels[3] = {u.level_1, u.level_2, u.level_3};
    const int32_t old_cost = u.cost;
    if (u.id < 0 || u.id >= Game::unit_type_count) return offer;

    const Country& own = *g.country(u.country_id);
    const bool parents_research = !Game::is_major_country_id(u.country_id) &&
                                  own.mobilization == Game::full_mobilization && own.research->upgradeable_minors;
    const Research& researched = *g.country(parents_research ? own.parent_id : u.country_id)->research;
    const Research& allowed = *g.country(u.control_id)->research;

    // The increase of level L, or none when the level cannot be raised.
    const auto increase = [&](int32_t level) -> std::optional<int32_t> {
        const int32_t category = level_categories[u.id][level - 1];
        if (category < 0) return std::nullopt;
        if (allowed.upgrade_disable_list->i_th(u.id + 1)->item(level) != 0) return std::nullopt;
        if (old_levels[level - 1] == researched.level_array->item(category)) return std::nullopt;
        const int32_t base = own.unit_build_info->cost_array->item(u.id);
        const int32_t share = researched.upgrade_list->i_th(u.id + 1)->item(level);
        return round_half_away(static_cast<double>(share * base) / 100.0 * own.research->relative_cost / 100.0);
    };
    // The first level is offered only when it costs something; the others also at the old cost.
    if (const std::optional<int32_t> more = increase(1); more && *more != 0 && *more <= own.mpp)
        offer.put(old_cost + *more, 1);
    for (int32_t level = 2; level <= 3; ++level)
        if (const std::optional<int32_t> more = increase(level); more && *more <= own.mpp)
            offer.put(old_cost + *more, level);
    return offer;
}
QZ7_TURN_GUARD("upgrade_helper")

}  // namespace qz7
