// Which attack and defence values meet in a pairing, and the breakdown texts the combat box shows.
#include <functional>

#include "tests/engine/combat/combat_fixture.h"

namespace qz7::testing {
namespace {

// Adds nothing to the combat fixture. The table test runs a setup on a game just reset, calls
// calculate_attacker_and_defender_type_values for the attacker's and defender's positions, and
// compares the values and texts it leaves on the game. The other tests take single cases that need
// a different start or end in a Failure.
class TypeValues : public CombatGame {};

// One row of the table: setup places the units and resource and sets their values, resource_attack
// goes to the calculation as its third argument, and the rest is what it must leave behind. Rows
// are filled by position, so a new field or a changed order affects them all.
struct Pairing {
    const char* name;
    std::function<void(CombatGame&)> setup;
    bool resource_attack;
    float a;
    float d;
    const char* a_text;
    const char* d_text;
    // Shows the carrier's own full defence, before any halving, fallback to the base value or
    // cancelled bonus. The defence used can be lower: the text says AD=5 where 2.5 or 3 counts.
    const char* carrier_text;
    const char* a_resource_text;
    const char* d_resource_text;
};

// With the defaults, cap_mode 0 and 2 intercepts, a defending carrier in mode 0 or 2 counts as
// covered by its fighters. Mode 0 is the fighter mode and mode 2 the mix mode, which halves
// values.
Ref<Carrier> carrier(CombatGame& g, bool attacking, int32_t mode, int32_t cap_mode = 0, int32_t intercepts = 2) {
    auto c = attacking ? g.attacker<Carrier>(19) : g.defender<Carrier>(19);
    c->mode = mode;
    c->cap_mode = cap_mode;
    c->intercepts = intercepts;
    // Set here last, so a row that wants another class must overwrite tt after this call, as the
    // two mix-mode rows with tt 0 and tt 4 do.
    CombatGame::own(c).tt = 5;
    return c;
}

// Sets a value on the unit and on its country's base of the kind.
void both(CombatGame& g, const Ref<Unit>& u, float CombatTargetStruct::*field, float own, float base) {
    // The difference between own and base is the bonus the calculation works with: 7 over 6 is a
    // bonus of 1, and equal numbers give none.
    CombatGame::own(u).*field = own;
    g.base(u).*field = base;
}

// The level is what bombers meet as AntiAir on top of the kind's bd: level 2 and bd 3 give 5. The
// defence values themselves are not set here but in resource_entry(4), by the row.
Ref<Resource> city(CombatGame& g, int32_t level) {
    auto r = g.resource(4, CombatGame::kDefender);
    r->level = level;
    return r;
}

const Pairing pairings[] = {
    {"upgrades on both sides cancel up to the smaller",
     [](CombatGame& g) {
         // Bonuses are 7-6=1 and 4-3=1. The smaller, 1, comes off both sides, leaving 6 and 3.
         both(g, g.attacker(2), &CombatTargetStruct::sa, 7, 6);
         both(g, g.defender(3), &CombatTargetStruct::sd, 4, 3);
     },
     false, 6, 3, "SA=7-1=6", "SD=4-1=3", "", "", ""},
    {"attack bonus 2 against defence bonus 1",
     [](CombatGame& g) {
         // Bonuses are 2 and 1, so 1 is cancelled and the attacker keeps the other point: 5-1=4
         // against 3-1=2.
         both(g, g.attacker(2), &CombatTargetStruct::sa, 5, 3);
         both(g, g.defender(3), &CombatTargetStruct::sd, 3, 2);
     },
     false, 4, 2, "SA=5-1=4", "SD=3-1=2", "", "", ""},
    {"a bonus of 0 on one side cancels nothing",
     [](CombatGame& g) {
         // The smaller bonus is 0, so the attacker keeps its full 4 and the texts show no
         // subtraction.
         both(g, g.attacker(2), &CombatTargetStruct::sa, 4, 3);
         both(g, g.defender(3), &CombatTargetStruct::sd, 2, 2);
     },
     false, 4, 2, "SA=4", "SD=2", "", "", ""},
    {"a value below the base gives a negative cancellation",
     [](CombatGame& g) {
         // Bonuses are -1 and 2. The smaller, -1, is subtracted from both, which raises them:
         // 3+1=4 and 4+1=5. The doubled minus sign in the texts comes from this.
         both(g, g.attacker(2), &CombatTargetStruct::sa, 3, 4);
         both(g, g.defender(3), &CombatTargetStruct::sd, 4, 2);
     },
     false, 4, 5, "SA=3--1=4", "SD=4--1=5", "", "", ""},
    {"a mix-mode carrier halves its attack",
     [](CombatGame& g) {
         auto c = carrier(g, true, 2);
         // Replaces the carrier's class 5, so that the defender answers with SD; class 5 would
         // meet CD.
         CombatGame::own(c).tt = 0;
         both(g, c, &CombatTargetStruct::sa, 5, 5);
         both(g, g.defender(2), &CombatTargetStruct::sd, 2, 2);
     },
     false, 2.5f, 2, "SA/2=5/2=2.5", "SD=2", "", "", ""},
    {"a strategic bomber over an empty city meets its anti-aircraft guns",
     [](CombatGame& g) {
         auto b = g.attacker<AirFleet>(15);
         CombatGame::own(b).tt = 3;
         both(g, b, &CombatTargetStruct::ra, 4, 4);
         // No unit defends, so the city does, even though resource_attack is false. Its guns raise
         // the defence to 3+2=5, while the resource text keeps the plain BD=3.
         city(g, 2);
         g.resource_entry(4).bd = 3;
     },
     false, 4, 5, "RA=4", "BD+AntiAir=3+2=5", "", "RA=4", "BD=3"},
    {"a defender of the strategic class cannot be attacked",
     [](CombatGame& g) {
         both(g, g.attacker(2), &CombatTargetStruct::sa, 3, 3);
         auto d = g.defender(3);
         CombatGame::own(d).tt = 7;
         CombatGame::own(d).sd = 2;
     },
     false, 0, 2, "", "SD=2", "", "", ""},
    {"an attacker of the strategic class meets no defence",
     [](CombatGame& g) {
         auto a = g.attacker(2);
         CombatGame::own(a).tt = 7;
         both(g, a, &CombatTargetStruct::sa, 3, 3);
         g.defender(3);
     },
     false, 3, 0, "SA=3", "", "", "", ""},
    {"a fighter-mode carrier cannot hurt ground troops",
     [](CombatGame& g) {
         auto c = carrier(g, true, 0);
         // The fighters' 4 must not show up against ground troops: the attack stays 0. The
         // defender's bonus of 1 then has nothing to cancel and CD remains 1.
         both(g, c, &CombatTargetStruct::aa, 4, 4);
         both(g, g.defender(2), &CombatTargetStruct::cd, 1, 0);
     },
     false, 0, 1, "SA=0", "CD=1", "", "", ""},
    {"a fighter-mode carrier hits a carrier with its fighters",
     [](CombatGame& g) {
         both(g, carrier(g, true, 0), &CombatTargetStruct::aa, 4, 4);
         // In mode 1 the defending carrier falls back to its base AD of 3, though its own is 5.
         // The attack is labelled CA but takes its 4 from aa.
         both(g, carrier(g, false, 1), &CombatTargetStruct::ad, 5, 3);
     },
     false, 4, 3, "CA=4", "AD=3", "AD=5", "", ""},
    {"an air unit uses its air attack against a carrier",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(13);
         CombatGame::own(a).tt = 2;
         both(g, a, &CombatTargetStruct::aa, 6, 6);
         // A decoy: if the calculation took ca against a carrier here, the attack would be 9
         // instead of 6.
         CombatGame::own(a).ca = 9;
         both(g, carrier(g, false, 0), &CombatTargetStruct::ad, 4, 4);
     },
     false, 6, 4, "AA=6", "AD=4", "AD=4", "", ""},
    {"an air fleet against a covered fighter carrier meets its upgraded fighters",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(13);
         CombatGame::own(a).tt = 2;
         both(g, a, &CombatTargetStruct::aa, 6, 5);
         // The covered carrier brings its bonus of 2 against the attacker's 1, so 1 is cancelled:
         // 6-1=5 against 4-1=3.
         both(g, carrier(g, false, 0, 0, 2), &CombatTargetStruct::ad, 4, 2);
     },
     false, 5, 3, "AA=6-1=5", "AD=4-1=3", "AD=4", "", ""},
    {"a fighter carrier without interceptions left defends with its base value",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(13);
         CombatGame::own(a).tt = 2;
         both(g, a, &CombatTargetStruct::aa, 6, 5);
         // Without interceptions the base value 2 stands in for the upgraded 4. No defence bonus
         // is left to cancel, so the attacker keeps all of its 6.
         both(g, carrier(g, false, 0, 0, 0), &CombatTargetStruct::ad, 4, 2);
     },
     false, 6, 2, "AA=6", "AD=2", "AD=4", "", ""},
    {"a fighter carrier on escort duty defends with its base value",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(13);
         CombatGame::own(a).tt = 2;
         both(g, a, &CombatTargetStruct::aa, 6, 5);
         // Here cap_mode 2 takes the cover away although 2 interceptions are left, with the same
         // result as having none.
         both(g, carrier(g, false, 0, 2, 2), &CombatTargetStruct::ad, 4, 2);
     },
     false, 6, 2, "AA=6", "AD=2", "AD=4", "", ""},
    {"a covered mix carrier halves its fighters against an air fleet",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(13);
         CombatGame::own(a).tt = 2;
         both(g, a, &CombatTargetStruct::aa, 6, 6);
         both(g, carrier(g, false, 2), &CombatTargetStruct::ad, 5, 5);
     },
     false, 6, 2.5f, "AA=6", "AD/2=5/2=2.5", "AD=5", "", ""},
    {"a bomber against a covered fighter carrier meets deck and fighters together",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(14);
         CombatGame::own(a).tt = 3;
         both(g, a, &CombatTargetStruct::ca, 5, 5);
         auto d = carrier(g, false, 0);
         both(g, d, &CombatTargetStruct::bd, 2, 2);
         both(g, d, &CombatTargetStruct::cd, 3, 3);
     },
     false, 5, 5, "CA=5", "BD+CD=2+3=5", "BD+CD=2+3=5", "", ""},
    {"a mix carrier against a covered fighter carrier meets half of both",
     [](CombatGame& g) {
         // The attacker's mix mode halves both sides: its CA from 4 to 2, and the defender's 2+3=5
         // to 2.5 although that carrier is in fighter mode.
         both(g, carrier(g, true, 2), &CombatTargetStruct::ca, 4, 4);
         auto d = carrier(g, false, 0);
         both(g, d, &CombatTargetStruct::bd, 2, 2);
         both(g, d, &CombatTargetStruct::cd, 3, 3);
     },
     false, 2, 2.5f, "CA/2=4/2=2", "(BD+CD)/2=(2+3)/2=2.5", "BD+CD=2+3=5", "", ""},
    {"any bomber against a covered mix carrier meets half of both",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(15);
         CombatGame::own(a).tt = 3;
         both(g, a, &CombatTargetStruct::ca, 5, 5);
         auto d = carrier(g, false, 2);
         both(g, d, &CombatTargetStruct::bd, 2, 1);
         both(g, d, &CombatTargetStruct::cd, 3, 3);
     },
     false, 5, 2.5f, "CA=5", "(BD+CD)/2=(2+3)/2=2.5", "BD+CD=2+3=5", "", ""},
    {"a bomber against an uncovered fighter carrier meets the base deck defence",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(14);
         CombatGame::own(a).tt = 3;
         both(g, a, &CombatTargetStruct::ca, 5, 4);
         // Uncovered, the carrier loses both its fighters' cd and its bd upgrade, so base bd 1
         // defends. The carrier text still adds its own values, 2+3=5.
         auto d = carrier(g, false, 0, 1, 0);
         both(g, d, &CombatTargetStruct::bd, 2, 1);
         both(g, d, &CombatTargetStruct::cd, 3, 3);
     },
     false, 5, 1, "CA=5", "BD=1", "BD+CD=2+3=5", "", ""},
    {"a battleship fights a carrier as any ship",
     [](CombatGame& g) {
         auto a = g.attacker<Unit>(16);
         CombatGame::own(a).tt = 4;
         both(g, a, &CombatTargetStruct::ca, 3, 3);
         both(g, carrier(g, false, 0), &CombatTargetStruct::nd, 6, 6);
     },
     false, 3, 6, "CA=3", "ND=6", "", "", ""},
    {"an attack on the resource ignores the unit standing there",
     [](CombatGame& g) {
         both(g, g.attacker(2), &CombatTargetStruct::ra, 2, 2);
         // The 9 would appear in the result if the standing unit were used; the resource's SD of 4
         // must count.
         both(g, g.defender(3), &CombatTargetStruct::sd, 9, 9);
         city(g, 0);
         g.resource_entry(4).sd = 4;
     },
     true, 2, 4, "RA=2", "SD=4", "", "RA=2", "SD=4"},
    {"an air attack on a unit in a city repeats the unit's defence for the city",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(13);
         CombatGame::own(a).tt = 2;
         both(g, a, &CombatTargetStruct::sa, 3, 3);
         both(g, g.defender(3), &CombatTargetStruct::ad, 5, 5);
         city(g, 1);
         // The 7 must stay unused: with a unit in the city, the resource text repeats that unit's
         // AD of 5.
         g.resource_entry(4).ad = 7;
     },
     false, 3, 5, "SA=3", "AD=5", "", "RA=0", "AD=5"},
    {"a mix carrier's resource text is halved",
     [](CombatGame& g) {
         auto c = carrier(g, true, 2);
         CombatGame::own(c).tt = 4;
         both(g, c, &CombatTargetStruct::ra, 3, 3);
         city(g, 0);
         g.resource_entry(4).nd = 2;
     },
     true, 1.5f, 2, "RA/2=3/2=1.5", "ND=2", "", "RA/2=3/2=1.5", "ND=2"},
    {"airships over a city meet its guns",
     [](CombatGame& g) {
         auto a = g.attacker<AirFleet>(11);
         CombatGame::own(a).tt = 3;
         both(g, a, &CombatTargetStruct::ra, 2, 2);
         city(g, 1);
         g.resource_entry(4).bd = 2;
     },
     true, 2, 3, "RA=2", "BD+AntiAir=2+1=3", "", "RA=2", "BD=2"},
    {"airships of the later era count as soft targets and fly through",
     [](CombatGame& g) {
         // Turns the airship's class 3 into a soft target before the values are picked, so it
         // meets the city's SD of 4 and no anti-aircraft guns are added for the level.
         g.game->campaign->tuvo = true;
         auto a = g.attacker<AirFleet>(11);
         CombatGame::own(a).tt = 3;
         both(g, a, &CombatTargetStruct::ra, 2, 2);
         city(g, 1);
         g.resource_entry(4).sd = 4;
     },
     true, 2, 4, "RA=2", "SD=4", "", "RA=2", "SD=4"},
};

TEST_F(TypeValues, PairingsGiveTheirValuesAndTexts) {
    for (const Pairing& p : pairings) {
        SCOPED_TRACE(p.name);
        reset();
        p.setup(*this);
        // Planted so that a text the calculation fails to write, or to clear, shows up as a
        // mismatch.
        game->attacker_type_value_string = "stale";
        game->defender_bonus_value_string = "stale";
        game->calculate_attacker_and_defender_type_values(kAttacker, kDefender, p.resource_attack);
        EXPECT_FLOAT_EQ(game->attacker_type_value, p.a);
        EXPECT_FLOAT_EQ(game->defender_type_value, p.d);
        EXPECT_EQ(game->attacker_type_value_string, p.a_text);
        EXPECT_EQ(game->defender_type_value_string, p.d_text);
        EXPECT_EQ(game->defender_type_carrier_value_string, p.carrier_text);
        EXPECT_EQ(game->attacker_type_resource_value_string, p.a_resource_text);
        EXPECT_EQ(game->defender_type_resource_value_string, p.d_resource_text);
        EXPECT_EQ(game->defender_bonus_value_string, "");
    }
}

// The calculation rewrites tt on the unit's own values, from 2 to 0, and the change outlasts the
// call. The SA text shows that the new class already decides this attack.
TEST_F(TypeValues, LaterEraAirshipsBecomeSoftTargetsForGood) {
    game->campaign->tuvo = true;
    auto a = attacker(2);
    auto d = defender<AirFleet>(11);
    own(d).tt = 2;
    both(*this, a, &CombatTargetStruct::sa, 3, 3);
    game->calculate_attacker_and_defender_type_values(kAttacker, kDefender, false);
    EXPECT_EQ(own(d).tt, 0);
    EXPECT_EQ(game->attacker_type_value_string, "SA=3");
}

TEST_F(TypeValues, SmallAndLargeNumbersKeepSixDigits) {
    auto a = attacker(2);
    // Own and base are equal, so no bonus is cancelled and the texts show bare numbers: trailing
    // zeros are dropped, and 1234567 is rounded to six digits with an exponent.
    both(*this, a, &CombatTargetStruct::sa, 0.125f, 0.125f);
    both(*this, defender(3), &CombatTargetStruct::sd, 1234567.0f, 1234567.0f);
    game->calculate_attacker_and_defender_type_values(kAttacker, kDefender, false);
    EXPECT_EQ(game->attacker_type_value_string, "SA=0.125");
    EXPECT_EQ(game->defender_type_value_string, "SD=1.23457e+06");
}

TEST_F(TypeValues, MissingAttackerFailsAndKeepsTheLastValues) {
    defender(3);
    // A recognizable earlier result: the missing attacker must be noticed before anything is
    // written to it.
    game->attacker_type_value = 7.0f;
    EXPECT_THROW(game->calculate_attacker_and_defender_type_values(kAttacker, kDefender, false), Failure);
    EXPECT_FLOAT_EQ(game->attacker_type_value, 7.0f);
    EXPECT_EQ(log(), std::vector<std::string>{"calculate_attacker_and_defender_type_values"});
}

TEST_F(TypeValues, ResourceRulesWithoutAResourceFail) {
    // The attacker is present, so the Failure comes from the defending tile, where resource_attack
    // asks for a resource and none was placed.
    attacker(2);
    EXPECT_THROW(game->calculate_attacker_and_defender_type_values(kAttacker, kDefender, true), Failure);
}

}  // namespace
}  // namespace qz7::testing
