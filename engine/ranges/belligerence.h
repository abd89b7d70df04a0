#pragma once
// Whether two countries fight each other: at war in full, or through a minor country at war.
#include <cstdint>

#include "engine/game.h"

namespace qz7 {

inline bool at_war_with(Game& game, int32_t a, int32_t b) {
    return game.at_full_belligerence(a, b) || game.valid_minor_belligerence(a, b);
}

}  // namespace qz7
