// Resource strength moves one step per run towards a ceiling that depends on whether the side's own
// territory links the resource to a capital, industrial centre or supply centre of its majors.
#include <cmath>
#include <optional>
#include <vector>

#include "engine/control/control_flood.h"
#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/core/shortcuts.h"
#include "engine/game/resource_cells.h"
#include "engine/supply/flood_grids.h"

namespace qz7 {

namespace {

// Strength a resource regains on its own without a link to a centre.
constexpr int32_t unconnected_ceiling = 5;

// The rail direction that leads from a neighbour back to the cell it was reached from, numbered
// 0 N, 1 NE, 2 E, 3 SE, 4 S, 5 SW, 6 W, 7 NW.
int32_t rail_bit_back(Direction d) {
    switch (d) {
        case Direction::n: return 4;
        case Direction::e: return 6;
        case Direction::s: return 0;
        case Direction::w: return 2;
        case Direction::ne: return 5;
        case Direction::se: return 7;
        case Direction::sw: return 1;
        case Direction::nw: return 3;
    }
    return 0;
}

// The rule table entry of a resource kind sits one place after the kind's own number for the kinds
// up to the capital; every kind above that, the fortress among them, shares the seventh entry.
const ResourceStruct& type_entry(const Game& game, const Resource& r) {
    constexpr int32_t shared_entry = 7;
    return *game.campaign->resource_list->i_th(r.id >= 0 && r.id <= 5 ? r.id + 1 : shared_entry);
}

// Raises s by one towards the ceiling when the side to move holds the resource, and cuts anything
// above the ceiling down to it. A negative strength is left for the scripts that set it.
void step_towards(Game& game, const Ref<Resource>& r, const MapPosition& p, int32_t ceiling) {
    const int32_t s = r->strength;
    if (s >= 0 && s < ceiling) {
        if (game.friendly_resource(r, p)) r->set_strength(s + 1);
    } else if (s > ceiling) {
        r->set_strength(ceiling);
    }
}

void connected_update(Game& game, const MapPosition& p, const Ref<PositionList>& events) {
    const Ref<Resource>& r = game.resource_cell_at(p);
    if (r.is_void() || r->id == Game::fortification_id) return;
    if (game.connected_resource_map->item(p) != 0 || events->has(p)) return;
    const Ref<Tile>& t = game.tile_at(p);
    const int32_t m = type_entry(game, *r).max_strength;
    if (!game.occupied_tile(t)) {
        step_towards(game, r, p, m);
    } else {
        const int32_t e = game.country(t->country_id)->max_occupational_efficiency;
        const double v = static_cast<double>(e * m) / 100.0;
        if (m == 5) {
            step_towards(game, r, p, checked_to_int(std::floor(v)) + 1);
        } else if (m > 5) {
            step_towards(game, r, p, round_half_away(v));
        }
    }
    game.connected_resource_map->put(1, p);
}

void side_resource_strength(Game& game, int32_t alignment) {
    auto events = make_ref<PositionList>();
    for (const Ref<ResourceEvent>& event : *game.campaign->resource_event_list) {
        if (!event->flag) continue;
        const Ref<List<MapPosition>> positions = event->list.as<List<MapPosition>>();
        if (positions.is_void()) continue;
        for (const MapPosition& p : *positions) events->extend(p);
    }
    game.connected_resource_map = IntegerMap::make(game.map_width, game.map_height);

    const auto for_side_majors = [&](auto&& f) {
        for (int32_t i = Game::first_major_country_id; i <= Game::last_major_country_id; ++i) {
            const Ref<Country> c = game.country(i);
            if (c->alignment == alignment) f(i, *c);
        }
    };
    const auto start_unless_occupied = [&](const MapPosition& p, int32_t i) {
        if (!game.occupied_tile(game.tile_at(p))) game.calculate_resource_strength(p, i, events);
    };
    const auto is_first_capital = [](const Country& c, const MapPosition& p) {
        return !c.capitals_list->is_empty() && c.capitals_list->first() == p;
    };

    // Only the first capital starts a flood; later ones are reached, if at all, from elsewhere.
    for_side_majors([&](int32_t i, const Country& c) {
        if (!c.capitals_list->is_empty()) start_unless_occupied(c.capitals_list->first(), i);
    });
    for_side_majors([&](int32_t i, const Country& c) {
        for (const MapPosition& p : *c.industrial_centers_list) {
            if (!is_first_capital(c, p)) start_unless_occupied(p, i);
        }
    });
    for_side_majors([&](int32_t i, const Country& c) {
        for (const MapPosition& p : *c.supply_centers_list) {
            if (!is_first_capital(c, p) && !c.industrial_centers_list->has(p)) start_unless_occupied(p, i);
        }
    });
    for_side_majors([&](int32_t i, const Country&) { game.calculate_non_connected_resource_strength(i, events); });
}

}  // namespace

void Game::calculate_axis_resource_strength() try {
    side_resource_strength(*this, axis_alignment);
} QZ7_ENGINE_GUARD("calculate_axis_resource_strength")

void Game::calculate_allied_resource_strength() try {
    side_resource_strength(*this, allied_alignment);
} QZ7_ENGINE_GUARD("calculate_allied_resource_strength")

void Game::calculate_resource_strength(const MapPosition& start, int32_t country_id,
                                       const Ref<PositionList>& event_position_list) try {
    // With the shortcuts on, the visited grid is borrowed and handed back cleared at the cells marked.
    std::optional<FloodGrids> borrowed;
    if (shortcuts_on()) borrowed.emplace(map_width, map_height);
    const Ref<IntegerMap> visited = borrowed ? borrowed->visited() : IntegerMap::make(map_width, map_height);
    // A start off the map fails here, before anything is listed for the clearing.
    visited->item(start);
    if (borrowed) borrowed->touch(start);
    bool may_leave = true;
    run_flood(
        *this, start, visited,
        [&](const MapPosition& p) {
            connected_update(*this, p, event_position_list);
            // Supplies travel on by rail only out of a cell whose resource, if any, is up to strength.
            const Ref<Resource>& here = resource_cell_at(p);
            may_leave = here.is_void() || here->id == fortification_id || here->strength >= unconnected_ceiling;
        },
        [&](const MapPosition& p, Direction d, const MapPosition& q) {
            // A cell in the queue passed these tests when it joined, reading what they read now, and they
            // refuse a visited cell: it is refused again without asking. Only the start joined untested.
            if (visited->item(q) != 0 && q != start) return false;
            if (campaign->rail_resource_supply) {
                if (!may_leave) return false;
                const Ref<Resource>& there = resource_cell_at(q);
                const auto* rail = dynamic_cast<const Terrain*>(campaign->rail_map->item(q).get());
                const bool port = !there.is_void() && there->id == port_id;
                if (!port && (rail == nullptr || (rail->edge_id & (1 << rail_bit_back(d))) == 0)) return false;
            }
            const bool joins = queueable_resource_strength_tile(country_id, p, q, visited);
            if (joins && borrowed) borrowed->touch(q);
            return joins;
        });
} QZ7_ENGINE_GUARD("calculate_resource_strength")

bool Game::queueable_resource_strength_tile(int32_t country_id, const MapPosition& from, const MapPosition& to,
                                            const Ref<IntegerMap>& visited) try {
    // The cells' own references, read in place: the flood asks this for every neighbour it meets.
    const Ref<Terrain>& terrain = campaign->terrain_map->item(to);
    if (!terrain.is_void() && terrain->movement_cost == Game::impassable_movement_cost) return false;
    const Ref<Tile>& n = tile_at(to);
    const Ref<Tile>& c = tile_at(from);
    // Never into unowned water, never along water, never from water straight onto plain land.
    if (n->type_id == water_tile_type_id && (n->country_id == sea_country_id || c->type_id == water_tile_type_id))
        return false;
    if (n->type_id == land_tile_type_id && c->type_id == water_tile_type_id) return false;
    const Ref<Country>& k = country(country_id);
    if (alignment_of(n->control_id) != k->alignment) return false;
    if (n->control_id != country_id) {
        if (country(n->country_id)->mobilization != 100 || k->mobilization != 100) return false;
        const bool owners_cooperate = country(n->country_id)->cooperative && k->cooperative;
        const bool holders_cooperate = occupied_tile(n) && country(n->control_id)->cooperative && k->cooperative;
        if (!owners_cooperate && !holders_cooperate) return false;
    }
    if (visited->item(to) != 0) return false;
    if (c->type_id != water_tile_type_id && n->type_id == land_tile_type_id) return valid_adjacent_tile(from, to, 1, 1);
    return true;
} QZ7_ENGINE_GUARD("queueable_resource_strength_tile")

void Game::calculate_non_connected_resource_strength(int32_t country_id,
                                                     const Ref<PositionList>& event_position_list) try {
    // The tiles that hold a resource, in the column order of a walk over the map.
    std::vector<MapPosition> resources;
    resource_cells(*this, resources);
    for (const MapPosition& p : resources) {
        const Ref<Resource>& r = resource_cell_at(p);
        if (r.is_void() || r->id == fortification_id) continue;
        const Ref<Tile>& t = tile_at(p);
        if (connected_resource_map->item(p) != 0) continue;
        const bool neutral_held = t->control_id == neutral_country_id;
        if (t->control_id != country_id) {
            if (!neutral_held) continue;
            // A neutral-held resource belongs to the major its owner would follow into war.
            const Ref<Country>& o = country(t->country_id);
            const bool follows = (o->alignment == axis_alignment && o->axis_parent_id == country_id) ||
                                 (o->alignment == allied_alignment && o->allied_parent_id == country_id);
            if (!follows) continue;
        }
        if (event_position_list->has(p)) continue;
        const int32_t s = r->strength;
        if (neutral_held || !occupied_tile(t)) {
            if (s >= 0 && s < unconnected_ceiling) {
                if (neutral_held || friendly_resource(r, p)) r->set_strength(s + 1);
            } else {
                r->set_strength(unconnected_ceiling);
            }
        } else {
            const int32_t e = country(t->country_id)->max_occupational_efficiency;
            const int32_t ceiling =
                checked_to_int(std::floor(static_cast<double>(e * unconnected_ceiling) / 100.0)) + 1;
            if (s >= 0 && s < ceiling) {
                if (friendly_resource(r, p)) r->set_strength(s + 1);
            } else {
                r->set_strength(ceiling);
            }
        }
    }
} QZ7_ENGINE_GUARD("calculate_non_connected_resource_strength")

}  // namespace qz7
