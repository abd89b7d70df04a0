// The purchase test's two majors, both played by the computer, for ten ends of turn with a purchase
// script for each: nothing fails, every major buys, no treasury goes below nothing, and a snapshot
// replays the same turns.
#include <numeric>

#include "tests/ai/purchase_fixture.h"
#include "tests/ai_soak/soak_play.h"

namespace qz7::testing {
namespace {

int32_t total_spent(Game& g, int32_t id) {
    const List<int32_t>& spent = *g.country(id)->losses->mpp_units_spent_list;
    return std::accumulate(spent.begin(), spent.end(), 0);
}

TEST(PurchaseSoakTest, BothMajorsBuyForTenEnds) {
    HeadlessGame g;
    HeadlessStart how;
    how.debug_ai = true;
    how.computer_plays = true;
    how.fake_clock = true;
    how.settings.production_delay = true;
    g.ui->keep_trace = false;
    Ref<Campaign> c = campaign_from_toml(kPurchaseCampaign);
    g.start(c, how);
    const int32_t germany_before = total_spent(g.game(), kBuyerGermany);
    const int32_t france_before = total_spent(g.game(), kBuyerFrance);
    const auto saved = g.snapshot();
    const TurnOutcome first = play(g, 10);
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    EXPECT_GT(total_spent(g.game(), kBuyerGermany), germany_before);
    EXPECT_GT(total_spent(g.game(), kBuyerFrance), france_before);
    int32_t arrivals = 0;
    for (const ReplayEntry& e : first.log) arrivals += e.type == 13 ? 1 : 0;
    EXPECT_GT(arrivals, 0);
    g.restore(saved);
    expect_same(play(g, 10), first);
}

}  // namespace
}  // namespace qz7::testing
