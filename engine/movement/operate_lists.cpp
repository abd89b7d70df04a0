// Operate lists: where a land or air unit may be operated to. The flood from the unit collects the
// towns it is connected to (every qualifying town of the map for air units), and each free town and
// the free tiles beside it become destinations. The result order matters: callers that pick the
// nearest destination with a strict comparison keep the first of equal ones.
#include <deque>
#include <optional>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/game/resource_cells.h"
#include "engine/movement/movement_rules.h"
#include "engine/ranges/range_walk.h"
#include "engine/supply/flood_grids.h"

namespace qz7 {

namespace {

bool air_kind(const Unit& u, bool tuvo) {
    const int32_t id = u.id;
    return id == Game::air_fleet_id || id == Game::tactical_bombers_id || id == Game::strategic_bombers_id ||
           (id == Game::airships_id && !tuvo);
}

bool enterable_terrain(const Ref<Terrain>& terrain) { return !terrain || terrain->movement_cost != Game::impassable_movement_cost; }

// The working grids of one operate list: with the shortcuts on, borrowed from the flood grids' sets
// and handed back cleared at the cells written; else made afresh.
struct OperateGrids {
    std::optional<FloodGrids> borrowed;
    Ref<IntegerMap> reached;
    Ref<IntegerMap> listed;
    Ref<IntegerMap> member;

    OperateGrids(int32_t width, int32_t height) {
        if (!shortcuts_on()) {
            reached = IntegerMap::make(width, height);
            listed = IntegerMap::make(width, height);
            member = IntegerMap::make(width, height);
            return;
        }
        borrowed.emplace(width, height);
        reached = borrowed->visited();
        listed = borrowed->costs();
        member = borrowed->listed();
    }
    // Writes a mark, listing its cell for the clearing.
    static void mark(OperateGrids& grids, IntegerMap& map, const MapPosition& p) {
        map.put(1, p);
        if (grids.borrowed) grids.borrowed->touch(p);
    }
};

// A position list with a membership grid beside it, so that the "not yet in the list" tests stay cheap on
// large maps; the list itself compares by value for its callers.
struct PositionSet {
    Ref<PositionList> list = make_ref<PositionList>();
    OperateGrids& grids;

    explicit PositionSet(OperateGrids& g) : grids(g) { list->compare_objects(); }
    void add(const MapPosition& p) {
        if (grids.member->item(p) != 0) return;
        OperateGrids::mark(grids, *grids.member, p);
        list->extend(p);
    }
};

Ref<PositionList> operate_list(Game& g, OperateRules rules, const MapPosition& position) {
    const Ref<LandUnit> u = g.unit_at(position).cast<LandUnit>();
    const Campaign& c = *g.campaign;
    const int32_t w = g.map_width;
    const int32_t h = g.map_height;
    const bool air = air_kind(*u, c.tuvo);
    const int32_t connection_minimum =
        air ? c.min_air_connection_operational_supply : c.min_land_connection_operational_supply;
    const Ref<Country> own = g.country(u->country_id);

    const auto control_passes = [&](const Tile& t) {
        const Ref<Country> holder = g.country(t.control_id);
        const bool flag_clear = rules == OperateRules::event || holder->cooperative_flag == Game::open_cooperative_flag;
        if (holder->cooperative && flag_clear && own->cooperative) return true;
        return t.control_id == u->control_id;
    };

    // Phase 1: the flood from the unit, listing the qualifying towns it takes up.
    OperateGrids grids(w, h);
    const Ref<IntegerMap>& reached = grids.reached;
    IntegerMap& listed = *grids.listed;
    auto working = make_ref<PositionList>();
    working->compare_objects();
    const bool rail_rule = rules == OperateRules::player && !air && c.rail_operational_movement;
    std::deque<MapPosition> queue{position};
    while (!queue.empty()) {
        const MapPosition p = queue.front();
        OperateGrids::mark(grids, *reached, p);
        queue.pop_front();
        if (const Ref<Resource> r = g.resource_at(p); r && Game::is_city_resource_id(r->id) &&
                                                      (rules == OperateRules::event || r->strength >= connection_minimum)) {
            working->extend(p);
            listed.put(1, p);
        }
        for_each_range_neighbour(p, w, h, [&](Direction d, const MapPosition& n) {
            // The step rules refuse a reached tile anyway; most neighbours are, so skip asking.
            if (reached->item(n) != 0) return;
            if (rail_rule) {
                const Ref<Terrain> rail = c.rail_map->item(n).as<Terrain>();
                if (!rail || ((static_cast<uint32_t>(rail->edge_id) >> compass_of(opposite(d))) & 1u) == 0) return;
            }
            const bool take = rules == OperateRules::player ? g.queable_unit_operate_tile(u, p, n, reached)
                                                            : g.queable_unit_event_operate_tile(u, p, n, reached);
            if (take) {
                OperateGrids::mark(grids, *reached, n);
                queue.push_back(n);
            }
        });
    }

    // Phase 2: air units reach every qualifying town of their side, connected or not. A town the flood
    // listed carries its listed mark, so nothing is listed twice.
    if (air) {
        std::vector<MapPosition> towns;
        resource_cells(g, towns);
        for (const MapPosition& q : towns) {
            const Ref<Resource> r = g.resource_at(q);
            if (!r) continue;
            const Ref<Tile> t = g.tile_at(q);
            if (own->aircraft_operation_flag != Game::open_aircraft_operation_flag && t->country_id != u->country_id) continue;
            if (!Game::is_city_resource_id(r->id)) continue;
            if (r->strength < c.min_air_connection_operational_supply) continue;
            if (listed.item(q) != 0) continue;
            if (!g.unit_tile_alignment_match(u, t) || !control_passes(*t)) continue;
            working->extend(q);
        }
    }

    // Phase 3: each free town, then the free tiles a land step from it reaches.
    PositionSet result(grids);
    for (const MapPosition& l : *working) {
        if (!g.has_unit(l)) result.add(l);
        for_each_range_neighbour(l, w, h, [&](Direction, const MapPosition& n) {
            if (!enterable_terrain(c.terrain_map->item(n))) return;
            if (g.has_unit(n)) return;
            const Ref<Tile> t = g.tile_at(n);
            if (t->type_id != Game::land_tile_type_id && t->type_id != Game::land_and_water_tile_type_id) return;
            if (!g.valid_adjacent_tile(l, n, Game::land_tile_type_id, Game::land_tile_type_id)) return;
            if (!g.unit_tile_alignment_match(u, t) || !control_passes(*t)) return;
            result.add(n);
        });
    }

    // Phase 4: a rail gun only ever stands on rails.
    if (u->id == Game::rail_gun_id) {
        for (int32_t i = result.list->count(); i >= 1; --i) {
            if (c.rail_map->item(result.list->i_th(i)).is_void()) result.list->remove_i_th(i);
        }
    }
    return result.list;
}

}  // namespace

Ref<PositionList> Game::calculate_unit_operate_list(const MapPosition& position) try {
    QZ7_COUNT_QUERY("calculate_unit_operate_list");
    return operate_list(*this, OperateRules::player, position);
} QZ7_ENGINE_GUARD("calculate_unit_operate_list")

Ref<PositionList> Game::calculate_unit_event_operate_list(const MapPosition& position) try {
    return operate_list(*this, OperateRules::event, position);
} QZ7_ENGINE_GUARD("calculate_unit_event_operate_list")

}  // namespace qz7
