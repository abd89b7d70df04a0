#pragma once
// Research records with upgrade tables, for the research, upgrade and cost tests.
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {

// Fills the country's two upgrade lists with 29 entries (unit kinds, then resource kinds): every
// unit kind costs p1, p2, p3 percent per level, every resource level costs resource_price, and no
// level is switched off.
inline void set_upgrade_tables(Country& c, int32_t p1, int32_t p2, int32_t p3, int32_t resource_price = 0) {
    auto& research = *c.research;
    research.upgrade_list->wipe_out();
    research.upgrade_disable_list->wipe_out();
    for (int32_t entry = 1; entry <= 29; ++entry) {
        auto prices = Array<int32_t>::make(1, 3);
        if (entry <= 21) {
            prices->put(p1, 1);
            prices->put(p2, 2);
            prices->put(p3, 3);
        } else {
            prices->put(resource_price, 1);
        }
        research.upgrade_list->extend(prices);
        research.upgrade_disable_list->extend(Array<int32_t>::make(1, 3));
    }
    research.relative_cost = 100;
}

inline void disable_level(Country& c, int32_t unit_type, int32_t level) {
    c.research->upgrade_disable_list->i_th(unit_type + 1)->put(1, level);
}

}  // namespace qz7::testing
