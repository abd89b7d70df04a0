// What a unit can attack from the tile where it stands. Units that strike only next door follow the
// coastlines and edges of the tiles; everything with a longer reach covers every tile within it.
#include <deque>

#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"
#include "engine/ranges/range_walk.h"

namespace qz7 {

namespace {

bool follows_edges_on_land(int32_t unit_type) {
    switch (unit_type) {
        case Game::air_fleet_id:
        case Game::tactical_bombers_id:
        case Game::strategic_bombers_id:
        case Game::artillery_id:
        case Game::airships_id:
            return false;
        default:
            return true;
    }
}

// The strike fill from the unit's tile; taken(f) sees every position the fill takes up, start included.
template <class Taken>
void strike_fill(Game& game, const MapPosition& p, const Ref<Unit>& u, Taken&& taken) {
    auto visited = IntegerMap::make(game.map_width, game.map_height);
    auto distances = IntegerMap::make(game.map_width, game.map_height);
    std::deque<MapPosition> queue{p};
    // A carrier without its air group strikes nowhere.
    const bool spent_carrier = u && u->id == Game::carrier_id && u->strength == 0;
    while (!queue.empty() && !spent_carrier) {
        const MapPosition f = queue.front();
        visited->put(1, f);
        queue.pop_front();
        taken(f);
        for_each_range_neighbour(f, game.map_width, game.map_height, [&](Direction, const MapPosition& t) {
            if (game.queable_unit_strike_range_tile(u, 1, p, f, t, visited, distances)) {
                visited->put(1, t);
                queue.push_back(t);
                distances->put(distances->item(f) + 1, t);
            }
        });
    }
}

}  // namespace

int32_t Game::effective_strike_range(const Ref<Unit>& a_unit, const MapPosition& start) {
    return grounded_by_weather(a_unit, start) ? 0 : strike_range_of(a_unit);
}

bool Game::queable_unit_strike_range_tile(const Ref<Unit>& a_unit, int32_t step_cost, const MapPosition& start,
                                          const MapPosition& from, const MapPosition& to,
                                          const Ref<IntegerMap>& visited, const Ref<IntegerMap>& distances) try {
    const int32_t r = effective_strike_range(a_unit, start);
    bool accepted = distances->item(from) + step_cost <= r && visited->item(to) == 0;
    if (!accepted || r != 1) return accepted;
    const int32_t from_kind = tile_at(from)->type_id;
    const int32_t to_kind = tile_at(to)->type_id;
    if (a_unit->type_id == naval_type_id && a_unit->id != carrier_id) {
        if (from_kind != land_tile_type_id && to_kind != land_tile_type_id)
            accepted = valid_adjacent_tile(from, to, naval_type_id, naval_type_id);
    } else if (a_unit->type_id == land_type_id && follows_edges_on_land(a_unit->id)) {
        if (from_kind != water_tile_type_id && to_kind != water_tile_type_id) {
            accepted = valid_adjacent_tile(from, to, land_type_id, land_type_id);
        } else if (from_kind != water_tile_type_id) {
            accepted = valid_adjacent_tile(from, to, land_type_id, naval_type_id);
        }
    }
    return accepted;
} QZ7_ENGINE_GUARD("queable_unit_strike_range_tile")

Ref<PositionList> Game::calculate_unit_strike_range_list(const MapPosition& position) try {
    QZ7_COUNT_QUERY("calculate_unit_strike_range_list");
    auto result = make_ref<PositionList>();
    result->compare_objects();
    strike_fill(*this, position, unit_at(position), [&](const MapPosition& f) {
        if (f != position) result->extend(f);
    });
    return result;
} QZ7_ENGINE_GUARD("calculate_unit_strike_range_list")

Ref<PositionList> Game::calculate_best_attack_unit_strike_range_list(const MapPosition& position,
                                                                     const Ref<PositionList>& excluded,
                                                                     const Ref<PositionList>& candidates) try {
    auto result = make_ref<PositionList>();
    result->compare_objects();
    const Ref<Unit> u = unit_at(position);
    if (candidates) {
        const int32_t r = effective_strike_range(u, position);
        candidates->start();
        while (!candidates->after() && r != 0) {
            const MapPosition c = candidates->item();
            if ((!excluded || !excluded->has(c)) &&
                calculate_distance_between_positions(c, position) <= static_cast<float>(r))
                result->extend(c);
            candidates->forth();
        }
        return result;
    }
    strike_fill(*this, position, u, [&](const MapPosition& f) {
        if (excluded && excluded->has(f)) return;
        const bool enemy_resource_there = has_resource(f) && enemy_tile_of_country(tile_at(f), u->country_id);
        if (enemy_resource_there || (has_unit(f) && combatable_units(position, f))) result->extend(f);
    });
    return result;
} QZ7_ENGINE_GUARD("calculate_best_attack_unit_strike_range_list")

}  // namespace qz7
