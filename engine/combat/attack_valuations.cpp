// The computer compares attacks by their estimated losses, counting the fire of one enemy unit that
// would join the target's: anti-aircraft guns or an interceptor against flyers, artillery against
// ground troops. The supporting unit fires at the attacker as at an exposed target.
#include "engine/combat/combat_values.h"
#include "engine/core/error_log.h"
#include "engine/core/query_counters.h"
#include "engine/game.h"

namespace qz7 {

namespace {

using combat::is_one_of;

// The bar for a target to answer by itself: at least 5 strength and some action points left.
bool fresh(const Unit& u) { return u.strength >= 5 && u.action_points != 0; }

// The target itself would rise to meet a heavy bomber or an airship.
bool can_intercept(const Ref<Unit>& target) {
    if (!target) return false;
    bool interceptor = false;
    // Only air fleets and carriers can qualify. A carrier must pass two tests, `mode` 0 and
    // `cap_mode` 0 or 1; any other type keeps `interceptor` false.
    if (const auto* fleet = dynamic_cast<const AirFleet*>(target.get()))
        interceptor = fleet->mode == 0 || fleet->mode == 1;
    else if (const auto* carrier = dynamic_cast<const Carrier*>(target.get()))
        interceptor = carrier->mode == 0 && (carrier->cap_mode == 0 || carrier->cap_mode == 1);
    return interceptor && target->supply > 0 && fresh(*target);
}

// The -1 keeps units that are not carriers from matching the comparison with mode 0 in
// supporting_fire_position.
int32_t carrier_mode_of(const Unit& u) {
    const auto* carrier = dynamic_cast<const Carrier*>(&u);
    return carrier != nullptr ? carrier->mode : -1;
}

}  // namespace

// Tries anti-aircraft guns, then interceptors, then artillery, and returns the first position
// found, so at most one unit supports the target. An empty result means the attack meets the
// target alone. The attacker's tile must hold a unit; the target's may be empty, as in an attack
// on a bare resource.
std::optional<MapPosition> Game::supporting_fire_position(const MapPosition& attacker_position,
                                                          const MapPosition& defender_position) {
    const Ref<Unit> attacker = unit_at(attacker_position);
    const Ref<Unit> target = unit_at(defender_position);
    const Ref<Tile> tile = tile_at(defender_position);
    const int32_t k = attacker->id;
    const bool balloon = k == airships_id && attacker->combat_target_info->spla != 100;

    if (is_one_of(k, {13, 14, 15, 19}) || balloon) {
        // With no unit on the target tile, the holder of the tile stands in as the defending
        // country.
        const int32_t c = target ? target->control_id : tile->control_id;
        const bool covered = enemy_anti_air_within_range_of_position(defender_position, attacker->country_id, c, true);
        // A gun in range takes precedence; the target answers for itself only when none covers it
        // and it is fresh.
        if (covered || (target && target->id == anti_air_id && fresh(*target))) {
            const std::optional<MapPosition> s =
                covered ? enemy_anti_air_position_within_range_of_position(defender_position, attacker->country_id,
                                                                           c, true)
                        : std::optional<MapPosition>(defender_position);
            // Should the search yield no position, the attack still goes on to the interceptor
            // test.
            if (s) return s;
        }
    }

    const bool slow_airship = balloon && !campaign->tuvo;
    const bool fleet_in_range =
        (is_one_of(k, {13, 14, 15, 19}) || slow_airship) &&
        enemy_air_fleet_within_range_of_position(defender_position, attacker->country_id, true, true, true, false,
                                                 false);
    // A target that rises itself matters only against strategic bombers and slow airships, not
    // against the other flyers listed above.
    const bool target_rises = (k == strategic_bombers_id || slow_airship) && can_intercept(target);
    if (fleet_in_range || target_rises) {
        const std::optional<MapPosition> s =
            fleet_in_range ? enemy_air_fleet_position_within_range_of_position(
                                 defender_position, attacker->country_id, true, true, true, false, false)
                           : std::optional<MapPosition>(defender_position);
        // Once an interceptor is in play, each path of this block returns, so artillery is no
        // longer considered.
        if (!s) return std::nullopt;
        // These attackers face the interceptor directly, without a search for an escort.
        if (k == air_fleet_id || slow_airship || carrier_mode_of(*attacker) == 0) return s;
        // Bombers meet the interceptor only when no escort of their side can reach the target.
        const Ref<Unit> interceptor = unit_at(*s);
        if (!friendly_air_fleet_within_range_of_position(defender_position, interceptor->control_id,
                                                         attacker->control_id, false, true, false, true, false))
            return s;
        return std::nullopt;
    }

    if (is_one_of(k, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 21})) {
        // Range is measured to the attacker's tile, where the shells would land; the flyer tests
        // above measure to the target's tile.
        const bool covered =
            enemy_artillery_within_range_of_position(attacker_position, attacker->country_id, tile->control_id, true);
        if (covered || (target && target->id == artillery_id && fresh(*target) && target->strikes != 0)) {
            // No other gun covers the target, so the target, itself artillery with strikes left,
            // gives the supporting fire.
            if (!covered) return defender_position;
            return enemy_artillery_position_within_range_of_position(attacker_position, attacker->country_id,
                                                                     tile->control_id, true);
        }
    }
    return std::nullopt;
}

// Adds the support's fire to the direct losses: 3 from the target and 2 from a supporting gun give
// 5.
int32_t Game::calcluate_total_attacker_losses(const MapPosition& attacker_position,
                                              const MapPosition& defender_position, bool ai_estimate,
                                              bool attacker_moved, bool resource_attack) try {
    QZ7_COUNT_QUERY("calcluate_total_attacker_losses");
    const std::optional<MapPosition> s = supporting_fire_position(attacker_position, defender_position);
    const int32_t a = calculate_estimated_attacker_losses(attacker_position, defender_position, ai_estimate,
                                                          attacker_moved, resource_attack);
    if (!s) return a;
    // The roles turn here: the supporter is passed as attacker and the attacker's tile as
    // defender, so the "defender losses" returned are those of the attacking unit.
    return a + calculate_estimated_defender_losses(*s, attacker_position, ai_estimate, attacker_moved, true, false);
} QZ7_ENGINE_GUARD("calcluate_total_attacker_losses")

int32_t Game::calcluate_defender_minus_attacker_attack_value(const MapPosition& attacker_position,
                                                             const MapPosition& defender_position,
                                                             bool ai_estimate, bool attacker_moved,
                                                             bool resource_attack) try {
    // Damage dealt minus damage taken, support included: 4 dealt, 2 taken from the target and 1
    // from the supporter give 1. A positive value favours the attack.
    QZ7_COUNT_QUERY("calcluate_defender_minus_attacker_attack_value");
    const std::optional<MapPosition> s = supporting_fire_position(attacker_position, defender_position);
    const int32_t d = calculate_estimated_defender_losses(attacker_position, defender_position, ai_estimate,
                                                          attacker_moved, false, resource_attack);
    const int32_t a = calculate_estimated_attacker_losses(attacker_position, defender_position, ai_estimate,
                                                          attacker_moved, resource_attack);
    if (!s) return d - a;
    return d - a - calculate_estimated_defender_losses(*s, attacker_position, ai_estimate, attacker_moved, true, false);
} QZ7_ENGINE_GUARD("calcluate_defender_minus_attacker_attack_value")

int32_t Game::calcluate_return_fire_value(const MapPosition& attacker_position,
                                          const MapPosition& defender_position, bool ai_estimate,
                                          bool attacker_moved) try {
    // Plays two rounds, the attack and then a counterattack by the target, and returns the
    // target's losses minus the attacker's. Supporting fire is not counted.
    QZ7_COUNT_QUERY("calcluate_return_fire_value");
    const Ref<Unit> attacker = unit_at(attacker_position);
    const Ref<Unit> target = unit_at(defender_position);
    // An empty target tile or an attacker of one of these ids gives 0, the same value as an even
    // exchange.
    if (!target || is_one_of(attacker->id, {9, 10, 11, 15, 16, 17, 18, 23})) return 0;

    // The exchange is played on the units themselves; their strengths go back however it ends.
    struct Restore {
        Unit& a;
        Unit& d;
        int32_t a_strength;
        int32_t d_strength;
        // Running as a destructor, this puts the strengths back on a normal return and also when
        // an estimate throws. The units are held by `attacker` and `target`, declared earlier and
        // so destroyed later, which keeps both references valid.
        ~Restore() {
            a.set_strength(a_strength);
            d.set_strength(d_strength);
        }
    } restore{*attacker, *target, attacker->strength, target->strength};

    const int32_t a1 = calculate_estimated_attacker_losses(attacker_position, defender_position, ai_estimate,
                                                           attacker_moved, false);
    // The attacker's loss is taken off before `d1` is estimated, so it strikes with what is left:
    // 8 strength and a loss of 3 leave 5. The order of these steps changes the result. Strength
    // stops at 0.
    attacker->set_strength(restore.a_strength - a1 < 0 ? 0 : restore.a_strength - a1);
    const int32_t d1 = calculate_estimated_defender_losses(attacker_position, defender_position, ai_estimate,
                                                           attacker_moved, false, false);
    target->set_strength(restore.d_strength - d1 < 0 ? 0 : restore.d_strength - d1);
    // In the second round the positions are swapped, so the defender losses are now the original
    // attacker's, and `d2` below is what the target loses. Both estimates start from the strengths
    // left by the first round.
    const int32_t a2 = calculate_estimated_defender_losses(defender_position, attacker_position, false, false, false,
                                                           false);
    const int32_t d2 = calculate_estimated_attacker_losses(defender_position, attacker_position, false, false, false);
    // Target losses of 2 and 1 against attacker losses of 3 and 1 give -1, an exchange that costs
    // the attacker more. The sum is formed before the strengths are put back.
    return (d1 + d2) - (a1 + a2);
} QZ7_ENGINE_GUARD("calcluate_return_fire_value")

}  // namespace qz7
