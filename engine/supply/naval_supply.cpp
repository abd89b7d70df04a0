// Supply from ports over the sea: one step per tile, through open water and through the side's own
// coastal tiles, stopped by the other side's ships, ports and coast.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/supply/supply_fill.h"

namespace qz7 {

namespace {

// Spreads a port's supply with naval_supply_fill, which puts each step to
// queueable_naval_supply_tile on the live maps. One caller raises cells of supply_map and takes
// the side from the seed tile; the other raises the supply of naval units and is told the side.
// Neither lowers a value, so a ship or cell reached from several ports keeps the best result.
bool tile_of_side(Game& game, bool axis, const Ref<Tile>& tile) {
    return axis ? game.axis_tile(tile) : game.allied_tile(tile);
}

template <class Visit>
void naval_supply_fill(Game& game, bool axis, const MapPosition& seed, const Ref<Resource>& port,
                       Visit&& visit) {
    // As each step costs 1, the cost at a tile is its number of steps from the port. The seed is
    // visited at cost 0 without being tested.
    supply_fill(
        game, seed, [](Direction, const MapPosition&) { return 1; },
        [&](int32_t cost, Direction, const MapPosition& current, const MapPosition& next,
            const Ref<IntegerMap>& visited, const Ref<IntegerMap>& costs) {
            return game.queueable_naval_supply_tile(axis, cost, port, current, next, seed, visited, costs);
        },
        visit);
}

}  // namespace

bool Game::queueable_naval_supply_tile(bool axis, int32_t step_cost, const Ref<Resource>& resource,
                                       const MapPosition& current, const MapPosition& next,
                                       const MapPosition&, const Ref<IntegerMap>& visited,
                                       const Ref<IntegerMap>& costs) try {
    // Pure tests, the cheap ones on the fill's own grids first.
    const int64_t reached = static_cast<int64_t>(costs->item(current)) + step_cost;
    // Arriving with nothing left is still allowed: a port of strength 5 reaches tiles five steps
    // away, not six. The 64-bit sum cannot overflow.
    if (resource->strength < reached) return false;
    // An equal cost is refused as well; otherwise tiles would keep re-entering the queue.
    if (visited->item(next) != 0 && !(reached < costs->item(next))) return false;
    const Ref<Tile>& n = campaign->tile_map->item(next);
    const bool open = n->type_id == water_tile_type_id ||
                      (n->type_id == land_and_water_tile_type_id && tile_of_side(*this, axis, n));
    if (!open) return false;
    const Ref<Resource>& there = campaign->resource_map->item(next);
    if (there) {
        // Any resource other than a port of this side closes the tile, even on the side's own
        // coast.
        const bool own_port =
            there->id == port_id && (axis ? axis_resource(there, next) : allied_resource(there, next));
        if (!own_port) return false;
    }
    const Ref<Tile>& c = campaign->tile_map->item(current);
    // The sea coastline is tested only when leaving a water tile, using the edges of the tile
    // entered; a step out of a coastal port skips it.
    if (c->type_id == water_tile_type_id && n->type_id != land_tile_type_id) {
        const std::optional<Direction> d = neighbour_direction(current, next);
        if (d && coastline_blocks(CoastlineTable::sea, *d, n->edge_id)) return false;
    }
    const Ref<Unit>& u = campaign->unit_map->item(next);
    // An empty tile lets supply through; a unit of the other side stops it, whatever its type.
    return !u || unit_of_side(*this, axis, u);
}
QZ7_ENGINE_GUARD("queueable_naval_supply_tile")

void Game::calculate_naval_map_supply_from_resources(const MapPosition& seed) try {
    const Ref<Resource> port = campaign->resource_map->item(seed);
    // A seed tile that is not Axis is run as Allied.
    const bool axis = axis_tile(campaign->tile_map->item(seed));
    naval_supply_fill(*this, axis, seed, port, [&](const MapPosition& p, int32_t c) {
        if (port && port->strength - c > supply_map->item(p)) supply_map->put(port->strength - c, p);
    });
}
QZ7_ENGINE_GUARD("calculate_naval_map_supply_from_resources")

void Game::calculate_naval_unit_supply(bool axis, const MapPosition& seed) try {
    const Ref<Resource> port = campaign->resource_map->item(seed);
    const Ref<Tile> seed_tile = campaign->tile_map->item(seed);
    naval_supply_fill(*this, axis, seed, port, [&](const MapPosition& p, int32_t c) {
        const Ref<Unit>& u = campaign->unit_map->item(p);
        if (!u || u->type_id != naval_type_id || !unit_of_side(*this, axis, u)) return;
        if (port->strength < c) return;
        const bool mobilized = country(seed_tile->country_id)->mobilization == full_mobilization &&
                               country(u->country_id)->mobilization == full_mobilization;
        const bool same_controller = seed_tile->control_id == u->control_id;
        if (!mobilized && !same_controller) return;
        // A shared controller already satisfies may_draw_on, so its cooperation tests matter only
        // for ships let in by mobilization. Amphibious transports get nothing either way.
        if (!may_draw_on(*this, seed_tile, *u) || u->id == amphibious_transport_id) return;
        // Strength limits the reach, but the amount counts down from 10: three steps from a port
        // of strength 5, a ship at 4 rises to 7 and one at 8 stays.
        if (u->supply < 10 - c) u->set_supply(10 - c);
    });
}
QZ7_ENGINE_GUARD("calculate_naval_unit_supply")

}  // namespace qz7
