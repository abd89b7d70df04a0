// The purchase test's two majors, both played by the computer, for ten ends of turn with a purchase,
// a research and a diplomacy script for each: nothing fails, every major buys, researches and courts,
// no treasury goes below nothing, and a snapshot replays the same turns.
#include <numeric>
#include <string>

#include "tests/ai/purchase_fixture.h"
#include "tests/ai_soak/soak_play.h"

namespace qz7::testing {
namespace {

// Research in every turn, and the courting of neutral Italy, for both majors; France, which spends all
// it has on its corps, courts whether it can pay or not.
constexpr const char* kSpendingScripts = R"(
[[ai.research]]
country_id = "germany"
type = 2
research_array = { trench_warfare = 60, infantry_weapons = 40 }

[[ai.research]]
country_id = "france"
type = 2
research_array = { trench_warfare = 60, artillery_weapons = 40 }

[[ai.diplomacy]]
country_id = "germany"
diplomacy_id = "italy"
type = 2

[[ai.diplomacy]]
country_id = "france"
diplomacy_id = "italy"
type = 2
skip_funds_check = true
)";

int32_t total(const List<int32_t>& spent) {
    return std::accumulate(spent.begin(), spent.end(), 0);
}
int32_t total_spent(Game& g, int32_t id) {
    return total(*g.country(id)->losses->mpp_units_spent_list);
}
int32_t research_spent(Game& g, int32_t id) {
    return total(*g.country(id)->losses->mpp_research_spent_list);
}
int32_t diplomacy_spent(Game& g, int32_t id) {
    return total(*g.country(id)->losses->mpp_diplomacy_spent_list);
}

// The campaign with neutral Italy holding a corner of the map and its capital there: a major the
// scripts court into the war must have a capital once it is in it, as every stored game of it must.
std::string with_italy(std::string text) {
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("\"B\" = \"bulgaria\" }", "\"B\" = \"bulgaria\", \"I\" = \"italy\" }");
    replace("~GGGGGGGBBFFFFFFFFF~\n~~~~", "~GGGGGGGBBFFFFFFFII~\n~~~~");
    return text + R"(
[country.italy]
capitals = [[18, 7]]

[[map.resource]]
kind = "capital"
at = [18, 7]
name = "Rome"
)";
}

TEST(PurchaseSoakTest, BothMajorsBuyForTenEnds) {
    HeadlessGame g;
    HeadlessStart how;
    how.debug_ai = true;
    how.computer_plays = true;
    how.fake_clock = true;
    how.settings.production_delay = true;
    how.settings.research = true;
    how.settings.diplomacy = true;
    g.ui->keep_trace = false;
    Ref<Campaign> c = campaign_from_toml(with_italy(std::string(kPurchaseCampaign) + kSpendingScripts));
    c->research = c->diplomacy = true;
    g.start(c, how);
    const int32_t germany_before = total_spent(g.game(), kBuyerGermany);
    const int32_t france_before = total_spent(g.game(), kBuyerFrance);
    const auto saved = g.snapshot();
    const TurnOutcome first = play(g, 10);
    EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();
    EXPECT_GT(total_spent(g.game(), kBuyerGermany), germany_before);
    EXPECT_GT(total_spent(g.game(), kBuyerFrance), france_before);
    for (const int32_t id : {kBuyerGermany, kBuyerFrance}) {
        EXPECT_GT(research_spent(g.game(), id), 0) << id;
        EXPECT_GT(diplomacy_spent(g.game(), id), 0) << id;
    }
    int32_t arrivals = 0;
    for (const ReplayEntry& e : first.log) arrivals += e.type == 13 ? 1 : 0;
    EXPECT_GT(arrivals, 0);
    g.restore(saved);
    expect_same(play(g, 10), first);
}

}  // namespace
}  // namespace qz7::testing
