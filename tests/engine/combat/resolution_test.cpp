// One attack resolved: the random spread and evasion in their documented order, the losses taken
// by units, carriers and resources, and what follows for morale, entrenchment, experience, supply
// and headquarters.
#include <algorithm>
#include <functional>

#include "tests/engine/combat/combat_fixture.h"

namespace qz7::testing {
namespace {

// Checks a resolved attack against a second generator that starts in the same state and draws in
// the same order. That order is the attacker's spread, its evasion roll if any loss is left, then
// the defender's spread and roll; carriers may draw once more after that. Tests either replay this
// order beside the resolution or search for a seed whose stream gives the wanted roll. One draw
// too many or too few shifts everything after it, which is why the step counts are compared too.
class Resolution : public CombatGame {
  public:
    // The first seed whose stream passes the test; the test draws as the resolution will.
    static int32_t seed_where(const std::function<bool(RandomGenerator&)>& wanted) {
        // The search is bounded, so a condition that no stream can meet ends in a reported failure
        // instead of an endless loop. The 1 returned then only lets the test run on.
        for (int32_t seed = 1; seed < 1000000; ++seed) {
            RandomGenerator g(seed);
            if (wanted(g)) return seed;
        }
        ADD_FAILURE() << "no seed found";
        return 1;
    }
    // Call this after the units are set up and right before resolving, with the seed that
    // seed_where found, so that the first draw of the resolution is the first one tested.
    void seed(int32_t s) { game->rnd = RandomGenerator(s); }

    Ref<Hq> hq_of(int32_t country_id, P at, P attached) {
        auto hq = place<Hq>(0, country_id, at);
        // Units are attached by their position, not by reference.
        hq->attached_unit_list->extend(attached);
        return hq;
    }
    // An army that fires back for 5 and takes 0 from the corps beside it.
    void even_fight() {
        a = attacker(2, 10.0f);
        d = defender(3, 10.0f);
        own(d).sd = base(d).sd = 5.0f;
    }
};

TEST_F(Resolution, ResolvedLossesAreTheEstimatesSpreadByTheStream) {
    for (int32_t s = 1; s <= 25; ++s) {
        SCOPED_TRACE(s);
        reset();
        worked_pair();
        entry(13, 2.0f);
        entry(14, 3.0f);
        // Both estimates are taken before the attack, while the strengths they rest on are still
        // untouched.
        const int32_t estimated_a = attacker_losses();
        const int32_t estimated_d = defender_losses();
        ASSERT_EQ(estimated_a, 2);
        ASSERT_EQ(estimated_d, 4);
        seed(s * 7919);
        // A copy, so drawing from it leaves the game's own stream where it was.
        RandomGenerator expected = game->rnd;
        // The spread is added to the estimate and the sum is held at 0. With an estimate of 2 and
        // a spread of -2 nothing is lost, and then no evasion roll is drawn.
        const int32_t spread_a = std::max(0, estimated_a + expected.random_integer(-2, 2));
        // A roll of 1 to 100 cannot meet 0 percent, but it still uses up a number, so it has to be
        // drawn here as well.
        if (spread_a != 0) expected.random_integer(1, 100);  // the corps' roll against 0 percent
        const int32_t spread_d = std::max(0, estimated_d + expected.random_integer(-3, 3));
        if (spread_d != 0) expected.random_integer(1, 100);

        resolve();
        EXPECT_EQ(a->strength, 10 - spread_a);
        EXPECT_EQ(d->strength, 10 - spread_d);
        // Equal strengths could come about by chance; the same step count and current item show
        // that the same draws were made.
        EXPECT_EQ(game->rnd.steps(), expected.steps());
        EXPECT_EQ(game->rnd.item(), expected.item());
        EXPECT_FALSE(game->attacker_suppression);
        EXPECT_FALSE(game->defender_suppression);
    }
}

TEST_F(Resolution, AnEvasionRollAtThePercentageEvadesAndOneAboveDoesNot) {
    for (int32_t roll : {30, 31}) {
        SCOPED_TRACE(roll);
        reset();
        even_fight();
        own(a).spla = 30;
        seed(seed_where([&](RandomGenerator& g) {
            // A spread of 0 still takes one number from the stream, so it must be skipped before
            // the evasion roll.
            g.random_integer(0, 0);
            return g.random_integer(1, 100) == roll;
        }));
        resolve();
        // The roll evades when it is at or below the percentage: 30 saves the corps from the 5
        // points, 31 does not.
        EXPECT_EQ(a->strength, roll == 30 ? 10 : 5);
        EXPECT_EQ(game->attacker_suppression, roll == 30);
    }
}

TEST_F(Resolution, ACertainEvasionIsNotShown) {
    entry(13, 2.0f);
    even_fight();
    own(a).spla = 100;
    // At 100 percent the estimate is already 0, so only a positive spread leaves a loss to be
    // evaded. Without such a seed the test would pass with nothing to prove.
    seed(seed_where([](RandomGenerator& g) { return g.random_integer(-2, 2) > 0; }));
    resolve();
    EXPECT_EQ(a->strength, 10);
    EXPECT_FALSE(game->attacker_suppression);
}

TEST_F(Resolution, AUnitInACityGetsASecondRollAgainstTheSamePercentage) {
    even_fight();
    resource(4, kDefender);
    own(a).spla = 40;
    // The first roll has to miss and the second to hit, otherwise the second chance would not be
    // seen. The city stands on the defender's tile, and the extra roll is made for the attacker's
    // loss.
    seed(seed_where([](RandomGenerator& g) {
        g.random_integer(0, 0);
        return g.random_integer(1, 100) > 40 && g.random_integer(1, 100) <= 40;
    }));
    const int64_t before = game->rnd.steps();
    resolve();
    EXPECT_EQ(a->strength, 10);
    EXPECT_TRUE(game->attacker_suppression);
    // The defender's loss is 0 here, so its spread is not followed by a roll.
    EXPECT_EQ(game->rnd.steps() - before, 4);  // spread, two rolls, the defender's spread
}

TEST_F(Resolution, NoRollIsDrawnForALossOfNothing) {
    a = attacker(2, 10.0f);
    d = defender(3, 10.0f);
    own(a).spla = 50;
    own(d).spld = 50;
    const int64_t before = game->rnd.steps();
    resolve();
    EXPECT_EQ(game->rnd.steps() - before, 2);  // the two spreads only
}

TEST_F(Resolution, ARetreatingDefenderHalvesTheAttackerLoss) {
    // The half is rounded down: 5 becomes 2 and leaves 8, and 1 becomes 0 and leaves all 10.
    for (const auto& [fire, left] : {std::pair{5.0f, 8}, std::pair{1.0f, 10}}) {
        reset();
        even_fight();
        own(d).sd = base(d).sd = fire;
        resolve(false, false, true);
        EXPECT_EQ(a->strength, left);
    }
}

TEST_F(Resolution, AGunBeyondTheTargetsReachTakesNoSpreadLoss) {
    entry(13, 2.0f);
    const P far{4, 5};
    auto gun = unit_at<Artillery>(9, 1, far, 10.0f);
    own(gun).sr = 2.0f;
    defender(3, 10.0f);
    // The spread alone would cost the gun 2 points. The target's range of 1 does not reach two
    // tiles, so the loss stays 0 and is not reported as an evasion.
    seed(seed_where([](RandomGenerator& g) { return g.random_integer(-2, 2) == 2; }));
    game->calculate_and_update_actual_combat_losses_and_values(far, kDefender, false, false, false, false, false,
                                                               false);
    EXPECT_EQ(gun->strength, 10);
    EXPECT_FALSE(game->attacker_suppression);
}

TEST_F(Resolution, DefenderEvasionByRollOrByTheCaller) {
    a = attacker(2, 10.0f);
    own(a).sa = base(a).sa = 3.0f;
    d = defender(3, 0.0f);
    own(d).spld = 50;
    // Skips both spreads; the attacker loses nothing and therefore makes no roll, so the third
    // number is the defender's.
    seed(seed_where([](RandomGenerator& g) {
        g.random_integer(0, 0);
        g.random_integer(0, 0);
        return g.random_integer(1, 100) <= 50;
    }));
    resolve();
    EXPECT_EQ(d->strength, 10);
    EXPECT_TRUE(game->defender_suppression);

    own(d).spld = 0;
    // With the percentage at 0 only the caller's flag can save the army from the 3 points.
    resolve(false, true);
    EXPECT_EQ(d->strength, 10);
    EXPECT_TRUE(game->defender_suppression);
    resolve();
    EXPECT_EQ(d->strength, 7);
    // The flag describes the latest attack only and is cleared by one without an evasion.
    EXPECT_FALSE(game->defender_suppression);
}

TEST_F(Resolution, ALossBeyondTheStrengthLeavesNothing) {
    even_fight();
    // The army fires back for 5 against a strength of 3; the result stops at 0 instead of -2.
    a->strength = 3;
    auto hq = hq_of(1, {8, 8}, kAttacker);
    resolve();
    EXPECT_EQ(a->strength, 0);
    // A destroyed unit must also leave its headquarters' list, which would otherwise go on holding
    // the position of a unit that is gone.
    EXPECT_FALSE(hq->attached_unit_list->has(kAttacker));
    EXPECT_EQ(country(1).losses->mpp_units_lost_list->last(), 0);  // cost 0: nothing to book
}

struct CarrierCase {
    const char* name;
    std::function<Ref<Unit>(Resolution&)> make_attacker;
    float attack;  // against the carrier's class; a mix-mode carrier halves it
    // The expected air group and ship from the stream, after the two spreads and the two rolls.
    std::function<std::pair<int32_t, int32_t>(RandomGenerator&)> expected;
};

// For each kind of attacker the blow is divided differently between air group and hull. The
// battleship's 6 wipes out the air group of 4, which stops at 0, and the hull loses 0 to 2 by one
// more draw. The mix-mode carrier in range halves its 6 to 3, of which 2 go to the air group and 1
// to the hull. Only the battleship and the air fleet take that extra draw, and the step count
// checks it.
TEST_F(Resolution, CarriersLoseTheirAirGroupAndHullByTheAttackersKind) {
    // Air group 4, hull 10; every attacker deals D = 6 (a mix-mode carrier in range 3) and takes
    // nothing but the spread back.
    const CarrierCase cases[] = {
        {"a battleship hits the deck, the hull takes a random share",
         [](Resolution& g) { return g.attacker<Unit>(16); }, 6,
         [](RandomGenerator& r) { return std::pair{0, 10 - r.random_integer(0, 2)}; }},
        {"anti-aircraft guns hit only the hull", [](Resolution& g) { return g.attacker(8); }, 6,
         [](RandomGenerator&) { return std::pair{4, 4}; }},
        {"an air fleet in range hits the hull, the air group takes a random share",
         [](Resolution& g) { return g.attacker<AirFleet>(13); }, 6,
         [](RandomGenerator& r) { return std::pair{4 - r.random_integer(0, 2), 4}; }},
        {"a mix-mode carrier in range splits its blow",
         [](Resolution& g) {
             auto c = g.attacker<Carrier>(19);
             c->mode = 2;
             return c;
         },
         6, [](RandomGenerator&) { return std::pair{2, 9}; }},
        {"a mix-mode carrier out of range hits the hull only",
         [](Resolution& g) {
             auto c = g.attacker<Carrier>(19);
             c->mode = 2;
             // The target is one tile away, so a range of 0.5 falls short. The attack of 12 is
             // halved to 6 and all of it hits the hull.
             CombatGame::own(c).sr = 0.5f;
             return c;
         },
         12, [](RandomGenerator&) { return std::pair{4, 4}; }},
        {"a carrier of another mode hits it as any unit",
         [](Resolution& g) {
             auto c = g.attacker<Carrier>(19);
             // In this mode the attack is not halved, so 6 is enough for the same result that
             // needed 12 above.
             c->mode = 3;
             return c;
         },
         6, [](RandomGenerator&) { return std::pair{4, 4}; }},
    };
    for (const CarrierCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        entry(13, 2.0f);
        auto attacker_unit = c.make_attacker(*this);
        own(attacker_unit).ca = base(attacker_unit).ca = c.attack;
        // Readiness 0 takes nothing off the blow, which keeps D at the attack value.
        auto target = defender<Carrier>(19, 0.0f);
        own(target).tt = 5;
        target->carrier_strength = 4;

        RandomGenerator expected = game->rnd;
        // The attacker's estimate is 0, so a roll follows only when the spread is positive.
        if (expected.random_integer(-2, 2) > 0) expected.random_integer(1, 100);
        expected.random_integer(0, 0);
        // The defender's loss of 6 always brings a roll; at 0 percent it cannot evade.
        expected.random_integer(1, 100);
        const auto [air_group, hull] = c.expected(expected);
        resolve();
        EXPECT_EQ(target->carrier_strength, air_group);
        EXPECT_EQ(target->strength, hull);
        EXPECT_EQ(game->rnd.steps(), expected.steps());
    }
}

// dm is a percentage taken off morale: 20 turns 8.0 into 6.4, while a negative value does not
// raise it. de lowers entrenchment in whole steps and not below 0, so 1.5 turns 2 into 1 and 1
// into 0.
TEST_F(Resolution, MoraleAndEntrenchmentOfASurvivor) {
    const struct {
        int32_t dm;
        float de;
        int32_t entrenchment;
        float morale_after;
        int32_t entrenchment_after;
    } cases[] = {{20, 1.5f, 2, 6.4f, 1}, {0, 1.5f, 1, 8.0f, 0}, {20, 2.0f, 2, 6.4f, 0}, {-10, 0.0f, 3, 8.0f, 3}};
    for (const auto& c : cases) {
        reset();
        a = attacker(2, 10.0f);
        own(a).dm = c.dm;
        own(a).de = c.de;
        d = defender(3, 10.0f);
        d->morale = 8.0f;
        d->entrenchment = c.entrenchment;
        resolve();
        EXPECT_FLOAT_EQ(d->morale, c.morale_after);
        EXPECT_EQ(d->entrenchment, c.entrenchment_after);
    }
    // A destroyed defender keeps both.
    reset();
    a = attacker(2, 10.0f);
    // A blow of this size is far above the strength of 10, so the army is destroyed and the morale
    // and entrenchment effects are skipped.
    own(a).sa = base(a).sa = 30.0f;
    own(a).dm = 20;
    own(a).de = 2.0f;
    d = defender(3, 10.0f);
    d->morale = 8.0f;
    d->entrenchment = 2;
    resolve();
    EXPECT_EQ(d->strength, 0);
    EXPECT_FLOAT_EQ(d->morale, 8.0f);
    EXPECT_EQ(d->entrenchment, 2);
}

// When both survive, each gain is divided by the attacker's srk of 2: 0.5 / 2 = 0.25 and 1.5 / 2 =
// 0.75. Destroying the target earns the full 0.5, and the destroyed unit learns nothing. The
// shelling ship gets 0.7 / 2 = 0.35 and its target 0.8 / 2 = 0.4. At 4.9 the gain of 0.25 would
// pass the ceiling, so it stops at 5.
TEST_F(Resolution, ExperienceGainsByOutcomeCappedAtTheCeiling) {
    const struct {
        const char* name;
        std::function<void(Resolution&)> setup;
        float attacker_after;
        float defender_after;
    } cases[] = {
        {"both survive a direct fight", [](Resolution& g) { g.even_fight(); }, 1.25f, 1.75f},
        {"the attacker destroys the target: no division",
         [](Resolution& g) {
             g.even_fight();
             CombatGame::own(g.a).sa = 30.0f;
         },
         1.5f, 1.0f},
        {"a ship shelling the shore gains the indirect share",
         [](Resolution& g) {
             auto ship = g.attacker<Unit>(16);
             ship->experience = 1.0f;
             g.d = g.defender(3, 10.0f);
         },
         1.35f, 1.4f},
        {"the ceiling holds",
         [](Resolution& g) {
             g.even_fight();
             g.a->experience = 4.9f;
         },
         5.0f, 1.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        entry(1, 0.5f);
        entry(2, 0.5f);
        entry(3, 1.5f);
        entry(4, 0.8f);
        entry(7, 0.7f);
        entry(12, 5.0f);
        c.setup(*this);
        // Taken from the map because the ship is not a land unit and so is not held in a.
        Ref<Unit> first = game->unit_at(kAttacker);
        own(first).srk = 2;
        // Sets the common start of 1 only where the setup chose nothing, so the 4.9 of the ceiling
        // case survives.
        first->experience = first->experience == 0.0f ? 1.0f : first->experience;
        if (d) d->experience = 1.0f;
        resolve();
        EXPECT_FLOAT_EQ(first->experience, c.attacker_after);
        EXPECT_FLOAT_EQ(d->experience, c.defender_after);
    }
}

TEST_F(Resolution, AResourceRemembersItsStrengthFromTheFirstRaidOfTheTurn) {
    entry(6, 0.5f);
    a = attacker(2, 10.0f);
    own(a).ra = base(a).ra = 3.0f;
    own(a).srk = 1;
    auto city = resource(4, kDefender);
    resolve(true);
    EXPECT_EQ(city->strength, 8);  // 3 - 10 * 3 / 30
    EXPECT_EQ(game->resource_strength_map->item(kDefender), 10);
    EXPECT_FLOAT_EQ(a->experience, 0.5f);
    // The city now defends with less: 3 - 8 * 3 / 30 = 2.2, which again costs 2 points. The map
    // keeps the 10 from before the first raid, which later production losses are measured from.
    resolve(true);
    EXPECT_EQ(city->strength, 6);
    EXPECT_EQ(game->resource_strength_map->item(kDefender), 10);
}

TEST_F(Resolution, ShipsSpendSupplyOnlyWhenTheyHaveIt) {
    entry(15, 5.0f);
    entry(16, 4.0f);
    auto ship = attacker<Unit>(16);
    auto target = defender<Unit>(17);
    // The attacking ship would pay 5 and has only 3, so it pays nothing at all instead of dropping
    // to 0. The target pays its own rate of 4.
    ship->supply = 3;
    target->supply = 10;
    resolve();
    EXPECT_EQ(ship->supply, 3);
    EXPECT_EQ(target->supply, 6);
    ship->supply = 10;
    resolve();
    EXPECT_EQ(ship->supply, 5);
    EXPECT_EQ(target->supply, 2);
}

TEST_F(Resolution, HeadquartersLearnFromTheSmallerOrTheEqualLoss) {
    entry(8, 0.1f);
    entry(9, 0.2f);
    entry(10, 0.3f);
    entry(11, 0.4f);
    auto own_hq = hq_of(1, {8, 8}, kAttacker);
    auto enemy_hq = hq_of(2, {12, 8}, kDefender);
    a = attacker(2, 10.0f);
    d = defender(3, 10.0f);
    // On a tie both headquarters gain, the attacker's 0.3 and the defender's 0.4.
    resolve();  // 0 against 0
    EXPECT_FLOAT_EQ(own_hq->experience, 0.3f);
    EXPECT_FLOAT_EQ(enemy_hq->experience, 0.4f);
    own(a).sa = base(a).sa = 2.0f;
    // The second fight adds 0.1 for the side with the smaller loss and 0.2 for the other, on top
    // of the first gains.
    resolve();  // the attacker loses less
    EXPECT_FLOAT_EQ(own_hq->experience, 0.4f);
    EXPECT_FLOAT_EQ(enemy_hq->experience, 0.6f);
}

TEST_F(Resolution, AMissingTargetFailsUnderItsName) {
    // Only the attacker is placed, so the resolution finds no unit on the target tile. It must
    // throw and leave its own name as the last line of the log.
    attacker(2, 10.0f);
    EXPECT_THROW(resolve(), Failure);
    const auto lines = log();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "calculate_and_update_actual_combat_losses_and_values");
}

}  // namespace
}  // namespace qz7::testing
