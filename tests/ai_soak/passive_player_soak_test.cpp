// Europe 1914 against the computer when the player only ends turns (and says no to every decision), on
// either side: at the end of 1915 the game is not over and every great power that went to war is still
// fighting. A newcomer who spends the first turns learning the screens does not find the war lost, or
// won, for him.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/game.h"
#include "tests/fixtures/turn/headless_game.h"

namespace qz7::testing {
namespace {

bool at_war(const Country& c) {
    return c.mobilization == Game::full_mobilization && !c.surrendered && !c.annexed &&
           (c.alignment == Game::axis_alignment || c.alignment == Game::allied_alignment);
}

TEST(PassivePlayerSoak, EveryGreatPowerStillFightsAtTheEndOf1915) {
    for (const bool computer_axis : {true, false}) {
        SCOPED_TRACE(computer_axis ? "the player ends the Entente's turns" : "the player ends the Central Powers' turns");
        HeadlessGame g;
        HeadlessStart how;
        how.axis_ai = computer_axis;
        how.computer_plays = true;
        how.fake_clock = true;
        how.settings.fog_of_war = true;
        how.settings.weather = true;
        how.settings.research = true;
        how.settings.diplomacy = true;
        // The computer's quick logic, one of its settings, keeps the test short.
        how.settings.quick_logic = true;
        g.ui->keep_trace = false;
        // The player turns down every decision put to him.
        g.ui->decision_answers.assign(8, decision_no);
        g.start(europe_1914_campaign(), how);
        Game& game = g.game();
        std::set<int32_t> went_to_war;
        const Date end_of_1915 = Date::make(1916, 1, 1);
        while (!g.campaign().game_over && g.campaign().date < end_of_1915) {
            g.run(1);
            for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
                if (at_war(*game.country(m))) went_to_war.insert(m);
        }
        EXPECT_FALSE(g.campaign().game_over)
            << (g.window.victory_summary_list.empty() ? "" : g.window.victory_summary_list.front());
        // Germany, Austria-Hungary, France, the United Kingdom, Russia, the Ottoman Empire and Italy.
        EXPECT_EQ(went_to_war.size(), 7u);
        for (const int32_t m : went_to_war)
            EXPECT_TRUE(at_war(*game.country(m))) << g.window.country_names().item(m) << " left the war";
        EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    }
}

}  // namespace
}  // namespace qz7::testing
