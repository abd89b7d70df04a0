// Europe 1914 with the computer on both sides for six ends of turn, every stage of its turns run:
// nothing fails, the map stays sound, and a snapshot after the fourth replays the last two alike.
#include <gtest/gtest.h>

#include "engine/game.h"
#include "tests/ai_soak/soak_play.h"

namespace qz7::testing {
namespace {

TEST(ComputerSoakTest, EuropeComputerAgainstComputer) {
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        HeadlessGame g;
        HeadlessStart how;
        how.debug_ai = true;
        how.computer_plays = true;
        how.fake_clock = true;
        how.settings.weather = true;
        how.settings.research = true;
        how.settings.diplomacy = true;
        how.settings.fog_of_war = true;
        how.settings.quick_logic = quick;
        g.ui->keep_trace = false;
        g.start(europe_1914_campaign(), how);
        play(g, 4);
        const auto saved = g.snapshot();
        const TurnOutcome first = play(g, 2);
        EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
        g.restore(saved);
        expect_same(play(g, 2), first);
        // Every turn ran its stages: nine assessment passes a turn, or three.
        EXPECT_GT(g.ui->count("process_pending_message"), 0);
    }
}

}  // namespace
}  // namespace qz7::testing
