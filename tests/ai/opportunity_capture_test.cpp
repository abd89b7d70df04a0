// What a unit of the opportunity pass takes, what it shows on the way, and how it ends its turn.
#include "tests/ai/opportunity_fixture.h"

namespace qz7::testing {
namespace {

class OpportunityCapture : public OpportunityTest {
  public:
    static constexpr MapPosition kStart{6, 4};
    static constexpr MapPosition kLille{8, 4};
    static constexpr MapPosition kOilField{7, 4};  // south-east of the start

    // Searching from position 0 matches only at the very start of a text, so the pass's own
    // "thinking (Opportunity)" lines are left out and the capture lines remain in the order shown.
    std::vector<std::string> capture_texts() const {
        std::vector<std::string> out;
        for (const std::string& t : headless.ui->working_texts)
            if (t.rfind("opportunity", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(OpportunityCapture, AnEmptyTownGoesBeforeAnOilFieldAndTheUnitEndsItsTurn) {
    // Columns 1 to 8 of the fixture's map are German, so Lille in column 8 and the oil field in
    // column 7 must be handed to France before they count as enemy ground.
    french(kLille);
    place(Game::city_id, kLille, "Lille");
    french(kOilField);
    place(Game::oil_id, kOilField);
    const Ref<PlanEvent> plan = plan_at(Game::offensive_plan_id, kStart);
    const Ref<Unit> u = put(kOpportunityGermany, Game::corps_id, kStart);
    u->strikes = 2;
    pass();
    EXPECT_EQ(played(), std::vector<std::string>{"4:6,4>8,4"});
    EXPECT_EQ(game().unit_at(kLille), u);
    EXPECT_EQ(u->action_points, 0);
    EXPECT_EQ(u->strikes, 0);
    // Taking the town releases the unit from its offensive: plan_at put the plan on the start tile
    // with size 1, and afterwards the tile holds no plan and the size is 0.
    EXPECT_TRUE(campaign().plan_map->item(kStart).is_void());
    EXPECT_EQ(plan->size, 0);
    EXPECT_EQ(game().tile_at(kLille)->control_id, kOpportunityGermany);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

TEST_F(OpportunityCapture, AnOilFieldOrAMineBesideTheUnitWhenNoTownIsInReach) {
    french(kOilField);
    place(Game::mine_id, kOilField);
    french({6, 3});
    place(Game::oil_id, {6, 3});
    put(kOpportunityGermany, Game::corps_id, kStart);
    pass();
    // Both resources lie on French tiles beside the unit, and it picks the oil at 6,3 over the
    // mine at 7,4.
    EXPECT_EQ(played(), std::vector<std::string>{"4:6,4>6,3"});
}

// A country short of full mobilization takes what lies free but attacks nobody.
TEST_F(OpportunityCapture, OnlyAFullyMobilizedCountryAttacksAfterItsMove) {
    french(kLille);
    place(Game::city_id, kLille, "Lille");
    french({10, 4});
    put(kOpportunityFrance, Game::corps_id, {10, 4})->strength = 2;
    // Saved before the German corps exists, so each round puts a fresh one on the start tile, and
    // emptying the list first leaves that corps its only entry. The played records are kept
    // outside the headless game and are cleared by hand.
    const auto saved = headless.snapshot();
    for (const int32_t mobilization : {100, 90}) {
        SCOPED_TRACE(mobilization);
        headless.restore(saved);
        replays.entries.clear();
        game().sorted_offensive_land_unit_list->wipe_out();
        country(kOpportunityGermany).set_mobilization(mobilization);
        const Ref<Unit> u = put(kOpportunityGermany, Game::corps_id, kStart);
        pass();
        const std::vector<std::string> records = played();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.front(), "4:6,4>8,4");
        // At 100 the move is followed by at least one more record, the attack; at 90 the move
        // stands alone.
        EXPECT_EQ(records.size() > 1, mobilization == 100) << ::testing::PrintToString(records);
        EXPECT_EQ(u->action_points, 0);
        EXPECT_EQ(u->strikes, 0);
    }
}

TEST_F(OpportunityCapture, TheCaptureTextNamesWhatThePlayerMaySee) {
    // Without fog both names appear. With it, a seen value of 1 at both ends gives no text, while
    // 3 at the start or 2 at the target is enough for one. The town's name stays blank even when
    // its own tile is seen, as in "corps -> ".
    const struct {
        const char* name;
        bool fog;
        int32_t start_seen;
        int32_t target_seen;
        const char* unit_name;
        const char* town_name;
        std::vector<std::string> texts;
    } cases[] = {
        {"in the open", false, 1, 1, "1st Guards", "Lille", {"opportunity(1): 1st Guards -> Lille"}},
        {"unnamed", false, 1, 1, "", "", {"opportunity(1): corps -> city"}},
        {"both ends unseen", true, 1, 1, "1st Guards", "Lille", {}},
        {"its start seen", true, 3, 1, "1st Guards", "Lille", {"opportunity(1): 1st Guards -> "}},
        {"its end seen", true, 1, 2, "", "Lille", {"opportunity(1): corps -> "}},
    };
    french(kLille);
    const auto saved = headless.snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless.restore(saved);
        replays.entries.clear();
        ui().clear();
        game().sorted_offensive_land_unit_list->wipe_out();
        place(Game::city_id, kLille, c.town_name);
        put(kOpportunityGermany, Game::corps_id, kStart, c.unit_name);
        game().options->fog_of_war = c.fog;
        campaign().ai_fog_of_war_map->put(c.start_seen, kStart);
        campaign().ai_fog_of_war_map->put(c.target_seen, kLille);
        pass();
        EXPECT_EQ(capture_texts(), c.texts);
        EXPECT_EQ(played().front(), "4:6,4>8,4");
    }
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

// The oil-field search does not look at units: a field of the enemy's that a unit of the side stands
// on is chosen, but the move ends short of it, here where the unit stood.
TEST_F(OpportunityCapture, AFieldAnotherUnitStandsOnIsNotMovedOnto) {
    french(OpportunityCapture::kOilField);
    place(Game::oil_id, OpportunityCapture::kOilField);
    put(kOpportunityGermany, Game::hq_id, OpportunityCapture::kOilField);
    const Ref<Unit> u = put(kOpportunityGermany, Game::corps_id, OpportunityCapture::kStart);
    pass();
    // The record starts and ends on 6,4: a move that gets nowhere is still played and logged.
    EXPECT_EQ(played(), std::vector<std::string>{"4:6,4>6,4"});
    EXPECT_EQ(game().unit_at(OpportunityCapture::kOilField)->id, Game::hq_id);
    EXPECT_EQ(game().unit_at(OpportunityCapture::kStart), u);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
