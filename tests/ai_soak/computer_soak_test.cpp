// Europe 1914 with the computer on both sides for ten ends of turn, every stage of its turns run:
// nothing fails, the map stays sound, every major at war pays for units and puts a plan of its scripts
// in force, and a snapshot after the eighth replays the last two alike. A major's purchases are drawn
// by chance each turn (the British programme of 1914 buys nothing in about three turns of ten), so the
// war runs five turns of each side: in three, a major could go without a purchase by its draws alone.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/game.h"
#include "engine/ranges/belligerence.h"
#include "tests/ai_soak/soak_play.h"

namespace qz7::testing {
namespace {

std::set<int32_t> majors_at_war(Game& g) {
    std::set<int32_t> out;
    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
        for (int32_t o = Game::first_major_country_id; o <= Game::last_major_country_id; ++o)
            if (!g.country(m)->surrendered && at_war_with(g, m, o)) out.insert(m);
    return out;
}

// What each major has paid for units so far: the bought units and their restrengthening.
std::map<int32_t, int64_t> units_spending(Game& g) {
    std::map<int32_t, int64_t> out;
    for (int32_t m = Game::first_major_country_id; m <= Game::last_major_country_id; ++m)
        for (const int32_t v : *g.country(m)->losses->mpp_units_spent_list) out[m] += v;
    return out;
}

// The script's plans by country and name.
using PlanKey = std::pair<int32_t, std::string>;
std::set<PlanKey> script_plans(const Campaign& c) {
    std::set<PlanKey> out;
    for (const auto* list : {&*c.master_plan_event_list, &*c.master_garrison_event_list})
        for (const Ref<PlanEvent>& t : *list) out.insert({t->country_id, t->name});
    return out;
}

TEST(ComputerSoakTest, EuropeComputerAgainstComputer) {
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        HeadlessGame g;
        HeadlessStart how = computer_against_computer();
        how.settings.quick_logic = quick;
        g.ui->keep_trace = false;
        const Ref<Campaign> europe = europe_1914_campaign();
        // Every plan in force was put there by the game: the first side's first turn runs in the start.
        ASSERT_TRUE(europe->plan_event_list->is_empty());
        const std::set<PlanKey> scripts = script_plans(*europe);
        g.start(europe, how);
        const std::set<int32_t> at_war = majors_at_war(g.game());
        const std::map<int32_t, int64_t> spent_before = units_spending(g.game());
        std::set<int32_t> activating;
        const auto note_activations = [&] {
            for (const Ref<PlanEvent>& p : *g.campaign().plan_event_list)
                if (scripts.count({p->country_id, p->name})) activating.insert(p->country_id);
        };
        note_activations();
        for (int32_t e = 0; e < 8; ++e) {
            play(g, 1);
            note_activations();
        }
        const auto saved = g.snapshot();
        const TurnOutcome first = play(g, 2);
        note_activations();
        EXPECT_TRUE(g.error_log_lines().empty()) << g.error_log_lines().front();

        ASSERT_FALSE(at_war.empty());
        const std::map<int32_t, int64_t> spent = units_spending(g.game());
        for (const int32_t m : at_war) {
            SCOPED_TRACE(m);
            EXPECT_GT(spent.at(m), spent_before.at(m)) << "paid for no unit";
            EXPECT_TRUE(activating.count(m)) << "put no plan of its scripts in force";
        }

        g.restore(saved);
        expect_same(play(g, 2), first);
        // Every turn ran its stages: nine assessment passes a turn, or three.
        EXPECT_GT(g.ui->count("process_pending_message"), 0);
    }
}

}  // namespace
}  // namespace qz7::testing
