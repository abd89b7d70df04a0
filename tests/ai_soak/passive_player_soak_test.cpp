// Europe 1914 against the computer when the player only ends turns (and says no to every decision), on
// either side, through the first autumn, the months of the Marne and the first trenches: the game is
// not over and every great power that went to war still fights. A newcomer who spends the first turns
// learning the screens does not find the war lost, or won, for him: leading the Central Powers to the
// new year he loses no German city beyond the Rhine. A scripted message tells once what happened: the
// same text again says nothing new (a corps of a city's Landsturm called up at every end of turn while
// a Belgian fortress stood near Cologne said so each time). The bench (ai_soak_bench, PassivePlayer)
// plays the same to the end of 1915.
#include <gtest/gtest.h>

#include "engine/game.h"
#include "tests/fixtures/turn/passive_player.h"

namespace qz7::testing {
namespace {

struct PassiveCase {
    bool computer_axis;
    Date until;
    const char* what;
};

TEST(PassivePlayerSoak, EveryGreatPowerStillFightsAfterThePassiveAutumnOf1914) {
    const PassiveCase cases[] = {
        {true, Date::make(1914, 12, 1), "the player ends the Entente's turns"},
        {false, Date::make(1915, 1, 1), "the player ends the Central Powers' turns"},
    };
    for (const PassiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PassiveWar war = play_passive_side(c.computer_axis, c.until);
        EXPECT_FALSE(war.game_over) << war.victory;
        // Germany, Austria-Hungary, France, the United Kingdom and Russia, and the Ottoman Empire once
        // it has entered (from the end of October).
        EXPECT_GE(war.went_to_war.size(), 5u);
        for (const int32_t m : war.left_the_war) ADD_FAILURE() << war.names[size_t(m)] << " left the war";
        EXPECT_TRUE(war.errors.empty()) << war.errors.front();
        EXPECT_FALSE(war.scripted_messages.empty()) << "no scripted message was seen at all";
        for (const auto& [text, times] : war.scripted_messages)
            EXPECT_EQ(times, 1) << "\"" << text << "\" came " << times << " times";
        if (c.computer_axis) continue;
        // Cologne, on the left bank, is the one German city of the map west of the Rhine.
        for (const auto& [city, owner] : war.cities_lost)
            if (war.names[size_t(owner)] == "germany" && city != "Cologne") ADD_FAILURE() << city << " was lost";
    }
}

}  // namespace
}  // namespace qz7::testing
