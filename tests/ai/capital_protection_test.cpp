// The computer sends land units to its capital when the enemy threatens it by land: which units go,
// which destinations it accepts, what each arrival adds to the defence, and the plans they leave.
#include <functional>

#include "tests/ai/defence_fixture.h"

namespace qz7::testing {
namespace {

// Shared opening position for the tests below: Berlin is the one capital under threat by land,
// with nothing yet set against that threat. A test places its units, calls protect() once, then
// reads where they stand, the recorded moves and the lines shown. Tests that try several cases
// call TearDown and SetUp themselves, so that no unit, plan or weight carries over into the next
// case.
class CapitalProtection : public DefenceTest {
  public:
    // Lies more than 5.0 from Berlin by land, so a fit unit here qualifies to be sent. The first
    // test asserts this.
    static constexpr MapPosition kFar{14, 4};

    void SetUp() override {
        DefenceTest::SetUp();
        threatened_by_land({kBerlin});
        // Threat 10 against defence 0. Units are sent only while the threat exceeds the defence,
        // so tests that need another balance call weigh again before protect().
        weigh(kBerlin, 10.0f, 0.0f);
    }
    void protect() { window().animate_protection_of_capitals(); }
};

TEST_F(CapitalProtection, AStrongUnitFarFromTheCapitalMarchesTowardsIt) {
    const Ref<LandUnit> army = defender(Game::army_id, kFar, 6);
    ASSERT_GT(land_distance(kFar, kBerlin), 5.0f);
    protect();
    const MapPosition end = where(army);
    EXPECT_LT(land_distance(end, kBerlin), 5.0f);
    // The march uses up the unit's remaining action points and its strikes, even if it could have
    // gone further.
    EXPECT_EQ(army->action_points, 0);
    EXPECT_EQ(army->strikes, 0);
    EXPECT_EQ(texts_from(text("#PROTECT_CAPITALS=")),
              std::vector<std::string>{text("#PROTECT_CAPITALS=") + "(" + text("#LAND=") +
                                       "): " + window().unit_type_names()[Game::army_id] + " -> Berlin"});
}

// A rail move towards the capital reckons its morale loss in double precision and rounds the loss to
// single before it is taken off.
TEST_F(CapitalProtection, ARailMovesMoraleLossIsRoundedBeforeItIsTakenOff) {
    rail_moves_allowed();
    // Equal bounds pin the drawn loss to 12 percent, whatever the random stream gives.
    campaign().morale->operational_min_loss = 12;
    campaign().morale->operational_max_loss = 12;
    const Ref<LandUnit> army = defender(Game::army_id, {18, 4}, 6);
    army->supply = 10;
    army->action_points = 1;  // no march takes it near enough
    army->morale = 12.0f;
    protect();
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].substr(0, 2), "6:");
    // The loss 12% of 12 is 1.44, which as a float becomes about 1.44000006. Taking that from 12
    // falls exactly halfway between two floats, and the tie goes to the even one, 10.5599995.
    // Subtracting in double and rounding once would give 10.5600004 instead, so this exact
    // comparison tells the two orders of rounding apart.
    EXPECT_EQ(army->morale, 10.5599995f);
}

TEST_F(CapitalProtection, UnitsThatStayPut) {
    // Each entry spoils one condition for an army that would otherwise march. They run after the
    // army is placed, because some change the unit itself. Strength 5 is just too weak: the same
    // army goes with 6.
    const std::function<void(const Ref<LandUnit>&)> stays[] = {
        [](const Ref<LandUnit>& u) { u->strength = 5; },
        [](const Ref<LandUnit>& u) { u->action_points = 0; },
        [&](const Ref<LandUnit>&) { place(Game::city_id, kFar); },
        [&](const Ref<LandUnit>&) { place(Game::village_id, kFar); },
        [&](const Ref<LandUnit>& u) { u->control_id = kOpportunityFrance; },
        // A plan aimed at a capital keeps its units; so does one whose goal holds nothing.
        [&](const Ref<LandUnit>&) {
            plan_at(Game::offensive_plan_id, kFar)->goal_position_list->put_i_th({25, 4}, 1);
        },
        [&](const Ref<LandUnit>&) {
            // The tile is empty here. The plan test below uses the same goal with a city on it,
            // and there the unit does leave.
            plan_at(Game::offensive_plan_id, kFar)->goal_position_list->put_i_th({12, 2}, 1);
        },
        // Threat no more than the defence: no unit and no dots.
        [&](const Ref<LandUnit>&) { weigh(kBerlin, 10.0f, 10.0f); },
        [&](const Ref<LandUnit>&) { threatened_by_land({}); },
    };
    for (size_t i = 0; i < std::size(stays); ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        const Ref<LandUnit> army = defender(Game::army_id, kFar, 6);
        stays[i](army);
        protect();
        EXPECT_EQ(where(army), kFar);
        EXPECT_TRUE(moves().empty());
    }
    TearDown();
    SetUp();
    weigh(kBerlin, 10.0f, 10.0f);
    defender(Game::army_id, kFar, 6);
    protect();
    // The whole list is compared, so a second drawing of the line would fail the test as well as a
    // missing one.
    EXPECT_EQ(texts_from(text("#THINKING=")),
              std::vector<std::string>{text("#THINKING=") + " " + text("#PROTECT_CAPITALS=") + "..."});
}

// The counterpart of the city and village cases above: a unit standing on one of these three
// resources is still free to go.
TEST_F(CapitalProtection, PortsMinesAndOilFieldsAreLeft) {
    for (const int32_t kind : {Game::port_id, Game::oil_id, Game::mine_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        place(kind, kFar);
        const Ref<LandUnit> army = defender(Game::army_id, kFar, 6);
        protect();
        EXPECT_NE(where(army), kFar);
    }
}

TEST_F(CapitalProtection, TheUnitMustStartBeyondFiveAndEndWithinFive) {
    // The land distance of exactly 5.0 is neither far enough to send nor near enough to accept.
    const MapPosition five{12, 4};
    // Pins the army to the exact limit. It is strong enough and has no plan, so only the strict
    // comparison with 5 can keep it at home.
    ASSERT_EQ(land_distance(five, kBerlin), 5.0f);
    const Ref<LandUnit> near = defender(Game::army_id, five, 6);
    protect();
    EXPECT_EQ(where(near), five);
    EXPECT_TRUE(moves().empty());
}

// Two sizes are followed. The current size drops from 2 to 1 in all five cases, while the initial
// size drops from 4 to 3 only when an army leaves an offensive or defensive plan. A headquarters,
// artillery or a build-up plan leaves it at 4.
TEST_F(CapitalProtection, ALeavingUnitShrinksItsOffensivePlanButNotForAHeadquarters) {
    struct Case {
        int32_t kind;
        int32_t plan;
        int32_t initial_size_after;
    };
    const Case cases[] = {
        {Game::army_id, Game::offensive_plan_id, 3},
        {Game::army_id, Game::defensive_plan_id, 3},
        {Game::hq_id, Game::offensive_plan_id, 4},
        {Game::artillery_id, Game::defensive_plan_id, 4},
        {Game::army_id, Game::build_up_offensive_plan_id, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " of plan " + std::to_string(c.plan));
        TearDown();
        SetUp();
        // Without something on the goal tile the plan would hold its unit, and no case would get
        // as far as the sizes.
        place(Game::city_id, {12, 2}, "Reims");
        const Ref<LandUnit> u = defender(c.kind, kFar, 6);
        const Ref<PlanEvent> plan = plan_at(c.plan, kFar);
        plan->goal_position_list->put_i_th({12, 2}, 1);
        plan->initial_size = 4;
        plan->size = 2;
        protect();
        ASSERT_NE(where(u), kFar);
        EXPECT_EQ(plan->initial_size, c.initial_size_after);
        EXPECT_EQ(plan->size, 1);
        EXPECT_FALSE(campaign().plan_map->item(kFar));
        // The mark must not travel with the unit: it leaves its plan altogether, unlike a unit
        // that moves on the offensive.
        EXPECT_FALSE(campaign().plan_map->item(where(u)));
    }
}

// An arrival counts for its value in the defensive power map divided by its distance from the
// capital: 12 / 4 = 3 here.
TEST_F(CapitalProtection, EachArrivalAddsItsPowerOverItsDistanceUntilTheThreatIsMet) {
    const Ref<LandUnit> first = defender(Game::army_id, {14, 3}, 10);
    const Ref<LandUnit> second = defender(Game::army_id, {14, 5}, 10);
    const Ref<LandUnit> third = defender(Game::army_id, {15, 4}, 10);
    for (const MapPosition at : {MapPosition{14, 3}, MapPosition{14, 5}, MapPosition{15, 4}})
        game().defensive_power_map->put(12.0f, at);
    // Each arrival ends four hexes out and adds 3; three are needed for more than 8, two for 6.
    for (const auto& [threat, moved] : {std::pair{8.5f, 3}, std::pair{6.0f, 2}, std::pair{2.9f, 1}}) {
        SCOPED_TRACE(threat);
        // Emptied by hand so that moves() counts this round alone.
        replays.entries.clear();
        for (const auto& u : {first, second, third}) u->action_points = 3;
        // With 8.5 the defence grows 3, 6, 9, so the third army is still needed. With 6.0 the
        // second arrival brings it level, and level is enough to stop. With 2.9 the first already
        // exceeds it.
        weigh(kBerlin, threat, 0.0f);
        // Taken after the action points and weights are set and before any march, so restoring it
        // puts the three armies back on their starting tiles for the next threat.
        const auto start = headless.snapshot();
        protect();
        EXPECT_EQ(moves().size(), size_t(moved));
        headless.restore(start);
    }
}

TEST_F(CapitalProtection, OneHeadquartersACapitalOnceItsLineWasShown) {
    const Ref<LandUnit> first = defender(Game::hq_id, {14, 3}, 10);
    const Ref<LandUnit> second = defender(Game::hq_id, {14, 5}, 10);
    const Ref<LandUnit> army = defender(Game::army_id, {15, 4}, 10);
    // A threat no arrival can meet, so the second headquarters stays because of its kind and not
    // because the defence has become sufficient.
    weigh(kBerlin, 1.0e6f, 0.0f);
    protect();
    EXPECT_NE(where(first), MapPosition({14, 3}));
    EXPECT_EQ(where(second), MapPosition({14, 5}));
    EXPECT_NE(where(army), MapPosition({15, 4}));
}

// Every unit taken up searches the map for its way: the window answers a message before each, and
// none for a unit passed over.
TEST_F(CapitalProtection, TheWindowAnswersAMessageForEachUnitTakenUp) {
    const Ref<LandUnit> first = defender(Game::army_id, {14, 3}, 10);
    const Ref<LandUnit> weak = defender(Game::army_id, {15, 4}, 5);
    const Ref<LandUnit> second = defender(Game::army_id, {14, 5}, 10);
    weigh(kBerlin, 1.0e6f, 0.0f);
    protect();
    EXPECT_NE(where(first), MapPosition({14, 3}));
    EXPECT_EQ(where(weak), MapPosition({15, 4}));
    EXPECT_NE(where(second), MapPosition({14, 5}));
    EXPECT_EQ(ui().count("process_pending_message"), 2);
}

TEST_F(CapitalProtection, AnAlliedCapitalIsNotTheAxisSidesToProtect) {
    const MapPosition paris{25, 4};
    threatened_by_land({paris});
    weigh(paris, 10.0f, 0.0f);
    const Ref<Unit> french_army = put(kOpportunityFrance, Game::army_id, {21, 4});
    // Entered in the list of defensive land units by hand, so that its absence there cannot be the
    // reason the French army stays.
    game().sorted_defensive_land_unit_list->extend({21, 4});
    protect();
    EXPECT_EQ(where(french_army), MapPosition({21, 4}));
}

// A capital shown without a resource under it is still named as a capital.
TEST_F(CapitalProtection, ACapitalTileWithoutItsResourceIsNamedAsACapital) {
    campaign().resource_map->put(Ref<Resource>(), kBerlin);
    // The resource was taken off the map directly, so the game has to be told that the tile
    // changed before anything searches for a way across it.
    game().movement_state_changed_at(kBerlin);
    defender(Game::army_id, kFar, 6);
    protect();
    const std::vector<std::string> lines = texts_from(text("#PROTECT_CAPITALS="));
    ASSERT_EQ(lines.size(), 1u);
    // Compares only the tail of the line, which must be the general word for a capital where
    // "Berlin" would otherwise stand.
    EXPECT_EQ(lines[0].substr(lines[0].size() - text("#CAPITAL=").size()), text("#CAPITAL="));
}

TEST_F(CapitalProtection, UnderFogOfWarTheLineNamesNoTargetAndAWatchedMoveShowsNone) {
    game().options->fog_of_war = true;
    for (const int32_t watched : {0, 1}) {
        SCOPED_TRACE(watched);
        TearDown();
        SetUp();
        // Set again after SetUp, so that no round depends on what the fixture leaves in the
        // option.
        game().options->fog_of_war = true;
        campaign().ai_fog_of_war_map->fill(1);
        // Every other tile has the value 1, so the two rounds differ only at the tile the army
        // sets out from.
        campaign().ai_fog_of_war_map->put(watched, kFar);
        const Ref<LandUnit> army = defender(Game::army_id, kFar, 6);
        protect();
        EXPECT_NE(where(army), kFar);
        // With 0 the line ends right after the arrow, giving the unit's type but no destination.
        // With 1 no such line appears. The army marches in both rounds: the fog changes what is
        // shown, not what is done.
        const std::vector<std::string> shown =
            watched ? std::vector<std::string>{}
                    : std::vector<std::string>{text("#PROTECT=") + ": " +
                                               window().unit_type_names()[Game::army_id] + " -> "};
        EXPECT_EQ(texts_from(text("#PROTECT=")), shown);
    }
}

}  // namespace
}  // namespace qz7::testing
