// Which effect sounds for a game event: by unit kind, resource kind and a draw from the clock.
#include <cmath>

#include "engine/records/game_object.h"
#include "engine/records/unit.h"
#include "platform/clock.h"
#include "sound/sound.h"

namespace qz7 {

namespace {

// Unit kinds.
constexpr int32_t HQ = 0, CORPS_FIRST = 1, ENGINEERS_LAST = 6, CAVALRY = 7, ANTI_AIR = 8, ARTILLERY = 9,
                  RAIL_GUN = 10, AIRSHIPS = 11, TANK_GROUP = 12, AIR_FLEET = 13, TACTICAL_BOMBERS = 14,
                  STRATEGIC_BOMBERS = 15, BATTLESHIP = 16, DESTROYER = 18, CARRIER = 19, SUB = 20, PARTISANS = 21,
                  TRANSPORT = 22, AMPHIBIOUS_TRANSPORT = 23;
// Compared with a unit's `type_id`, not with its `id`, where 2 falls among the corps kinds.
constexpr int32_t NAVAL = 2;
// Resource kinds.
constexpr int32_t PORT = 0, OIL = 1, MINE = 2, VILLAGE = 3, CITY = 4, CAPITAL = 5;

// Both ends are included, so the range tests below depend on the numeric order of the kinds.
bool between(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// The heads of one draw from 1 to 100: the first variant for at most 50.
bool first_half() {
    // The split is even: milliseconds 0 to 499 give at most 50, and 500 gives 50.5, which rounds
    // to 51. Two draws within the same millisecond always agree.
    return Sound::random_integer(1, 100) <= 50;
}

// Only for a unit already known to be a carrier; the caller tests the kind first.
int32_t carrier_mode(const Ref<Unit>& unit) {
    return unit.cast<Carrier>()->mode;
}

}  // namespace

// Maps the milliseconds 0 to 999 linearly onto the range, both ends included. For 1 to 100,
// millisecond 0 gives 1 and 999 gives 99.901, rounded to 100. The end values come up about half as
// often as the others: 1 needs a millisecond from 0 to 5, while an inner value has about ten. The
// span may be at most 2,149,633, or its product with 999 no longer fits 32 bits.
int32_t Sound::random_integer(int32_t low, int32_t high) {
    const int32_t millisecond = plat::local_time().millisecond;
    // The product is a 32-bit integer before it becomes a real, as the draw has always been made.
    const int32_t product = (high - low) * millisecond;
    const double x = low + product / 1000.0;
    // Rounds halves away from zero on both sides: 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::floor(std::fabs(x) + 0.5);
    return static_cast<int32_t>(x < 0 ? -rounded : rounded);
}

// The attacker's kind picks the branch; the defender matters only to infantry-like attackers, tank
// groups and surface warships. `unit` is used only for aircraft and carriers, and for a carrier it
// must be the carrier itself. Headquarters, anti-air, partisans and plain transports match no
// branch and stay silent.
void Sound::play_attack_sound(int32_t attacker_id, int32_t defender_id, const Ref<Unit>& unit) {
    const int32_t a = attacker_id;
    if (between(a, CORPS_FIRST, ENGINEERS_LAST) || a == AMPHIBIOUS_TRANSPORT) {
        const int32_t r = random_integer(1, 100);
        // Draws of 1 to 33, 34 to 66 and 67 to 100 give the three variants. A draw of 50 gives
        // index 1, which is battle2, or battle5 against a tank group.
        const int32_t variant = r <= 33 ? 0 : r <= 66 ? 1 : 2;
        if (defender_id != TANK_GROUP) {
            void (Sound::*sounds[])() = {&Sound::play_battle1, &Sound::play_battle2, &Sound::play_battle3};
            (this->*sounds[variant])();
        } else {
            void (Sound::*sounds[])() = {&Sound::play_battle4, &Sound::play_battle5, &Sound::play_battle6};
            (this->*sounds[variant])();
        }
    } else if (a == TANK_GROUP) {
        const bool first = first_half();
        if (defender_id == TANK_GROUP)
            first ? play_battle9() : play_battle10();
        else
            first ? play_battle7() : play_battle8();
    } else if (a == CAVALRY) {
        play_cavalry_attack();
    } else if (a == ARTILLERY) {
        first_half() ? play_artillery_attack1() : play_artillery_attack2();
    } else if (a == RAIL_GUN) {
        play_rail_gun_attack();
    } else if (a == AIRSHIPS) {
        first_half() ? play_airship_attack1() : play_airship_attack2();
    } else if (a == AIR_FLEET || (a == CARRIER && carrier_mode(unit) == 0)) {
        first_half() ? play_air_fleet_attack1(unit) : play_air_fleet_attack2(unit);
    } else if (a == TACTICAL_BOMBERS || a == CARRIER) {
        // A carrier gets here only when its mode is not 0, because the branch above has taken mode
        // 0.
        play_tactical_bomber_attack1(unit);
    } else if (a == STRATEGIC_BOMBERS) {
        play_bomber_attack(unit);
    } else if (between(a, BATTLESHIP, DESTROYER)) {
        // The range also takes in kind 17, which has no constant of its own.
        defender_id == SUB ? play_depth_charge_attack() : play_naval_attack();
    } else if (a == SUB) {
        play_torpedo_attack();
    }
}

// The order of the tests matters: the motorized test comes before the branches of the single land
// kinds, so motorized cavalry or artillery sounds like a vehicle. Tank groups are outside `land`
// and keep their own sound even when `motorized` is set. The unit must not be empty.
void Sound::play_movement_sound(const Ref<Unit>& unit, bool motorized) {
    const int32_t kind = unit->id;
    const bool land = between(kind, CORPS_FIRST, AIRSHIPS) || kind == PARTISANS;
    if (kind == HQ) {
        // The second headquarters sound needs both a draw above 50 and the first sound still
        // playing, since play_hq_movement falls back to the first when that is idle.
        first_half() ? play_hq_movement1() : play_hq_movement();
    } else if (land && motorized) {
        // The cast comes back empty for other kinds, which then take the motorized sound, as do
        // paratroops that are not prepared.
        Ref<Paratroops> paratroops = unit.as<Paratroops>();
        if (paratroops && paratroops->prepared)
            play_paratroops_transport();
        else
            play_motorized_movement();
    } else if (kind == CAVALRY) {
        first_half() ? play_cavalry_movement1() : play_cavalry_movement2();
    } else if (kind == ANTI_AIR || kind == ARTILLERY) {
        play_artillery_movement();
    } else if (kind == RAIL_GUN) {
        play_rail_gun_movement();
    } else if (kind == AIRSHIPS) {
        play_airship_movement();
    } else if (kind == PARTISANS) {
        play_partisans_movement();
    } else if (between(kind, CORPS_FIRST, ENGINEERS_LAST)) {
        first_half() ? play_corps_army_movement1() : play_corps_army_movement2();
    } else if (kind == TANK_GROUP) {
        first_half() ? play_tank_movement1() : play_tank_movement2();
    } else if (kind == AIR_FLEET) {
        play_air_fleet_movement(unit);
    } else if (kind == TACTICAL_BOMBERS) {
        first_half() ? play_tactical_bomber_movement1(unit) : play_tactical_bomber_movement2(unit);
    } else if (kind == STRATEGIC_BOMBERS) {
        first_half() ? play_bomber_movement1(unit) : play_bomber_movement2(unit);
    } else if (between(kind, BATTLESHIP, CARRIER)) {
        // Carriers are included here, though their attacks are handled apart from the other ships.
        play_naval_movement();
    } else if (kind == SUB) {
        play_sub_movement();
    } else if (kind == TRANSPORT) {
        play_transport_movement();
    } else if (kind == AMPHIBIOUS_TRANSPORT) {
        play_amphibious_transport();
    }
}

// The resource's `id` gives its kind, while `index` tells single places apart and so picks the
// regional variant.
void Sound::play_resource_sound(const Ref<Resource>& resource, bool occupied) {
    const int32_t index = resource->index;
    switch (resource->id) {
        case PORT:
            play_port();
            break;
        case OIL:
            play_oil();
            break;
        case MINE:
            play_mine();
            break;
        // Villages below index 9 are silent too.
        case VILLAGE:
            // Villages from index 25 on have no sound of their own and stay silent.
            if (between(index, 9, 16)) play_village();
            if (between(index, 17, 24)) play_village_asian();
            break;
        case CITY:
            // The tests cover 33 to 44 without a gap; a city with another index plays nothing.
            if (index == 33 || index == 40 || index == 41)
                play_city_western();
            else if (index == 34)
                play_city_eastern();
            else if (index == 35)
                play_city_middle_eastern();
            else if (between(index, 36, 39) || between(index, 42, 44))
                play_city_asian();
            break;
        case CAPITAL: {
            // The table follows the indices 53 to 60: index 55 takes entry 2, play_capital3. The
            // range test guards the subscript, so a change to either needs the other. An occupied
            // capital in this range falls through to the western sound, as do indices not named
            // here, such as 50.
            void (Sound::*national[])() = {&Sound::play_capital1, &Sound::play_capital2, &Sound::play_capital3,
                                           &Sound::play_capital4, &Sound::play_capital5, &Sound::play_capital6,
                                           &Sound::play_capital7, &Sound::play_capital8};
            if (index == 46)
                play_capital_eastern();
            else if (index == 47)
                play_capital_middle_eastern();
            else if (index == 48 || index == 49 || index == 51 || index == 52)
                play_capital_asian();
            else if (between(index, 53, 60) && !occupied)
                (this->*national[index - 53])();
            else
                play_capital_western();
            break;
        }
        default:
            break;
    }
}

// A second explosion during the first uses another buffer, so the first is not cut short. The
// third buffer holds the same file as the first, which lets ships and aircraft repeat that sound
// over itself. An empty `unit` is allowed and gets the second sound.
void Sound::play_explosion(const Ref<Unit>& unit) {
    if (!playing(explosion1_buffer)) {
        play_explosion1();
        return;
    }
    const bool airborne_or_naval =
        unit && (unit->type_id == NAVAL || unit->id == AIRSHIPS || between(unit->id, AIR_FLEET, STRATEGIC_BOMBERS));
    airborne_or_naval ? play_explosion3() : play_explosion2();
}

void Sound::play_hq_movement() {
    // The choice rests on what is playing, not on a draw: the second sound is for a move that
    // begins while the first is still heard.
    playing(hq_movement1_buffer) ? play_hq_movement2() : play_hq_movement1();
}

void Sound::play_air_fleet_attack(const Ref<Unit>& unit) {
    // play_attack_sound makes this same draw inline, so a change to the odds has to be made in
    // both places.
    first_half() ? play_air_fleet_attack1(unit) : play_air_fleet_attack2(unit);
}

void Sound::play_air_fleet_movement(const Ref<Unit>& unit) {
    // Strength decides here, not the clock: 5 or more plays the first variant, 4 the second.
    unit->strength >= 5 ? play_air_fleet_movement1(unit) : play_air_fleet_movement2(unit);
}

void Sound::play_bomber_attack(const Ref<Unit>& unit) {
    first_half() ? play_bomber_attack1(unit) : play_bomber_attack2(unit);
}

void Sound::play_bomber_movement(const Ref<Unit>& unit) {
    // play_movement_sound repeats this draw, and the tactical bombers' one below, instead of
    // calling these methods.
    first_half() ? play_bomber_movement1(unit) : play_bomber_movement2(unit);
}

void Sound::play_tactical_bomber_movement(const Ref<Unit>& unit) {
    first_half() ? play_tactical_bomber_movement1(unit) : play_tactical_bomber_movement2(unit);
}

void Sound::play_escorts(const Ref<Unit>& unit) {
    // Escorts and interceptors requested within one millisecond get the same variant number,
    // because both draws read the same clock value.
    first_half() ? play_escorts1(unit) : play_escorts2(unit);
}

void Sound::play_interceptors(const Ref<Unit>& unit) {
    first_half() ? play_interceptors1(unit) : play_interceptors2(unit);
}

void Sound::play_fortification_destroyed() {
    first_half() ? play_fortification_destroyed1() : play_fortification_destroyed2();
}

void Sound::play_landing_casualty() {
    first_half() ? play_landing_casualty1() : play_landing_casualty2();
}

void Sound::play_storm() {
    // Millisecond 250 draws 26 and plays the first storm; 750 draws 75 and plays the second.
    first_half() ? play_storm1() : play_storm2();
}

void Sound::play_war() {
    first_half() ? play_war1() : play_war2();
}

}  // namespace qz7
