// Whether land supply passes from a tile to its neighbour. All four steps share one rule; they differ in
// where the source's value and countries come from and in whether the neighbour must be held by the
// side or merely not by the neutral country.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"

namespace qz7 {

namespace {

enum class SideRule { not_neutral, of_side };

struct Source {
    int32_t value;
    int32_t owner;
    int32_t controller;
};

Source resource_source(Game& game, const Ref<Resource>& resource, const MapPosition& seed) {
    const Ref<Tile>& tile = game.campaign->tile_map->item(seed);
    return {resource->strength, tile->country_id, tile->control_id};
}

Source hq_source(const Ref<Unit>& hq) {
    return {hq->supply, hq->country_id, hq->control_id};
}

const Country& country_record(Game& game, int32_t id) {
    return *game.campaign->country_array->item(id);
}

// The answer is the conjunction of pure tests, so they run cheapest first: most neighbours a fill tries
// are ones it has already reached as cheaply, which its own grids tell at once.
bool land_supply_step(Game& game, SideRule rule, bool axis, int32_t step_cost, const Source& source,
                      const MapPosition& current, const MapPosition& next, const IntegerMap& visited,
                      const IntegerMap& costs) {
    const int64_t reached = static_cast<int64_t>(costs.item(current)) + step_cost;
    if (source.value < reached) return false;
    if (visited.item(next) != 0 && !(reached < costs.item(next))) return false;
    const Ref<Terrain>& terrain = game.campaign->terrain_map->item(next);
    if (terrain && terrain->movement_cost == -1) return false;
    const Ref<Tile>& n = game.campaign->tile_map->item(next);
    if (n->type_id != Game::land_tile_type_id && n->type_id != Game::land_and_water_tile_type_id)
        return false;
    if (rule == SideRule::not_neutral) {
        if (n->control_id == Game::neutral_country_id) return false;
    } else if (country_record(game, n->control_id).alignment !=
               (axis ? Game::axis_alignment : Game::allied_alignment)) {
        return false;
    }
    // Mobilization is the owners' affair, the exemption the controllers'.
    if (source.controller != n->control_id &&
        !(country_record(game, source.owner).mobilization == Game::full_mobilization &&
          country_record(game, n->country_id).mobilization == Game::full_mobilization))
        return false;
    const Ref<Tile>& c = game.campaign->tile_map->item(current);
    if (c->type_id != Game::water_tile_type_id && n->type_id == Game::land_tile_type_id) {
        const std::optional<Direction> d = neighbour_direction(current, next);
        if (d && coastline_blocks(CoastlineTable::land, *d, c->edge_id)) return false;
    }
    return true;
}

}  // namespace

bool Game::queueable_land_map_supply_tile(int32_t step_cost, const Ref<Resource>& resource,
                                          const MapPosition& current, const MapPosition& next,
                                          const MapPosition& seed, const Ref<IntegerMap>& visited,
                                          const Ref<IntegerMap>& costs) try {
    return land_supply_step(*this, SideRule::not_neutral, false, step_cost,
                            resource_source(*this, resource, seed), current, next, *visited, *costs);
}
QZ7_ENGINE_GUARD("queueable_land_map_supply_tile")

bool Game::queueable_land_map_supply_and_hq_rating_tile(int32_t step_cost, const Ref<Unit>& hq,
                                                        const MapPosition& current, const MapPosition& next,
                                                        const Ref<IntegerMap>& visited,
                                                        const Ref<IntegerMap>& costs) try {
    return land_supply_step(*this, SideRule::not_neutral, false, step_cost, hq_source(hq), current, next,
                            *visited, *costs);
}
QZ7_ENGINE_GUARD("queueable_land_map_supply_and_hq_rating_tile")

bool Game::queueable_land_supply_tile(bool axis, int32_t step_cost, const Ref<Resource>& resource,
                                      const MapPosition& current, const MapPosition& next,
                                      const MapPosition& seed, const Ref<IntegerMap>& visited,
                                      const Ref<IntegerMap>& costs) try {
    return land_supply_step(*this, SideRule::of_side, axis, step_cost, resource_source(*this, resource, seed),
                            current, next, *visited, *costs);
}
QZ7_ENGINE_GUARD("queueable_land_supply_tile")

bool Game::queueable_land_supply_and_hq_rating_tile(bool axis, int32_t step_cost, const Ref<Unit>& hq,
                                                    const MapPosition& current, const MapPosition& next,
                                                    const Ref<IntegerMap>& visited,
                                                    const Ref<IntegerMap>& costs) try {
    return land_supply_step(*this, SideRule::of_side, axis, step_cost, hq_source(hq), current, next, *visited,
                            *costs);
}
QZ7_ENGINE_GUARD("queueable_land_supply_and_hq_rating_tile")

}  // namespace qz7
