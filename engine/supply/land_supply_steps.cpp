// Whether land supply passes from a tile to its neighbour. All four steps share one rule; they differ in
// where the source's value and countries come from and in whether the neighbour must be held by the
// side or merely not by the neutral country.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/supply/supply_fill.h"

namespace qz7 {

// Builds the description of a supply source and answers, for one pair of tiles, whether supply may
// take that step. The four queueable methods pick a source and a side rule, then go through
// live_land_supply_step, which reads both tiles and the caller's visited and cost grids and leaves
// the decision to land_supply_step. land_supply_fill calls that same function on its own copies of
// the tiles, so a change to the rule there reaches both the fills and these single steps.
LandSupplySource::LandSupplySource(Game& game, int32_t value, int32_t owner, int32_t controller)
    : value(value), owner(owner), controller(controller) {
    // For an unknown owner both flags stay false and nothing fails here. The failing lookup is put
    // off to land_supply_enters, which needs mobilization only when the next tile has another
    // controller than the source.
    if (const Country* c = known_country(game, owner)) {
        owner_known = true;
        owner_fully_mobilized = c->mobilization == Game::full_mobilization;
    }
}

// Owner and controller come from the tile under the resource, so a captured tile supplies under
// its new controller.
LandSupplySource LandSupplySource::of_resource(Game& game, const Ref<Resource>& resource, const MapPosition& seed) {
    const Ref<Tile>& tile = game.campaign->tile_map->item(seed);
    return LandSupplySource(game, resource->strength, tile->country_id, tile->control_id);
}

// The HQ's own supply is what gets spent, and the countries are the unit's, whoever holds the tile
// it stands on.
LandSupplySource LandSupplySource::of_hq(Game& game, const Ref<Unit>& hq) {
    return LandSupplySource(game, hq->supply, hq->country_id, hq->control_id);
}

bool LandSupplySource::looked_up_mobilized(Game& game) const {
    return game.country(owner)->mobilization == Game::full_mobilization;
}

// Only the tile being entered and the direction count; the tile being left has no part in the
// cost.
int32_t land_supply_step_cost(Game& game, Direction d, const MapPosition& next) {
    return supply_step_cost(supply_cell(game, next), d);
}

namespace {

// The steps as the game offers them on their own: the tiles read where they stand.
bool live_land_supply_step(Game& game, SideRule rule, bool axis, int32_t step_cost, const LandSupplySource& source,
                           const MapPosition& current, const MapPosition& next, const IntegerMap& visited,
                           const IntegerMap& costs) {
    const int32_t current_cost = costs.item(current);
    const bool next_visited = visited.item(next) != 0;
    // With a source of 10, a current cost of 6 and a step of 3, supply arrives at 9: it may enter
    // if next is unvisited or was reached at 10 or more, and a step of 5 would be refused. The old
    // cost of next matters only once it is visited. Tiles that are not neighbours give no
    // direction, which skips the coast test.
    return land_supply_step(game, rule, axis, step_cost, source, supply_cell(game, current), current_cost,
                            supply_cell(game, next), neighbour_direction(current, next), next_visited,
                            costs.item(next));
}

}  // namespace

bool Game::queueable_land_map_supply_tile(int32_t step_cost, const Ref<Resource>& resource,
                                          const MapPosition& current, const MapPosition& next,
                                          const MapPosition& seed, const Ref<IntegerMap>& visited,
                                          const Ref<IntegerMap>& costs) try {
    // The side flag is a mere filler here, since the not_neutral rule does not look at it. The
    // source is read afresh on each call, while a fill keeps the one it read at its first step.
    return live_land_supply_step(*this, SideRule::not_neutral, false, step_cost,
                                 LandSupplySource::of_resource(*this, resource, seed), current, next, *visited,
                                 *costs);
}
QZ7_ENGINE_GUARD("queueable_land_map_supply_tile")

bool Game::queueable_land_map_supply_and_hq_rating_tile(int32_t step_cost, const Ref<Unit>& hq,
                                                        const MapPosition& current, const MapPosition& next,
                                                        const Ref<IntegerMap>& visited,
                                                        const Ref<IntegerMap>& costs) try {
    // No seed is needed for an HQ, because the unit itself carries the value and both countries.
    return live_land_supply_step(*this, SideRule::not_neutral, false, step_cost, LandSupplySource::of_hq(*this, hq),
                                 current, next, *visited, *costs);
}
QZ7_ENGINE_GUARD("queueable_land_map_supply_and_hq_rating_tile")

bool Game::queueable_land_supply_tile(bool axis, int32_t step_cost, const Ref<Resource>& resource,
                                      const MapPosition& current, const MapPosition& next,
                                      const MapPosition& seed, const Ref<IntegerMap>& visited,
                                      const Ref<IntegerMap>& costs) try {
    // Here the flag counts: next must be aligned with that side, on top of the controller and
    // mobilization test.
    return live_land_supply_step(*this, SideRule::of_side, axis, step_cost,
                                 LandSupplySource::of_resource(*this, resource, seed), current, next, *visited,
                                 *costs);
}
QZ7_ENGINE_GUARD("queueable_land_supply_tile")

bool Game::queueable_land_supply_and_hq_rating_tile(bool axis, int32_t step_cost, const Ref<Unit>& hq,
                                                    const MapPosition& current, const MapPosition& next,
                                                    const Ref<IntegerMap>& visited,
                                                    const Ref<IntegerMap>& costs) try {
    return live_land_supply_step(*this, SideRule::of_side, axis, step_cost, LandSupplySource::of_hq(*this, hq),
                                 current, next, *visited, *costs);
}
QZ7_ENGINE_GUARD("queueable_land_supply_and_hq_rating_tile")

}  // namespace qz7
