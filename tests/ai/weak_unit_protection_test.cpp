// The computer's weak land units in danger: which are taken up, the draw that weighs a middling unit,
// when one is brought back to strength where it stands, where the others fall back to, and the work
// an engineer drops.
#include <functional>

#include "tests/ai/defence_fixture.h"

namespace qz7::testing {
namespace {

// SetUp puts Leipzig eight tiles west of kAt on the same row. A test usually stands a unit on kAt,
// sets threat and defence there with weigh, runs protect, then reads back where the unit is and
// what it has left.
class WeakUnitProtection : public DefenceTest {
  public:
    static constexpr MapPosition kAt{16, 4};
    static constexpr MapPosition kTown{8, 4};

    void SetUp() override {
        DefenceTest::SetUp();
        place(Game::city_id, kTown, "Leipzig");
        // Off unless a test turns it on: with reinforcement, a weak unit under a plan is
        // restrengthened on the spot and would not leave kAt.
        campaign().reinforcement = false;
    }
    void protect() { window().animate_protective_movement_of_land_units(); }
    // Keeps the played entries that begin with "8:". The match is tried at position 0 only, so an
    // entry beginning "18:" is not counted.
    std::vector<std::string> restrengthened() const {
        std::vector<std::string> out;
        for (const std::string& s : played())
            if (s.rfind("8:", 0) == 0) out.push_back(s);
        return out;
    }
};

TEST_F(WeakUnitProtection, AThreatenedWeakUnitFallsBackTowardsACity) {
    const Ref<LandUnit> corps = german(Game::corps_id, kAt, 3);
    weigh(kAt, 10.0f, 1.0f);
    protect();
    // Leipzig is at x 8 and the corps started at x 16, so a smaller x means it went the right way;
    // the exact tile is left open.
    EXPECT_LT(where(corps).x, kAt.x);
    EXPECT_EQ(corps->action_points, 0);
    EXPECT_EQ(texts_from(text("#PROTECTIVE_MOVEMENT=")),
              std::vector<std::string>{text("#PROTECTIVE_MOVEMENT=") +
                                       "(4): " + window().unit_type_names()[Game::corps_id] + " -> Leipzig"});
}

TEST_F(WeakUnitProtection, WhoIsTakenUp) {
    struct Case {
        const char* what;
        std::function<void(const Ref<LandUnit>&)> set;
        bool moves;
    };
    // Each case changes one thing in a start that would move the unit: strength 5, land threat
    // 10.5 against defence 5.0. The limit is strict: 10.0 is exactly 2 x 5.0 and leaves the unit
    // alone, 10.001 moves it. Air has its own pair, 3.0 against 1.0, and is enough with no land
    // threat at all.
    const Case cases[] = {
        {"threatened by land", [](const Ref<LandUnit>&) {}, true},
        {"on a village", [&](const Ref<LandUnit>&) { place(Game::village_id, kAt); }, false},
        {"on a fortress", [&](const Ref<LandUnit>&) { place(Game::fortress_id, kAt); }, false},
        {"on a port", [&](const Ref<LandUnit>&) { place(Game::port_id, kAt); }, true},
        {"on a mine", [&](const Ref<LandUnit>&) { place(Game::mine_id, kAt); }, true},
        {"spent", [](const Ref<LandUnit>& u) { u->action_points = 0; }, false},
        {"strong", [](const Ref<LandUnit>& u) { u->strength = 9; }, false},
        {"threat exactly twice the defence", [&](const Ref<LandUnit>&) { weigh(kAt, 10.0f, 5.0f); }, false},
        {"threat just above twice", [&](const Ref<LandUnit>&) { weigh(kAt, 10.001f, 5.0f); }, true},
        {"air threat above twice", [&](const Ref<LandUnit>&) { weigh(kAt, 0.0f, 0.0f, 3.0f, 1.0f); }, true},
        // Strength 4 or 5 in a garrison weighs only by the draw, which a full reinforcement never passes.
        {"a garrison plan's", [&](const Ref<LandUnit>&) { plan_at(Game::garrison_plan_id, kAt); }, false},
    };
    for (const int32_t kind : {Game::corps_id, Game::hq_id, Game::artillery_id, Game::cavalry_id}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " kind " + std::to_string(kind));
            // A new game for every case, so that no resource, plan or unit of the last one stays
            // on kAt. The framework's own SetUp and TearDown around the body keep the calls
            // paired.
            TearDown();
            SetUp();
            const Ref<LandUnit> u = german(kind, kAt, 5);
            weigh(kAt, 10.5f, 5.0f);
            // Must follow the weigh above, since some cases weigh the tile again and theirs has to
            // be the one that counts.
            c.set(u);
            protect();
            // Headquarters and artillery stay put in every case, even those marked as moving.
            const bool kind_taken = kind == Game::corps_id || kind == Game::cavalry_id;
            EXPECT_EQ(where(u) != kAt, c.moves && kind_taken);
        }
    }
    // Before the era of trenches the horsemen are taken up, after it not.
    campaign().tuvo = true;
    TearDown();
    SetUp();
    campaign().tuvo = true;
    const Ref<LandUnit> horse = german(Game::cavalry_id, kAt, 5);
    // The same strength and weights that move a horseman in the table above, so only the flag can
    // hold this one.
    weigh(kAt, 10.5f, 5.0f);
    protect();
    EXPECT_EQ(where(horse), kAt);
}

TEST_F(WeakUnitProtection, OnlyAMiddlingUnitDrawsAndOnlyOnce) {
    struct Case {
        int32_t strength;
        const char* drawn;
    };
    // Out of danger, nothing else draws. Strength 3 is weak at once, 6 and 7 reach the draw, 8 never
    // does.
    const Case cases[] = {{3, ""}, {6, "i3,5"}, {7, "i3,5"}, {8, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        TearDown();
        SetUp();
        german(Game::corps_id, kAt, c.strength);
        // Drops what building the game and placing the corps may have drawn, leaving only the
        // draws of protect.
        headless.draws.clear();
        protect();
        EXPECT_EQ(drawn(), c.drawn);
    }
}

TEST_F(WeakUnitProtection, AUnitThatCanBeReinforcedWhereItStandsIsBroughtBackToStrength) {
    struct Case {
        const char* what;
        int32_t plan;
        bool reinforcement;
        bool restrengthened;
    };
    const Case cases[] = {
        {"defensive plan", Game::defensive_plan_id, true, true},
        {"offensive plan, no enemy beside", Game::offensive_plan_id, true, true},
        {"garrison plan", Game::garrison_plan_id, true, true},
        {"no reinforcement in the campaign", Game::defensive_plan_id, false, false},
        {"no plan, the city is far", -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Has to come after SetUp, which switches reinforcement off.
        campaign().reinforcement = c.reinforcement;
        const Ref<LandUnit> corps = german(Game::corps_id, kAt, 3);
        if (c.plan >= 0) plan_at(c.plan, kAt);
        weigh(kAt, 10.0f, 1.0f);
        // Points are there in the refused cases too, so a refusal comes from the campaign's
        // setting or the lack of a plan, not from a tile that could give nothing.
        ASSERT_GT(game().calculate_max_reinforcement_points(kAt), 0);
        protect();
        EXPECT_EQ(restrengthened().size(), c.restrengthened ? 1u : 0u);
        // The two outcomes exclude each other: a unit is restrengthened and stays, or gets nothing
        // and leaves.
        EXPECT_EQ(where(corps) == kAt, c.restrengthened);
        if (c.restrengthened) {
            EXPECT_GT(corps->strength, 3);
            EXPECT_EQ(corps->action_points, 0);
        }
    }
}

TEST_F(WeakUnitProtection, AnEngineerInDangerDropsItsWorkEvenWhenItStays) {
    // The nearest city is next door and taken: the engineer cannot go there.
    place(Game::city_id, {15, 4}, "Metz");
    german(Game::army_id, {15, 4});
    const Ref<Engineers> e = german(Game::engineers_id, kAt, 3).as<Engineers>();
    ASSERT_TRUE(e);
    e->set_fortification_start_date(campaign().date);
    e->set_fortification_edge_id(4);
    weigh(kAt, 10.0f, 1.0f);
    protect();
    EXPECT_EQ(where(e), kAt);
    EXPECT_FALSE(e->fortification_start_date);
    // Unlike a unit that falls back, which ends with 0 action points, the engineer can still act
    // this turn.
    EXPECT_EQ(e->action_points, 1);
    EXPECT_EQ(e->strikes, 1);
    EXPECT_TRUE(moves().empty());
}

TEST_F(WeakUnitProtection, AMovedUnitLeavesItsPlanWithoutShrinkingIt) {
    const Ref<LandUnit> corps = german(Game::corps_id, kAt, 3);
    // With reinforcement on, this same corps and plan would stay and be restrengthened; SetUp's
    // setting makes it leave.
    const Ref<PlanEvent> plan = plan_at(Game::defensive_plan_id, kAt);
    // Set apart from the single unit in the plan, so a change to it on leaving would show: size
    // drops to 0 while this stays 4.
    plan->initial_size = 4;
    weigh(kAt, 10.0f, 1.0f);
    protect();
    ASSERT_NE(where(corps), kAt);
    EXPECT_EQ(plan->initial_size, 4);
    EXPECT_EQ(plan->size, 0);
    EXPECT_FALSE(campaign().plan_map->item(kAt));
}

}  // namespace
}  // namespace qz7::testing
