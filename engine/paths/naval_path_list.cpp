// The search of a naval unit's way to a destination: storms and opposing fleets make steps dearer, and
// the caller may keep the search away from enemy ports, enemy units and its own units.
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/paths/edge_rules.h"
#include "engine/paths/path_search.h"

namespace qz7 {

namespace {

// Each true flag adds one refusal to a step test. With all four false, only terrain, closed edges,
// distance and cost decide.
struct NavalAvoidance {
    bool enemy_resources;
    bool enemy_land_units;
    bool enemy_naval_units;
    bool friendly_units;
};

int32_t naval_cost_entry(Game& game, int32_t entry) {
    return game.campaign->movement_cost_list->i_th(entry);
}

// An amphibious transport rides out a storm that costs only one point more.
bool storm_cost_applies(Game& game, const Ref<Unit>& a_unit, const MapPosition& next) {
    if (!game.options->weather) return false;
    const int32_t zone = game.campaign->weather_map->item(next);
    // Zone 0 means no zone, so it must be turned away before it is used as an index into the zone
    // list. A search without a unit pays nothing for storms, nor does a unit with exactly one
    // action point.
    if (zone == 0 || !a_unit || a_unit->action_points == 1) return false;
    if (game.campaign->weather_zone_list->i_th(zone)->sea != Game::storm_sea) return false;
    const int32_t storm = naval_cost_entry(game, Game::storm_cost_entry);
    // With a storm entry of 1 the transport pays nothing and other units pay 1. With an entry of 2
    // the transport pays the full 2, not the difference.
    return storm != 0 && (a_unit->id != Game::amphibious_transport_id || storm > 1);
}

// Builds the price of entering next from a base of 1 plus whichever surcharges apply. A storm
// entry of 2 and an adjacency entry of 1 give 1 + 2 + 1 = 4. The tile being left plays no part.
int32_t naval_step_cost(Game& game, const Ref<Unit>& a_unit, bool add_adjacency_cost,
                        const MapPosition& next) {
    int32_t step = 1;
    if (storm_cost_applies(game, a_unit, next))
        step = path_cost_sum(step, naval_cost_entry(game, Game::storm_cost_entry));
    // The unit is tested before the call because adjacency_cost_applies reads its country at once.
    if (add_adjacency_cost && a_unit && adjacency_cost_applies(game, a_unit, next))
        step = path_cost_sum(step, naval_cost_entry(game, Game::adjacent_enemy_cost_entry));
    // Clamping comes after the sum, so a negative entry may cheapen a step but not below zero: 1 +
    // (-3) becomes 0.
    return non_negative_step(step);
}

// The body the two step tests share; the queue test alone asks that next is strictly nearer the goal.
bool naval_path_step_open(Game& game, int32_t step_cost, const MapPosition& current, const MapPosition& next,
                          const std::optional<float>& estimate_limit, const std::optional<MapPosition>& goal,
                          const Ref<IntegerMap>& visited, const Ref<IntegerMap>& costs,
                          const NavalAvoidance& avoid) {
    const Ref<Tile> tile = game.tile_at(next);
    // Coast counts as navigable only while some country other than the neutral one controls it;
    // plain land is refused outright.
    const bool navigable =
        tile->type_id == Game::water_tile_type_id ||
        (tile->type_id == Game::land_and_water_tile_type_id && tile->control_id != Game::neutral_country_id);
    if (!navigable) return false;
    // The goal is read only when a limit is given, so a caller that passes a limit must pass a
    // goal too. The comparison is strict: from a tile at distance 5, a neighbour also at 5 is
    // refused here and left to the fallback test.
    if (estimate_limit && !(game.calculate_distance_between_positions(next, *goal) < *estimate_limit))
        return false;
    // Edge rules are consulted only when the step leaves a water tile; one that leaves a coast
    // tile skips them.
    if (game.tile_at(current)->type_id == Game::water_tile_type_id &&
        tile->type_id != Game::land_tile_type_id) {
        const std::optional<int32_t> direction = step_direction(current, next);
        if (direction && naval_edge_rule_closes(tile->edge_id, *direction)) return false;
    }
    // The goal has no exemption from the avoid tests. If one of them refuses it, the search goes
    // on until the queue and the fallback list are both empty.
    if (avoid.enemy_resources && game.adjacent_resource(next, 2, true, false)) return false;
    if (avoid.enemy_land_units && game.adjacent_units(1, next, 2, Game::land_type_id, 0, true, false, false))
        return false;
    if (avoid.enemy_naval_units &&
        game.adjacent_units(1, next, 2, Game::naval_type_id, 0, true, false, false))
        return false;
    if (avoid.friendly_units && held_by_friendly_unit(game, next)) return false;
    // With a cost of 3 at current and a step of 1, a visited neighbour that stands at 5 is taken
    // again at 4, while one already at 4 is refused. Refusing equal costs keeps zero-cost steps
    // from circling for ever.
    return unreached_or_cheaper(*visited, *costs, current, next, step_cost);
}

}  // namespace

// Returns the edges in the order the search took positions up, so dead ends are among them and an
// unreachable goal still leaves a record. The first edge runs from start to itself, and it is the
// only one when start equals goal.
Ref<List<Ref<MapEdge>>> Game::calculate_naval_path_list(const MapPosition& start, const MapPosition& goal,
                                                        const Ref<Unit>& a_unit, bool avoid_enemy_resources,
                                                        bool add_adjacency_cost, bool avoid_enemy_land_units,
                                                        bool avoid_enemy_naval_units,
                                                        bool avoid_friendly_units) try {
    QZ7_COUNT_QUERY("calculate_naval_path_list");
    auto record = make_ref<List<Ref<MapEdge>>>();
    // The step tests below read the same maps the driver writes, so each neighbour is judged by
    // the costs and visits known at that moment.
    PathSearchMaps<int32_t> maps(map_width, map_height);
    run_path_search(
        maps, start, goal,
        [this](const MapPosition& a, const MapPosition& b) {
            return calculate_distance_between_positions(a, b);
        },
        [this](const MapPosition& c, auto&& visit) {
            for_each_unit_path_neighbour(c, map_width, map_height, visit);
        },
        [&](const MapPosition&, const MapPosition& next, int32_t) {
            return naval_step_cost(*this, a_unit, add_adjacency_cost, next);
        },
        [&](int32_t step, const MapPosition& c, const MapPosition& next) {
            return queueable_naval_path_tile(step, c, next, goal, maps.visited, maps.costs, maps.estimates,
                                             avoid_enemy_resources, avoid_enemy_land_units,
                                             avoid_enemy_naval_units, avoid_friendly_units);
        },
        [&](int32_t step, const MapPosition& c, const MapPosition& next) {
            return listable_naval_path_tile(step, c, next, maps.visited, maps.costs, avoid_enemy_resources,
                                            avoid_enemy_land_units, avoid_enemy_naval_units,
                                            avoid_friendly_units);
        },
        [&](const MapPosition& c, const MapPosition& predecessor, int32_t cost) {
            // The cost stored is the running total at c, not the last step: three steps of 1
            // record 1, 2 and 3. A filtered position loses its edge only, as the driver still
            // expands it.
            if (path_edge_recorded(*this, avoid_friendly_units, start, c, predecessor))
                record->extend(MapEdge::make(predecessor, c, static_cast<float>(cost)));
        });
    return record;
}
QZ7_ENGINE_GUARD("calculate_naval_path_list")

bool Game::queueable_naval_path_tile(int32_t step_cost, const MapPosition& current, const MapPosition& next,
                                     const MapPosition& goal, const Ref<IntegerMap>& visited,
                                     const Ref<IntegerMap>& costs, const Ref<RealMap>& estimates,
                                     bool avoid_enemy_resources, bool avoid_enemy_land_units,
                                     bool avoid_enemy_naval_units, bool avoid_friendly_units) try {
    const NavalAvoidance avoid{avoid_enemy_resources, avoid_enemy_land_units, avoid_enemy_naval_units,
                               avoid_friendly_units};
    // The estimate at current was written when the search reached it, so it is current's own
    // distance to the goal and serves as the limit next must beat.
    return naval_path_step_open(*this, step_cost, current, next, estimates->item(current), goal, visited,
                                costs, avoid);
}
QZ7_ENGINE_GUARD("queueable_naval_path_tile")

bool Game::listable_naval_path_tile(int32_t step_cost, const MapPosition& current, const MapPosition& next,
                                    const Ref<IntegerMap>& visited, const Ref<IntegerMap>& costs,
                                    bool avoid_enemy_resources, bool avoid_enemy_land_units,
                                    bool avoid_enemy_naval_units, bool avoid_friendly_units) try {
    const NavalAvoidance avoid{avoid_enemy_resources, avoid_enemy_land_units, avoid_enemy_naval_units,
                               avoid_friendly_units};
    // Without a limit or a goal the distance test drops out, which lets the search move sideways
    // or away from the goal to get round an obstacle. Every other rule stays as in the queue test.
    return naval_path_step_open(*this, step_cost, current, next, std::nullopt, std::nullopt, visited, costs,
                                avoid);
}
QZ7_ENGINE_GUARD("listable_naval_path_tile")

}  // namespace qz7
