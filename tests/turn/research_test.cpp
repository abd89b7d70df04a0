// Research at the end of a turn: the chance of an advance, the chits, the intelligence bonus, and what
// the player is told.
#include <sstream>

#include "tests/turn/draw_seeds.h"
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {


// Runs the research step with its random draws steered and checks levels, chits, the log and what
// is shown. `SetUp` levels the research of Germany and of major 2 to plain known values, a test
// then changes the few that matter, and `roll()` steers the draws and runs the step, so everything
// must be set before it. Each run takes one draw for each of the 20 categories in order, which is
// why a draw is addressed by its category number. Tests that loop call `SetUp` again and must
// repeat their settings after it.
class ResearchTest : public TurnTest {
  protected:
    void SetUp() override {
        start(HeadlessStart{.trace_draws = true});  // the Axis moves, played by the player
        // Both majors are levelled, since an enemy's lead in a category adds a catch-up bonus and
        // would change the chances worked out in the tests.
        for (int32_t id : {kGermany, 2}) {
            Research& r = research(id);
            for (int32_t k = 0; k < 20; ++k) {
                r.level_array->item(k) = 0;
                r.max_level_array->item(k) = 5;
                r.chit_array->item(k) = 0;
                r.increment_array->item(k) = 0.0f;
            }
            // Indexed by the level being sought, 0 to 5, so a category at level 5 has no entry for
            // its next step.
            r.progression_array = Array<int32_t>::make(0, 5);
            for (int32_t l = 0; l <= 5; ++l) r.progression_array->item(l) = 5;
        }
    }
    Research& research(int32_t id) { return *country(id).research; }
    // The German draws of categories 0 .. 19, the given ones steered.
    void roll(const std::vector<std::pair<int32_t, WantedDraw>>& given) {
        // Categories not named in `given` accept any value, but they still hold their place so
        // that the named ones fall on the right draw.
        std::vector<WantedDraw> wanted(20, draw_any(0, 100));
        for (const auto& [k, w] : given) wanted[static_cast<size_t>(k)] = w;
        steer(game().rnd, wanted, &headless.draws);
        // Cleared between steering and the run, so that the draws and dialogs counted afterwards
        // belong to this run alone.
        headless.draws.clear();
        ui().clear();
        window().handle_research_development_levels();
    }
    // Category 0 with three chits, progression 5 and an intelligence bonus of 2 (one level worth 2.0).
    void three_chits_bonus_two() {
        // The chance is 3 x (5 + 2) = 21, and a roll must be below it. The bonus is the level of
        // category 16 times its increment, 1 x 2.0.
        research(kGermany).chit_array->item(0) = 3;
        research(kGermany).level_array->item(16) = 1;
        research(kGermany).increment_array->item(16) = 2.0f;
    }
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& d : ui().dialogs)
            if (d.kind == "message") out.push_back(d.texts.at(0));
        return out;
    }
};

TEST_F(ResearchTest, TheRollMustBeBelowChitsTimesProgressionAndBonus) {
    campaign().consumable_research_chits = true;
    for (const int32_t r : {0, 20, 21, 100}) {
        SetUp();
        campaign().consumable_research_chits = true;
        three_chits_bonus_two();
        roll({{0, draw_equal(0, 100, r)}});
        // 20 is below 21 and advances, 21 does not. With consumable chits an advance costs one, 3
        // to 2, while a failed roll leaves all three.
        const bool advances = r <= 20;
        EXPECT_EQ(research(kGermany).level_array->item(0), advances ? 1 : 0) << "r " << r;
        EXPECT_EQ(research(kGermany).chit_array->item(0), advances ? 2 : 3) << "r " << r;
        // Categories without chits draw too; the enemy major does not, as it is the Axis that
        // moves.
        EXPECT_EQ(headless.draws.size(), 20u) << "one draw per category of the one Axis major";
    }
}

TEST_F(ResearchTest, TheBreakthroughTextNamesAnAdvanceOnlyTheBonusMade) {
    window().messages_popups = true;
    struct Case {
        int32_t r;
        const char* text;
    };
    // X = 3 x (5 + 2 - 2) = 15: a roll of 16 .. 20 succeeds only through the bonus.
    const Case cases[] = {{15, "germany develops infantry_weapons level-1"},
                          {16, "intelligence_breakthrough germany develops infantry_weapons level-1"}};
    // At 15 the plain text still appears and from 16 the breakthrough is named, while the advance
    // itself holds up to 20.
    for (const Case& c : cases) {
        SetUp();
        window().messages_popups = true;
        three_chits_bonus_two();
        roll({{0, draw_equal(0, 100, c.r)}});
        // Only category 0 has chits, so no other category can add a message.
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], c.text);
        EXPECT_EQ(ui().dialogs[0].country_id, kGermany);
        EXPECT_EQ(ui().dialogs[0].delay, 5000);
    }
}

TEST_F(ResearchTest, AnIntelligenceAdvanceCountsForTheLaterCategoriesOnly) {
    Research& h = research(kGermany);
    h.increment_array->item(16) = 10.0f;
    for (int32_t k : {15, 16, 17}) h.chit_array->item(k) = 1;
    // All three categories stand at level 0 and seek level 1, so entry 1 of the table is the one
    // they read.
    h.progression_array->item(1) = 0;  // only the bonuses give a chance
    // An enemy major two levels ahead in Intelligence makes the catch-up bonus 2 there.
    country(2).alignment = 2;
    research(2).level_array->item(16) = 2;
    // Categories run in rising order. In 15 the chance is 1 x (0 + 0) = 0 and even a roll of 0
    // fails; 16 advances by its catch-up bonus; 17 then has 1 x (0 + 10) = 10, which a roll of at
    // most 9 is sure to beat.
    roll({{15, draw_at_most(0, 100, 1)}, {16, draw_equal(0, 100, 0)}, {17, draw_at_most(0, 100, 9)}});
    EXPECT_EQ(h.level_array->item(16), 1) << "1 x (0 + 2) = 2 > 0";
    EXPECT_EQ(h.level_array->item(17), 1) << "after the advance the bonus is 10";
    EXPECT_EQ(h.level_array->item(15), 0) << "before it the bonus was 0";
}

TEST_F(ResearchTest, ACategoryAtItsMaximumStillDrawsAndLogsZero) {
    window().debug_logs = true;
    Research& g = research(kGermany);
    g.chit_array->item(3) = 10;
    g.level_array->item(3) = 5;  // the maximum; the table holds no level 6
    // Ten chits at progression 5 would give 50 and a roll of 0 would win, so only the maximum
    // holds the level at 5.
    roll({{3, draw_equal(0, 100, 0)}});
    EXPECT_EQ(g.level_array->item(3), 5);
    // The draw is taken even though it cannot help: skipping it would move every later category on
    // to another's roll.
    EXPECT_EQ(headless.draws.size(), 20u);
    std::istringstream log(read_program_file("DEBUGLOGS\\research.log"));
    std::string line3;
    for (std::string line; std::getline(log, line);)
        if (line.rfind("Current Level(3):", 0) == 0) line3 = line;
    EXPECT_EQ(line3,
              "Current Level(3):\t5  Highest Enemy Level: 0  Highest Enemy Level(App.): 0  Friendly Intel: 0"
              "  Enemy Intel: 0  Progression(%): 0  Normalization(%): 0  Chits: 10  Effective(%): 0  Random(%): 0");
}

TEST_F(ResearchTest, EachRunOpensItsLogEntryWithTheDate) {
    window().debug_logs = true;
    roll({});
    // A second run with no Axis major taking part writes its date and nothing else.
    campaign().date = Date::make(1914, 8, 8);
    // Surrender takes the one Axis major out, so the second run has no country to draw or log for.
    country(kGermany).surrendered = true;
    roll({});
    EXPECT_TRUE(headless.draws.empty());
    const std::string log = read_program_file("DEBUGLOGS\\research.log");
    // The date is written month first, after a blank line's break, and followed by the country and
    // its first category.
    const size_t first = log.find("\n08/01/1914\ngermany\nCurrent Level(0):\t0  ");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("RESEARCH CONSTANTS"), 0u);
    // Searching from position 1 passes over the header at the very start, so a second run must add
    // to the file without writing it again.
    EXPECT_EQ(log.find("RESEARCH CONSTANTS", 1), std::string::npos) << "one header";
    // The 12 characters are the two line breaks and the 10 of the date, which shows that the log
    // ends with the bare date.
    EXPECT_EQ(log.substr(log.size() - 12), "\n08/08/1914\n");
    EXPECT_EQ(log.find("Current Level(", log.find("08/08/1914")), std::string::npos);
}

TEST_F(ResearchTest, WhoIsToldFollowsWhoPlaysTheFogAndTheSwitches) {
    struct Case {
        const char* name;
        bool ai_turn, fog, popups, ai_popups, debug_ai;
        size_t shown;
        bool redrawn, cursor;
        size_t summary;
    };
    // On the player's turn the dialog follows `popups`, on the computer's it follows `ai_popups`.
    // The computer under fog shows nothing although every switch is on. The summary is separate
    // from the dialog: the last case gets both.
    const Case cases[] = {
        {"computer under fog", true, true, true, true, true, 0, false, false, 0},
        {"player under fog", false, true, true, false, false, 1, true, true, 0},
        {"player under fog, debug", false, true, false, false, true, 0, false, true, 1},
        {"computer without fog", true, false, true, false, false, 0, false, true, 1},
        {"computer without fog, shown", true, false, false, true, false, 1, true, true, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        three_chits_bonus_two();
        // Set after `SetUp`, which starts the game with the player moving the Axis.
        window().ai_turn = c.ai_turn;
        game().options->fog_of_war = c.fog;
        window().messages_popups = c.popups;
        window().messages_ai_turn = c.ai_popups;
        window().debug_ai = c.debug_ai;
        window().research_summary_list.clear();
        roll({{0, draw_equal(0, 100, 0)}});
        // The advance is made in every case; fog and switches decide only who hears of it.
        EXPECT_EQ(research(kGermany).level_array->item(0), 1) << c.name;
        EXPECT_EQ(messages().size(), c.shown) << c.name;
        // The map is redrawn just where a dialog is shown, while the cursor changes in all cases
        // but the computer under fog.
        EXPECT_EQ(ui().count("draw_map_to_screen") > 0, c.redrawn) << c.name;
        EXPECT_EQ(ui().count("change_cursot_to_wait") > 0, c.cursor) << c.name;
        // Stops the test on a wrong size, because the first entry is read right after.
        ASSERT_EQ(window().research_summary_list.size(), c.summary) << c.name;
        if (c.summary) {
            EXPECT_EQ(window().research_summary_list[0].country_id, kGermany);
        }
    }
}

}  // namespace
}  // namespace qz7::testing
