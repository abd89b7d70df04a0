// The link between a unit and the HQ that commands it: the HQ keeps the cells of its units, so a
// unit that moves or leaves the map must be followed in its HQ's list.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/supply/supply_grid.h"

namespace qz7 {

namespace {

Ref<Hq> parent_hq(Game& game, const MapPosition& position, int32_t country_id) {
    const std::optional<MapPosition> at = game.parent_hq_position(position, country_id);
    return at ? game.unit_at(*at).cast<Hq>() : Ref<Hq>();
}

}  // namespace

std::optional<MapPosition> Game::parent_hq_position(const MapPosition& position, int32_t country_id) try {
    const Map<Ref<Unit>>& units = *campaign->unit_map;
    auto commanding = [&](const Hq& hq) {
        const bool commands = hq.country_id == country_id ||
                              (is_minor_country_id(country_id) && country(hq.country_id)->attachable_minors);
        return commands && hq.attached_unit_list->index_of(position) != 0;
    };
    // The HQ supply fills ask this for every unit they reach; while supply is worked out the HQs stand
    // listed, and the list is in the order of the scan.
    if (const std::vector<MapPosition>* hqs = SupplyRun::hq_positions(*this)) {
        for (const MapPosition& p : *hqs) {
            if (commanding(static_cast<const Hq&>(*units.item(p)))) return p;
        }
        return std::nullopt;
    }
    // Otherwise the index of the units on the map lists the HQs in the order of a scan of the map.
    for (const MapPosition& p : prepared_unit_index().hqs(*this)) {
        if (commanding(static_cast<const Hq&>(*units.item(p)))) return p;
    }
    return std::nullopt;
} QZ7_ENGINE_GUARD("parent_hq_position")

void Game::update_hq_attached_unit_list_with_new_unit_position(const MapPosition& old_position,
                                                               const MapPosition& new_position,
                                                               int32_t country_id) try {
    const Ref<Hq> hq = parent_hq(*this, old_position, country_id);
    if (!hq) return;
    hq->attached_unit_list->put_i_th(new_position, hq->attached_unit_list->index_of(old_position));
} QZ7_ENGINE_GUARD("update_hq_attached_unit_list_with_new_unit_position")

void Game::clear_hq_attached_unit_list_of_old_unit_position(const MapPosition& position,
                                                            int32_t country_id) try {
    const Ref<Hq> hq = parent_hq(*this, position, country_id);
    if (!hq) return;
    hq->attached_unit_list->prune(position);
} QZ7_ENGINE_GUARD("clear_hq_attached_unit_list_of_old_unit_position")

void Game::update_parent_hq_experience_after_unit_combat(const MapPosition& position, int32_t country_id,
                                                         float change) try {
    const Ref<Hq> hq = parent_hq(*this, position, country_id);
    if (!hq) return;
    const float s = hq->experience + change;
    if (s <= 0.0f) {
        hq->set_experience(0.0f);
    } else {
        const float ceiling = campaign->combat_list->i_th(experience_ceiling_entry);
        hq->set_experience(s >= ceiling ? ceiling : s);
    }
} QZ7_ENGINE_GUARD("update_parent_hq_experience_after_unit_combat")

float Game::parent_hq_experience_value(const MapPosition& position, int32_t country_id) try {
    const Ref<Hq> hq = parent_hq(*this, position, country_id);
    if (!hq) return 0.0f;
    const float product = static_cast<float>(hq->strength) * hq->experience;
    return product / 10.0f;
} QZ7_ENGINE_GUARD("parent_hq_experience_value")

float Game::parent_hq_rating_value(const MapPosition& position, int32_t country_id) try {
    const Ref<Hq> hq = parent_hq(*this, position, country_id);
    if (!hq) return 0.0f;
    return static_cast<float>((hq->hq_rating * hq->strength) / 10.0);
} QZ7_ENGINE_GUARD("parent_hq_rating_value")

}  // namespace qz7
