#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

TEST_F(TurnTest, PlayerFirstTurnStartsWithTheNewUnitsCommand) {
    start();
    EXPECT_FALSE(window().ai_turn);
    EXPECT_EQ(ui().count("on_menu_command_18"), 1);
    EXPECT_EQ(ui().count("handle_beginning_of_turn_decision_scripts(0)"), 1);
    EXPECT_EQ(campaign().global_variables_array->count(), 10);
    EXPECT_EQ(country(1).losses->national_morale_list->last(), 100);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
