// Whether the computer's ground forces can carry an attack to a position: the offensive variant of
// the reach search, and the tests around a plan's goal and the tiles from which it can be attacked.
#include <array>

#include "engine/core/error_log.h"
#include "engine/game.h"

namespace qz7 {

namespace {

// The ground unit types, in the order in which the queries try them.
constexpr std::array<int32_t, 8> ground_types = {1, 2, 3, 4, 5, 6, 12, 21};
// Not the same set as ground_types: 1 and 4 are absent and 7 is added, so a change to one list
// does not carry over to the other.
constexpr std::array<int32_t, 7> attack_position_types = {2, 3, 5, 6, 7, 12, 21};

// A tile without a plan, or with the offensive plan itself, counts as free.
bool in_other_plan(Game& game, const MapPosition& position) {
    const Ref<PlanEvent> plan = game.campaign->plan_map->item(position);
    return plan && plan->id != Game::offensive_plan_id;
}

}  // namespace

// The cheap tests come first; the range queries, up to eight, run only for a unit on a resource
// whose id is above mine_id, which is held back once one of them finds an enemy. A strength of 5
// is refused, 6 passes.
bool Game::offensive_candidate(const Ref<Unit>& a_unit, const MapPosition& position) {
    if (in_other_plan(*this, position)) return false;
    if (a_unit->strength <= 5) return false;
    const Ref<Resource> holding = resource_at(position);
    if (!holding || holding->id <= mine_id) return true;
    for (int32_t k : ground_types) {
        if (enemy_units_within_range_of_position(1, position, a_unit->country_id, k, 1.0f, true, true)) return false;
    }
    return true;
}

bool Game::offensive_units_within_range_of_position(int32_t count, const MapPosition& target, int32_t unit_type,
                                                    int32_t country_id, int32_t range, bool strike) try {
    return count_reaching_units(count, target, unit_type, country_id, range, strike, true);
} QZ7_ENGINE_GUARD("offensive_units_within_range_of_position")

bool Game::offensive_friendly_units_within_range_of_position(int32_t count, const MapPosition& target,
                                                             int32_t unit_type, float range_factor,
                                                             bool mobilized_only, bool strike) try {
    const int32_t side = campaign->axis_turn ? axis_alignment : allied_alignment;
    for (int32_t c = first_major_country_id; c <= last_major_country_id; ++c) {
        const Country& k = *country(c);
        if (k.alignment != side || (mobilized_only && k.mobilization != 100)) continue;
        const int32_t r = country_unit_reach(c, unit_type, range_factor, strike);
        // Each country is asked for the whole count on its own; units of two countries are not
        // added together to meet it.
        if (offensive_units_within_range_of_position(count, target, unit_type, c, r, strike)) return true;
    }
    return false;
} QZ7_ENGINE_GUARD("offensive_friendly_units_within_range_of_position")

bool Game::friendly_units_within_range_of_offensive_goal_position(const MapPosition& goal) try {
    for (int32_t k : ground_types) {
        if (friendly_units_within_range_of_position(1, goal, k, 1.0f, true, false)) return true;
    }
    // Made only when no type reaches the goal itself. With three free tiles the worst case is 8 +
    // 3 * 8 = 32 queries; with none the answer is false.
    const Ref<PositionList> around = adjacent_empty_tile_list(goal, land_type_id, land_type_id, false);
    for (const MapPosition& p : *around) {
        for (int32_t k : ground_types) {
            if (friendly_units_within_range_of_position(1, p, k, 1.0f, true, false)) return true;
        }
    }
    return false;
} QZ7_ENGINE_GUARD("friendly_units_within_range_of_offensive_goal_position")

bool Game::friendly_units_within_range_of_current_attack_position(const MapPosition& attack_position,
                                                                  const MapPosition& goal) try {
    auto free = make_ref<PositionList>();
    if (adjacent_empty_tile(goal, land_type_id, land_type_id, false)) {
        free = adjacent_empty_tile_list(goal, land_type_id, land_type_id, false);
        free->compare_objects();
        // The attack position must leave the list: the loop below would otherwise find its own
        // units there again and prune them all.
        free->prune(attack_position);
    }
    bool result = false;
    for (int32_t k : attack_position_types) {
        if (result) break;
        if (k == cavalry_id && campaign->tuvo) continue;
        if (!friendly_units_within_range_of_position(1, attack_position, k, 1.0f, true, false)) continue;
        const Ref<PositionList> units = friendly_unit_position_within_range_of_position(attack_position, k, 1.0f,
                                                                                        true, false);
        units->compare_objects();
        // Units that could as well attack from another free tile do not depend on this one.
        for (const MapPosition& p : *free) {
            if (!friendly_units_within_range_of_position(1, p, k, 1.0f, true, false)) continue;
            const Ref<PositionList> elsewhere = friendly_unit_position_within_range_of_position(p, k, 1.0f, true,
                                                                                                false);
            // If units A and B reach the attack position and A also reaches p, only B stays.
            for (const MapPosition& q : *elsewhere) units->prune(q);
        }
        // Backwards, because a removal shifts the later entries: going forwards, removing the
        // second of three would make the walk skip the old third.
        for (int32_t i = units->count(); i >= 1; --i) {
            if (in_other_plan(*this, units->i_th(i))) units->remove_i_th(i);
        }
        for (const MapPosition& p : *units) {
            // A unit exactly one step from the goal does not count, since it already stands next
            // to it. One unit at another distance settles the answer; an empty list leaves it
            // false.
            result = calculate_distance_between_positions(goal, p) != 1.0f;
            if (result) break;
        }
    }
    return result;
} QZ7_ENGINE_GUARD("friendly_units_within_range_of_current_attack_position")

}  // namespace qz7
