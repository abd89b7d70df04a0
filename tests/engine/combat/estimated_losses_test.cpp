// The estimated losses of both sides of an attack: readiness, experience, ground, entrenchment,
// weather, rivers, range and the immunities.
#include <functional>

#include "tests/engine/combat/combat_fixture.h"

namespace qz7::testing {
namespace {

// Asks for the expected losses of both sides without resolving the attack, so strengths stay as
// they are and the same position can be asked about again after one change. Most tests start from
// a pair of units with known results, alter one condition and compare the loss. The bonus text is
// a side product of the defender's estimate and is read after it.
class EstimatedLosses : public CombatGame {};

struct Case {
    const char* name;
    // Runs after the worked pair has been set up, so it states only the difference from that pair.
    std::function<void(EstimatedLosses&)> change;
    bool moved;
    int32_t defender_loss;
    int32_t attacker_loss;
    // The text left by the defender's estimate; it is empty when no ground bonus applies.
    const char* bonus_text;
};

// Each row is to be read against the first one, 4 for the defender and 2 for the attacker. Ground
// and entrenchment lower only the defender's loss, while frost halves both. A certain evasion
// wipes out the loss of the unit that has it and leaves the other side's as it was.
const Case cases[] = {
    {"the worked pair", [](EstimatedLosses&) {}, false, 4, 2, " (+1DB)"},
    {"an attacker that moved has no stationary bonus", [](EstimatedLosses&) {}, true, 3, 2, " (+1DB)"},
    {"deep entrenchment", [](EstimatedLosses& g) { g.d->entrenchment = 3; }, false, 2, 2, " (+1DB)"},
    {"rough ground", [](EstimatedLosses& g) { g.terrain_of_type(CombatGame::kDefender, 0).sdb = 3; }, false, 2,
     2, " (+3DB)"},
    {"a veteran defender", [](EstimatedLosses& g) { g.d->experience = 6.0f; }, false, 3, 3, " (+1DB)"},
    {"a veteran attacker", [](EstimatedLosses& g) { g.a->experience = 7.0f; }, false, 5, 0, " (+1DB)"},
    {"a frozen climate halves both losses", [](EstimatedLosses& g) { g.climate(1, 0); }, false, 2, 1, " (+1DB)"},
    {"frozen ground halves both losses",
     [](EstimatedLosses& g) {
         g.climate(0, 0);
         g.zone().primary = 2;
     },
     false, 2, 1, " (+1DB)"},
    {"rain does not hinder ground troops", [](EstimatedLosses& g) { g.climate(0, 1); }, false, 4, 2, " (+1DB)"},
    {"weather is ignored when the option is off",
     [](EstimatedLosses& g) {
         // The same frozen climate that halves both losses above, here without effect because the
         // option is switched off after climate has switched it on.
         g.climate(1, 0);
         g.game->options->weather = false;
     },
     false, 4, 2, " (+1DB)"},
    {"a defender out of supply loses its ground",
     [](EstimatedLosses& g) {
         // This ground alone would bring the loss down to 2 and show +3DB, so the result of 4 with
         // an empty text comes from the missing supply.
         g.terrain_of_type(CombatGame::kDefender, 0).sdb = 3;
         g.d->supply = 0;
     },
     false, 4, 2, ""},
    {"bad ground under the attacker halves the defender's loss",
     [](EstimatedLosses& g) { g.terrain_of_type(CombatGame::kAttacker, 1).udb = -1; }, false, 2, 2, " (+1DB)"},
    {"a defender certain to evade land attackers",
     [](EstimatedLosses& g) { CombatGame::own(g.d).spld = 100; }, false, 0, 2, " (+1DB)"},
    {"an attacker certain to evade land targets",
     [](EstimatedLosses& g) { CombatGame::own(g.a).spla = 100; }, false, 4, 0, " (+1DB)"},
    {"the computer's units get its experience bonus",
     [](EstimatedLosses& g) {
         // With axis_ai off the computer plays the Allies, so the bonus of 3 goes to the defender.
         // Its loss drops from 4 to 3.
         g.game->options->ai = true;
         g.game->options->axis_ai = false;
         g.game->options->computer_experience_bonus = 3.0f;
     },
     false, 3, 2, " (+1DB)"},
    {"a defender without a defence value never fires back",
     [](EstimatedLosses& g) { CombatGame::own(g.d).sd = 0.0f; }, false, 4, 0, " (+1DB)"},
};

TEST_F(EstimatedLosses, CasesOfGroundWeatherEntrenchmentAndExperience) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for each row, since a change to options, weather or terrain would otherwise carry
        // over into the next one.
        reset();
        worked_pair();
        c.change(*this);
        // The defender's estimate has to run before the text is compared, because that call writes
        // it.
        EXPECT_EQ(defender_losses(false, c.moved), c.defender_loss);
        EXPECT_EQ(game->defender_bonus_value_string, c.bonus_text);
        EXPECT_EQ(attacker_losses(false, c.moved), c.attacker_loss);
    }
}

TEST_F(EstimatedLosses, TransportsAreEasyPrey) {
    a = attacker(2, 10.0f);
    // Readiness 12 counts as 1.2 and is subtracted from the blow, which is itself raised by half
    // against a transport. The extra point is added at the end, so even a weak attack can sink
    // something, but a result of -1 still ends at 0.
    auto t = defender<Transport>(22, 12.0f);
    own(a).sa = base(a).sa = 1.0f;
    EXPECT_EQ(defender_losses(false, true), 1);  // 1.0 * 1.5 - 1.2 = 0.3, plus one
    own(a).sa = base(a).sa = 0.4f;
    EXPECT_EQ(defender_losses(false, true), 0);  // -0.6 rounds to -1, plus one
}

TEST_F(EstimatedLosses, ATownShutInOnAllSidesGivesNoGround) {
    worked_pair();
    terrain_of_type(kDefender, 0).sdb = 3;
    resource(4, kDefender);
    defence_entry(4 + 16).sdb = 0;  // the town itself adds nothing, so the bonus text shows the ground alone
    // Seven enemies here and the corps on kAttacker close all eight sides. Cut off like this, the
    // defender loses the benefit of the ground: 4 instead of 2.
    for (P p : {P{4, 2}, P{5, 2}, P{6, 3}, P{5, 3}, P{3, 3}, P{2, 3}, P{3, 2}}) unit_at(2, 1, p, 5.0f);
    EXPECT_EQ(defender_losses(), 4);
    EXPECT_EQ(game->defender_bonus_value_string, "");

    // This replaces the enemy on that tile, so one side is now held by a friend, which is enough
    // to bring the ground bonus back.
    unit_at(2, 2, P{2, 3}, 5.0f);  // one of its own beside it
    EXPECT_EQ(defender_losses(), 2);
    EXPECT_EQ(game->defender_bonus_value_string, " (+3DB)");

    // An empty tile opens the ring just as a friendly unit does.
    game->remove_unit(P{2, 3});  // a way out
    EXPECT_EQ(defender_losses(), 2);
}

TEST_F(EstimatedLosses, OnlyAnOpenSideOfAFortificationLosesItsBonus) {
    worked_pair();
    defence_entry(6 + 16).sdb = 3;
    // The bits of edge_id name the walled sides. The wall faces the attack, so its 3 is added to
    // the ground's 1 and the text shows +4DB.
    auto fort = fortification(kDefender, 1 << 4);  // the south side, towards the attacker
    EXPECT_EQ(game->calculate_estimated_defender_losses(kAttacker, kDefender, false, false, false, false), 2);
    EXPECT_EQ(game->defender_bonus_value_string, " (+4DB)");
    // The wall now looks north while the attack comes from the south, so only the ground's 1
    // remains and the loss is back at 4.
    fort->edge_id = 1 << 0;
    EXPECT_EQ(defender_losses(), 4);
    EXPECT_EQ(game->defender_bonus_value_string, " (+1DB)");

    // The wall still faces away from the attacker, yet against these kinds its bonus holds from
    // any side.
    for (int32_t kind : {9, 10, 11, 13, 14, 15, 19}) {
        SCOPED_TRACE(kind);
        // Clears the tile first, so that each kind attacks alone; the class built below has to
        // match the kind.
        game->campaign->unit_map->put(Ref<Unit>(), kAttacker);
        if (kind == 19)
            attacker<Carrier>(kind);
        else if (kind == 9 || kind == 10)
            attacker<Artillery>(kind);
        else
            attacker<AirFleet>(kind);
        defender_losses();
        EXPECT_EQ(game->defender_bonus_value_string, " (+4DB)");
    }
}

TEST_F(EstimatedLosses, ARiverOnEitherBankCutsTheLossEachTime) {
    entry(19, 50.0f);
    a = attacker(2, 8.0f);
    // Chosen so that each step rounds clearly: 8.75 * 0.8 = 7, one river halves it to 3.5, which
    // gives 4, and two rivers make 1.75, which gives 2.
    own(a).sa = base(a).sa = 8.75f;
    d = defender(3, 6.0f);
    EXPECT_EQ(defender_losses(false, true), 7);
    river(kDefender, 1 << 4);  // the defender's south bank faces the attacker
    EXPECT_EQ(defender_losses(false, true), 4);
    river(kAttacker, 1 << 0);  // and the attacker's north bank faces the defender
    EXPECT_EQ(defender_losses(false, true), 2);
    // The defender's river moves to its far side and no longer counts, which leaves only the one
    // on the attacker's bank.
    river(kDefender, 1 << 0);
    EXPECT_EQ(defender_losses(false, true), 4);
}

TEST_F(EstimatedLosses, ArtilleryLosesAccuracyBeyondItsBaseRange) {
    const P far{4, 5};
    auto gun = unit_at<Artillery>(9, 1, far, 8.0f);
    own(gun).sa = base(gun).sa = 10.0f;
    defender(3, 0.0f);
    // The loss applies to distance beyond the range of the country's base values. The target is
    // two tiles away: with a base range of 2 the blow is 10 * 0.8 = 8, and with a base range of 1
    // the accuracy loss brings it to 7.
    country(1).research->artillery_accuracy_loss = 10;
    base(gun).sr = 2.0f;
    EXPECT_EQ(game->calculate_estimated_defender_losses(far, kDefender, false, false, false, false), 8);
    base(gun).sr = 1.0f;
    EXPECT_EQ(game->calculate_estimated_defender_losses(far, kDefender, false, false, false, false), 7);
}

TEST_F(EstimatedLosses, TargetsThatCannotReachBackDoNotFireBack) {
    const P far{4, 5};
    auto gun = unit_at<Artillery>(9, 1, far, 8.0f);
    own(gun).sr = 2.0f;
    // A target starts with range 1 and cannot answer a gun two tiles off. With range 2 it fires
    // back for its full 5.
    auto target = defender(3, 10.0f);
    own(target).sd = base(target).sd = 5.0f;
    const auto losses = [&] { return game->calculate_estimated_attacker_losses(far, kDefender, false, false, false); };
    EXPECT_EQ(losses(), 0);
    own(target).sr = 2.0f;
    EXPECT_EQ(losses(), 5);
    own(target).sr = 1.0f;
    own(gun).sr = 1.0f;  // a gun of range 1 counts as a direct attacker
    EXPECT_EQ(losses(), 5);
}

TEST_F(EstimatedLosses, TheComputerEstimatesItsOwnLossesLower) {
    entry(17, 20.0f);
    a = attacker(2, 20.0f);
    a->experience = 6.0f;
    resource(4, kDefender);
    // The city defends with its country's resource values. At strength 10 its factor is 10 * 3 /
    // 30 = 1, so it fires back for 10 before the attacker's experience is taken off.
    resource_entry(4).sd = 10.0f;
    EXPECT_EQ(attacker_losses(true, true, false), 6);  // 10 * 1 - 6 * 2 / 3
    game->debug_ai = true;
    EXPECT_EQ(attacker_losses(true, true, true), 5);  // readiness 2.4: 10 - 4.8
    game->debug_ai = false;
    // The unrounded 5.2 is cut by 20 percent to 4.16, which gives 4.
    EXPECT_EQ(attacker_losses(true, true, true), 4);  // and 20 percent off
    game->options->ai = true;
    game->options->axis_ai = false;
    EXPECT_EQ(attacker_losses(true, true, true), 5);  // not the computer's unit
    game->options->axis_ai = true;
    EXPECT_EQ(attacker_losses(true, true, true), 4);
}

TEST_F(EstimatedLosses, AResourceDefendsWithItsStrengthAndShowsNoBonus) {
    a = attacker(2, 10.0f);
    own(a).ra = base(a).ra = 4.0f;
    auto r = resource(4, kDefender);
    // Ground of 2 lies under the city, but an attack on the resource itself leaves it out of the
    // text.
    terrain_of_type(kDefender, 0).sdb = 2;
    r->strength = 5;  // readiness 15 / 30
    EXPECT_EQ(defender_losses(true, true), 4);  // 4 * 1 - 0.5, rounded away from zero
    EXPECT_EQ(game->defender_bonus_value_string, "");
}

TEST_F(EstimatedLosses, FailuresNameEachRoutineOnTheWay) {
    defender(3);
    EXPECT_THROW(defender_losses(), Failure);
    EXPECT_THROW(attacker_losses(), Failure);
    // Each failure writes two lines, the second with the routine's name, so the names stand at
    // indexes 1 and 3.
    const auto lines = log();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "calculate_estimated_defender_losses");
    EXPECT_EQ(lines[3], "calculate_estimated_attacker_losses");
}

}  // namespace
}  // namespace qz7::testing
