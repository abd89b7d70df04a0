// The first weeks of Europe 1914 against the computer while the player only ends turns, on either
// side: the fortresses and capitals stand as they stood in 1914. The Meuse forts, Antwerp and Brussels
// fell that year and Belgrade changed hands in December; Strassburg, Metz, Verdun, Toul, Belfort,
// Przemysl and the rest held out, each with its own garrison, whoever leads its side.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/game.h"
#include "tests/fixtures/turn/passive_player.h"

namespace qz7::testing {
namespace {

TEST(StrongholdsHeld, NoFortressOrCapitalFallsInTheFirstWeeksThatHeldIn1914) {
    const std::set<std::string> fell_in_1914 = {"Liege", "Namur", "Antwerp", "Brussels", "Belgrade"};
    // Four ends of turn: two of the player's and two of the computer's, to the middle of September.
    constexpr int32_t kEnds = 4;
    for (const bool computer_axis : {true, false}) {
        SCOPED_TRACE(computer_axis ? "the player ends the Entente's turns" : "the player ends the Central Powers' turns");
        const PassiveWar war = play_passive_side(computer_axis, Date::make(1915, 1, 1), kEnds);
        EXPECT_EQ(war.ends, kEnds);
        EXPECT_TRUE(war.errors.empty()) << war.errors.front();
        for (const std::string& name : war.strongholds_fallen)
            if (!fell_in_1914.count(name)) ADD_FAILURE() << name << " fell";
    }
}

}  // namespace
}  // namespace qz7::testing
