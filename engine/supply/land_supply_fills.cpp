// Land supply from one resource or one HQ: into the supply map, or into the supply of the side's land
// units standing inside the fill.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/paths/path_search.h"
#include "engine/supply/supply_fill.h"

namespace qz7 {

int32_t land_supply_step_cost(Game& game, Direction d, const MapPosition& next) {
    int64_t cost = game.campaign->tile_map->item(next)->movement_cost;
    const Ref<Terrain>& terrain = game.campaign->terrain_map->item(next);
    if (terrain && terrain->movement_cost != 0) {
        const auto* road = dynamic_cast<const Terrain*>(game.campaign->road_map->item(next).get());
        const int32_t back = compass_of(opposite(d));
        const bool road_leads_back =
            road != nullptr && ((static_cast<uint32_t>(road->edge_id) >> back) & 1u) != 0;
        if (!road_leads_back) cost += terrain->movement_cost;
    }
    if (cost < 0) return 0;
    return cost > INT32_MAX ? INT32_MAX : static_cast<int32_t>(cost);
}

bool may_draw_on(Game& game, const Ref<Tile>& source_tile, const Unit& u) {
    const bool unit_cooperative = game.country(u.country_id)->cooperative;
    return (game.country(source_tile->country_id)->cooperative && unit_cooperative) ||
           (game.occupied_tile(source_tile) && game.country(source_tile->control_id)->cooperative &&
            unit_cooperative) ||
           u.control_id == source_tile->control_id;
}

namespace {

void raise_supply_map_cell(IntegerMap& map, const MapPosition& p, int32_t offer) {
    if (offer > map.item(p)) map.put(offer, p);
}

}  // namespace

void Game::calculate_land_map_supply_from_resources(const MapPosition& seed) try {
    const Ref<Resource> resource = campaign->resource_map->item(seed);
    supply_fill(
        *this, seed, [&](Direction d, const MapPosition& n) { return land_supply_step_cost(*this, d, n); },
        [&](int32_t cost, const MapPosition& current, const MapPosition& next, const Ref<IntegerMap>& visited,
            const Ref<IntegerMap>& costs) {
            return queueable_land_map_supply_tile(cost, resource, current, next, seed, visited, costs);
        },
        [&](const MapPosition& p, int32_t c) {
            if (resource) raise_supply_map_cell(*supply_map, p, resource->strength - c);
        });
}
QZ7_ENGINE_GUARD("calculate_land_map_supply_from_resources")

void Game::calculate_land_map_supply_from_hqs(const MapPosition& seed) try {
    const Ref<LandUnit> hq = campaign->unit_map->item(seed).as<LandUnit>();
    supply_fill(
        *this, seed, [&](Direction d, const MapPosition& n) { return land_supply_step_cost(*this, d, n); },
        [&](int32_t cost, const MapPosition& current, const MapPosition& next, const Ref<IntegerMap>& visited,
            const Ref<IntegerMap>& costs) {
            return queueable_land_map_supply_and_hq_rating_tile(cost, hq, current, next, visited, costs);
        },
        [&](const MapPosition& p, int32_t c) {
            if (hq) raise_supply_map_cell(*supply_map, p, hq->supply - c);
        });
}
QZ7_ENGINE_GUARD("calculate_land_map_supply_from_hqs")

void Game::calculate_land_unit_supply(bool axis, const MapPosition& seed) try {
    const Ref<Resource> resource = campaign->resource_map->item(seed);
    const Ref<Tile> seed_tile = campaign->tile_map->item(seed);
    supply_fill(
        *this, seed, [&](Direction d, const MapPosition& n) { return land_supply_step_cost(*this, d, n); },
        [&](int32_t cost, const MapPosition& current, const MapPosition& next, const Ref<IntegerMap>& visited,
            const Ref<IntegerMap>& costs) {
            return queueable_land_supply_tile(axis, cost, resource, current, next, seed, visited, costs);
        },
        [&](const MapPosition& p, int32_t c) {
            const Ref<Unit>& u = campaign->unit_map->item(p);
            if (!u || dynamic_cast<const LandUnit*>(u.get()) == nullptr || !unit_of_side(*this, axis, u))
                return;
            const int32_t v = resource->strength - c;
            const bool hq = u->id == hq_id;
            if (hq ? v <= 0 : v <= u->supply) return;
            if (!may_draw_on(*this, seed_tile, *u)) return;
            if (!hq) {
                u->set_supply(v);
            } else if (v <= 5 && u->supply < 8) {
                u->set_supply(8);
            } else if (v > 5 && u->supply != 10) {
                u->set_supply(10);
            }
        });
}
QZ7_ENGINE_GUARD("calculate_land_unit_supply")

}  // namespace qz7
