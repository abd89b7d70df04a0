// The movement ranges of units: where a unit can go this turn, at what cost and by which way. Each is
// a first-in first-out flood that queues a position again whenever a cheaper route to it turns up, so
// costs settle without a priority queue; the step rules decide every step. The floods work on nodes
// kept from one flood to the next (see flood_nodes.h).
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engine/core/deep.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/hex/coastline.h"
#include "engine/movement/flood_nodes.h"
#include "engine/movement/movement_rules.h"
#include "engine/ranges/range_walk.h"

namespace qz7 {

namespace {

using EdgeList = List<Ref<MapEdge>>;

// The queue of a flood: record(p, predecessor, cost) for every position taken, then the neighbours
// the step rule admits at cost(p) + step_cost(p, n, d) are marked and queued. admit(c, p, n, d, here,
// there) sees the nodes of p and n.
template <class Nodes, class Record, class StepCost, class Admit>
void run_flood(Game& game, Nodes& g, const MapPosition& start, Record&& record, StepCost&& step_cost,
               Admit&& admit) {
    using Node = typename Nodes::Node;
    using Cost = decltype(Node::cost);
    Node& first = g.checked(start);
    first.cost = Cost{};
    first.from = start;
    g.push(start);
    while (!g.queue_empty()) {
        const MapPosition p = g.pop();
        Node& here = g.at(p);
        g.reach(here);
        record(p, here.from, here.cost);
        for_each_range_neighbour(p, game.map_width, game.map_height, [&](Direction d, const MapPosition& n) {
            Node& there = g.at(n);
            const Cost c = step_cost(p, n, d);
            if (!admit(c, p, n, d, here, there)) return;
            g.reach(there);
            g.push(n);
            there.cost = static_cast<Cost>(here.cost + c);
            there.from = p;
        });
    }
}

// Excluded positions count as reached before the flood starts. The walk uses the list's own cursor,
// which callers find past the last item afterwards.
template <class Nodes>
void mark_excluded(Nodes& g, PositionList& excluded) {
    for (excluded.start(); !excluded.after(); excluded.forth()) {
        typename Nodes::Node& n = g.checked(excluded.item());
        g.reach(n);
        n.cost = 0.0f;
        n.from = MapPosition{};
    }
}

// A step never pays less than nothing: a campaign with negative costs would otherwise let a ring of
// steps lower its own costs for ever and the flood would never end.
float no_negative(float c) {
    return c < 0.0f ? 0.0f : c;
}
int32_t no_negative(int64_t c) {
    if (c < 0) return 0;
    return c > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(c);
}

// What a land flood learns of a tile: the parts of a step's cost that do not depend on its direction
// (kept for the range) and whether a unit may enter it (kept for one flood, since the boxed-in unit's
// second flood asks for a copy of it).
struct TileFacts {
    uint32_t cost_known = 0;
    float tile_cost = 0.0f;
    bool road = false;
    bool ground_costs = false;
    int32_t road_edge = 0;
    float ground_cost = 0.0f;
    uint32_t weather_known = 0;
    float weather = 0.0f;
    uint32_t river_known = 0;
    bool river = false;
    int32_t river_edge = 0;
    uint32_t river_counts_known = 0;
    bool river_counts = false;
    uint32_t tile_known = 0;
    int32_t type_id = 0;
    int32_t edge_id = 0;
    uint32_t entry_known = 0;
    bool open = false;
    uint32_t passes_known = 0;
    bool passes = false;
};
using LandNodes = FloodNodes<float, TileFacts>;

// Which side the ranged unit is seen from: the side to move's own unit, or a unit of the other side as
// the computer estimates it.
enum class RangeView { own_side, other_side };

class MovementFlood {
  public:
    MovementFlood(Game& game, RangeView view, const Ref<Unit>& a_unit, const MapPosition& start)
        : game_(game),
          view_(view),
          unit_(a_unit),
          start_(start),
          how_(move_class_of(*a_unit, game.campaign->tuvo)),
          nodes_(game.map_width, game.map_height) {
        nodes_.new_range();
    }

    Ref<EdgeList> range(PositionList& excluded) {
        nodes_.new_flood();
        mark_excluded(nodes_, excluded);
        auto result = make_ref<EdgeList>();
        run_flood(
            game_, nodes_, start_,
            [&](const MapPosition& p, const MapPosition& from, float cost) {
                if (recorded(p)) result->extend(MapEdge::make(from, p, cost));
            },
            [&](const MapPosition& p, const MapPosition& n, Direction d) { return step_cost(p, n, d); },
            [&](float c, const MapPosition& p, const MapPosition& n, Direction d, const Node& here,
                Node& there) { return admits(unit_, c, p, n, d, here, there); });
        if (result->count() == 1 && unit_->action_points != 0 && unit_->combat_target_info->ap != 0 &&
            how_ == MoveClass::ground) {
            result = one_step_range(excluded);
        }
        // Routes are offered in whole action points.
        for (result->start(); !result->after(); result->forth())
            result->item()->set_weight(std::ceil(result->item()->weight));
        return result;
    }

  private:
    using Node = LandNodes::Node;

    // A unit boxed in by its step costs still gets one step onto a free neighbour: a copy of it with a
    // single action point is flooded at a flat cost.
    Ref<EdgeList> one_step_range(PositionList& excluded) {
        nodes_.new_flood();
        mark_excluded(nodes_, excluded);
        const Ref<Unit> single = shallow_copy(unit_);
        single->set_action_points(1);
        auto result = make_ref<EdgeList>();
        run_flood(
            game_, nodes_, start_,
            [&](const MapPosition& p, const MapPosition& from, float cost) {
                if (!game_.has_unit(p) || p == start_) result->extend(MapEdge::make(from, p, cost));
            },
            [&](const MapPosition&, const MapPosition& n, Direction) {
                return no_negative(1.0f + zone_of_control_cost(n));
            },
            [&](float c, const MapPosition& p, const MapPosition& n, Direction d, const Node& here,
                Node& there) { return admits(single, c, p, n, d, here, there); });
        return result;
    }

    // The step test of the game, with what depends on the tile alone asked once per flood.
    bool admits(const Ref<Unit>& u, float c, const MapPosition& p, const MapPosition& n, Direction d,
                const Node& here, Node& there) {
        const bool other_side = view_ == RangeView::other_side;
        if (u->type_id != Game::land_type_id) {
            return movement_step_allowed(game_, other_side, u, here.cost, c, p, n, d, there.cost,
                                         nodes_.reached(there));
        }
        // The sum is formed and compared in double, as the game's step test does.
        const double route_cost = static_cast<double>(here.cost) + static_cast<double>(c);
        const TileFacts& target = tile_facts(n);
        TileFacts& f = there.facts;
        const uint32_t flood = nodes_.flood_number();
        const bool ground = !airborne(how_);
        if (ground) {
            if (f.entry_known != flood) {
                f.open = land_entry_open(game_, u, n);
                f.entry_known = flood;
            }
            if (!f.open) return false;
        }
        if (!has_points_for(*u, route_cost)) return false;
        if (ground) {
            if (f.passes_known != flood) {
                f.passes = land_entry_passes_unit(game_, other_side, n);
                f.passes_known = flood;
            }
            if (!f.passes) return false;
        }
        if (u->id == Game::rail_gun_id) {
            if (!land_step_direction_allows(game_, u, p, n, d)) return false;
        } else if (tile_facts(p).type_id != Game::water_tile_type_id &&
                   target.type_id == Game::land_tile_type_id &&
                   coastline_blocks(CoastlineTable::land, d, tile_facts(p).edge_id)) {
            return false;
        }
        return !nodes_.reached(there) || static_cast<double>(there.cost) > route_cost;
    }

    bool recorded(const MapPosition& p) {
        switch (how_) {
            case MoveClass::ground:
                return true;
            case MoveClass::fortifying:
                return false;
            case MoveClass::flying:
            case MoveClass::dropping:
                break;
        }
        if (p == start_) return true;
        const Ref<Tile>& tile = tile_cell(game_, p);
        if (tile->type_id == Game::water_tile_type_id) return false;
        if (how_ == MoveClass::flying) {
            return !game_.has_unit(p) && game_.unit_tile_alignment_match(unit_, tile) && passable(p) &&
                   landing_weather_at(game_, p);
        }
        if (!passable(p)) return false;
        // Paratroops may come down on an unseen enemy unit, and on ground they hold or fight for.
        const auto hostile_ground = [&] {
            return view_ == RangeView::own_side ? game_.enemy_tile_of_country(tile, unit_->country_id)
                                                : game_.friendly_tile(tile);
        };
        if (game_.has_unit(p) && !(hostile_ground() && game_.options->fog_of_war &&
                                   game_.campaign->fog_of_war_map->item(p) == Game::hidden_fog)) {
            return false;
        }
        const bool ground_of_theirs =
            view_ == RangeView::own_side
                ? game_.enemy_tile_of_country(tile, unit_->country_id)
                : game_.friendly_tile(tile) &&
                      country_record(game_, tile->country_id).mobilization == Game::full_mobilization;
        return (game_.unit_tile_alignment_match(unit_, tile) || ground_of_theirs) &&
               landing_weather_at(game_, p);
    }

    bool passable(const MapPosition& p) {
        const Terrain* t = game_.campaign->terrain_map->item(p).get();
        return t == nullptr || t->movement_cost != Game::impassable_movement_cost;
    }

    float step_cost(const MapPosition& p, const MapPosition& n, Direction d) {
        if (airborne(how_)) return 1.0f;
        const int32_t towards = compass_of(d);
        const int32_t back = compass_of(opposite(d));
        const TileFacts& there = cost_facts(n);
        float c = there.tile_cost;
        if (there.road && has_compass_bit(there.road_edge, back)) {
            c = c - 0.01f;
        } else if (there.ground_costs) {
            c = there.ground_cost + c;
        } else if (view_ == RangeView::own_side) {
            c = weather_of(n) + c;
        }
        const TileFacts& river_there = river_facts(n);
        if (river_there.river && has_compass_bit(river_there.river_edge, back) && river_counts(n)) {
            c = c + static_cast<float>(movement_rule(game_, Game::river_crossing_cost_entry));
        }
        const TileFacts& river_here = river_facts(p);
        if (river_here.river && has_compass_bit(river_here.river_edge, towards) && river_counts(p)) {
            c = c + static_cast<float>(movement_rule(game_, Game::river_crossing_cost_entry));
        }
        return no_negative(c + zone_of_control_cost(n));
    }

    const TileFacts& tile_facts(const MapPosition& p) {
        TileFacts& f = nodes_.at(p).facts;
        if (f.tile_known != nodes_.range_number()) {
            const Tile& t = *tile_cell(game_, p);
            f.type_id = t.type_id;
            f.edge_id = t.edge_id;
            f.tile_known = nodes_.range_number();
        }
        return f;
    }

    // The cost of entering a tile before its road, rivers and zone of control: the tile's own cost
    // (ships pay one), and the cost of its terrain.
    const TileFacts& cost_facts(const MapPosition& n) {
        TileFacts& f = nodes_.at(n).facts;
        if (f.cost_known == nodes_.range_number()) return f;
        f.tile_cost = static_cast<float>(tile_cell(game_, n)->movement_cost);
        if (unit_->type_id == Game::naval_type_id) f.tile_cost = 1.0f;
        const Terrain* road = overlay_at(*game_.campaign->road_map, n);
        f.road = road != nullptr;
        f.road_edge = road != nullptr ? road->edge_id : 0;
        const Terrain* ground = game_.campaign->terrain_map->item(n).get();
        f.ground_costs = ground != nullptr && ground->movement_cost != 0;
        f.ground_cost = f.ground_costs ? static_cast<float>(ground->movement_cost) : 0.0f;
        f.cost_known = nodes_.range_number();
        return f;
    }

    float weather_of(const MapPosition& n) {
        TileFacts& f = nodes_.at(n).facts;
        if (f.weather_known != nodes_.range_number()) {
            f.weather = static_cast<float>(weather_cost(n));
            f.weather_known = nodes_.range_number();
        }
        return f.weather;
    }

    const TileFacts& river_facts(const MapPosition& p) {
        TileFacts& f = nodes_.at(p).facts;
        if (f.river_known == nodes_.range_number()) return f;
        const Terrain* river = overlay_at(*game_.campaign->river_map, p);
        f.river = river != nullptr;
        f.river_edge = river != nullptr ? river->edge_id : 0;
        f.river_known = nodes_.range_number();
        return f;
    }

    // A river costs its crossing unless it is frozen or the unit crosses it on ground of its own side.
    bool river_counts(const MapPosition& p) {
        TileFacts& f = nodes_.at(p).facts;
        if (f.river_counts_known != nodes_.range_number()) {
            f.river_counts =
                !river_frozen_at(game_, p) && !game_.unit_tile_alignment_match(unit_, tile_cell(game_, p));
            f.river_counts_known = nodes_.range_number();
        }
        return f.river_counts;
    }

    // Mud, frozen ground, rain or fog, snow, sandstorms: the first that blows at n and costs something.
    // A unit down to its last point is spared, so it can still make its one step.
    int32_t weather_cost(const MapPosition& n) {
        if (!game_.options->weather || unit_->action_points == 1 || unit_->type_id != Game::land_type_id)
            return 0;
        const Weather* z = weather_zone_at(game_, n);
        if (z == nullptr) return 0;
        const struct {
            bool blows;
            int32_t entry;
        } rules[] = {{z->primary == Game::mud_ground, Game::mud_cost_entry},
                     {z->primary == Game::frozen_ground, Game::frozen_cost_entry},
                     {z->secondary == Game::rain_weather, Game::rain_cost_entry},
                     {z->secondary == Game::snow_weather, Game::snow_cost_entry},
                     {z->secondary == Game::sandstorm_weather, Game::sandstorm_cost_entry}};
        for (const auto& r : rules) {
            if (!r.blows) continue;
            const int32_t value = movement_rule(game_, r.entry);
            if (value != 0) return value;
        }
        return 0;
    }

    // The surcharge for entering n is the same from every side, so one answer per tile serves the call.
    float zone_of_control_cost(const MapPosition& n) {
        Node& node = nodes_.at(n);
        if (!nodes_.zone_known(node)) nodes_.know_zone(node, in_zone_of_control(n));
        return node.zone != 0 ? static_cast<float>(movement_rule(game_, Game::adjacent_enemy_cost_entry))
                              : 0.0f;
    }

    bool in_zone_of_control(const MapPosition& n) {
        const Unit& u = *unit_;
        if (country_record(game_, u.country_id).mobilization != Game::full_mobilization) return false;
        const bool held =
            view_ == RangeView::own_side
                ? game_.adjacent_units(2, n, u.type_id, u.type_id, u.country_id, true, true, true)
                : game_.adjacent_units(2, n, u.type_id, u.type_id, 0, false, false, true);
        if (!held) return false;
        // An unseen unit next to the tile may be one of the holders, so the player is not told.
        return !(game_.options->fog_of_war && game_.adjacent_hidden_unit(n, u.type_id, Game::hidden_fog));
    }

    Game& game_;
    RangeView view_;
    Ref<Unit> unit_;
    MapPosition start_;
    MoveClass how_;
    LandNodes nodes_;
};

}  // namespace

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list(const Ref<Unit>& a_unit,
                                                                 const MapPosition& position,
                                                                 const Ref<PositionList>& list) try {
    return MovementFlood(*this, RangeView::own_side, a_unit, position).range(*list);
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list")

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list_for_ai_enemy_units(
    const Ref<Unit>& a_unit, const MapPosition& position, const Ref<PositionList>& list) try {
    return MovementFlood(*this, RangeView::other_side, a_unit, position).range(*list);
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list_for_ai_enemy_units")

bool Game::moveable_unit(const Ref<List<Ref<MapEdge>>>& edges) try { return edges->count() != 1; }
QZ7_ENGINE_GUARD("moveable_unit")

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list_for_ai_naval_units(
    const Ref<Unit>& a_unit, const MapPosition& start, bool avoid_enemy_resources, bool avoid_seen_ships,
    bool avoid_hidden_ships) try {
    const Unit& u = *a_unit;
    using Node = FloodNodes<int32_t>::Node;
    FloodNodes<int32_t> g(map_width, map_height);
    g.new_range();
    g.new_flood();
    auto result = make_ref<EdgeList>();
    // The surcharge of a tile does not depend on the side it is entered from.
    const auto surcharge = [&](const MapPosition& n) -> int64_t {
        Node& node = g.at(n);
        if (!g.zone_known(node)) {
            g.know_zone(node,
                        country(u.country_id)->mobilization == full_mobilization &&
                            adjacent_units(2, n, u.type_id, u.type_id, u.country_id, true, true, true) &&
                            !(options->fog_of_war && adjacent_hidden_unit(n, u.type_id, hidden_fog)));
        }
        return node.zone != 0 ? campaign->movement_cost_list->i_th(adjacent_enemy_cost_entry) : 0;
    };
    run_flood(
        *this, g, start,
        [&](const MapPosition& p, const MapPosition& from, int32_t cost) {
            result->extend(MapEdge::make(from, p, static_cast<float>(cost)));
        },
        [&](const MapPosition&, const MapPosition& n, Direction) {
            const int64_t c = u.type_id == naval_type_id ? 1 : tile_cell(*this, n)->movement_cost;
            return no_negative(c + surcharge(n));
        },
        [&](int32_t c, const MapPosition& p, const MapPosition& n, Direction, const Node& here, Node& there) {
            // Costs of a damaged campaign may be absurd; the sum saturates instead of wrapping.
            const int64_t wide_cost = static_cast<int64_t>(here.cost) + c;
            const bool allowed =
                naval_range_step_allowed(*this, a_unit, wide_cost, start, p, n, avoid_enemy_resources,
                                         avoid_seen_ships, avoid_hidden_ships);
            return allowed && (!g.reached(there) || wide_cost < static_cast<int64_t>(there.cost));
        });
    return result;
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list_for_ai_naval_units")

}  // namespace qz7
