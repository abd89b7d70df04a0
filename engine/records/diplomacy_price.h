#pragma once
// The price of one diplomatic chit, in MPP of its investor (by whether the target is a major power
// and whether it stands on the investor's side), which the diplomacy dialog shows the player and the
// computer pays alike, and the chance of the computer being given a chit free.
#include <cstdint>

#include "engine/game.h"

namespace qz7 {

// The chance, in percent, that the computer is given a chit it cannot pay for, in research and in
// diplomacy alike.
inline constexpr int32_t kFreeChitPercent = 15;

inline int32_t diplomatic_chit_price(Game& g, int32_t investor_id, int32_t target_id) {
    const Diplomacy& d = *g.country(investor_id)->diplomacy;
    const bool friendly = g.country(investor_id)->alignment == g.country(target_id)->alignment;
    if (Game::is_major_country_id(target_id)) return friendly ? d.major_friendly_cost : d.major_enemy_cost;
    return friendly ? d.minor_friendly_cost : d.minor_enemy_cost;
}

}  // namespace qz7
