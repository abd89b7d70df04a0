// The opportunity pass under fog of war: a hidden enemy met at the end of a move, one draw for
// whether the meeting is fought out, the announcement, the ambush, and the moves that stop short.
#include "tests/ai/opportunity_fixture.h"

namespace qz7::testing {
namespace {

// Seeds whose first draw of random_boolean(50) comes out True, and False.
constexpr int32_t kContactSeed = 1;
constexpr int32_t kNoContactSeed = 100000;

class OpportunityContact : public OpportunityTest {
  public:
    static constexpr MapPosition kStart{6, 4};
    static constexpr MapPosition kLille{8, 4};

    void SetUp() override {
        OpportunityTest::SetUp();
        game().options->fog_of_war = true;
        // The whole map starts at 0, which leaves an enemy in sight, like the corps put at 9,3 in
        // a test below; hidden() then sets 1 on its own tile alone.
        campaign().fog_of_war_map->fill(0);
        french(kLille);
        place(Game::city_id, kLille, "Lille");
    }
    // A French unit the side to move does not see.
    Ref<Unit> hidden(int32_t kind, MapPosition at) {
        french(at);
        const Ref<Unit> u = put(kOpportunityFrance, kind, at);
        campaign().fog_of_war_map->put(1, at);
        return u;
    }
    // The assignment replaces the generator the fixture was tracing, so the trace is attached
    // again; drawn() and contact_draws() read what it collects.
    void seed(int32_t s) {
        game().rnd = RandomGenerator(s);
        game().rnd.set_trace(&headless.draws);
    }
    int32_t contact_draws() const {
        int32_t n = 0;
        for (const RandomDraw& d : headless.draws) n += d.kind == 'b' && d.a == 50;
        return n;
    }
    // Gives the types of the fights begun from p, with moves (type 4) left out. A record with no
    // start position compares unequal to p and drops out too.
    std::vector<std::string> records_from(MapPosition p) const {
        std::vector<std::string> out;
        for (const ReplayEntry& e : replays.entries)
            if (e.type != 4 && e.start_position == p) out.push_back(std::to_string(e.type));
        return out;
    }
};

// Unlike a quiet capture, which takes the strikes and the plan away, a meeting that is not fought
// out leaves both: the 2 strikes and the plan on the start tile are still there after the single
// draw.
TEST_F(OpportunityContact, ADrawThatLetsTheMeetingPassLeavesTheUnitsTurnAsItStands) {
    hidden(Game::army_id, {10, 4});
    plan_at(Game::offensive_plan_id, kStart);
    const Ref<Unit> u = put(kOpportunityGermany, Game::corps_id, kStart);
    u->strikes = 2;
    seed(kNoContactSeed);
    pass();
    EXPECT_EQ(played(), std::vector<std::string>{"4:6,4>8,4"});
    EXPECT_EQ(drawn(), "b50");
    EXPECT_EQ(u->strikes, 2);
    EXPECT_FALSE(campaign().plan_map->item(kStart).is_void());
    EXPECT_TRUE(ui().dialogs.empty());
}

TEST_F(OpportunityContact, AHiddenEnemyThatGainsByItStrikesFirstAndTheUnitMakesNoAttack) {
    hidden(Game::army_id, {10, 4});
    french({9, 3});
    put(kOpportunityFrance, Game::corps_id, {9, 3})->strength = 2;  // in sight, and easy prey
    const Ref<Unit> u = put(kOpportunityGermany, Game::corps_id, kStart);
    seed(kContactSeed);
    pass();
    const std::vector<std::string> records = played();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0], "4:6,4>8,4");
    // Ten characters cover "0:10,4>8,4" exactly and cut off the strengths that played() writes
    // after it.
    EXPECT_EQ(records[1].substr(0, 10), "0:10,4>8,4");
    // The ambush costs the unit its turn: no fight starts from Lille, not even against the weak
    // corps in sight, and its strikes and action points end at 0.
    EXPECT_EQ(records_from(kLille), std::vector<std::string>{});
    EXPECT_EQ(contact_draws(), 1);
    EXPECT_EQ(drawn().substr(0, 3), "b50");
    ASSERT_EQ(ui().dialogs.size(), 1u);
    const RecordingTurnUi::Dialog& d = ui().dialogs.front();
    EXPECT_EQ(d.kind, "message");
    EXPECT_EQ(d.texts, std::vector<std::string>{"surprise_enemy_contact"});
    EXPECT_EQ(d.delay, 1000);
    EXPECT_EQ(d.country_id, kOpportunityFrance);
    EXPECT_EQ(d.image, "");
    EXPECT_EQ(d.sound, "");
    EXPECT_EQ(u->strikes, 0);
    EXPECT_EQ(u->action_points, 0);
}

TEST_F(OpportunityContact, AHiddenEnemyThatWouldLoseByItLetsTheUnitAttackOnce) {
    hidden(Game::garrison_id, {10, 4});
    french({9, 3});
    put(kOpportunityFrance, Game::army_id, {9, 3});
    const Ref<Unit> u = put(kOpportunityGermany, Game::corps_id, kStart);
    u->strikes = 3;
    // Quick animation shortens the announcement from the 1000 checked in the test above to 300.
    window().quick_animation = true;
    seed(kContactSeed);
    pass();
    EXPECT_EQ(played().front(), "4:6,4>8,4");
    EXPECT_EQ(records_from({10, 4}), std::vector<std::string>{});
    // One attack is all the unit makes, though it came with 3 strikes; none are left afterwards.
    EXPECT_EQ(records_from(kLille), std::vector<std::string>{"0"});
    EXPECT_EQ(contact_draws(), 1);
    ASSERT_EQ(ui().dialogs.size(), 1u);
    EXPECT_EQ(ui().dialogs.front().delay, 300);
    EXPECT_EQ(u->strikes, 0);
}

TEST_F(OpportunityContact, WithoutMessagesTheContactIsShownButNotAnnounced) {
    hidden(Game::army_id, {10, 4});
    put(kOpportunityGermany, Game::corps_id, kStart);
    window().messages_ai_turn = false;
    seed(kContactSeed);
    pass();
    EXPECT_TRUE(ui().dialogs.empty());
    // Turning messages off drops only the dialog: the highlight is still drawn once and the ambush
    // still follows the move.
    EXPECT_EQ(ui().count("draw_unit_selection_highlight_on_map_surface"), 1);
    EXPECT_EQ(played().at(1).substr(0, 10), "0:10,4>8,4");
}

TEST_F(OpportunityContact, AHiddenEnemyBesideTheStartIsMetWithoutAMove) {
    hidden(Game::corps_id, {4, 4});
    put(kOpportunityGermany, Game::corps_id, kStart);
    seed(kNoContactSeed);
    pass();
    // The empty town at 8,4 is given up: the record starts and ends on 6,4, and the meeting still
    // takes its one draw.
    EXPECT_EQ(played(), std::vector<std::string>{"4:6,4>6,4"});
    EXPECT_EQ(drawn(), "b50");
}

// Three steps to the town; a hidden enemy beside the third tile of the way stops the unit on the
// second, with no meeting and no draw.
TEST_F(OpportunityContact, AWayCutShortEndsBeforeTheFirstTileBesideAHiddenEnemy) {
    french({10, 4});
    place(Game::city_id, {10, 4});
    // An empty Ref clears the city that SetUp placed on Lille, so the town at 10,4 is the only one
    // left to head for.
    campaign().resource_map->put(Ref<Resource>(), kLille);
    hidden(Game::corps_id, {8, 5});
    put(kOpportunityGermany, Game::corps_id, {4, 4});
    pass();
    EXPECT_EQ(played(), std::vector<std::string>{"4:4,4>6,4"});
    EXPECT_EQ(contact_draws(), 0);
}

TEST_F(OpportunityContact, AWayCutShortNeverEndsOnATileAnotherUnitHolds) {
    french({10, 4});
    place(Game::city_id, {10, 4});
    campaign().resource_map->put(Ref<Resource>(), kLille);
    hidden(Game::corps_id, {8, 5});
    put(kOpportunityGermany, Game::hq_id, {6, 4});
    put(kOpportunityGermany, Game::corps_id, {4, 4});
    pass();
    const std::vector<std::string> records = played();
    ASSERT_EQ(records.size(), 1u);
    // The tile 6,4, where the move in the test above ended, is held by the headquarters here, so
    // the unit stays on its start and 4,4>4,4 is recorded.
    EXPECT_EQ(records[0], "4:4,4>4,4");
    EXPECT_EQ(game().unit_at({6, 4})->id, Game::hq_id);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
