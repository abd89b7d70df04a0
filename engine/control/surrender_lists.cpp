// Which countries fall and which rise again, and the highest value a fallen country can be plundered for.
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"
#include "engine/game/resource_cells.h"
#include "engine/game/unit_index.h"

namespace qz7 {

namespace {

// The capital tile of a country that still lies in its own territory and is not under neutral control.
Ref<Tile> held_capital_tile(Game& game, int32_t id) {
    const Ref<Country> c = game.country(id);
    if (c->capitals_list->is_empty()) return {};
    const Ref<Tile> tile = game.tile_at(c->capitals_list->first());
    if (tile->country_id != id || tile->control_id == Game::neutral_country_id) return {};
    return tile;
}

Ref<List<int32_t>> capital_list(Game& game, bool surrendered, bool same_side) {
    auto list = make_ref<List<int32_t>>();
    for (int32_t id = 1; id <= 65; ++id) {
        const Ref<Tile> tile = held_capital_tile(game, id);
        if (tile.is_void()) continue;
        if (game.country(tile->country_id)->surrendered != surrendered) continue;
        const Country& holder = *game.country(tile->control_id);
        const bool same = holder.alignment == game.country(id)->alignment;
        // A fallen country is freed by its side's arms, or its own (its insurgents): a holder out of the
        // war (an armistice, a fall of its own) frees nobody.
        if (surrendered && !game.in_the_war(tile->control_id, tile->control_id == id)) continue;
        if (same == same_side) list->extend(id);
    }
    return list;
}

}  // namespace

Ref<List<int32_t>> Game::calculate_country_surrender_list() try {
    return capital_list(*this, false, false);
} QZ7_ENGINE_GUARD("calculate_country_surrender_list")

Ref<List<int32_t>> Game::calculate_country_liberation_list() try {
    return capital_list(*this, true, true);
} QZ7_ENGINE_GUARD("calculate_country_liberation_list")

void Game::reset_maximum_surrender_mpp() try {
    for (int32_t id = 1; id <= 65; ++id) country(id)->set_max_surrender_mpp(0);
} QZ7_ENGINE_GUARD("reset_maximum_surrender_mpp")

void Game::calculate_maximum_surrender_mpp() try {
    int32_t value[66] = {};
    // Entries for ids outside 1 .. 65 (the sea, a broken campaign) count for nobody.
    const auto add = [&](int32_t id, int32_t v) {
        if (id >= 1 && id <= 65) value[id] += v;
    };
    // Whole-number sums, so the order is free: the tiles that hold a resource, then those that hold a
    // unit.
    std::vector<MapPosition> resources;
    resource_cells(*this, resources);
    for (const MapPosition& p : resources) {
        const Ref<Resource> r = resource_at(p);
        if (r.is_void()) continue;
        const int32_t v = campaign->resource_list->i_th(r->id + 1)->value;
        add(tile_at(p)->country_id, round_half_away(static_cast<double>(v) * 10.0 * 0.75));
    }
    for (const MapPosition& p : prepared_unit_index().units(*this)) {
        const Ref<Unit> u = unit_at(p);
        if (!u.is_void() && (u->type_id == land_type_id || u->type_id == naval_type_id)) {
            add(u->country_id, round_half_away(static_cast<double>(u->cost) / 10.0 * u->strength * 0.05));
        }
    }
    for (int32_t id = 1; id <= 65; ++id) {
        const Ref<Country> c = country(id);
        if (c->max_surrender_mpp < value[id]) c->set_max_surrender_mpp(value[id]);
    }
} QZ7_ENGINE_GUARD("calculate_maximum_surrender_mpp")

}  // namespace qz7
