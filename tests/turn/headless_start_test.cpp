// The start of a game in its phases, as the start command runs them.
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

TEST_F(TurnTest, PlayerFirstTurnStartsWithTheNewUnitsCommand) {
    start();
    EXPECT_FALSE(window().ai_turn);
    EXPECT_EQ(ui().count("on_menu_command_18"), 1);
    EXPECT_EQ(ui().count("handle_beginning_of_turn_decision_scripts(0)"), 1);
    EXPECT_EQ(campaign().global_variables_array->count(), 10);
    EXPECT_EQ(campaign().decision_variables_array->count(), 1000);
    EXPECT_EQ(country(1).losses->national_morale_list->last(), 100);
    EXPECT_TRUE(game().options->ai);
    EXPECT_TRUE(headless.error_log_lines().empty());
    for (int32_t i = 1; i <= 84; ++i) {
        // Without purchases, new units, research or diplomacy their entries are off too.
        const bool disabled = (i >= 16 && i <= 56 && i != 24 && i != 38 && i != 51) ||
                              (i == 2 && !campaign().purchases) || (i == 3 && !game().new_units_available()) ||
                              i == 5 || i == 6;
        EXPECT_EQ(window().game_menu_button_states.item(i), disabled ? 4 : 0) << i;
    }
}

TEST_F(TurnTest, TheComputerMovingFirstPassesAndAsksForItsEndOfTurn) {
    HeadlessStart how;
    how.axis_ai = true;
    start(how);
    EXPECT_TRUE(window().ai_turn);
    EXPECT_TRUE(window().playing_replay);
    EXPECT_TRUE(window().run_end_turn);
    EXPECT_EQ(ui().count("on_menu_command_18"), 0);
    EXPECT_EQ(ui().count("handle_unit_intelligence_reports(0)"), 1);
    EXPECT_EQ(ui().working_texts.back(), "");
}

TEST_F(TurnTest, OptionsFollowTheCampaignAndItsSideFlag) {
    HeadlessStart how;
    how.axis_ai = true;  // the player asked for the Allies
    how.settings.fog_of_war = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    start_with(
        [](Campaign& c) {
            c.t = true;  // no side choice: the player takes the side that moves first
            c.research = false;
        },
        how);
    EXPECT_FALSE(game().options->axis_ai);
    EXPECT_FALSE(window().ai_turn);
    EXPECT_FALSE(game().options->fog_of_war);
    EXPECT_FALSE(game().options->research);
    EXPECT_TRUE(game().options->diplomacy);
    EXPECT_EQ(window().game_menu_button_states.item(5), 4);
    EXPECT_EQ(window().game_menu_button_states.item(6), 0);
}

TEST_F(TurnTest, WithTheDebugSwitchTheComputerPlaysTheFirstTurnWhateverTheSide) {
    HeadlessStart how;
    how.debug_ai = true;
    start(how);
    EXPECT_TRUE(window().ai_turn);
    EXPECT_TRUE(game().debug_ai);
    EXPECT_TRUE(window().run_end_turn);
}

TEST_F(TurnTest, AnUnfocusedFirstTurnLeavesTheNewUnitsCommandToThePaint) {
    ui().focused = false;
    start();
    EXPECT_TRUE(window().new_units_dialog_skipped);
    EXPECT_EQ(ui().count("on_menu_command_18"), 0);
    // The paint of the window, shown but still behind another program, starts the turn.
    window().handle_deferred_turn_start();
    EXPECT_EQ(ui().count("on_menu_command_18"), 1);
}

}  // namespace
}  // namespace qz7::testing
