/*
 * Checks what one side can learn about the research of its opponents, and the random draw that
 * decides whether an attacked submarine dives. The fixture splits the first four countries into
 * two sides; the tests then write research levels straight into the campaign's countries and set
 * axis_turn, which picks whose opponents are read. The dive tests predict the outcome from a copy
 * of the game's random generator, so they depend on the number of draws the game makes.
 */
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class EnemyResearch : public ::testing::Test {
protected:
    void SetUp() override {
        game = make_game(CampaignBuilder(10, 8).build());
        // Axis: 1 and 3; Allied: 2 and 4; 5 neutral.
        country_of(*game, 3).alignment = 1;
        country_of(*game, 4).alignment = 2;
    }
    // Values go first and indexes second in put. Slot 16 of both arrays holds the intelligence
    // figures, so this helper cannot set up category 16 itself: the second put would overwrite the
    // level. Leaving out the last two arguments resets whatever intelligence an earlier call
    // wrote.
    void research(int32_t id, int32_t category, int32_t level, int32_t intelligence_level = 0,
                  float intelligence_increment = 0.0f) {
        Research& r = *country_of(*game, id).research;
        r.level_array->put(level, category);
        r.level_array->put(intelligence_level, 16);
        r.increment_array->put(intelligence_increment, 16);
    }
    Ref<Game> game;
};

// With Axis to move, the maximum runs over countries 2 and 4, so max(4, 6) = 6. The 9 of country 1
// (the moving side) and the 9 of country 5 (neither side) must stay out. Once the turn flips,
// country 1 is an enemy and its 9 is found.
TEST_F(EnemyResearch, HighestLevelsOfTheSideNotMoving) {
    research(2, 3, 4);
    research(4, 3, 6);
    research(1, 3, 9);
    research(5, 3, 9);
    game->campaign->axis_turn = true;
    auto values = game->calculate_highest_enemy_research_level_values();
    EXPECT_EQ(values->lower(), 0);
    EXPECT_EQ(values->upper(), 19);
    EXPECT_EQ(values->item(3), 6);
    game->campaign->axis_turn = false;
    EXPECT_EQ(game->calculate_highest_enemy_research_level_values()->item(3), 9);
}

// With all eight countries on the moving side there is nobody to compare, yet both results still
// cover categories 0 to 19 with zeros, so callers can index them without a check for void.
TEST_F(EnemyResearch, NoEnemyMeansZeros) {
    for (int32_t id = 1; id <= 8; ++id) country_of(*game, id).alignment = 1;
    game->campaign->axis_turn = true;
    auto values = game->calculate_highest_enemy_research_level_values();
    for (int32_t c = 0; c <= 19; ++c) EXPECT_EQ(values->item(c), 0);
    auto levels = game->calculate_highest_enemy_research_levels(NormalizationStruct::make(0, 0));
    for (int32_t c = 0; c <= 19; ++c) {
        EXPECT_EQ(levels->item(c)->level, 0);
        EXPECT_EQ(levels->item(c)->intelligence, 0);
    }
    EXPECT_FALSE(levels->item(0) == levels->item(1));  // each entry its own record
}

TEST_F(EnemyResearch, ApparentLevelsThroughIntelligence) {
    game->campaign->axis_turn = true;
    struct Enemy {
        int32_t level, intelligence_level;
        float increment;
    };
    struct Case {
        Enemy two, four;
        int32_t asking_level, asking_intelligence;
        int32_t level, intelligence;
    };
    // The winner is picked by apparent level, but the record returned holds its real level. In the
    // first case 5 - 1 * 3 = 2 loses to 4 - 0 = 4, so country 4's level 4 is reported.
    for (const Case& c : {
             // level 5 with intelligence 3 looks like 2; level 4 without intelligence looks like 4
             Case{{5, 1, 3.0f}, {4, 0, 0.0f}, 2, 0, 4, 0},
             // equal apparent values: the higher country id wins
             Case{{5, 1, 2.0f}, {5, 1, 2.0f}, 2, 0, 5, 2},
             // a level equal to the asking level is ignored
             Case{{2, 0, 0.0f}, {0, 0, 0.0f}, 2, 0, 0, 0},
             // a negative apparent value never enters
             Case{{3, 1, 9.0f}, {0, 0, 0.0f}, 1, 0, 0, 0},
             // increments round half away from zero before they multiply: 2.5 counts as 3
             Case{{6, 2, 2.5f}, {0, 0, 0.0f}, 0, 1, 6, 6},
             Case{{6, 2, 2.4f}, {0, 0, 0.0f}, 0, 1, 6, 4},
         }) {
        // Both enemies are rewritten for each case, so one game can serve the whole table without
        // figures carried over.
        research(2, 7, c.two.level, c.two.intelligence_level, c.two.increment);
        research(4, 7, c.four.level, c.four.intelligence_level, c.four.increment);
        auto levels = game->calculate_highest_enemy_research_levels(
            NormalizationStruct::make(c.asking_level, c.asking_intelligence));
        EXPECT_EQ(levels->item(7)->level, c.level) << c.two.level << " " << c.four.level;
        // The intelligence reported is the enemy's intelligence level times its rounded increment:
        // 2 * 3 = 6 for 2.5 and 2 * 2 = 4 for 2.4. The asking side's own intelligence of 1 is not
        // taken off.
        EXPECT_EQ(levels->item(7)->intelligence, c.intelligence) << c.two.level << " " << c.four.level;
    }
}

TEST_F(EnemyResearch, SubmarineDive) {
    struct Case {
        int32_t initial_dive;
        float increment;
        int32_t sub_level, attacker_type, attacker_level;
        int32_t chance;
    };
    // The chance is the initial dive plus the submarine's level times its increment. Attacker type
    // 18 takes off its own level times its increment, while types 15 and 13 take off nothing: 20 +
    // 2 * 5 = 30, less 2 * 5 = 20, and less 8 * 5 = -10, which counts as 0. A half rounds up, so
    // 24.5 gives 25.
    for (const Case& c :
         {Case{20, 5.0f, 2, 15, 2, 30}, Case{20, 5.0f, 2, 18, 2, 20}, Case{20, 5.0f, 2, 18, 8, 0},
          Case{20, 4.5f, 1, 13, 0, 25}, Case{20, 4.49f, 1, 13, 0, 24}, Case{150, 0.0f, 0, 13, 0, 150}}) {
        Research& sub_research = *country_of(*game, 1).research;
        sub_research.initial_dive = c.initial_dive;
        sub_research.increment_array->put(c.increment, 6);
        country_of(*game, 2).research->increment_array->put(5.0f, 6);  // the attacker's own research
        auto sub = make_unit<Sub>(20, 1);
        sub->level_1 = c.sub_level;
        auto attacker = make_unit<Unit>(c.attacker_type, 2);
        attacker->level_2 = c.attacker_level;
        // The dive is one draw of random_boolean with the chance rounded.
        RandomGenerator expected = game->rnd;
        // The copy makes the draw, so the game's own stream stays where it was and its call must
        // reach the same answer from the same state.
        const bool dives = expected.random_boolean(c.chance);
        const int64_t steps = game->rnd.steps();
        EXPECT_EQ(game->submarine_dives_from_attack(attacker, sub), dives) << c.chance;
        EXPECT_EQ(game->rnd.steps(), steps + 1);
    }
}

// A zero increment makes the submarine's level irrelevant, which leaves initial_dive as the whole
// chance. At 0 no draw may succeed, and at 100 or above every one must.
TEST_F(EnemyResearch, SubmarineDiveChanceDecidesOverManyDraws) {
    Research& sub_research = *country_of(*game, 1).research;
    sub_research.increment_array->put(0.0f, 6);
    auto sub = make_unit<Sub>(20, 1);
    auto bomber = make_unit<Unit>(15, 2);
    for (int32_t chance : {0, 100, 150}) {
        sub_research.initial_dive = chance;
        for (int i = 0; i < 50; ++i) EXPECT_EQ(game->submarine_dives_from_attack(bomber, sub), chance > 0);
    }
}

}  // namespace
}  // namespace qz7::testing
