// One attack resolved for real: the two estimates, spread by chance, evaded by chance, taken from the
// units (or a carrier's air group, or a resource), and what follows for morale, entrenchment,
// experience, supply, headquarters and, last, the countries. The random draws come in a fixed order
// so that a replay and a saved game's random stream give the same combat again.
#include <cmath>

#include "engine/combat/combat_values.h"
#include "engine/core/error_log.h"
#include "engine/core/numeric.h"
#include "engine/game.h"

namespace qz7 {

namespace {

using combat::is_one_of;

// Indices into the campaign's combat_list, read through i_th, so a changed number picks a
// different setting without any error. attacker_spread_entry serves twice: it bounds the spread of
// the attacker's loss and also the random share a carrier takes.
constexpr int32_t attacker_survives_gain_entry = 1;
constexpr int32_t attacker_destroys_gain_entry = 2;
constexpr int32_t direct_defender_gain_entry = 3;
constexpr int32_t ranged_defender_gain_entry = 4;
constexpr int32_t resource_attack_gain_entry = 6;
constexpr int32_t indirect_attacker_gain_entry = 7;
constexpr int32_t hq_attacker_gain_smaller_loss_entry = 8;
constexpr int32_t hq_defender_gain_smaller_loss_entry = 9;
constexpr int32_t hq_attacker_gain_entry = 10;
constexpr int32_t hq_defender_gain_entry = 11;
constexpr int32_t attacker_spread_entry = 13;
constexpr int32_t defender_spread_entry = 14;
constexpr int32_t naval_attacker_supply_entry = 15;
constexpr int32_t naval_defender_supply_entry = 16;

// Takes up to n points from a value; answers what was actually taken.
int32_t take(int32_t& value, int32_t n) {
    // The answer is capped at what was there: 3 points with n = 5 give 3 and leave 0, 10 points
    // with n = 4 give 4 and leave 6. The value thus stops at zero, and callers charge what was
    // really lost.
    if (value <= n) {
        const int32_t taken = value;
        value = 0;
        return taken;
    }
    value -= n;
    return n;
}

int32_t floor_of(float x) { return checked_to_int(std::floor(static_cast<double>(x))); }

}  // namespace

// Both losses are worked out in full before either is subtracted, so the two sides strike at the
// same moment and the attacker's loss does not weaken its own blow. From the first set_strength
// on, the code sees the reduced strengths. An attacker must stand on its tile, and without a unit
// target the defender's tile must hold a resource.
void Game::calculate_and_update_actual_combat_losses_and_values(const MapPosition& attacker_position,
                                                                const MapPosition& defender_position,
                                                                bool ai_estimate, bool attacker_moved,
                                                                bool exposed_target, bool resource_attack,
                                                                bool defender_evades, bool defender_retreats) try {
    const List<float>& entries = *campaign->combat_list;
    const Ref<Unit> attacker = unit_at(attacker_position);
    const Ref<Tile> tile = tile_at(defender_position);
    const Ref<Resource> resource = resource_at(defender_position);
    // In a resource attack the target stays null even when a unit stands on the tile. The later
    // tests on target therefore tell a fight against a unit from one against a resource.
    const Ref<Unit> target = resource_attack ? Ref<Unit>() : unit_at(defender_position);
    const CombatTargetStruct& own = *attacker->combat_target_info;
    auto distance = [&] { return calculate_distance_between_positions(attacker_position, defender_position); };
    // Draws from 1 to 100, so 0 percent cannot succeed and 100 percent cannot fail. The draw is
    // used up even in those two cases, which keeps the random stream in step.
    auto evasion_roll = [&](int32_t percent) { return random_integer(1, 100) <= percent; };

    attacker_suppression = false;
    defender_suppression = false;

    int32_t a = calculate_estimated_attacker_losses(attacker_position, defender_position, ai_estimate,
                                                    attacker_moved, resource_attack);
    const int32_t s = floor_of(entries.i_th(attacker_spread_entry));
    // The spread is even on both sides: an estimate of 4 with s = 2 ends between 2 and 6. An
    // estimate of 1 can drop to -1, hence the cut to zero. Halving for a retreat comes afterwards
    // and rounds down, so 5 becomes 2 and 1 becomes 0.
    a = a + random_integer(-s, s);
    if (a < 0) a = 0;
    if (defender_retreats && a > 0) a = a / 2;

    bool attacker_evaded = false;
    // A loss already at zero skips the evasion draws altogether, so how many random numbers a
    // combat uses depends on the earlier results.
    if (a != 0) {
        if (target && target->type_id == 1)
            attacker_evaded = evasion_roll(own.spla);
        else if (target && target->type_id == 2)
            attacker_evaded = evasion_roll(own.spna);
        // A resource on the tile gives a second chance to evade, also when the target is a unit.
        // The roll stands before the id test on purpose of order: units 16, 17 and 18 use up the
        // draw though its result is dropped, and swapping the two operands would shift every later
        // draw.
        if (!attacker_evaded && resource && tile->type_id == 1)
            attacker_evaded = evasion_roll(own.spla) && !is_one_of(attacker->id, {16, 17, 18});
        if (!attacker_evaded && resource && tile->type_id == 2) attacker_evaded = evasion_roll(own.spna);
        if (attacker_evaded) {
            a = 0;
            // A certain evasion is no feat worth showing.
            if (!combat::attacker_always_evades(*attacker, target.get(), bool(resource), *tile))
                attacker_suppression = true;
        }
    }
    // Out of reach of return fire the loss is removed without setting attacker_suppression, since
    // nothing was evaded.
    if (!attacker_evaded && a != 0 && target &&
        combat::beyond_return_fire(*attacker, *target, *tile, distance(), campaign->tuvo))
        a = 0;

    int32_t d = calculate_estimated_defender_losses(attacker_position, defender_position, ai_estimate,
                                                    attacker_moved, exposed_target, resource_attack);
    const int32_t t = floor_of(entries.i_th(defender_spread_entry));
    d = d + random_integer(-t, t);
    if (d < 0) d = 0;
    // Attackers of other types give the defender no roll and use no draw. A certain evasion, at
    // 100 percent, clears the loss but leaves defender_suppression unset.
    if (d != 0 && target && (attacker->type_id == 1 || attacker->type_id == 2)) {
        const int32_t percent = attacker->type_id == 1 ? target->combat_target_info->spld
                                                       : target->combat_target_info->spnd;
        if (evasion_roll(percent)) {
            d = 0;
            if (percent != 100) defender_suppression = true;
        }
    }
    // This override comes after the draws above, so they are spent whether or not the defender
    // evades by this flag.
    if (defender_evades) {
        d = 0;
        defender_suppression = true;
    }

    int32_t attacker_strength = attacker->strength;
    const int32_t applied_attacker_loss = take(attacker_strength, a);
    attacker->set_strength(attacker_strength);

    // The losses are kept apart because the countries are charged for them separately: the unit or
    // air group, the carrier's hull, and the resource.
    int32_t charged_defender_loss = 0;
    int32_t carrier_ship_loss = 0;
    int32_t applied_resource_loss = 0;
    int32_t resource_strength_before = 0;
    const Ref<Carrier> target_carrier =
        target && target->id == carrier_id ? target.as<Carrier>() : Ref<Carrier>();
    const Ref<Carrier> attacker_carrier = attacker.as<Carrier>();
    // The value -1 marks an attacker that is no carrier, so the tests for modes 0, 1 and 2 below
    // all fail for it.
    const int32_t attacker_mode = attacker_carrier ? attacker_carrier->mode : -1;
    bool carrier_rule_applied = false;
    if (target_carrier) {
        const int32_t r = floor_of(entries.i_th(attacker_spread_entry));
        int32_t air_group = target_carrier->carrier_strength;
        int32_t ship = target_carrier->strength;
        carrier_rule_applied = true;
        if (attacker->id == anti_air_id) {
            carrier_ship_loss = take(ship, d);
        } else if (attacker->id != air_fleet_id && (!attacker_carrier || attacker_mode == 1)) {
            // Guns and bombs hit the planes on deck first; the hull takes a random share.
            charged_defender_loss = take(air_group, d);
            carrier_ship_loss = take(ship, random_integer(0, r));
        } else if (attacker->id == air_fleet_id || attacker_mode == 0) {
            carrier_ship_loss = take(ship, d);
            // The air group is hit only within own.sr, and the random number is drawn only then.
            if (distance() <= own.sr) charged_defender_loss = take(air_group, random_integer(0, r));
        } else if (attacker_mode == 2 && distance() <= own.sr) {
            const int32_t h = round_half_away(static_cast<double>(d) * 0.5);
            charged_defender_loss = take(air_group, h);
            // h + ship - d is the hull left after its part of the damage. With d = 8 and h = 4, a
            // ship of 4 would be left with 0, so it is sunk and its whole strength counts as the
            // loss.
            if (h + ship - d < 1) {
                carrier_ship_loss = ship;
                ship = 0;
            } else {
                ship = ship - d + h;
                carrier_ship_loss = h;
            }
        } else if (attacker_mode == 2) {
            carrier_ship_loss = take(ship, d);
        } else {
            // An attacking carrier in some other mode ends here with nothing taken, and the plain
            // rule below then applies the loss to the ship's strength.
            carrier_rule_applied = false;
        }
        target_carrier->set_carrier_strength(air_group);
        target_carrier->set_strength(ship);
    }
    if (target && !carrier_rule_applied) {
        int32_t strength = target->strength;
        charged_defender_loss = take(strength, d);
        target->set_strength(strength);
        auto* land = dynamic_cast<LandUnit*>(target.get());
        if (strength != 0 && land != nullptr && has_unit(attacker_position)) {
            if (own.dm != 0) {
                const float m = land->morale;
                // The drop scales with the attacker's strength after its own losses. With dm = 10,
                // morale 50 and strength 8 it is 10 * 50 / 100 * 8 / 10 = 4, leaving 46. An
                // attacker at zero changes nothing, and the test below keeps morale from rising.
                const float m2 = m - ((static_cast<float>(own.dm) * m / 100.0f) *
                                      static_cast<float>(attacker->strength) / 10.0f);
                if (m2 < m) land->set_morale(m2);
            }
            const float e = static_cast<float>(land->entrenchment);
            // The test uses the full own.de but the subtraction its floor. With de = 1.5,
            // entrenchment 1 falls to 0 and entrenchment 3 falls to 2.
            if (e - own.de < 0.0f)
                land->set_entrenchment(0);
            else
                land->set_entrenchment(land->entrenchment - floor_of(own.de));
        }
    } else if (!target) {
        // Zero in the map means nothing is noted yet. The strength is stored before this hit is
        // taken, and later hits leave a noted value alone.
        if (resource_strength_map->item(defender_position) == 0)
            resource_strength_map->put(resource->strength, defender_position);
        resource_strength_before = resource->strength;
        int32_t strength = resource->strength;
        applied_resource_loss = take(strength, d);
        resource->set_strength(strength);
    }

    // Compares the losses as rolled, not as capped by the strength that was left. Equal losses,
    // including none on both sides, go to the second branch.
    if (a < d) {
        update_parent_hq_experience_after_unit_combat(attacker_position, attacker->country_id,
                                                      entries.i_th(hq_attacker_gain_smaller_loss_entry));
        if (target)
            update_parent_hq_experience_after_unit_combat(defender_position, target->country_id,
                                                          entries.i_th(hq_defender_gain_smaller_loss_entry));
    } else {
        if (target)
            update_parent_hq_experience_after_unit_combat(defender_position, target->country_id,
                                                          entries.i_th(hq_defender_gain_entry));
        update_parent_hq_experience_after_unit_combat(attacker_position, attacker->country_id,
                                                      entries.i_th(hq_attacker_gain_entry));
    }

    // Clearing follows the experience updates above, so those have already run for a unit
    // destroyed in this fight.
    if (attacker->strength == 0) clear_hq_attached_unit_list_of_old_unit_position(attacker_position, attacker->country_id);
    if (target && target->strength == 0)
        clear_hq_attached_unit_list_of_old_unit_position(defender_position, target->country_id);

    // Ships burn fuel and shells in a fight; a ship already short keeps what it has.
    auto spend_supply = [&](Unit& u, float cost) {
        // Supply 5 at a cost of 1.5 leaves 3.5, stored as 4. At a cost of 6 nothing is spent.
        const float left = static_cast<float>(u.supply) - cost;
        if (left >= 0.0f) u.set_supply(round_half_away(left));
    };
    if (attacker->strength != 0 && attacker->type_id == 2)
        spend_supply(*attacker, entries.i_th(naval_attacker_supply_entry));
    if (target && target->type_id == 2) spend_supply(*target, entries.i_th(naval_defender_supply_entry));

    const float ceiling = entries.i_th(experience_ceiling_entry);
    auto gain = [&](Unit& u, float g, bool divided) {
        // The divisor is the attacker's srk for both sides' gains: a gain of 0.6 with srk = 3 adds
        // 0.2. Zero means undivided. The sum is held at the ceiling.
        if (divided && own.srk != 0) g = g / static_cast<float>(own.srk);
        const float sum = u.experience + g;
        u.set_experience(sum >= ceiling ? ceiling : sum);
    };
    const bool direct = attacker->type_id == 1 || (attacker->type_id == 2 && target && target->type_id == 2);
    if (target && target->strength == 0 && attacker->strength != 0) {
        if (direct)
            gain(*attacker, entries.i_th(attacker_destroys_gain_entry), false);
        else
            gain(*attacker, entries.i_th(indirect_attacker_gain_entry), true);
    } else if (target && target->strength != 0 && attacker->strength != 0) {
        gain(*attacker, entries.i_th(direct ? attacker_survives_gain_entry : indirect_attacker_gain_entry), true);
    } else if (resource && attacker->strength != 0) {
        // Reached only without a unit target, because a living attacker facing a unit has matched
        // one of the branches above.
        gain(*attacker, entries.i_th(resource_attack_gain_entry), true);
    }
    if (target && target->strength != 0) {
        const bool from_afar = is_one_of(attacker->id, {9, 10, 11, 13, 14, 15, 16, 17, 18, 19});
        gain(*target, entries.i_th(from_afar ? ranged_defender_gain_entry : direct_defender_gain_entry), true);
    }

    // The attacker's and defender's losses passed here come from take, so a rolled loss of 7
    // against strength 5 is charged as 5.
    charge_combat_losses_to_countries(attacker_position, defender_position, resource_attack, applied_attacker_loss,
                                      charged_defender_loss, carrier_ship_loss, applied_resource_loss,
                                      resource_strength_before);
} QZ7_ENGINE_GUARD("calculate_and_update_actual_combat_losses_and_values")

}  // namespace qz7
