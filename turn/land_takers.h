#pragma once
// Who takes the land a unit wins, by a move or by standing beside an unguarded port: no land passes
// to a country out of the war.
#include <optional>

#include "engine/game.h"

namespace qz7 {

// The unit's commander takes, unless it has left the war by an armistice (below full mobilization)
// or, commanding another country's army, has fallen itself: then the unit's own country, while that
// one fights on (a minor's army whose major signed). A country's own army takes for it while it is
// mobilized, its insurgents after its fall among them. Otherwise (insurgents of a fallen minor under
// a major that signed, the army a country kept after its own armistice) nobody takes anything.
inline std::optional<int32_t> land_taker(Game& g, int32_t control_id, int32_t country_id) {
    if (g.in_the_war(control_id, control_id == country_id)) return control_id;
    if (g.in_the_war(country_id)) return country_id;
    return std::nullopt;
}

}  // namespace qz7
