// The fog-of-war maps: what the side to move sees (its own map and which resources it has identified),
// and what its opponent sees (the computer reads it during its turn; it is then the player's view).
// Cells only ever rise during a rebuild, so the scan order does not matter.
#include <vector>

#include "engine/core/error_log.h"
#include "engine/fog/spotting_fill.h"
#include "engine/game.h"
#include "engine/hex/hex_grid.h"
#include "engine/hex/unrolled_walk.h"

namespace qz7 {

namespace {

void raise_fog(IntegerMap& map, const MapPosition& p, int32_t value) {
    const int32_t old = map.item(p);
    if (value == Game::own_fog || (value == Game::spotted_fog && old != Game::own_fog) ||
        (value == Game::hidden_fog && old == Game::unknown_fog))
        map.put(value, p);
}

// Whether a land or naval unit of the viewing side stands next to a position, by any step between land
// and sea. Units do not move during a rebuild, so each position is asked once.
class Adjacency {
  public:
    Adjacency(Game& game, bool enemy) : game_(game), enemy_(enemy), known_(game.map_width, game.map_height) {}

    bool operator()(const MapPosition& p) {
        int32_t& known = known_.item(p.x, p.y);
        if (known == 0) {
            static constexpr int32_t pairs[4][2] = {{1, 1}, {2, 2}, {1, 2}, {2, 1}};
            // Most positions asked have no unit around them at all, which settles it at a glance.
            const Map<Ref<Unit>>& units = *game_.campaign->unit_map;
            bool any_unit = false;
            for_each_neighbour_unrolled<walk_order, Bounds::map>(
                p, game_.map_width, game_.map_height,
                [&](Direction, const MapPosition& n)
                    __attribute__((always_inline)) { any_unit = any_unit || units.item(n); });
            bool next_to = false;
            for (const auto& pair : pairs) {
                if (!any_unit) break;
                if (game_.adjacent_units(1, p, pair[0], pair[1], 0, enemy_, false, false)) {
                    next_to = true;
                    break;
                }
            }
            known = next_to ? 2 : 1;
        }
        return known == 2;
    }

  private:
    Game& game_;
    bool enemy_;
    Map<int32_t> known_;  // 0 not asked yet, 1 no, 2 yes
};

// Marks the position's own cell for the viewing side (the side to move, or its opponent) and tells
// whether the position opens a view: a unit of the viewing side, or a resource of it that stands alone
// in a country of a side.
bool mark_own_cell(Game& game, IntegerMap& fog, const MapPosition& p, bool side_to_move_views, Ref<Unit>& u) {
    const Ref<Tile>& tile = game.campaign->tile_map->item(p);
    const Ref<Resource>& resource = game.campaign->resource_map->item(p);
    u = game.campaign->unit_map->item(p);
    auto viewing_unit = [&](const Ref<Unit>& a) {
        return side_to_move_views ? game.friendly_unit(a) : game.enemy_unit(a);
    };
    const bool viewing_resource = resource && (side_to_move_views ? game.friendly_resource(resource, p)
                                                                  : game.enemy_resource(resource, p));
    const bool opener =
        (u && viewing_unit(u)) || (!u && viewing_resource &&
                                   game.alignment_of(tile->country_id) != Game::neutral_alignment);
    if (u) raise_fog(fog, p, viewing_unit(u) ? Game::own_fog : Game::hidden_fog);
    if (resource) raise_fog(fog, p, viewing_resource ? Game::own_fog : Game::hidden_fog);
    return opener;
}

}  // namespace

void Game::calculate_fog_of_war(bool reset) try {
    movement_state_changed();
    if (reset) {
        campaign->set_fog_of_war_map(IntLayer::make(map_width, map_height));
        campaign->set_resource_fog_of_war_map(IntLayer::make(map_width, map_height));
    }
    IntLayer& fog = *campaign->fog_of_war_map;
    IntLayer& resource_fog = *campaign->resource_fog_of_war_map;
    Adjacency next_to_own(*this, false);
    SpottingRun views(*this);
    // The lists of one opener at a time, their room kept from one to the next.
    std::vector<MapPosition> units;
    std::vector<MapPosition> resources;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            Ref<Unit> u;
            const bool opener = mark_own_cell(*this, fog, p, true, u);
            if (!opener) continue;
            list_into(*this, "calculate_spotted_unit_list", units, [&] { spotted_units(*this, p, true, units); });
            list_into(*this, "calculate_spotted_resource_list", resources,
                      [&] { spotted_resources(*this, p, true, resources); });
            for (const MapPosition& q : units) raise_fog(fog, q, next_to_own(q) ? own_fog : spotted_fog);
            for (const MapPosition& q : resources) {
                if (next_to_own(q)) {
                    raise_fog(fog, q, own_fog);
                    raise_fog(resource_fog, q, own_fog);
                } else if (u && u->id == strategic_bombers_id) {
                    raise_fog(resource_fog, q, own_fog);
                }
            }
        }
    }
}
QZ7_ENGINE_GUARD("calculate_fog_of_war")

void Game::calculate_ai_fog_of_war(bool reset) try {
    if (reset) campaign->set_ai_fog_of_war_map(IntLayer::make(map_width, map_height));
    IntLayer& fog = *campaign->ai_fog_of_war_map;
    Adjacency next_to_own(*this, true);
    SpottingRun views(*this);
    // The lists of one opener at a time, their room kept from one to the next.
    std::vector<MapPosition> units;
    std::vector<MapPosition> resources;
    std::vector<MapPosition> land;
    std::vector<MapPosition> sea;
    for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) {
            const MapPosition p{x, y};
            Ref<Unit> u;
            const bool opener = mark_own_cell(*this, fog, p, false, u);
            if (opener) {
                list_into(*this, "calculate_spotted_unit_list", units,
                          [&] { spotted_units(*this, p, false, units); });
                list_into(*this, "calculate_spotted_resource_list", resources,
                          [&] { spotted_resources(*this, p, false, resources); });
                list_into(*this, "calculate_spotting_range_land_list", land,
                          [&] { watched_land(*this, p, false, land); });
                list_into(*this, "calculate_spotting_range_naval_list", sea,
                          [&] { watched_sea(*this, p, false, sea); });
                for (const MapPosition& q : units) raise_fog(fog, q, next_to_own(q) ? own_fog : spotted_fog);
                for (const MapPosition& q : resources) {
                    if (next_to_own(q)) raise_fog(fog, q, own_fog);
                }
                for (const std::vector<MapPosition>* watched : {&land, &sea}) {
                    for (const MapPosition& q : *watched) {
                        if (next_to_own(q)) {
                            raise_fog(fog, q, own_fog);
                        } else {
                            const Ref<Unit>& there = campaign->unit_map->item(q);
                            if (!there || !enemy_unit(there)) raise_fog(fog, q, spotted_fog);
                        }
                    }
                }
            }
            raise_fog(fog, p, hidden_fog);
        }
    }
}
QZ7_ENGINE_GUARD("calculate_ai_fog_of_war")

}  // namespace qz7
