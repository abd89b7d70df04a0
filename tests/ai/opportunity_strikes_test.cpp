// The strikes of a unit after a quiet move of the opportunity pass: the same target while it stands,
// a new one from the same tile when it falls, and the fire of enemy artillery before each attack.
#include "tests/ai/opportunity_fixture.h"

namespace qz7::testing {
namespace {

// The corps takes Lille and strikes from it: standing on a town, it attacks only with a margin
// over 7 or for a kill.
class OpportunityStrikes : public OpportunityTest {
  public:
    static constexpr MapPosition kStart{6, 4};
    static constexpr MapPosition kLille{8, 4};
    static constexpr MapPosition kEast{10, 4};
    static constexpr MapPosition kNorthEast{9, 3};

    void SetUp() override {
        OpportunityTest::SetUp();
        french(kLille);
        place(Game::city_id, kLille, "Lille");
    }
    // A French unit that hits back with `attack` and defends with `defence`.
    Ref<Unit> enemy(int32_t kind, MapPosition at, int32_t strength, float attack, float defence) {
        french(at);
        const Ref<Unit> u = put(kOpportunityFrance, kind, at);
        u->strength = strength;
        u->combat_target_info->sa = attack;
        u->combat_target_info->sd = defence;
        return u;
    }
    Ref<Unit> corps(int32_t strikes, float attack) {
        const Ref<Unit> u = put(kOpportunityGermany, Game::corps_id, kStart);
        u->strikes = strikes;
        u->combat_target_info->sa = attack;
        return u;
    }
    std::vector<ReplayEntry> fights() const {
        std::vector<ReplayEntry> out;
        for (const ReplayEntry& e : replays.entries)
            if (e.type != 4) out.push_back(e);
        return out;
    }
    static std::string line(const ReplayEntry& e) {
        return std::to_string(e.type) + ":" + std::to_string(e.start_position->x) + "," +
               std::to_string(e.start_position->y) + ">" + std::to_string(e.end_position->x) + "," +
               std::to_string(e.end_position->y);
    }
    std::vector<std::string> fight_lines() const {
        std::vector<std::string> out;
        for (const ReplayEntry& e : fights()) out.push_back(line(e));
        return out;
    }
};

TEST_F(OpportunityStrikes, AStandingTargetTakesEveryStrikeAndTheStrengthsAreTheRecordedOnes) {
    const Ref<Unit> w = enemy(Game::army_id, kEast, 12, 1.0f, 1.0f);
    const Ref<Unit> u = corps(3, 4.0f);
    pass();
    EXPECT_EQ(fight_lines(), (std::vector<std::string>{"0:8,4>10,4", "0:8,4>10,4", "0:8,4>10,4"}));
    const std::vector<ReplayEntry> records = fights();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(u->strength, records.back().value_1);
    EXPECT_EQ(w->strength, records.back().value_2);
    EXPECT_GT(w->strength, 0);
    EXPECT_EQ(u->strikes, 0);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

TEST_F(OpportunityStrikes, AFallenTargetIsReplacedByANewChoiceFromTheSameTile) {
    enemy(Game::army_id, kNorthEast, 12, 1.0f, 1.0f)->morale = 0.0f;  // a second choice that costs little
    enemy(Game::corps_id, kEast, 1, 1.0f, 1.0f);
    corps(2, 4.0f);
    pass();
    EXPECT_EQ(fight_lines(), (std::vector<std::string>{"0:8,4>10,4", "0:8,4>9,3"}));
    EXPECT_FALSE(game().has_unit(kEast));
}

// An artillery target fit to fire shoots first; fire that leaves the unit nothing takes its strike.
TEST_F(OpportunityStrikes, DefensiveFireThatDestroysTheUnitCancelsItsAttack) {
    const Ref<Unit> guns = enemy(Game::artillery_id, kEast, 5, 20.0f, 0.0f);
    guns->strikes = 1;
    const Ref<Unit> u = corps(3, 10.0f);
    u->strength = 6;
    pass();
    const std::vector<ReplayEntry> records = fights();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(line(records[0]), "14:10,4>8,4");
    EXPECT_EQ(records[0].value_2, 0);
    EXPECT_FALSE(game().has_unit(kLille));
    EXPECT_EQ(guns->strikes, 0);
    EXPECT_EQ(guns->action_points, 0);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

TEST_F(OpportunityStrikes, TheFiringArtilleryLosesAStrikeAndTheAttackMeetsWhatTheFireLeft) {
    const Ref<Unit> guns = enemy(Game::artillery_id, kEast, 8, 3.0f, 0.0f);
    guns->strikes = 2;
    const int32_t guns_action_points = guns->action_points;
    const Ref<Unit> u = corps(1, 4.0f);
    pass();
    ASSERT_EQ(fight_lines(), (std::vector<std::string>{"14:10,4>8,4", "0:8,4>10,4"}));
    const std::vector<ReplayEntry> records = fights();
    const ReplayEntry& fire = records[0];
    const ReplayEntry& attack = records[1];
    EXPECT_LT(fire.value_2, 10);
    EXPECT_LE(attack.value_1, fire.value_2);
    EXPECT_EQ(u->strength, attack.value_1);
    EXPECT_EQ(guns->strength, attack.value_2);
    EXPECT_EQ(guns->strikes, 1);
    EXPECT_EQ(guns->action_points, guns_action_points);
}

}  // namespace
}  // namespace qz7::testing
