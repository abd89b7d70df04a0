// How long a scripted garrison lives: the plan upkeep removes it in the pass where its turns passed
// reach its length, and the computer makes several plan passes a turn.
#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

class GarrisonLengthTest : public ScriptedPlanTest {
  protected:
    void SetUp() override {}

    // The computer plays Germany, whose turn comes first: the garrison template may activate at once,
    // a corps stands on its goal, and the planning log is written from the first plan pass.
    void begin(int32_t length) {
        Ref<Campaign> c = campaign_from_toml(std::string(kScriptedPlanMap) + kScriptedPlanTemplates);
        for (const Ref<PlanEvent>& t : *c->master_garrison_event_list) {
            if (t->name == "Garrison") t->length = length;
        }
        Ref<Unit> corps = campaign::make_unit(Game::corps_id);
        corps->country_id = kPlanGermany;
        corps->control_id = kPlanGermany;
        corps->strength = 10;
        c->unit_map->put(corps, kPlanBerlin.x, kPlanBerlin.y);
        HeadlessStart how;
        how.computer_plays = true;
        how.axis_ai = true;
        how.fake_clock = true;
        headless = std::make_unique<HeadlessGame>();
        window().debug_logs = true;
        headless->start(c, how);
    }
    // The removal lines of the planning log that name the garrison.
    static std::string garrison_removals() {
        const std::string log = read_program_file("DEBUGLOGS\\planning.log");
        std::string lines;
        for (size_t at = log.find("Garrison ->"); at != std::string::npos;
             at = log.find("Garrison ->", at + 1)) {
            const size_t start = log.rfind('\n', at) + 1;
            lines += log.substr(start, log.find('\n', at) - start) + "\n";
        }
        return lines;
    }
};

// A length of 0 is spent at once: the garrison goes in the plan pass after the one that made it, in
// the computer's first turn. A length of 1 keeps it through that turn; it goes in the next one.
TEST_F(GarrisonLengthTest, ALengthOfZeroEndsTheGarrisonInItsFirstTurn) {
    begin(0);
    EXPECT_NE(garrison_removals().find("|TP|"), std::string::npos)
        << read_program_file("DEBUGLOGS\\planning.log");
    EXPECT_FALSE(plan("Garrison"));
}

TEST_F(GarrisonLengthTest, ALengthOfOneLivesThroughItsFirstTurn) {
    begin(1);
    const Ref<PlanEvent> p = plan("Garrison");
    ASSERT_TRUE(p) << read_program_file("DEBUGLOGS\\planning.log");
    EXPECT_EQ(p->turns_passed, 1);
    EXPECT_EQ(garrison_removals(), "");
    // The computer's turn ends, the player's passes, the computer's second turn runs.
    ASSERT_EQ(headless->run(2), 2);
    EXPECT_NE(garrison_removals().find("|TP|"), std::string::npos);
}

}  // namespace
}  // namespace qz7::testing
