// Unit morale: set from supply at game start, then drawn each turn towards what strength and supply can
// hold, scaled by the national morale of the controlling country.
#include <algorithm>
#include <string>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/game.h"

namespace qz7 {

float Game::calculate_individual_unit_morale(const Ref<Unit>& a_unit) try {
    Unit& u = *a_unit;
    if (u.morale < 1.0f) u.set_morale(1.0f);
    int32_t e = u.strength;
    if (u.id == carrier_id) e = (u.strength + a_unit.cast<Carrier>()->carrier_strength) / 2;
    e = std::min(e, 10);
    const float m = u.morale;
    const float mc = std::min(m, 10.0f);
    const float t = ((static_cast<float>(e) - 0.75f * mc) * static_cast<float>(u.supply) / 10.0f) * m / 10.0f;
    float v = m <= 10.0f ? 0.75f * m + t : 0.75f * m + 0.75f * t;

    const Country& controller = *country(u.control_id);
    // The validator keeps initial_morale at 1 or more; a damaged file must not turn every morale into
    // NaN or infinity, so it fails here instead.
    if (controller.initial_morale == 0)
        throw RuntimeFailure("initial_morale of country " + std::to_string(u.control_id) + " is 0");
    const float national = static_cast<float>(controller.morale);
    const float initial = static_cast<float>(controller.initial_morale);
    const float r = national / initial;
    if (r < 0.9f) {
        v = 0.9f * v;
    } else if (r > 1.1f) {
        v = 1.1f * v;
    } else {
        v = national * v / initial;
    }
    return u.morale > morale_ceiling ? morale_ceiling : v;
} QZ7_ENGINE_GUARD("calculate_individual_unit_morale")

void Game::calculate_unit_morale() try {
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<Unit> u = unit_at({x, y});
            if (u) u->set_morale(calculate_individual_unit_morale(u));
        }
    }
} QZ7_ENGINE_GUARD("calculate_unit_morale")

void Game::calculate_initial_unit_morale() try {
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<Unit> u = unit_at({x, y});
            if (!u) continue;
            u->set_morale(static_cast<float>(u->supply));
            if (u->morale == 0.0f) u->set_morale(static_cast<float>(campaign->morale->initial_morale) / 10.0f);
        }
    }
} QZ7_ENGINE_GUARD("calculate_initial_unit_morale")

}  // namespace qz7
