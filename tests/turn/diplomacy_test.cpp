// Diplomacy at the end of the Axis turn: the roll against the effective chance, who leads an
// investment, how a success moves a country, and a country won over joining in the same phase.
#include "tests/turn/draw_seeds.h"
#include "tests/turn/join_campaign.h"

namespace qz7::testing {
namespace {

// invest prepares a major's chits and fixed effect, roll picks a random stream and runs
// handle_diplomacy once, and the tests then read the target's mobilization and alignment, the
// chits left, the dialogs and the number of draws. A phase without a success takes 65 draws, one
// for each target.
class DiplomacyTest : public JoinTest {
  protected:
    void SetUp() override {
        JoinTest::SetUp();
        window().messages_popups = true;
        window().messages_ai_turn = true;
        campaign().consumable_diplomacy_chits = true;
        for (int32_t m : {kGermany, kAustria, kFrance}) invest(m, 0, 0, 5);
        ASSERT_TRUE(campaign().axis_turn);
    }
    // The major's chits on the target, the weight of one chit and a fixed effect, without bonus.
    void invest(int32_t major, int32_t target, int32_t chits, int32_t effect, int32_t influence = 1) {
        // Chits are kept per target, but influence, effect and bonus belong to the major, so a
        // second call for the same major replaces them for all its targets. Equal bounds make the
        // effect certain, though it is still drawn. put takes the value first and the index
        // second.
        Diplomacy& d = *country(major).diplomacy;
        if (target != 0) d.chit_array->put(chits, target);
        d.influence = influence;
        d.effect_min = d.effect_max = effect;
        d.bonus = 0;
    }
    int32_t chits(int32_t major, int32_t target) {
        return country(major).diplomacy->chit_array->item(target);
    }
    // Runs the phase with the target's roll made r; the targets before it roll anything.
    void roll(int32_t target, int32_t r) {
        // Targets roll in the order of their ids, so Belgium, 15, comes after 14 free draws and
        // its own is the fifteenth. The draws that follow it are not fixed.
        std::vector<WantedDraw> wanted(static_cast<size_t>(target - 1), draw_any(0, 100));
        wanted.push_back(draw_equal(0, 100, r));
        steer(game().rnd, wanted, &headless.draws);
        // Clearing the trace and the interface here makes the later counts cover this phase alone.
        headless.draws.clear();
        ui().clear();
        window().handle_diplomacy();
    }
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& d : ui().dialogs) texts.push_back(d.texts.front());
        return texts;
    }
};

TEST_F(DiplomacyTest, TheRollMustFallBelowTheEffectiveChance) {
    struct Case {
        int32_t chance;
        int32_t roll;
        bool succeeds;
    };
    // The roll runs from 0 to 100 with both ends included, so a chance of 100 still fails on a
    // roll of 100, and only 101 or more is certain.
    const Case cases[] = {{0, 0, false},     {1, 0, true},     {100, 99, true},
                          {100, 100, false}, {101, 100, true}, {250, 100, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("chance " + std::to_string(k.chance) + ", roll " + std::to_string(k.roll));
        SetUp();
        invest(kGermany, kBelgium, k.chance, 5);
        roll(kBelgium, k.roll);
        EXPECT_EQ(country(kBelgium).mobilization, k.succeeds ? 5 : 0);
        EXPECT_EQ(country(kBelgium).alignment, k.succeeds ? 1 : 0) << "a neutral takes the investor's side";
        // A success uses up one chit of the stake; a failure costs nothing.
        EXPECT_EQ(chits(kGermany, kBelgium), k.succeeds ? k.chance - 1 : k.chance);
        EXPECT_EQ(draws(), k.succeeds ? 67u : 65u)
            << "a roll a target; on a success the effect and, for a minor, the bonus roll";
    }
}

TEST_F(DiplomacyTest, EnemyInvestmentCountsAgainstAndAFullyMobilizedTargetNeverMoves) {
    invest(kGermany, kBelgium, 60, 5);
    invest(kFrance, kBelgium, 50, 5);
    roll(kBelgium, 10);  // 10 is not below 60 - 50
    EXPECT_EQ(country(kBelgium).mobilization, 0);

    SetUp();
    country(kBelgium).alignment = 2;
    country(kBelgium).mobilization = 100;
    // 500 is above every possible roll, so only the full mobilization can hold the country back.
    // Its roll is still drawn, but no effect follows.
    invest(kGermany, kBelgium, 500, 5);
    roll(kBelgium, 0);
    EXPECT_EQ(country(kBelgium).mobilization, 100);
    EXPECT_EQ(country(kBelgium).alignment, 2);
    EXPECT_EQ(draws(), 65u);
}

TEST_F(DiplomacyTest, TheLeadingInvestorPaysAndDecides) {
    // Equal products: the lower id leads with its own effect.
    invest(kGermany, kBelgium, 20, 4, 2);
    // Germany's 20 chits at influence 2 and Austria's 40 at influence 1 both make 40. The
    // different effects, 4 and 9, show which major led.
    invest(kAustria, kBelgium, 40, 9, 1);
    roll(kBelgium, 0);
    EXPECT_EQ(country(kBelgium).mobilization, 4);
    EXPECT_EQ(chits(kGermany, kBelgium), 19);
    EXPECT_EQ(chits(kAustria, kBelgium), 40);
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs[0].country_id, kGermany);

    // A surrendered leader uses the roll up; the other investor gets nothing from it.
    SetUp();
    invest(kGermany, kBelgium, 50, 4);
    invest(kAustria, kBelgium, 30, 9);
    country(kGermany).surrendered = true;
    roll(kBelgium, 0);
    EXPECT_EQ(country(kBelgium).mobilization, 0);
    EXPECT_EQ(chits(kGermany, kBelgium), 50);
    EXPECT_EQ(draws(), 65u);

    // Chits that are not consumed roll again next time.
    SetUp();
    campaign().consumable_diplomacy_chits = false;
    invest(kGermany, kBelgium, 50, 4);
    roll(kBelgium, 0);
    EXPECT_EQ(chits(kGermany, kBelgium), 50);
}

TEST_F(DiplomacyTest, ASuccessOnACountryOfTheOtherSideLowersItsMobilization) {
    // An Allied-leaning minor at 5 % pushed 12 toward the Axis leans Axis at 7 %.
    country(kBelgium).alignment = 2;
    country(kBelgium).mobilization = 5;
    invest(kGermany, kBelgium, 100, 12);
    roll(kBelgium, 0);
    EXPECT_EQ(country(kBelgium).alignment, 1);
    EXPECT_EQ(country(kBelgium).mobilization, 7);
    ASSERT_EQ(messages().size(), 1u);
    // The message gives the whole effect of 12, not the 7 that remain after the change of side.
    EXPECT_NE(messages()[0].find(" 12%"), std::string::npos) << messages()[0];
    ASSERT_EQ(window().activity_summary_list.size(), 1u);
    EXPECT_EQ(window().activity_summary_list[0], (SummaryEntry{messages()[0], kGermany}));

    // A major never changes sides: at 3 % it stops at 0.
    SetUp();
    country(kItaly).alignment = 2;
    country(kItaly).mobilization = 3;
    invest(kGermany, kItaly, 100, 10);
    roll(kItaly, 0);
    EXPECT_EQ(country(kItaly).alignment, 2);
    EXPECT_EQ(country(kItaly).mobilization, 0);

    // Under fog of war the summary keeps the amount to itself.
    SetUp();
    game().options->fog_of_war = true;
    invest(kGermany, kBelgium, 100, 12);
    roll(kBelgium, 0);
    ASSERT_EQ(window().activity_summary_list.size(), 1u);
    EXPECT_EQ(window().activity_summary_list[0].text.find('%'), std::string::npos);
    EXPECT_EQ(window().activity_summary_list[0].country_id, kGermany);
}

TEST_F(DiplomacyTest, ACountryPushedToFullMobilizationJoinsAtOnce) {
    country(kBelgium).alignment = 1;
    // 95 + 5 reaches exactly 100, and the country then joins within the same handle_diplomacy
    // call. The success opens dialogs[0] and the join dialogs[1].
    country(kBelgium).mobilization = 95;
    invest(kGermany, kBelgium, 100, 5);
    roll(kBelgium, 0);
    EXPECT_EQ(country(kBelgium).mobilization, 100);
    EXPECT_EQ(country(kBelgium).parent_id, kGermany);
    EXPECT_EQ(
        calls_of(ui().trace, {"handle_country_join", "handle_unit_script_for_country_join"}),
        (std::vector<std::string>{"handle_country_join(15)", "handle_unit_script_for_country_join(0)"}));
    EXPECT_EQ(game().number_of_unit_type(kBelgium, Game::corps_id), 2) << "its starting units arrived";
    ASSERT_EQ(ui().dialogs.size(), 2u);
    EXPECT_EQ(ui().dialogs[1].delay, 3000);
    EXPECT_EQ(ui().dialogs[1].country_id, kBelgium);
    ASSERT_EQ(window().activity_summary_list.size(), 2u);
    EXPECT_EQ(window().activity_summary_list[1].country_id, kBelgium);
}

TEST_F(DiplomacyTest, TheComputersSuccessesUnderFogAreSilentButItsJoinsAreNot) {
    game().options->fog_of_war = true;
    window().ai_turn = true;
    country(kBelgium).alignment = 1;
    country(kBelgium).mobilization = 95;
    invest(kGermany, kBelgium, 100, 5);
    // Italy's own roll is not steered, but at a chance of 100 only a roll of 100 fails. This makes
    // a second success likely, one without a join, which would add a dialog and a summary line if
    // it were not kept silent.
    invest(kGermany, kItaly, 100, 5);
    roll(kBelgium, 0);
    EXPECT_EQ(country(kBelgium).mobilization, 100);
    ASSERT_EQ(ui().dialogs.size(), 1u) << "only the join";
    EXPECT_EQ(ui().dialogs[0].country_id, kBelgium);
    ASSERT_EQ(window().activity_summary_list.size(), 1u);
    EXPECT_EQ(window().activity_summary_list[0].country_id, kBelgium);
}

TEST_F(DiplomacyTest, TheNeutralControlIdIsRolledButNeverWon) {
    // A chance of 500 would beat any roll, so it is a rule and not luck that leaves the country
    // unchanged. Belgium has no chits here, so its steered roll of 50 meets a chance of 0 and adds
    // no further draws to the 65.
    invest(kGermany, Game::neutral_country_id, 500, 5);
    roll(kBelgium, 50);
    EXPECT_EQ(draws(), 65u);
    EXPECT_EQ(country(Game::neutral_country_id).mobilization, 0);
    EXPECT_EQ(country(Game::neutral_country_id).alignment, 0);
}

TEST_F(DiplomacyTest, TheLogChangesNoRoll) {
    invest(kGermany, kBelgium, 50, 5);
    roll(kBelgium, 10);
    // The copy is needed because the next roll clears headless.draws. Both runs ask for the same
    // draws and so start from the same seed, and an extra draw made for the log would show as a
    // difference.
    const std::vector<RandomDraw> quiet = headless.draws;
    EXPECT_FALSE(program_file_exists("DEBUGLOGS\\diplomacy.log"));

    SetUp();
    window().debug_logs = true;
    game().options->ai = true;
    invest(kGermany, kBelgium, 50, 5);
    roll(kBelgium, 10);
    EXPECT_EQ(headless.draws, quiet);
    const std::string log = read_program_file("DEBUGLOGS\\diplomacy.log");
    EXPECT_NE(log.find("Chits(15):\t50  Influence(%):  50  Friendly(%) (Total):  50"), std::string::npos)
        << log;
    EXPECT_NE(log.find(std::string(102, '=') + "\nHITS\n(15):\t\t\t"), std::string::npos) << log;
    EXPECT_NE(log.find("Random(%):  10\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace qz7::testing
