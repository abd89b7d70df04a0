// Land supply from one resource or one HQ: into the supply map, or into the supply of the side's land
// units standing inside the fill.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/paths/path_search.h"
#include "engine/supply/supply_fill.h"

namespace qz7 {

// Turns the cost at each tile visited by land_supply_fill into an offer, the source's value less
// that cost. The map methods put offers into supply_map; calculate_land_unit_supply passes them to
// offer_land_unit_supply, which asks may_draw_on before it changes a unit. Map cells and units
// other than HQs keep the best offer so far, so a tile visited again at a lower cost just gets the
// higher one.
bool may_draw_on(Game& game, const Ref<Tile>& source_tile, const Unit& u) {
    const bool unit_cooperative = game.country(u.country_id)->cooperative;
    return (game.country(source_tile->country_id)->cooperative && unit_cooperative) ||
           (game.occupied_tile(source_tile) && game.country(source_tile->control_id)->cooperative &&
            unit_cooperative) ||
           u.control_id == source_tile->control_id;
}

namespace {

// With a source of 10 and a cost of 3 the offer is 7: a cell at 5 becomes 7, a cell at 8 stays.
void raise_supply_map_cell(PagedIntegerMap& map, const MapPosition& p, int32_t offer) {
    if (offer > map.item(p)) map.put(offer, p);
}

}  // namespace

void Game::calculate_land_map_supply_from_resources(const MapPosition& seed) try {
    const Ref<Resource> resource = campaign->resource_map->item(seed);
    land_supply_fill(*this, seed, SideRule::not_neutral, false, "queueable_land_map_supply_tile",
                     [&] { return LandSupplySource::of_resource(*this, resource, seed); },
        [&](const MapPosition& p, int32_t c) {
            if (resource) raise_supply_map_cell(*supply_map, p, resource->strength - c);
        });
}
QZ7_ENGINE_GUARD("calculate_land_map_supply_from_resources")

void Game::calculate_land_map_supply_from_hqs(const MapPosition& seed) try {
    const Ref<LandUnit> hq = campaign->unit_map->item(seed).as<LandUnit>();
    land_supply_fill(*this, seed, SideRule::not_neutral, false, "queueable_land_map_supply_and_hq_rating_tile",
                     [&] { return LandSupplySource::of_hq(*this, hq); },
        [&](const MapPosition& p, int32_t c) {
            if (hq) raise_supply_map_cell(*supply_map, p, hq->supply - c);
        });
}
QZ7_ENGINE_GUARD("calculate_land_map_supply_from_hqs")

void offer_land_unit_supply(Game& game, bool axis, const Ref<Tile>& source_tile, const MapPosition& p,
                            int32_t offer) {
    const Ref<Unit>& u = game.campaign->unit_map->item(p);
    if (!u || dynamic_cast<const LandUnit*>(u.get()) == nullptr || !unit_of_side(game, axis, u)) return;
    const bool hq = u->id == Game::hq_id;
    // An HQ needs only an offer above zero, because its supply is set in fixed levels: at supply
    // 7, an offer of 3 does nothing for an ordinary unit but lifts an HQ to 8.
    if (hq ? offer <= 0 : offer <= u->supply) return;
    if (!may_draw_on(game, source_tile, *u)) return;
    // For an HQ, offers of 1 to 5 give 8 and larger ones 10; the test against 8 keeps a weak offer
    // from pulling down an HQ already at 10.
    if (!hq) {
        u->set_supply(offer);
    } else if (offer <= 5 && u->supply < 8) {
        u->set_supply(8);
    } else if (offer > 5 && u->supply != 10) {
        u->set_supply(10);
    }
}

void Game::calculate_land_unit_supply(bool axis, const MapPosition& seed) try {
    const Ref<Resource> resource = campaign->resource_map->item(seed);
    // Rights are judged against the resource's own tile, not the tile the unit stands on.
    const Ref<Tile> seed_tile = campaign->tile_map->item(seed);
    land_supply_fill(*this, seed, SideRule::of_side, axis, "queueable_land_supply_tile",
                     [&] { return LandSupplySource::of_resource(*this, resource, seed); },
                     [&](const MapPosition& p, int32_t c) {
                         offer_land_unit_supply(*this, axis, seed_tile, p, resource->strength - c);
                     });
}
QZ7_ENGINE_GUARD("calculate_land_unit_supply")

}  // namespace qz7
