#pragma once
// Small maps for the path searches: every cell of one surface, owned and held by the Axis major (1),
// movement cost 1, no edge bits, no overlay, no unit; the Axis side moves, weather and fog are off.
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {

using P = MapPosition;
using EdgeRecord = List<Ref<MapEdge>>;

class PathGame : public ::testing::Test {
  public:
    void SetUp() override { surface_map(12, 9, 1); }

    void surface_map(int32_t width, int32_t height, int32_t type_id) {
        auto campaign = CampaignBuilder(width, height).build();
        for (const Ref<Tile>& t : campaign->tile_map->cells()) {
            t->type_id = type_id;
            t->country_id = type_id == 2 ? 0 : 1;
            t->control_id = t->country_id;
            t->movement_cost = 1;
            t->edge_id = 0;
        }
        game = make_game(campaign);
        game->campaign->axis_turn = true;
        game->campaign->weather_zone_list->i_th(1)->zone = 0;
    }
    // Water everywhere but a land corridor down one column, so a land search has one way only.
    void land_corridor(int32_t x) {
        surface_map(12, 9, 2);
        for (int32_t y = 1; y <= 7; ++y) land(P{x, y});
    }

    // A test that changes a tile through this reports it, as the game reports its changes to what the
    // searches keep (movement_state_changed); the helpers below report their own.
    Tile& tile(P at) { return *game->campaign->tile_map->item(at); }
    void land(P at) {
        tile(at).type_id = 1;
        tile(at).country_id = 1;
        tile(at).control_id = 1;
        game->movement_state_changed();
    }
    void water(P at) {
        tile(at).type_id = 2;
        tile(at).country_id = 0;
        tile(at).control_id = 0;
        game->movement_state_changed();
    }
    void held_by(P at, int32_t control_id) {
        tile(at).control_id = control_id;
        game->movement_state_changed();
    }
    Ref<Terrain> overlay(int32_t movement_cost, int32_t edge_id = 0) {
        auto t = make_ref<Terrain>();
        t->movement_cost = movement_cost;
        t->edge_id = edge_id;
        return t;
    }
    void terrain(P at, int32_t movement_cost) {
        game->campaign->terrain_map->put(overlay(movement_cost), at);
        game->movement_state_changed();
    }
    void road(P at, int32_t edge_id) {
        game->campaign->road_map->put(overlay(0, edge_id), at);
        game->movement_state_changed();
    }
    void river(P at, int32_t edge_id) {
        game->campaign->river_map->put(overlay(0, edge_id), at);
        game->movement_state_changed();
    }
    void cost_entry(int32_t entry, int32_t value) {
        game->campaign->movement_cost_list->put_i_th(value, entry);
    }
    Weather& zone() { return *game->campaign->weather_zone_list->i_th(1); }
    Country& country(int32_t id) { return country_of(*game, id); }
    void at_war(int32_t a, int32_t b) {
        country(a).belligerence_list->extend(BelligerenceStruct::make(b, 100));
        country(b).belligerence_list->extend(BelligerenceStruct::make(a, 100));
    }
    template <class T = Unit>
    Ref<T> place(int32_t unit_type, int32_t country_id, P at, int32_t action_points = 3) {
        auto u = make_unit<T>(unit_type, country_id);
        u->action_points = action_points;
        game->campaign->unit_map->put(u, at);
        game->movement_state_changed_at(at);
        return u;
    }
    template <class T = Unit>
    Ref<T> unit(int32_t unit_type, int32_t country_id, int32_t action_points = 3) {
        auto u = make_unit<T>(unit_type, country_id);
        u->action_points = action_points;
        return u;
    }

    // "x,y>x,y:w" per edge (predecessor, position, weight), in record order.
    static std::string text(const Ref<EdgeRecord>& record) {
        std::ostringstream out;
        for (const Ref<MapEdge>& e : *record) {
            if (out.tellp() > 0) out << ' ';
            out << e->node1.x << ',' << e->node1.y << '>' << e->node2.x << ',' << e->node2.y << ':'
                << e->weight;
        }
        return out.str();
    }
    static const MapEdge* first_edge_of(const Ref<EdgeRecord>& record, P p) {
        for (const Ref<MapEdge>& e : *record)
            if (e->node2 == p) return &*e;
        return nullptr;
    }
    // The callers' walk-back: the first edge naming the position in hand, then its predecessor.
    static std::vector<P> walk_back(const Ref<EdgeRecord>& record, P start, P goal) {
        std::vector<P> path{goal};
        P at = goal;
        while (at != start) {
            const MapEdge* e = first_edge_of(record, at);
            if (e == nullptr || path.size() > 1000) return {};
            at = e->node1;
            path.insert(path.begin(), at);
        }
        return path;
    }
    static std::set<std::pair<int32_t, int32_t>> taken_up(const Ref<EdgeRecord>& record) {
        std::set<std::pair<int32_t, int32_t>> cells;
        for (const Ref<MapEdge>& e : *record) cells.insert({e->node2.x, e->node2.y});
        return cells;
    }
    std::vector<std::string> log() const { return error_log_routines(*game); }

    Ref<Game> game;
};

}  // namespace qz7::testing
