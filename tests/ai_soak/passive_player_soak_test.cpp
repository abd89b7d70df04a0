// Europe 1914 against the computer when the player only ends turns (and says no to every decision), on
// either side, through the first autumn, the months of the Marne and the first trenches: the game is
// not over and every great power that went to war still fights. A newcomer who spends the first turns
// learning the screens does not find the war lost, or won, for him. The bench (ai_soak_bench,
// PassivePlayer) plays the same to the end of 1915.
#include <gtest/gtest.h>

#include "engine/game.h"
#include "tests/fixtures/turn/passive_player.h"

namespace qz7::testing {
namespace {

TEST(PassivePlayerSoak, EveryGreatPowerStillFightsAfterThePassiveAutumnOf1914) {
    for (const bool computer_axis : {true, false}) {
        SCOPED_TRACE(computer_axis ? "the player ends the Entente's turns" : "the player ends the Central Powers' turns");
        const PassiveWar war = play_passive_side(computer_axis, Date::make(1914, 12, 1));
        EXPECT_FALSE(war.game_over) << war.victory;
        // Germany, Austria-Hungary, France, the United Kingdom and Russia, and the Ottoman Empire once
        // it has entered (from the end of October).
        EXPECT_GE(war.went_to_war.size(), 5u);
        for (const int32_t m : war.left_the_war) ADD_FAILURE() << war.names[size_t(m)] << " left the war";
        EXPECT_TRUE(war.errors.empty()) << war.errors.front();
    }
}

}  // namespace
}  // namespace qz7::testing
