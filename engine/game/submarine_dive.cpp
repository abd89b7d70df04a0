// A submarine under attack may dive away: one draw, better for better submarines, worse against
// better warships.
#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

bool Game::submarine_dives_from_attack(const Ref<Unit>& attacker, const Ref<Unit>& submarine) try {
    const Research& dive_research = *country(submarine->country_id)->research;
    float chance = static_cast<float>(dive_research.initial_dive);
    const float gain =
        dive_research.increment_array->item(advanced_subs) * static_cast<float>(submarine->level_1);
    chance = chance + gain;
    if (is_warship_id(attacker->id)) {
        const Research& hunt_research = *country(attacker->country_id)->research;
        const float loss =
            hunt_research.increment_array->item(advanced_subs) * static_cast<float>(attacker->level_2);
        chance = chance - loss;
    }
    if (chance < 0.0f) chance = 0.0f;
    return random_boolean(round_half_away(chance));
} QZ7_ENGINE_GUARD("submarine_dives_from_attack")

}  // namespace qz7
