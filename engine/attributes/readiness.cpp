// How fit a unit is to fight where it stands: strength and morale, for land units also their
// headquarters. Never stored; the callers compare units by it.
#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

float Game::calculate_unit_readiness(const Ref<Unit>& a_unit, const MapPosition& a_position) try {
    const float s = static_cast<float>(a_unit->strength);
    const float m = a_unit->morale;
    if (const auto* land = dynamic_cast<const LandUnit*>(&*a_unit)) {
        if (land->id == hq_id) return ((s + static_cast<float>(land->hq_rating)) * 0.5f + m) / 2.0f;
        const float rating = parent_hq_rating_value(a_position, a_unit->country_id);
        const float experience = parent_hq_experience_value(a_position, a_unit->country_id);
        return ((s + rating) / 2.0f + m + experience) / 2.0f;
    }
    if (is_transport_id(a_unit->id)) {
        if (a_unit->strength <= 10) return (s * 0.5f + m) / 2.0f;
        return (m + 5.0f) / 2.0f;
    }
    return (s + m) / 2.0f;
} QZ7_ENGINE_GUARD("calculate_unit_readiness")

}  // namespace qz7
