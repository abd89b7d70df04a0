// Which units an HQ commands: its fill from the HQ's tile measures each unit's distance in movement
// cost, and the HQ's country sets how many units it takes and how far it reaches. The units met first
// by the fill take the places.
#include <vector>

#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/supply/supply_fill.h"

namespace qz7 {

namespace {

// An HQ commands units of its own country, and of the minor countries when its country takes them;
// never another HQ.
bool attachable_to(Game& game, const Unit& u, const Hq& hq) {
    if (u.id == Game::hq_id) return false;
    return u.country_id == hq.country_id ||
           (Game::is_minor_country_id(u.country_id) && game.country(hq.country_id)->attachable_minors);
}

// The land unit of the side standing at p, or none.
LandUnit* side_land_unit(Game& game, bool axis, const MapPosition& p) {
    const Ref<Unit>& u = game.campaign->unit_map->item(p);
    auto* land = dynamic_cast<LandUnit*>(u.get());
    if (land == nullptr || !unit_of_side(game, axis, u)) return nullptr;
    return land;
}

// The fill of the HQ's supply over the side's land; visit (position, cost, land unit there) runs for
// the tiles that hold a land unit of the side.
template <class Visit>
void hq_fill(Game& game, bool axis, const MapPosition& seed, const Ref<Hq>& hq, Visit&& visit) {
    const Map<Ref<Unit>>& units = *game.campaign->unit_map;
    land_supply_fill(
        game, seed, SideRule::of_side, axis, "queueable_land_supply_and_hq_rating_tile",
        [&] { return LandSupplySource::of_hq(game, hq); },
        [&](const MapPosition& p, int32_t c) {
            // Most tiles of a fill are empty.
            if (!units.item(p)) return;
            if (LandUnit* u = side_land_unit(game, axis, p)) visit(p, c, *u);
        });
}

}  // namespace

void Game::calculate_land_unit_supply_and_rating_from_hq(bool axis, const MapPosition& seed) try {
    const Ref<Hq> hq = campaign->unit_map->item(seed).cast<Hq>();
    const Ref<Country> hq_country = country(hq->country_id);
    const int32_t max_attachments = hq_country->max_hq_attachments;
    const int32_t max_range = hq_country->max_hq_attachment_range;
    hq_fill(*this, axis, seed, hq, [&](const MapPosition& p, int32_t c, LandUnit& u) {
        const bool access = (country(hq->country_id)->cooperative && country(u.country_id)->cooperative) ||
                            u.control_id == hq->control_id;
        if (!access) return;
        if (u.supply < hq->supply - c) u.set_supply(hq->supply - c);
        if (!attachable_to(*this, u, *hq)) return;
        const bool in_range = c <= max_range;
        if (in_range && hq->attached_unit_list->count() < max_attachments &&
            !parent_hq_position(p, u.country_id)) {
            u.set_hq_rating(hq->hq_rating);
            if (hq->mode != manual_hq_mode) hq->attached_unit_list->extend(p);
        }
        if (in_range && !hq->attached_unit_list->has(p)) hq->attachment_range_list->extend(p);
    });
}
QZ7_ENGINE_GUARD("calculate_land_unit_supply_and_rating_from_hq")

void Game::calculate_hq_attachment_range_list_from_position(bool axis, const MapPosition& seed) try {
    const Ref<Hq> hq = campaign->unit_map->item(seed).cast<Hq>();
    const int32_t max_range = country(hq->country_id)->max_hq_attachment_range;
    hq_fill(*this, axis, seed, hq, [&](const MapPosition& p, int32_t c, LandUnit& u) {
        if (attachable_to(*this, u, *hq) && !hq->attached_unit_list->has(p) && c <= max_range)
            hq->attachment_range_list->extend(p);
    });
}
QZ7_ENGINE_GUARD("calculate_hq_attachment_range_list_from_position")

Ref<PositionList> Game::calculate_potential_hq_attachment_list_from_position(bool axis,
                                                                             const MapPosition& seed) try {
    const Ref<Hq> hq = campaign->unit_map->item(seed).cast<Hq>();
    const int32_t max_range = country(hq->country_id)->max_hq_attachment_range;
    auto list = make_ref<PositionList>();
    list->compare_objects();
    hq_fill(*this, axis, seed, hq, [&](const MapPosition& p, int32_t c, LandUnit& u) {
        if (attachable_to(*this, u, *hq) && c <= max_range) list->extend(p);
    });
    return list;
}
QZ7_ENGINE_GUARD("calculate_potential_hq_attachment_list_from_position")

std::vector<MapPosition> potential_hq_attachments(Game& game, bool axis, const MapPosition& seed) try {
    const Ref<Hq> hq = game.campaign->unit_map->item(seed).cast<Hq>();
    const int32_t max_range = game.country(hq->country_id)->max_hq_attachment_range;
    std::vector<MapPosition> found;
    const Map<Ref<Unit>>& units = *game.campaign->unit_map;
    // A unit within reach is reached by a way whose every tile is within reach too, so the fill need not
    // go further than the reach.
    land_supply_fill(
        game, seed, SideRule::of_side, axis, "queueable_land_supply_and_hq_rating_tile",
        [&] {
            LandSupplySource source = LandSupplySource::of_hq(game, hq);
            if (source.value > max_range) source.value = max_range;
            return source;
        },
        [&](const MapPosition& p, int32_t c) {
            if (!units.item(p)) return;
            LandUnit* u = side_land_unit(game, axis, p);
            if (u != nullptr && attachable_to(game, *u, *hq) && c <= max_range) found.push_back(p);
        });
    return found;
} catch (...) {
    engine_failure(game.execution_path, "calculate_potential_hq_attachment_list_from_position");
}

namespace {

void rebuild_attachment_range_lists(Game& game, bool axis) {
    SupplyRun run(game);
    for (int32_t x = 0; x < game.map_width; ++x) {
        for (int32_t y = 0; y < game.map_height; ++y) {
            const Ref<Hq> hq = game.campaign->unit_map->item(x, y).as<Hq>();
            if (!hq || !unit_of_side(game, axis, hq)) continue;
            hq->attachment_range_list->wipe_out();
            game.calculate_hq_attachment_range_list_from_position(axis, {x, y});
        }
    }
}

}  // namespace

void Game::calculate_axis_hq_attachment_range_lists() try { rebuild_attachment_range_lists(*this, true); }
QZ7_ENGINE_GUARD("calculate_axis_hq_attachment_range_lists")

void Game::calculate_allied_hq_attachment_range_lists() try { rebuild_attachment_range_lists(*this, false); }
QZ7_ENGINE_GUARD("calculate_allied_hq_attachment_range_lists")

}  // namespace qz7
