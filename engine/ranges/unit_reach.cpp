// Whether units of one type can get at a position this turn, by moving onto it or, when asked, by
// striking it from a tile they can reach: for one controlling country and for the majors of a side.
// The search fans out from the target, so only units the target's surroundings connect to are tried.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/error_log.h"
#include "engine/core/failure.h"
#include "engine/core/numeric.h"
#include "engine/core/query_counters.h"
#include "engine/core/shortcuts.h"
#include "engine/game.h"
#include "engine/game/unit_index.h"
#include "engine/game/unit_map_guard.h"
#include "engine/ranges/range_steps.h"

namespace qz7 {

namespace {

int32_t search_mode_of(int32_t unit_type) {
    return (unit_type >= 0 && unit_type <= 15) || unit_type == Game::partisans_id ? Game::land_type_id
                                                                                   : Game::naval_type_id;
}

// The target cell empty, the fog of war off and the unit's action points as the test sets them, for
// the length of one unit's test; put back however the test ends.
class ReachTestState {
public:
    ReachTestState(Game& game, const Ref<Unit>& u, const MapPosition& target)
        : game_(game), unit_(u), action_points_(u->action_points), fog_of_war_(game.options->fog_of_war),
          cell_(game) {
        cell_.lift(target);
        game_.options->set_fog_of_war(false);
    }
    ~ReachTestState() {
        unit_->set_action_points(action_points_);
        game_.options->set_fog_of_war(fog_of_war_);
    }
    ReachTestState(const ReachTestState&) = delete;
    ReachTestState& operator=(const ReachTestState&) = delete;

private:
    Game& game_;
    Ref<Unit> unit_;
    int32_t action_points_;
    bool fog_of_war_;
    UnitMapGuard cell_;  // the target's occupant comes back last
};

bool busy_for_estimate(const Unit& u) {
    if (const auto* e = dynamic_cast<const Engineers*>(&u)) return e->id == Game::engineers_id && e->fortification_start_date;
    if (const auto* p = dynamic_cast<const Paratroops*>(&u)) return p->id == Game::paratroops_id && p->prepared;
    return false;
}

}  // namespace

bool Game::unit_reaches_position(const Ref<Unit>& a_unit, const MapPosition& from, const MapPosition& target,
                                 bool strike, bool estimate_mode, bool with_quick_logic) {
    ReachTestState state(*this, a_unit, target);
    // Engineers at work and paratroops readied for a drop stay where they are this turn.
    if (estimate_mode && friendly_unit(a_unit) && busy_for_estimate(*a_unit)) a_unit->set_action_points(0);
    if (with_quick_logic) {
        const float d = calculate_distance_between_positions(from, target);
        if (d <= static_cast<float>(a_unit->action_points)) return true;
        return strike && d <= static_cast<float>(a_unit->action_points + strike_range_of(a_unit));
    }
    const bool other_side = estimate_mode && !friendly_unit(a_unit);
    Ref<List<Ref<MapEdge>>> moves;
    if (shortcuts_on()) {
        // The flood stops where it takes the target: the rest of the range could not change the answer.
        moves = movement_range_unless_reaching(*this, a_unit, other_side, from, target);
        if (!moves) return true;
    } else {
        moves = other_side
                    ? calculate_unit_movement_range_list_for_ai_enemy_units(a_unit, from, make_ref<PositionList>())
                    : calculate_unit_movement_range_list(a_unit, from, make_ref<PositionList>());
    }
    if (edge_list_has_map_position(moves, target)) return true;
    if (!strike) return false;
    for (const Ref<MapEdge>& e : *moves) {
        if (strike_range_has(*this, a_unit, e->node2, target)) return true;
    }
    return false;
}

namespace {

// Whether the search would test the unit standing at p: one of the type and controlling country in
// the target's area.
bool candidate_at(Game& game, const MapPosition& target, const MapPosition& p, int32_t unit_type,
                  int32_t country_id) {
    if (!game.has_unit(p)) return false;
    const Ref<Unit>& u = game.campaign->unit_map->item(p);
    const bool same_area =
        (u->type_id == Game::land_type_id &&
         game.land_connection_map->item(target) == game.land_connection_map->item(p)) ||
        (u->type_id == Game::naval_type_id &&
         game.naval_connection_map->item(target) == game.naval_connection_map->item(p));
    return u->id == unit_type && u->control_id == country_id && same_area;
}

// Whether a unit the search would test stands within range steps of the target, where every tile of
// its fill lies (a step goes one tile further, and no tile lies more than two columns a step away),
// found among the tiles that hold a unit. Debug builds check a refusal against the fill.
bool candidate_within(Game& game, const MapPosition& target, int32_t unit_type, int32_t country_id, int32_t range,
                      int32_t mode) {
    const std::vector<MapPosition>& held = game.prepared_unit_index().units(game);
    const int32_t steps = std::max(range, 0);  // the fill takes its start whatever the range
    const int64_t span = 2 * static_cast<int64_t>(steps);
    const auto first_column = static_cast<int32_t>(std::max<int64_t>(target.x - span, INT32_MIN));
    const int64_t last_column = target.x + span;
    const Map<Ref<Unit>>& units = *game.campaign->unit_map;
    for (auto at = std::lower_bound(held.begin(), held.end(), MapPosition{first_column, INT32_MIN}, before_in_scan);
         at != held.end() && at->x <= last_column; ++at) {
        // A step goes at most one row, so a tile more rows off than the range lies beyond it: the index
        // alone refuses most of the columns' units, before a read of the unit.
        if (static_cast<int64_t>(at->y) - target.y > steps || static_cast<int64_t>(target.y) - at->y > steps)
            continue;
        const Unit* u = units.item(*at).get();
        if (u == nullptr || u->id != unit_type || u->control_id != country_id) continue;
        if (static_cast<double>(game.calculate_distance_between_positions(*at, target)) <= static_cast<double>(steps) &&
            candidate_at(game, target, *at, unit_type, country_id))
            return true;
    }
#ifndef NDEBUG
    for (const MapPosition& p : *unit_step_tiles(game, target, range, mode))
        if (candidate_at(game, target, p, unit_type, country_id))
            throw RuntimeFailure("a unit the reach test of " + std::to_string(target.x) + "," +
                                 std::to_string(target.y) + " tries stands beyond its range");
#else
    (void)mode;
#endif
    return false;
}

// The per-country search. tested(p, passed) sees every candidate's outcome and answers whether the
// search may stop.
template <class Tested>
void reach_search(Game& game, const MapPosition& target, int32_t unit_type, int32_t country_id, int32_t range,
                  bool strike, bool offensive, Tested&& tested) {
    const int32_t mode = search_mode_of(unit_type);
    const bool estimate_mode = game.campaign->axis_turn == game.options->axis_ai || game.debug_ai;
    // Without a unit to test near enough, the fill and its walk find nothing.
    if (shortcuts_on() && !candidate_within(game, target, unit_type, country_id, range, mode)) return;
    // The fill reads the tiles alone, so the tests of the units it meets, which lift and place units for
    // a moment, change nothing of it.
    const auto tiles = unit_step_tiles(game, target, range, mode);
    const auto tried = [&](const MapPosition& p) {
        if (!candidate_at(game, target, p, unit_type, country_id)) return false;
        const Ref<Unit> u = game.unit_at(p);
        if (offensive) {
            return game.offensive_candidate(u, p) &&
                   tested(p, game.unit_reaches_position(u, p, target, strike, estimate_mode, false));
        }
        return tested(p, game.unit_reaches_position(u, p, target, strike, estimate_mode, game.quick_logic));
    };
    for (const MapPosition& p : *tiles) {
        if (tried(p)) return;
    }
}

}  // namespace

bool Game::count_reaching_units(int32_t count, const MapPosition& target, int32_t unit_type, int32_t country_id,
                                int32_t range, bool strike, bool offensive) {
    int32_t passes = 0;
    bool done = false;
    reach_search(*this, target, unit_type, country_id, range, strike, offensive,
                 [&](const MapPosition&, bool passed) {
                     if (passed) ++passes;
                     done = passes >= count;
                     return done;
                 });
    return done;
}

bool Game::units_within_range_of_position(int32_t count, const MapPosition& target, int32_t unit_type,
                                          int32_t country_id, int32_t range, bool strike) try {
    return count_reaching_units(count, target, unit_type, country_id, range, strike, false);
} QZ7_ENGINE_GUARD("units_within_range_of_position")

std::optional<MapPosition> Game::unit_position_within_range_of_position(const MapPosition& target,
                                                                        int32_t unit_type, int32_t country_id,
                                                                        int32_t range, bool strike) try {
    std::optional<MapPosition> result;
    reach_search(*this, target, unit_type, country_id, range, strike, false, [&](const MapPosition& p, bool passed) {
        if (passed) result = p;
        return passed;
    });
    return result;
} QZ7_ENGINE_GUARD("unit_position_within_range_of_position")

Ref<PositionList> Game::unit_position_list_within_range_of_position(const MapPosition& target, int32_t unit_type,
                                                                    int32_t country_id, int32_t range,
                                                                    bool strike) try {
    auto result = make_ref<PositionList>();
    result->compare_objects();
    reach_search(*this, target, unit_type, country_id, range, strike, false, [&](const MapPosition& p, bool passed) {
        if (passed) result->extend(p);
        return false;
    });
    return result;
} QZ7_ENGINE_GUARD("unit_position_list_within_range_of_position")

int32_t Game::country_unit_reach(int32_t country_id, int32_t unit_type, float range_factor, bool strike) {
    const Country& c = *country(country_id);
    int32_t bonus = 0;
    switch (unit_type) {
        case 2: case 3: case 4: case 5: case 7: case 8: case 9: case 10: case 12:
            bonus = c.research->level_array->item(motorization);
            break;
        case airships_id:
            if (campaign->tuvo) bonus = c.research->level_array->item(motorization);
            break;
        case amphibious_transport_id:
            bonus = c.research->level_array->item(amphibious_warfare);
            break;
        default:
            break;
    }
    const CombatTargetStruct& values = *c.combat_target_info->item(unit_type);
    const int32_t k = strike ? checked_to_int(std::floor(static_cast<double>(values.sr))) : 0;
    return round_half_away(static_cast<float>(bonus + values.ap + k) * range_factor);
}

bool Game::enemy_units_within_range_of_position(int32_t count, const MapPosition& target, int32_t country_id,
                                                int32_t unit_type, float range_factor, bool at_war,
                                                bool strike) try {
    QZ7_COUNT_QUERY("enemy_units_within_range_of_position");
    const int32_t side = campaign->axis_turn ? allied_alignment : axis_alignment;
    for (int32_t c = first_major_country_id; c <= last_major_country_id; ++c) {
        if (alignment_of(c) != side) continue;
        if (at_war && !at_full_belligerence(country_id, c) && !valid_minor_belligerence(country_id, c)) continue;
        const int32_t r = country_unit_reach(c, unit_type, range_factor, strike);
        if (units_within_range_of_position(count, target, unit_type, c, r, strike)) return true;
    }
    return false;
} QZ7_ENGINE_GUARD("enemy_units_within_range_of_position")

std::optional<MapPosition> Game::enemy_unit_position_within_range_of_position(const MapPosition& target,
                                                                              int32_t country_id,
                                                                              int32_t unit_type,
                                                                              float range_factor, bool at_war,
                                                                              bool strike) try {
    const int32_t side = campaign->axis_turn ? allied_alignment : axis_alignment;
    std::optional<MapPosition> result;
    float best = 0.0f;
    for (int32_t c = first_major_country_id; c <= last_major_country_id; ++c) {
        if (alignment_of(c) != side) continue;
        if (at_war && !at_full_belligerence(country_id, c) && !valid_minor_belligerence(country_id, c)) continue;
        const int32_t r = country_unit_reach(c, unit_type, range_factor, strike);
        if (!units_within_range_of_position(1, target, unit_type, c, r, strike)) continue;
        const std::optional<MapPosition> found = unit_position_within_range_of_position(target, unit_type, c, r, strike);
        if (!found) continue;
        const float readiness = calculate_unit_readiness(unit_at(*found), *found);
        if (readiness > best) {
            best = readiness;
            result = found;
        }
    }
    return result;
} QZ7_ENGINE_GUARD("enemy_unit_position_within_range_of_position")

bool Game::friendly_units_within_range_of_position(int32_t count, const MapPosition& target, int32_t unit_type,
                                                   float range_factor, bool mobilized, bool strike) try {
    const int32_t side = campaign->axis_turn ? axis_alignment : allied_alignment;
    for (int32_t c = first_major_country_id; c <= last_major_country_id; ++c) {
        const Country& k = *country(c);
        if (k.alignment != side || (mobilized && k.mobilization != 100)) continue;
        const int32_t r = country_unit_reach(c, unit_type, range_factor, strike);
        if (units_within_range_of_position(count, target, unit_type, c, r, strike)) return true;
    }
    return false;
} QZ7_ENGINE_GUARD("friendly_units_within_range_of_position")

Ref<PositionList> Game::friendly_unit_position_within_range_of_position(const MapPosition& target,
                                                                        int32_t unit_type, float range_factor,
                                                                        bool mobilized, bool strike) try {
    auto result = make_ref<PositionList>();
    result->compare_objects();
    const int32_t side = campaign->axis_turn ? axis_alignment : allied_alignment;
    for (int32_t c = first_major_country_id; c <= last_major_country_id; ++c) {
        const Country& k = *country(c);
        if (k.alignment != side || (mobilized && k.mobilization != 100)) continue;
        const int32_t r = country_unit_reach(c, unit_type, range_factor, strike);
        if (units_within_range_of_position(1, target, unit_type, c, r, strike))
            result->append(*unit_position_list_within_range_of_position(target, unit_type, c, r, strike));
    }
    return result;
} QZ7_ENGINE_GUARD("friendly_unit_position_within_range_of_position")

}  // namespace qz7
