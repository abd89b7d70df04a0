// The computer's valuations: the attacker's loss with the fire of one supporting enemy unit, the
// balance of an attack, and the balance of an attack and its counter-attack.
#include "tests/engine/combat/combat_fixture.h"

namespace qz7::testing {
namespace {

class AttackValuations : public CombatGame {
  public:
    int32_t total() { return game->calcluate_total_attacker_losses(kAttacker, kDefender, false, false, false); }
    int32_t balance() {
        return game->calcluate_defender_minus_attacker_attack_value(kAttacker, kDefender, false, false, false);
    }
    // An enemy unit of the kind that fires with the attack value given against the attacker's class.
    template <class T = LandUnit>
    Ref<T> supporter(int32_t kind, P at, float strike_range, float CombatTargetStruct::*attack, float value) {
        auto u = unit_at<T>(kind, 2, at, 10.0f);
        own(u).sr = strike_range;
        own(u).*attack = value;
        base(u).*attack = value;
        return u;
    }
};

TEST_F(AttackValuations, AnAirFleetOverEnemyAntiAircraftCountsTheirFire) {
    auto fleet = attacker<AirFleet>(13);
    own(fleet).tt = 2;
    own(fleet).sa = base(fleet).sa = 4.0f;
    d = defender(3);
    own(d).ad = base(d).ad = 3.0f;
    EXPECT_EQ(total(), 3);
    EXPECT_EQ(balance(), 1);

    supporter(8, {6, 3}, 2.0f, &CombatTargetStruct::aa, 2.0f);
    EXPECT_EQ(total(), 3 + 2);
    EXPECT_EQ(balance(), 4 - 3 - 2);
    fleet->entrenchment = 5;  // the guns fire at it as at an exposed target
    EXPECT_EQ(total(), 3 + 2);
}

TEST_F(AttackValuations, AFreshAntiAircraftTargetSupportsItself) {
    auto fleet = attacker<AirFleet>(13);
    own(fleet).tt = 2;
    auto guns = supporter(8, kDefender, 0.0f, &CombatTargetStruct::aa, 2.0f);
    own(guns).ad = base(guns).ad = 3.0f;
    EXPECT_EQ(total(), 3 + 2);
    guns->strength = 4;  // too weak to count
    EXPECT_EQ(total(), 3);
    guns->strength = 10;
    guns->action_points = 0;
    EXPECT_EQ(total(), 3);
}

// Bombers meet an interceptor only when no escort reaches the target; an air fleet meets it anyway.
TEST_F(AttackValuations, AnEscortKeepsTheInterceptorOffBombersOnly) {
    const struct {
        int32_t kind;
        int32_t tt;
        int32_t escorted_total;
    } cases[] = {{15, 3, 2}, {14, 3, 2}, {13, 2, 2 + 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        reset();
        own(attacker<AirFleet>(c.kind)).tt = c.tt;
        d = defender(3);
        own(d).bd = base(d).bd = own(d).ad = base(d).ad = 2.0f;
        auto interceptor = supporter<AirFleet>(13, {8, 3}, 3.0f, &CombatTargetStruct::ba, 3.0f);
        own(interceptor).aa = base(interceptor).aa = 3.0f;
        interceptor->mode = 1;
        EXPECT_EQ(total(), 2 + 3);

        auto escort = unit_at<AirFleet>(13, 1, {2, 3}, 10.0f);
        own(escort).sr = 3.0f;
        escort->mode = 2;
        EXPECT_EQ(total(), c.escorted_total);
    }
}

TEST_F(AttackValuations, ATargetThatRisesToMeetAHeavyBomberIsItsOwnInterceptor) {
    auto bomber = attacker<AirFleet>(15);
    own(bomber).tt = 3;
    auto target = supporter<AirFleet>(13, kDefender, 0.0f, &CombatTargetStruct::ba, 3.0f);
    own(target).bd = base(target).bd = 2.0f;
    target->mode = 0;
    EXPECT_EQ(total(), 2 + 3);
    target->supply = 0;
    EXPECT_EQ(total(), 2);
}

TEST_F(AttackValuations, ArtilleryCoveringTheAttackersTileFiresAtIt) {
    a = attacker(2);
    d = defender(3);
    own(d).sd = base(d).sd = 2.0f;
    EXPECT_EQ(total(), 2);
    auto gun = supporter<Artillery>(9, {6, 4}, 1.0f, &CombatTargetStruct::sa, 3.0f);
    gun->strikes = 1;
    EXPECT_EQ(total(), 2 + 3);
    a->entrenchment = 4;
    EXPECT_EQ(total(), 2 + 3);
}

TEST_F(AttackValuations, AFreshArtilleryTargetWithStrikesLeftFiresBack) {
    attacker(2);
    auto gun = supporter<Artillery>(9, kDefender, 0.0f, &CombatTargetStruct::sa, 3.0f);
    own(gun).sd = base(gun).sd = 2.0f;
    gun->strikes = 1;
    EXPECT_EQ(total(), 2 + 3);
    gun->strikes = 0;
    EXPECT_EQ(total(), 2);
}

TEST_F(AttackValuations, ReturnFireBalancesTheAttackAndTheCounterAttack) {
    a = attacker(2);
    own(a).sa = base(a).sa = 4.0f;
    own(a).sd = base(a).sd = 2.0f;
    d = defender(3);
    own(d).sa = base(d).sa = 2.0f;
    own(d).sd = base(d).sd = 2.0f;
    const auto value = [&] { return game->calcluate_return_fire_value(kAttacker, kDefender, false, false); };
    EXPECT_EQ(value(), (4 + 2) - (2 + 2));
    EXPECT_EQ(a->strength, 10);
    EXPECT_EQ(d->strength, 10);

    a->strength = 1;  // it loses more than it has: the rest of the exchange sees strength 0
    EXPECT_EQ(value(), (3 + 2) - (2 + 2));
    EXPECT_EQ(a->strength, 1);
    EXPECT_EQ(d->strength, 10);
}

TEST_F(AttackValuations, ReturnFireIsNothingForStandOffAttackersAndEmptyTiles) {
    for (int32_t kind : {10, 11, 16}) {
        SCOPED_TRACE(kind);
        reset();
        if (kind == 16)
            attacker<Unit>(kind);
        else if (kind == 10)
            attacker<Artillery>(kind);
        else
            attacker<AirFleet>(kind);
        defender(3);
        EXPECT_EQ(game->calcluate_return_fire_value(kAttacker, kDefender, false, false), 0);
    }
    reset();
    attacker(2);
    EXPECT_EQ(game->calcluate_return_fire_value(kAttacker, kDefender, false, false), 0);
}

TEST_F(AttackValuations, StrengthsComeBackWhenAnEstimateFails) {
    a = attacker(2);
    d = defender(3);
    // A terrain type the defence list lacks: the defender estimate fails after the attacker's loss.
    terrain_of_type(kAttacker, 0);
    game->campaign->terrain_map->item(kAttacker)->id = 100;
    a->strength = 1;
    own(d).sd = base(d).sd = 5.0f;
    EXPECT_THROW(game->calcluate_return_fire_value(kAttacker, kDefender, false, false), Failure);
    EXPECT_EQ(a->strength, 1);
    EXPECT_EQ(log().back(), "calcluate_return_fire_value");
}

}  // namespace
}  // namespace qz7::testing
