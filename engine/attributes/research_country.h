#pragma once
// The country whose research levels lift a unit's entrenchment and shell stock: a major answers through
// its parent (itself in every valid campaign), a minor through its parent only when its own research
// lets minors be upgraded. Unlike the rule that prices units, a minor's mobilization plays no part.
#include "engine/game.h"

namespace qz7 {

inline Ref<Research> attribute_research_of(Game& g, int32_t country_id) {
    const Ref<Country> own = g.country(country_id);
    const bool parent = Game::is_major_country_id(country_id) || own->research->upgradeable_minors;
    return g.country(parent ? own->parent_id : country_id)->research;
}

}  // namespace qz7
