// Long games with the computer on both sides: nothing fails, the summaries are consumed at every turn
// start, and the random stream makes the game reproducible.
#include "tests/turn/turn_test_support.h"

namespace qz7::testing {
namespace {

struct SoakResult {
    int32_t ends = 0;
    uint64_t early_digest = 0;  // after the first `early` ends
    uint64_t digest = 0;
    int64_t draws = 0;
    bool game_over = false;
    Date date;
};

template <class MakeCampaign>
SoakResult soak(MakeCampaign make_campaign, Time seed, int32_t limit, int32_t early) {
    HeadlessGame g;
    HeadlessStart how;
    how.seed = seed;
    how.debug_ai = true;
    how.settings.weather = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    how.settings.last_turn_summary = true;
    g.ui->keep_trace = false;
    g.start(make_campaign(), how);
    SoakResult r;
    while (r.ends < limit && !g.campaign().game_over) {
        EXPECT_TRUE(g.tick()) << "the computer's turn did not ask for its end, after " << r.ends;
        ++r.ends;
        // Each turn start consumed what the end of turn wrote.
        EXPECT_TRUE(g.window.losses_summary_list.empty());
        EXPECT_TRUE(g.window.activity_summary_list.empty() || g.campaign().game_over);
        EXPECT_TRUE(g.window.research_summary_list.empty());
        if (r.ends == early) r.early_digest = g.digest();
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    r.digest = g.digest();
    r.draws = g.game().rnd.steps();
    r.game_over = g.campaign().game_over;
    r.date = g.campaign().date;
    return r;
}

TEST(TurnSoak, FixtureCampaignRunsTwoHundredEndsReproducibly) {
    const auto fixture = [] { return campaign_from_toml(kTurnCampaign); };
    const SoakResult a = soak(fixture, Time{10, 0, 0}, 200, 0);
    // A year of weekly turns, both sides: the end date closes the game first.
    EXPECT_EQ(a.ends, 106);
    EXPECT_TRUE(a.game_over);
    const SoakResult b = soak(fixture, Time{10, 0, 0}, 200, 0);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.draws, b.draws);
    const SoakResult c = soak(fixture, Time{11, 30, 5}, 200, 0);
    EXPECT_NE(a.digest, c.digest);
}

TEST(TurnSoak, EuropeNineteenFourteenEndsOnItsTwoHundredthEndOfTurn) {
    const SoakResult a = soak(europe_1914_campaign, Time{10, 0, 0}, 200, 20);
    EXPECT_EQ(a.ends, 200);
    EXPECT_TRUE(a.game_over);
    EXPECT_EQ(a.date, Date::make(1918, 11, 16));
    // The whole campaign once; its reproduction is checked over its first twenty ends.
    const SoakResult b = soak(europe_1914_campaign, Time{10, 0, 0}, 20, 20);
    EXPECT_EQ(a.early_digest, b.digest);
    const SoakResult c = soak(europe_1914_campaign, Time{9, 15, 30}, 20, 20);
    EXPECT_NE(a.early_digest, c.digest);
}

}  // namespace
}  // namespace qz7::testing
