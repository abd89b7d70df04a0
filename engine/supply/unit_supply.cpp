// The supply of every unit of a side, anew at every end of turn: land units start from nothing and
// take the best offer of the side's resources and HQs; ships keep theirs and may be raised by the ports;
// HQs rebuild their commands.
#include <algorithm>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/game/resource_cells.h"
#include "engine/game/unit_index.h"
#include "engine/supply/supply_spread.h"

namespace qz7 {

namespace {

// An amphibious transport at sea loses supply at the end of its own side's turn. Against the computer
// the player's transports lose it more gently than the computer's.
void apply_amphibious_supply_loss(Game& game, Unit& transport, const MapPosition& p) {
    const Options& options = *game.options;
    const Campaign& campaign = *game.campaign;
    bool storm = false;
    const int32_t zone = campaign.weather_map->item(p);
    if (options.weather && zone != 0 && campaign.tile_map->item(p)->country_id == Game::sea_country_id)
        storm = campaign.weather_zone_list->i_th(zone)->sea == Game::storm_sea;
    const bool full_rule = !options.ai || (!game.debug_ai && options.axis_ai != campaign.axis_turn);
    const int32_t supply = transport.supply;
    if (full_rule) {
        if (storm) {
            transport.set_supply(supply - 2 < 0 ? 0 : supply - 2);
        } else if (supply >= 1) {
            transport.set_supply(supply - 1);
        }
    } else if (!storm && supply >= 8) {
        transport.set_supply(supply - 1);
    }
}

void reset_unit(Game& game, bool axis, const MapPosition& p, const Ref<Unit>& u) {
    if (auto* land = dynamic_cast<LandUnit*>(u.get())) {
        if (u->id != Game::hq_id) {
            land->set_hq_rating(0);
        } else {
            const Ref<Hq> hq = u.cast<Hq>();
            if (hq->mode == Game::automatic_hq_mode) {
                hq->attached_unit_list->wipe_out();
            } else {
                const bool hq_axis = game.alignment_of(hq->country_id) == Game::axis_alignment;
                const std::vector<MapPosition> possible = potential_hq_attachments(game, hq_axis, p);
                PositionList& attached = *hq->attached_unit_list;
                attached.start();
                while (!attached.after()) {
                    if (std::find(possible.begin(), possible.end(), attached.item()) != possible.end()) {
                        attached.forth();
                    } else {
                        attached.remove();
                    }
                }
            }
            hq->attachment_range_list->wipe_out();
        }
    }
    if (u->id == Game::amphibious_transport_id && axis != game.campaign->axis_turn) {
        apply_amphibious_supply_loss(game, *u, p);
    } else if (u->type_id == Game::land_type_id) {
        u->set_supply(0);
    }
}

}  // namespace

void Game::calculate_unit_supply(bool axis) try {
    // Every fill of the run reads the same tiles; they are copied once for all of them.
    SupplyRun run(*this);
    // The walks over the map go over the tiles that hold a unit or a resource, in the same column
    // order; a unit's reset touches only its own tile.
    const std::vector<MapPosition> held = prepared_unit_index().units(*this);
    for (const MapPosition& p : held) {
        const Ref<Unit> u = campaign->unit_map->item(p);
        if (u && unit_of_side(*this, axis, u)) reset_unit(*this, axis, p, u);
    }
    // A unit keeps the best offer of the resources, so their land fills are spread together, one spread
    // for each owner and controller (on which the steps and the units' right to draw depend).
    SpreadGroups land;
    std::map<std::pair<int32_t, int32_t>, Ref<Tile>> source_tiles;
    std::vector<MapPosition> resources;
    resource_cells(*this, resources);
    for (const MapPosition& p : resources) {
        const Ref<Resource> r = campaign->resource_map->item(p);
        if (!r || !(axis ? axis_resource(r, p) : allied_resource(r, p))) continue;
        if (r->id == port_id || is_city_resource_id(r->id)) {
            const Ref<Tile>& tile = campaign->tile_map->item(p);
            const std::pair<int32_t, int32_t> countries{tile->country_id, tile->control_id};
            land[countries].push_back({p, r->strength, "queueable_land_supply_tile", "calculate_land_unit_supply"});
            source_tiles.emplace(countries, tile);
        }
        if (r->id == port_id) calculate_naval_unit_supply(axis, p);
    }
    for (const auto& [countries, seeds] : land) {
        const Ref<Tile>& source_tile = source_tiles.at(countries);
        land_supply_spread(*this, run, SideRule::of_side, axis, countries.first, countries.second, seeds,
                           [&](const MapPosition& p, int32_t left) {
                               offer_land_unit_supply(*this, axis, source_tile, p, left);
                           });
    }
    const std::vector<MapPosition> held_now = prepared_unit_index().units(*this);
    for (const MapPosition& p : held_now) {
        const Ref<Unit> u = campaign->unit_map->item(p);
        if (!u || u->id != hq_id || dynamic_cast<const LandUnit*>(u.get()) == nullptr) continue;
        if (!unit_of_side(*this, axis, u)) continue;
        if (u->supply < 5) u->set_supply(5);
        calculate_land_unit_supply_and_rating_from_hq(axis, p);
    }
}
QZ7_ENGINE_GUARD("calculate_unit_supply")

void Game::calculate_axis_supply() try { calculate_unit_supply(true); }
QZ7_ENGINE_GUARD("calculate_axis_supply")

void Game::calculate_allied_supply() try { calculate_unit_supply(false); }
QZ7_ENGINE_GUARD("calculate_allied_supply")

}  // namespace qz7
