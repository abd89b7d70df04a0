// What a unit can attack from the tile where it stands. Units that strike only next door follow the
// coastlines and edges of the tiles; everything with a longer reach covers every tile within it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/query_counters.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/ranges/range_flood.h"
#include "engine/ranges/range_steps.h"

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

// The step test once the unit's reach is known; distance_from() and to_reached() as the fill holds them.
template <class DistanceFrom, class Reached>
bool strike_step_open(Game& game, const Ref<Unit>& a_unit, int32_t reach, int32_t step_cost, const MapPosition& from,
                      const MapPosition& to, DistanceFrom&& distance_from, Reached&& to_reached) {
    const bool accepted = distance_from() + step_cost <= reach && !to_reached();
    if (!accepted || reach != 1) return accepted;
    const int32_t from_kind = game.tile_at(from)->type_id;
    const int32_t to_kind = game.tile_at(to)->type_id;
    if (a_unit->type_id == Game::naval_type_id && a_unit->id != Game::carrier_id) {
        if (from_kind != Game::land_tile_type_id && to_kind != Game::land_tile_type_id)
            return game.valid_adjacent_tile(from, to, Game::naval_type_id, Game::naval_type_id);
    } else if (a_unit->type_id == Game::land_type_id && follows_edges_on_land(a_unit->id)) {
        if (from_kind != Game::water_tile_type_id && to_kind != Game::water_tile_type_id) {
            return game.valid_adjacent_tile(from, to, Game::land_type_id, Game::land_type_id);
        } else if (from_kind != Game::water_tile_type_id) {
            return game.valid_adjacent_tile(from, to, Game::land_type_id, Game::naval_type_id);
        }
    }
    return accepted;
}

// The strike fill from the unit's tile; taken(f) sees every position the fill takes up, start included.
template <class Taken>
void strike_fill(Game& game, const MapPosition& p, const Ref<Unit>& u, Taken&& taken) {
    // A carrier without its air group strikes nowhere.
    if (u && u->id == Game::carrier_id && u->strength == 0) return;
    // A reach of 1 takes up the start and the neighbours its edge test lets through, in the walk's order,
    // and no more: the fill without its queue and marks. Debug builds check it against the fill.
    if (shortcuts_on() && u && p.x >= 0 && p.y >= 0 && p.x < game.map_width && p.y < game.map_height) {
        const int32_t r = as_routine(game.execution_path, "queable_unit_strike_range_tile",
                                     [&] { return game.effective_strike_range(u, p); });
        if (r == 1) {
            std::array<MapPosition, 9> tiles;
            size_t count = 0;
            tiles[count++] = p;
            range_neighbours(game.map_width, game.map_height)(p, [&](const MapPosition& t, Direction) {
                if (as_routine(game.execution_path, "queable_unit_strike_range_tile", [&] {
                        return strike_step_open(game, u, 1, 1, p, t, [] { return 0; }, [] { return false; });
                    }))
                    tiles[count++] = t;
            });
#ifndef NDEBUG
            std::vector<MapPosition> filled;
            breadth_first_fill<int32_t>(
                game.map_width, game.map_height, p, range_neighbours(game.map_width, game.map_height),
                [&](const MapPosition& f, int32_t) {
                    filled.push_back(f);
                    return false;
                },
                [&](const MapPosition& f, const MapPosition& t, Direction, int32_t distance, const int32_t* known) {
                    return queued_cost(strike_step_open(game, u, 1, 1, f, t, [&] { return distance; },
                                                        [&] { return known != nullptr; }),
                                       distance + 1);
                });
            if (!std::equal(tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(count), filled.begin(),
                            filled.end()))
                throw RuntimeFailure("the strike tiles next to " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                     " differ from the fill's");
#endif
            for (size_t k = 0; k < count; ++k) taken(tiles[k]);
            return;
        }
    }
    // The unit's reach is the same for every step, so the fill works it out at its first step.
    std::optional<int32_t> reach;
    breadth_first_fill<int32_t>(
        game.map_width, game.map_height, p, range_neighbours(game.map_width, game.map_height),
        [&](const MapPosition& f, int32_t) {
            taken(f);
            return false;
        },
        [&](const MapPosition& f, const MapPosition& t, Direction, int32_t distance, const int32_t* known) {
            return queued_cost(as_routine(game.execution_path, "queable_unit_strike_range_tile", [&] {
                                   if (!reach) reach = game.effective_strike_range(u, p);
                                   return strike_step_open(game, u, *reach, 1, f, t, [&] { return distance; }, [&] { return known != nullptr; });
                               }),
                               distance + 1);
        });
}

}  // namespace


int32_t Game::effective_strike_range(const Ref<Unit>& a_unit, const MapPosition& start) {
    return grounded_by_weather(a_unit, start) ? 0 : strike_range_of(a_unit);
}

bool Game::queable_unit_strike_range_tile(const Ref<Unit>& a_unit, int32_t step_cost, const MapPosition& start,
                                          const MapPosition& from, const MapPosition& to,
                                          const Ref<IntegerMap>& visited, const Ref<IntegerMap>& distances) try {
    const int32_t r = effective_strike_range(a_unit, start);
    return strike_step_open(*this, a_unit, r, step_cost, from, to, [&] { return distances->item(from); },
                            [&] { return visited->item(to) != 0; });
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

bool strike_range_has(Game& game, const Ref<Unit>& a_unit, const MapPosition& from, const MapPosition& target) try {
    QZ7_COUNT_QUERY("calculate_unit_strike_range_list");
    // Every step of the fill goes one tile further and it takes no more steps than the unit's reach, at
    // most its strike range: a target further off is out of it. Debug builds fill all the same.
    const bool out_of_reach =
        shortcuts_on() && a_unit &&
        static_cast<double>(game.calculate_distance_between_positions(from, target)) >
            std::floor(static_cast<double>(a_unit->combat_target_info->sr));
#ifdef NDEBUG
    if (out_of_reach) return false;
#endif
    bool found = false;
    strike_fill(game, from, a_unit, [&](const MapPosition& f) { found = found || (f == target && f != from); });
    if (out_of_reach && found)
        throw RuntimeFailure("the strike fill from " + std::to_string(from.x) + "," + std::to_string(from.y) +
                             " took a target beyond the unit's strike range");
    return found;
} catch (...) {
    engine_failure(game.execution_path, "calculate_unit_strike_range_list");
}

bool best_attack_strikes_possible(Game& game, const Ref<Unit>& a_unit, const MapPosition& from,
                                  const Ref<PositionList>& excluded, const Ref<PositionList>& candidates,
                                  const std::optional<MapPosition>& target) try {
    // A unit the strike list may take is one combatable_units can find against the attacker: an enemy
    // of its country or one of the other side (the attacker's own and its side's never are).
    const int32_t side = game.alignment_of(a_unit->country_id);
    const auto foe_there = [&](const MapPosition& f) {
        if (f == from || !game.has_unit(f)) return false;
        const Ref<Unit> d = game.unit_at(f);
        return game.alignment_of(d->country_id) != side || game.enemy_unit_of_country(d, a_unit->country_id);
    };
    const auto may_hold = [&](const MapPosition& f) {
        if (target && f != *target) return false;
        const bool enemy_resource_there =
            game.has_resource(f) && game.enemy_tile_of_country(game.tile_at(f), a_unit->country_id);
        return (enemy_resource_there || foe_there(f)) && (!excluded || !excluded->has(f));
    };
    if (candidates) {
        const int32_t r = game.effective_strike_range(a_unit, from);
        if (r == 0) return false;
        for (const MapPosition& c : *candidates)
            if ((!excluded || !excluded->has(c)) &&
                (!target || c == *target) &&
                game.calculate_distance_between_positions(c, from) <= static_cast<float>(r))
                return true;
        return false;
    }
    // A fill of reach 0 or 1 takes up no tile beyond the start's neighbours: with nothing there, it
    // need not be made.
    if (game.effective_strike_range(a_unit, from) <= 1) {
        bool near = may_hold(from);
        range_neighbours(game.map_width, game.map_height)(
            from, [&](const MapPosition& n, Direction) { near = near || may_hold(n); });
        if (!near) return false;
    }
    bool possible = false;
    strike_fill(game, from, a_unit, [&](const MapPosition& f) { possible = possible || may_hold(f); });
    return possible;
} catch (...) {
    engine_failure(game.execution_path, "calculate_best_attack_unit_strike_range_list");
}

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
