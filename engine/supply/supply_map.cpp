// The supply map of the side to move: what its resources and HQs offer each tile. It is only shown;
// units draw their supply from fills of their own.
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/supply/supply_spread.h"

namespace qz7 {

void Game::calculate_map_supply(bool axis) try {
    supply_map = PagedIntegerMap::make(map_width, map_height);
    // Every fill of the run reads the same tiles; they are copied once for all of them.
    SupplyRun run(*this);
    // Each tile keeps the best offer, so the land fills of the resources and HQs are spread together,
    // one spread for each owner and controller.
    SpreadGroups land;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            const Ref<Resource> r = campaign->resource_map->item(p);
            if (!r) continue;
            const bool land_source = r->id == port_id || is_city_resource_id(r->id);
            if (land_source && friendly_resource(r, p)) {
                const Ref<Tile>& tile = campaign->tile_map->item(p);
                land[{tile->country_id, tile->control_id}].push_back(
                    {p, r->strength, "queueable_land_map_supply_tile", "calculate_land_map_supply_from_resources"});
            }
            if (r->id == port_id && friendly_resource(r, p)) calculate_naval_map_supply_from_resources(p);
        }
    }
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const Ref<Unit>& u = campaign->unit_map->item(x, y);
            if (!u || u->id != hq_id || dynamic_cast<const LandUnit*>(u.get()) == nullptr) continue;
            if (!unit_of_side(*this, axis, u)) continue;
            land[{u->country_id, u->control_id}].push_back({{x, y}, u->supply,
                                                            "queueable_land_map_supply_and_hq_rating_tile",
                                                            "calculate_land_map_supply_from_hqs"});
        }
    }
    for (const auto& [countries, seeds] : land) {
        land_supply_spread(*this, run, SideRule::not_neutral, false, countries.first, countries.second, seeds,
                           [&](const MapPosition& p, int32_t left) {
                               if (left > supply_map->item(p)) supply_map->put(left, p);
                           });
    }
}
QZ7_ENGINE_GUARD("calculate_map_supply")

}  // namespace qz7
