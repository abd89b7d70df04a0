// The movement ranges of units: where a unit can go this turn, at what cost and by which way. Each is
// a first-in first-out flood that queues a position again whenever a cheaper route to it turns up, so
// costs settle without a priority queue; the step rules decide every step.
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engine/core/deep.h"
#include "engine/core/error_log.h"
#include "engine/game.h"
#include "engine/movement/movement_rules.h"
#include "engine/ranges/range_walk.h"

namespace qz7 {

namespace {

using EdgeList = List<Ref<MapEdge>>;

// The working state of one flood, all of the map's size and new for every flood.
template <class Cost>
struct FloodGrids {
    FloodGrids(int32_t width, int32_t height)
        : visited(IntegerMap::make(width, height)), costs(Map<Cost>::make(width, height)),
          predecessors(width, height) {}
    Ref<IntegerMap> visited;
    Ref<Map<Cost>> costs;
    Map<MapPosition> predecessors;
};

// The queue of a flood: record(p, predecessor, cost) for every position taken, then the neighbours
// the step rule admits at cost(p) + step_cost(p, n, d) are marked and queued.
template <class Cost, class Record, class StepCost, class Admit>
void run_flood(Game& game, FloodGrids<Cost>& g, const MapPosition& start, Record&& record, StepCost&& step_cost,
               Admit&& admit) {
    std::deque<MapPosition> frontier{start};
    g.predecessors.put(start, start);
    while (!frontier.empty()) {
        const MapPosition p = frontier.front();
        g.visited->put(1, p);
        frontier.pop_front();
        record(p, g.predecessors.item(p), g.costs->item(p));
        for_each_range_neighbour(p, game.map_width, game.map_height, [&](Direction d, const MapPosition& n) {
            const Cost c = step_cost(p, n, d);
            if (!admit(c, p, n)) return;
            g.visited->put(1, n);
            frontier.push_back(n);
            g.costs->put(static_cast<Cost>(g.costs->item(p) + c), n);
            g.predecessors.put(p, n);
        });
    }
}

// Excluded positions count as reached before the flood starts. The walk uses the list's own cursor,
// which callers find past the last item afterwards.
void mark_excluded(IntegerMap& visited, PositionList& excluded) {
    for (excluded.start(); !excluded.after(); excluded.forth()) visited.put(1, excluded.item());
}

// A step never pays less than nothing: a campaign with negative costs would otherwise let a ring of
// steps lower its own costs for ever and the flood would never end.
float no_negative(float c) {
    return c < 0.0f ? 0.0f : c;
}
int32_t no_negative(int64_t c) {
    if (c < 0) return 0;
    return c > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(c);
}

// Which side the ranged unit is seen from: the side to move's own unit, or a unit of the other side as
// the computer estimates it.
enum class RangeView { own_side, other_side };

class MovementFlood {
public:
    MovementFlood(Game& game, RangeView view, const Ref<Unit>& a_unit, const MapPosition& start)
        : game_(game), view_(view), unit_(a_unit), start_(start), how_(move_class_of(*a_unit, game.campaign->tuvo)),
          zone_of_control_(static_cast<size_t>(game.map_width) * static_cast<size_t>(game.map_height), unknown) {}

    Ref<EdgeList> range(PositionList& excluded) {
        FloodGrids<float> g(game_.map_width, game_.map_height);
        mark_excluded(*g.visited, excluded);
        auto result = make_ref<EdgeList>();
        run_flood(
            game_, g, start_,
            [&](const MapPosition& p, const MapPosition& from, float cost) {
                if (recorded(p)) result->extend(MapEdge::make(from, p, cost));
            },
            [&](const MapPosition& p, const MapPosition& n, Direction d) { return step_cost(p, n, d); },
            [&](float c, const MapPosition& p, const MapPosition& n) { return admits(unit_, c, p, n, g); });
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
    static constexpr int8_t unknown = -1;

    // A unit boxed in by its step costs still gets one step onto a free neighbour: a copy of it with a
    // single action point is flooded at a flat cost.
    Ref<EdgeList> one_step_range(PositionList& excluded) {
        FloodGrids<float> g(game_.map_width, game_.map_height);
        mark_excluded(*g.visited, excluded);
        const Ref<Unit> single = shallow_copy(unit_);
        single->set_action_points(1);
        auto result = make_ref<EdgeList>();
        run_flood(
            game_, g, start_,
            [&](const MapPosition& p, const MapPosition& from, float cost) {
                if (!game_.has_unit(p) || p == start_) result->extend(MapEdge::make(from, p, cost));
            },
            [&](const MapPosition&, const MapPosition& n, Direction) {
                return no_negative(1.0f + zone_of_control_cost(n));
            },
            [&](float c, const MapPosition& p, const MapPosition& n) { return admits(single, c, p, n, g); });
        return result;
    }

    bool admits(const Ref<Unit>& u, float c, const MapPosition& p, const MapPosition& n, FloodGrids<float>& g) {
        return view_ == RangeView::own_side
                   ? game_.queueable_unit_movement_tile(u, c, p, n, g.costs, g.visited)
                   : game_.queueable_unit_movement_tile_for_ai_enemy_units(u, c, p, n, g.costs, g.visited);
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
        return (game_.unit_tile_alignment_match(unit_, tile) || ground_of_theirs) && landing_weather_at(game_, p);
    }

    bool passable(const MapPosition& p) {
        const Terrain* t = game_.campaign->terrain_map->item(p).get();
        return t == nullptr || t->movement_cost != Game::impassable_movement_cost;
    }

    float step_cost(const MapPosition& p, const MapPosition& n, Direction d) {
        if (airborne(how_)) return 1.0f;
        const Unit& u = *unit_;
        const int32_t towards = compass_of(d);
        const int32_t back = compass_of(opposite(d));
        float c = static_cast<float>(tile_cell(game_, n)->movement_cost);
        if (u.type_id == Game::naval_type_id) c = 1.0f;
        const Terrain* road = overlay_at(*game_.campaign->road_map, n);
        if (road != nullptr && has_compass_bit(road->edge_id, back)) {
            c = c - 0.01f;
        } else {
            const Terrain* ground = game_.campaign->terrain_map->item(n).get();
            if (ground != nullptr && ground->movement_cost != 0) {
                c = static_cast<float>(ground->movement_cost) + c;
            } else if (view_ == RangeView::own_side) {
                c = static_cast<float>(weather_cost(n)) + c;
            }
        }
        const Terrain* river_there = overlay_at(*game_.campaign->river_map, n);
        if (river_there != nullptr && has_compass_bit(river_there->edge_id, back) && !river_frozen_at(game_, n) &&
            !game_.unit_tile_alignment_match(unit_, tile_cell(game_, n))) {
            c = c + static_cast<float>(movement_rule(game_, Game::river_crossing_cost_entry));
        }
        const Terrain* river_here = overlay_at(*game_.campaign->river_map, p);
        if (river_here != nullptr && has_compass_bit(river_here->edge_id, towards) && !river_frozen_at(game_, p) &&
            !game_.unit_tile_alignment_match(unit_, tile_cell(game_, p))) {
            c = c + static_cast<float>(movement_rule(game_, Game::river_crossing_cost_entry));
        }
        return no_negative(c + zone_of_control_cost(n));
    }

    // Mud, frozen ground, rain or fog, snow, sandstorms: the first that blows at n and costs something.
    // A unit down to its last point is spared, so it can still make its one step.
    int32_t weather_cost(const MapPosition& n) {
        if (!game_.options->weather || unit_->action_points == 1 || unit_->type_id != Game::land_type_id) return 0;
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
        int8_t& known = zone_of_control_[static_cast<size_t>(n.y) * static_cast<size_t>(game_.map_width) +
                                         static_cast<size_t>(n.x)];
        if (known == unknown) known = in_zone_of_control(n) ? 1 : 0;
        return known != 0 ? static_cast<float>(movement_rule(game_, Game::adjacent_enemy_cost_entry)) : 0.0f;
    }

    bool in_zone_of_control(const MapPosition& n) {
        const Unit& u = *unit_;
        if (country_record(game_, u.country_id).mobilization != Game::full_mobilization) return false;
        const bool held = view_ == RangeView::own_side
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
    std::vector<int8_t> zone_of_control_;
};

}  // namespace

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list(const Ref<Unit>& a_unit, const MapPosition& position,
                                                                 const Ref<PositionList>& list) try {
    return MovementFlood(*this, RangeView::own_side, a_unit, position).range(*list);
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list")

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list_for_ai_enemy_units(const Ref<Unit>& a_unit,
                                                                                    const MapPosition& position,
                                                                                    const Ref<PositionList>& list) try {
    return MovementFlood(*this, RangeView::other_side, a_unit, position).range(*list);
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list_for_ai_enemy_units")

bool Game::moveable_unit(const Ref<List<Ref<MapEdge>>>& edges) try {
    return edges->count() != 1;
}
QZ7_ENGINE_GUARD("moveable_unit")

Ref<List<Ref<MapEdge>>> Game::calculate_unit_movement_range_list_for_ai_naval_units(const Ref<Unit>& a_unit,
                                                                                    const MapPosition& start,
                                                                                    bool avoid_enemy_resources,
                                                                                    bool avoid_seen_ships,
                                                                                    bool avoid_hidden_ships) try {
    const Unit& u = *a_unit;
    FloodGrids<int32_t> g(map_width, map_height);
    auto result = make_ref<EdgeList>();
    // The surcharge of a tile does not depend on the side it is entered from.
    std::vector<int8_t> held(static_cast<size_t>(map_width) * static_cast<size_t>(map_height), -1);
    const auto surcharge = [&](const MapPosition& n) -> int64_t {
        int8_t& known = held[static_cast<size_t>(n.y) * static_cast<size_t>(map_width) + static_cast<size_t>(n.x)];
        if (known < 0) {
            known = country(u.country_id)->mobilization == full_mobilization &&
                    adjacent_units(2, n, u.type_id, u.type_id, u.country_id, true, true, true) &&
                    !(options->fog_of_war && adjacent_hidden_unit(n, u.type_id, hidden_fog));
        }
        return known != 0 ? campaign->movement_cost_list->i_th(adjacent_enemy_cost_entry) : 0;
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
        [&](int32_t c, const MapPosition& p, const MapPosition& n) {
            return queueable_unit_movement_tile_for_naval_units(a_unit, c, start, p, n, g.costs, g.visited,
                                                                avoid_enemy_resources, avoid_seen_ships,
                                                                avoid_hidden_ships);
        });
    return result;
}
QZ7_ENGINE_GUARD("calculate_unit_movement_range_list_for_ai_naval_units")

}  // namespace qz7
