// The plans the computer makes for the units its scripts left over, and the units that follow them.
#include <functional>

#include "engine/core/query_counters.h"
#include "tests/ai/own_plans_fixture.h"

namespace qz7::testing {
namespace {

using AssignedPlans = std::vector<std::string>;

// The first six are kinds of unit, for put() and member(); the last two are kinds of town, for
// town(). The two numberings are separate, so a city's 4 says nothing about units.
constexpr int32_t kAssignHq = 0;
constexpr int32_t kAssignGarrison = 1;
constexpr int32_t kAssignCorps = 2;
constexpr int32_t kAssignCavalry = 7;
constexpr int32_t kAssignArtillery = 9;
constexpr int32_t kAssignAirFleet = 13;
constexpr int32_t kAssignCity = 4;
constexpr int32_t kAssignCapital = 5;

// Each test lays out towns, plans and units, runs assign() and compares strings. plans_of() gives
// the plans of a country in list order as id@goal:size, so 8@12,3:1 is an Offensive against (12,
// 3) with one unit. mark() names the plan on a tile in the same way without the size, or says
// free. The ids in the expected strings are 0 for a garrison, 2 for a build-up offensive, 8 for an
// Offensive, 9 for a Defensive and 11 for a Transport.
class SecondaryAssignmentTest : public OwnPlansTest {
  public:
    // The ground west of the two columns is cut off from the ground east of them (a step east or west
    // crosses one column).
    void sea_columns(int32_t x) {
        // A single column of water could be stepped over, so x and x + 1 both become sea:
        // sea_columns(11) floods columns 11 and 12 from row 1 to row 6.
        for (int32_t column = x; column <= x + 1; ++column) {
            for (int32_t y = 1; y <= 6; ++y) {
                Tile& t = *game().tile_at({column, y});
                t.type_id = Game::water_tile_type_id;
                t.country_id = 0;
                t.control_id = 0;
                // The tile is edited through a reference, so the game has to be told of each
                // change.
                game().movement_state_changed_at({column, y});
            }
        }
        // The regions are rebuilt once, after the last tile; until then the connection maps would
        // still join the two sides.
        connections();
    }
};

// Berlin at (2, 3), a French city at (12, 3), a German front-line unit at (5, 3).
TEST_F(SecondaryAssignmentTest, AFrontLineUnitFoundsAnOffensiveOrUnderThreatADefensive) {
    // The edit changes the common setup just before assign(). The plans are those Germany must
    // hold afterwards, and the mark is what must stand on the unit's tile.
    struct Case {
        const char* name;
        int32_t kind;
        std::function<void(SecondaryAssignmentTest&)> edit;
        AssignedPlans plans;
        const char* mark;
    };
    const MapPosition u{5, 3};
    // weigh() takes land threat, air threat, land defence and air defence, and both air values
    // count half. In the equal case 2.0 + 2.0 / 2 = 3.0 meets a defence of 3.0, which is no threat
    // yet; an air threat of 2.2 makes it 3.1 and tips it. In the air defence case 3.5 beats 2.0 +
    // 2.0 / 2 = 3.0, while a full count of 4.0 would have let the unit attack.
    const Case cases[] = {
        {"fully mobilized", kAssignCorps, [](auto&) {}, {"8@12,3:1"}, "8@12,3"},
        {"mobilization 99",
         kAssignCorps,
         [](auto& t) { t.country(kPlansGermany).mobilization = 99; },
         {},
         "free"},
        {"in a plan already",
         kAssignCorps,
         [&](auto& t) {
             // The garrison plan has its size of 1 from this mark alone, so the pass must neither
             // add to it nor found an Offensive for the unit.
             t.game().add_entry_to_plan(u, t.plan(Game::garrison_plan_id, {2, 3}));
         },
         {"0@2,3:1"},
         "0@2,3"},
        {"no enemy town",
         kAssignCorps,
         [](auto& t) { t.campaign().resource_map->put(Ref<Resource>(), 12, 3); },
         {},
         "free"},
        {"threat equal to defence",
         kAssignCorps,
         [&](auto& t) { t.weigh(u, 2.0f, 2.0f, 3.0f, 0.0f); },
         {"8@12,3:1"},
         "8@12,3"},
        {"air threat counts half",
         kAssignCorps,
         [&](auto& t) { t.weigh(u, 2.0f, 2.2f, 3.0f, 0.0f); },
         {"9@2,3:1"},
         "9@2,3"},
        {"air defence counts half",
         kAssignCorps,
         [&](auto& t) { t.weigh(u, 3.5f, 0.0f, 2.0f, 2.0f); },
         {"9@2,3:1"},
         "9@2,3"},
        {"threatened without a town",
         kAssignCorps,
         [&](auto& t) {
             // The threat of 4.0 beats the defence of 1.0, but with Berlin gone there is no town
             // to defend. The enemy city is still there, so the case shows that a threatened unit
             // does not fall back on an Offensive.
             t.weigh(u, 4.0f, 0.0f, 1.0f, 0.0f);
             t.campaign().resource_map->put(Ref<Resource>(), 2, 3);
         },
         {},
         "free"},
        {"cavalry is of the line", kAssignCavalry, [](auto&) {}, {"8@12,3:1"}, "8@12,3"},
        {"a garrison is not", kAssignGarrison, [](auto&) {}, {}, "free"},
        {"an artillery unit is not", kAssignArtillery, [](auto&) {}, {}, "free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        town(kAssignCapital, {2, 3});
        town(kAssignCity, {12, 3});
        hold({12, 3}, kPlansFrance, kPlansFrance);
        put(kPlansGermany, c.kind, u);
        // The edit comes after the towns and the unit because it may take a town away or mark the
        // unit's tile.
        c.edit(*this);
        assign();
        EXPECT_EQ(plans_of(kPlansGermany), c.plans);
        EXPECT_EQ(mark(u), c.mark);
    }
}

TEST_F(SecondaryAssignmentTest, TwoUnitsBoundForOneCityMakeOnePlanOfTwo) {
    town(kAssignCity, {12, 3});
    put(kPlansGermany, kAssignCorps, {5, 2});
    put(kPlansGermany, kAssignCorps, {5, 4});
    // Air defence counts half, so this unit brings 2.0 + 1.0 / 2 = 2.5 to the plan.
    weigh({5, 2}, 0.0f, 0.0f, 2.0f, 1.0f);
    weigh({5, 4}, 0.0f, 0.0f, 1.0f, 0.0f);
    // France gets a free corps as well, so that its empty list means it was passed over and not
    // that it had nothing to place.
    put(kPlansFrance, kAssignCorps, {16, 3});
    assign();
    EXPECT_EQ(plans_of(kPlansGermany), (AssignedPlans{"8@12,3:2"}));
    EXPECT_EQ(plans_of(kPlansFrance), AssignedPlans{}) << "the side not moving makes none";
    // Without threat the plan starts at its defence, 2.5 and 1.0 from its two units.
    const PlanEvent& p = *campaign().plan_event_list->first();
    EXPECT_FLOAT_EQ(p.tactical_defence, 3.5f);
    EXPECT_FLOAT_EQ(p.start_ratio, 3.5f);
    // Half the start ratio: 3.5 / 2.
    EXPECT_FLOAT_EQ(p.cancel_ratio, 1.75f);
    EXPECT_EQ(p.length, 5);
    EXPECT_EQ(p.initial_size, 2);
    EXPECT_EQ(p.name, "");
    // The list has to be there and be empty, not null.
    EXPECT_TRUE(p.cancel_list && p.cancel_list->is_empty());
}

TEST_F(SecondaryAssignmentTest, ACityTheCountryBuildsUpAgainstIsPassedOver) {
    town(kAssignCity, {12, 3});
    town(kAssignCity, {14, 3});
    town(kAssignCity, {16, 3});
    // Germany's own build-up takes (12, 3) out of the choice even without units, and the corps
    // goes on to (14, 3), the next nearest.
    plan(Game::build_up_offensive_plan_id, {12, 3});
    plan(Game::build_up_offensive_plan_id, {14, 3}, kPlansFrance);  // another country's covers nothing
    put(kPlansGermany, kAssignCorps, {5, 3});
    assign();
    // The build-up stays at size 0, so the corps has not joined it either.
    EXPECT_EQ(plans_of(kPlansGermany), (AssignedPlans{"2@12,3:0", "8@14,3:1"}));
}

// An Offensive already against the nearest town takes the unit below its cap (10 for a major's town,
// 3 for a minor's, 2 for a surrendered country's); at the cap the unit goes to the next town not built
// up against, however full its Offensive.
TEST_F(SecondaryAssignmentTest, AnOffensiveTakesUnitsUpToTheCapOfItsTownsOwner) {
    struct Case {
        const char* name;
        MapPosition unit, first, second;
        int32_t owner, size_at_first;
        AssignedPlans plans;
    };
    // In each pair the first Offensive stands one below its cap and then at it. For a minor's town
    // 2 grows to 3, but at 3 the unit goes to the second town, whose Offensive grows from 10 to 11
    // although 10 is already the cap for a major.
    const Case cases[] = {
        {"a major below its cap", {8, 3}, {12, 3}, {14, 3}, kPlansFrance, 9, {"8@12,3:10", "8@14,3:10"}},
        {"a major at its cap", {8, 3}, {12, 3}, {14, 3}, kPlansFrance, 10, {"8@12,3:10", "8@14,3:11"}},
        {"a minor below its cap", {5, 3}, {9, 3}, {12, 3}, kPlansBelgium, 2, {"8@9,3:3", "8@12,3:10"}},
        {"a minor at its cap", {5, 3}, {9, 3}, {12, 3}, kPlansBelgium, 3, {"8@9,3:3", "8@12,3:11"}},
        {"surrendered below its cap", {15, 3}, {19, 3}, {21, 3}, kPlansBritain, 1, {"8@19,3:2", "8@21,3:10"}},
        {"surrendered at its cap", {15, 3}, {19, 3}, {21, 3}, kPlansBritain, 2, {"8@19,3:2", "8@21,3:11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        country(kPlansBritain).surrendered = true;
        town(kAssignCity, c.first);
        town(kAssignCity, c.second);
        // The size is written directly, with no units behind it, because the cap is checked
        // against this number.
        plan(Game::offensive_plan_id, c.first)->size = c.size_at_first;
        plan(Game::offensive_plan_id, c.second)->size = 10;
        put(kPlansGermany, kAssignCorps, c.unit);
        assign();
        EXPECT_EQ(plans_of(kPlansGermany), c.plans);
    }
}

TEST_F(SecondaryAssignmentTest, AnArtilleryUnitJoinsTheNearestPlanOfTheLineWithoutArtillery) {
    // The farthest plan is the right answer because every nearer one fails for a reason of its
    // own: (10, 3) has artillery, (9, 3) has no units, (8, 3) is French and (7, 1) is a garrison
    // plan.
    const Ref<PlanEvent> far = plan(Game::offensive_plan_id, {12, 3});
    member(far, kAssignCorps, {6, 3});
    const Ref<PlanEvent> gunned = plan(Game::offensive_plan_id, {10, 3});
    member(gunned, kAssignCorps, {6, 4});
    member(gunned, kAssignArtillery, {6, 5});
    plan(Game::offensive_plan_id, {9, 3});  // no units
    member(plan(Game::offensive_plan_id, {8, 3}, kPlansFrance), kAssignCorps, {16, 3});
    const Ref<PlanEvent> guarded = plan(Game::garrison_plan_id, {7, 1});  // no kind the artillery joins
    member(guarded, kAssignGarrison, {7, 1});
    put(kPlansGermany, kAssignArtillery, {7, 3});
    assign();
    EXPECT_EQ(mark({7, 3}), "8@12,3");
}

TEST_F(SecondaryAssignmentTest, WithoutAPlanOfTheLineItJoinsTheNearestPlanOfItsRegionArtilleryOrNot) {
    // Water in columns 11 and 12 leaves the plan at (10, 3) in the west and the one at (14, 3) in
    // the east, each with one artillery unit on its side to place.
    sea_columns(11);
    const Ref<PlanEvent> gunned = plan(Game::offensive_plan_id, {10, 3});
    member(gunned, kAssignCorps, {6, 4});
    member(gunned, kAssignArtillery, {6, 5});
    const Ref<PlanEvent> across = plan(Game::defensive_plan_id, {14, 3});
    member(across, kAssignCorps, {14, 4});
    put(kPlansGermany, kAssignArtillery, {7, 3});
    put(kPlansGermany, kAssignArtillery, {15, 3});
    assign();
    // The one plan in the west has artillery already, so the search for a plan without it finds
    // nothing there and the second choice, which ignores artillery, decides.
    EXPECT_EQ(mark({7, 3}), "8@10,3");
    EXPECT_EQ(mark({15, 3}), "9@14,3") << "the Defensive had no artillery yet";
    // A plan in another region only.
    SetUp();
    sea_columns(11);
    member(plan(Game::offensive_plan_id, {14, 3}), kAssignCorps, {14, 4});
    put(kPlansGermany, kAssignArtillery, {7, 3});
    assign();
    // The plan lacks artillery, but no land way leads to it from (7, 3).
    EXPECT_EQ(mark({7, 3}), "free");
}

TEST_F(SecondaryAssignmentTest, ASeaBornePlanIsMeasuredAtItsFirstFriendlyPosition) {
    sea_columns(11);
    const Ref<PlanEvent> voyage = plan(Game::transport_plan_id, {20, 3});
    // The goal at (20, 3) is far off and across the water. Measured at (8, 3), the voyage lies in
    // the region of the artillery at (7, 3) and is nearer to it than the Offensive at (10, 3).
    voyage->friendly_position_list->extend({8, 3});
    member(voyage, kAssignCorps, {8, 4});
    member(plan(Game::offensive_plan_id, {10, 3}), kAssignCorps, {6, 3});
    put(kPlansGermany, kAssignArtillery, {7, 3});
    assign();
    // The mark still names the voyage by its goal, not by the position it was measured at.
    EXPECT_EQ(mark({7, 3}), "11@20,3");
}

// Air units go where troops land from the sea but not on transport voyages; special land units the
// other way round. Neither finds a later plan of these kinds.
class PlanKindsJoinedTest : public SecondaryAssignmentTest,
                            public ::testing::WithParamInterface<std::tuple<int32_t, int32_t, bool>> {};

// The plan is the only one on the map, close by and holding a corps, so its kind alone decides
// whether the unit joins or stays free.
TEST_P(PlanKindsJoinedTest, ByKindOfUnitAndPlan) {
    const auto [unit_kind, plan_kind, joins] = GetParam();
    const Ref<PlanEvent> p = plan(plan_kind, {9, 3});
    p->friendly_position_list->extend({8, 3});
    member(p, kAssignCorps, {8, 4});
    put(kPlansGermany, unit_kind, {7, 3});
    assign();
    EXPECT_EQ(mark({7, 3}), joins ? std::to_string(plan_kind) + "@9,3" : "free");
}

// Both units meet the same four kinds of plan with opposite answers: landings and transport
// voyages, each while building up and afterwards.
INSTANTIATE_TEST_SUITE_P(
    AirAndSpecialUnits, PlanKindsJoinedTest,
    ::testing::Values(std::tuple{kAssignAirFleet, Game::build_up_amphibious_minor_plan_id, true},
                      std::tuple{kAssignAirFleet, Game::amphibious_minor_plan_id, true},
                      std::tuple{kAssignAirFleet, Game::build_up_transport_plan_id, false},
                      std::tuple{kAssignAirFleet, Game::transport_plan_id, false},
                      std::tuple{kAssignArtillery, Game::build_up_amphibious_minor_plan_id, false},
                      std::tuple{kAssignArtillery, Game::amphibious_minor_plan_id, false},
                      std::tuple{kAssignArtillery, Game::build_up_transport_plan_id, true},
                      std::tuple{kAssignArtillery, Game::transport_plan_id, true}));

TEST_F(SecondaryAssignmentTest, AnAirUnitFliesToThePlanOfTheLineWhateverTheRegion) {
    sea_columns(11);
    // The corps makes this a plan of the line, and the water between does not keep an air unit
    // from it.
    const Ref<PlanEvent> across = plan(Game::offensive_plan_id, {14, 3});
    member(across, kAssignCorps, {14, 4});
    const Ref<PlanEvent> near_but_empty_of_the_line = plan(Game::offensive_plan_id, {8, 3});
    // An HQ is not a unit of the line, so the first search passes this plan over although it is
    // much nearer.
    member(near_but_empty_of_the_line, kAssignHq, {8, 4});
    put(kPlansGermany, kAssignAirFleet, {6, 1});
    put(kPlansGermany, kAssignAirFleet, {7, 3});
    assign();
    EXPECT_EQ(mark({6, 1}), "8@14,3");
    // The first in column order took the only plan of the line; the second then joins the nearest
    // plan left, an HQ's.
    EXPECT_EQ(mark({7, 3}), "8@8,3");
}

// The same layout runs twice, first with tuvo off and then with it on. With it off, the cavalry is
// placed before the artillery, which can therefore join the Offensive the cavalry has just
// founded.
TEST_F(SecondaryAssignmentTest, InTheEraOfCavalryScreensCavalryIsSpecialAndEveryPlanOfTheLine) {
    town(kAssignCity, {12, 3});
    const Ref<PlanEvent> voyage = plan(Game::transport_plan_id, {20, 3});
    voyage->friendly_position_list->extend({8, 3});
    member(voyage, kAssignHq, {8, 4});
    put(kPlansGermany, kAssignCavalry, {5, 3});
    put(kPlansGermany, kAssignArtillery, {7, 3});
    assign();
    EXPECT_EQ(mark({5, 3}), "8@12,3") << "without the flag cavalry founds an Offensive";
    EXPECT_EQ(mark({7, 3}), "8@12,3") << "not the nearer voyage of an HQ alone, which is no plan of the line";

    SetUp();
    campaign().tuvo = true;
    town(kAssignCity, {12, 3});
    const Ref<PlanEvent> again = plan(Game::transport_plan_id, {20, 3});
    again->friendly_position_list->extend({8, 3});
    member(again, kAssignHq, {8, 4});
    put(kPlansGermany, kAssignCavalry, {5, 3});
    put(kPlansGermany, kAssignArtillery, {7, 3});
    assign();
    // The HQ, the cavalry and the artillery make three. No Offensive is founded although the city
    // at (12, 3) is there to attack, since cavalry no longer acts as a unit of the line.
    EXPECT_EQ(plans_of(kPlansGermany), (AssignedPlans{"11@20,3:3"}));
    EXPECT_EQ(mark({5, 3}), "11@20,3");
    EXPECT_EQ(mark({7, 3}), "11@20,3");
}

// The plans of the line all hold an HQ, so only the HQ stage gives them more; Belgium's (9, 2) and
// (9, 4) are the goals, (8, 2) neutral ground.
TEST_F(SecondaryAssignmentTest, TheLargestPlanGetsTheNearestFreeHqOfItsRegionFirst) {
    hold({8, 2}, kPlansBelgium, Game::neutral_country_id);
    connections();
    // With three units against two this is the larger plan and is served first. The HQ at (9, 3)
    // would suit either, so the big plan gets it and the small one has to take the HQ at (9, 6).
    const Ref<PlanEvent> big = plan(Game::offensive_plan_id, {9, 2});
    member(big, kAssignCorps, {6, 2});
    member(big, kAssignCorps, {6, 3});
    member(big, kAssignHq, {5, 2});
    const Ref<PlanEvent> small = plan(Game::defensive_plan_id, {9, 4});
    member(small, kAssignCorps, {6, 5});
    member(small, kAssignHq, {5, 5});
    // This HQ is close to both goals but has a plan already and must stay in it.
    member(plan(Game::garrison_plan_id, {8, 4}), kAssignHq, {8, 4});
    // The French plan has no HQ and a free one stands close to its goal, so the free mark at (10,
    // 2) shows that the side not moving is not served.
    const Ref<PlanEvent> french = plan(Game::offensive_plan_id, {10, 3}, kPlansFrance);
    member(french, kAssignCorps, {12, 3});
    put(kPlansFrance, kAssignHq, {10, 2});
    put(kPlansGermany, kAssignHq, {8, 2});  // nearest to the big plan's goal, but off its region
    put(kPlansGermany, kAssignHq, {9, 3});  // nearest to both goals
    put(kPlansGermany, kAssignHq, {9, 6});
    assign();
    EXPECT_EQ(mark({9, 3}), "8@9,2");
    EXPECT_EQ(mark({9, 6}), "9@9,4");
    EXPECT_EQ(mark({8, 2}), "free");
    EXPECT_EQ(mark({8, 4}), "0@8,4");
    EXPECT_EQ(mark({10, 2}), "free");
}

TEST_F(SecondaryAssignmentTest, ANewPlansSizeCountsItsLineUnitsAndItsRatiosTheBalanceTheyMet) {
    town(kAssignCapital, {2, 3});
    town(kAssignCity, {12, 3});
    for (int32_t y = 1; y <= 4; ++y) put(kPlansGermany, kAssignCorps, {5, y});
    // This is the only threat set for the four corps: 1.0 against a defence of 3.0, from which the
    // Offensive gets its start ratio of 3.0.
    weigh({5, 1}, 1.0f, 0.0f, 3.0f, 0.0f);
    // The HQ and the air fleet join after the corps have founded the plan. They raise its size to
    // 6 but not its initial size, which stays at 4.
    put(kPlansGermany, kAssignHq, {8, 3});
    put(kPlansGermany, kAssignAirFleet, {8, 2});
    put(kPlansGermany, kAssignGarrison, {4, 4});
    // Threatened: a Defensive of Berlin.
    put(kPlansGermany, kAssignCorps, {3, 5});
    weigh({3, 5}, 4.0f, 0.0f, 2.0f, 0.0f);
    // A scripted plan's ratios stand.
    member(plan(Game::offensive_plan_id, {14, 3}), kAssignCorps, {7, 6});
    assign();
    // The scripted plan was in the list before the pass. The Defensive comes next because its unit
    // in column 3 is reached before the corps in column 5.
    EXPECT_EQ(plans_of(kPlansGermany), (AssignedPlans{"8@14,3:1", "9@2,3:1", "8@12,3:6"}));
    EXPECT_EQ(mark({4, 4}), "free") << "a garrison is never placed";
    const Ref<PlanEvent> defensive = campaign().plan_event_list->i_th(2);
    // The Defensive weighs its threat of 4.0 against its defence of 2.0 and so starts at 2.0, with
    // the cancel ratio at half of that. Its length is 3, where an Offensive gets 5.
    EXPECT_FLOAT_EQ(defensive->start_ratio, 2.0f);
    EXPECT_FLOAT_EQ(defensive->cancel_ratio, 1.0f);
    EXPECT_EQ(defensive->length, 3);
    const Ref<PlanEvent> offensive = campaign().plan_event_list->i_th(3);
    EXPECT_EQ(offensive->initial_size, 4) << "four corps, an HQ and an air fleet";
    EXPECT_FLOAT_EQ(offensive->start_ratio, 3.0f);
    EXPECT_FLOAT_EQ(offensive->cancel_ratio, 1.5f);
    EXPECT_EQ(offensive->length, 5);
    EXPECT_FLOAT_EQ(campaign().plan_event_list->i_th(1)->start_ratio, 1.0f);
}

// A build-up offensive against a neutral-held goal is measured on the map with neutral tiles; an
// Offensive against the same goal is not, and no map but the one without neutral tiles outlasts a stage.
TEST_F(SecondaryAssignmentTest, ANeutralHeldGoalOfABuildUpIsReachedOverNeutralGround) {
    for (const int32_t kind : {Game::build_up_offensive_plan_id, Game::offensive_plan_id}) {
        SCOPED_TRACE(kind);
        SetUp();
        hold({9, 3}, kPlansBelgium, Game::neutral_country_id);
        connections();
        // This guards the setup: without neutral tiles (9, 3) has to be a region apart from (7,
        // 3), or both kinds of plan would be within reach and the loop would prove nothing.
        ASSERT_NE(game().land_connection_map->item(9, 3), game().land_connection_map->item(7, 3));
        member(plan(kind, {9, 3}), kAssignCorps, {6, 3});
        // The artillery and the HQ are placed by different stages, and both stages have to measure
        // a build-up over neutral ground.
        put(kPlansGermany, kAssignArtillery, {7, 3});
        put(kPlansGermany, kAssignHq, {8, 3});
        assign();
        const std::string joined = kind == Game::build_up_offensive_plan_id ? "2@9,3" : "free";
        EXPECT_EQ(mark({7, 3}), joined);
        EXPECT_EQ(mark({8, 3}), joined);
        // The pointers are compared, so the map in use must be that very object again and not one
        // with equal contents.
        EXPECT_EQ(game().land_connection_map.get(), game().land_connection_map_without_neutral_tiles.get());
    }
}

TEST_F(SecondaryAssignmentTest, AFailureInsideTheNeutralWindowLeavesTheMapWithoutNeutralTiles) {
    if (!query_counters_built()) GTEST_SKIP() << "no counters in this build";
    hold({9, 3}, kPlansBelgium, Game::neutral_country_id);
    connections();
    // The build-up against a neutral-held goal makes the pass switch to the map with neutral
    // tiles, and the free HQ makes it sort units by distance while that map is in use. The failure
    // is injected at that sorting.
    member(plan(Game::build_up_offensive_plan_id, {9, 3}), kAssignCorps, {6, 3});
    put(kPlansGermany, kAssignHq, {7, 1});
    const QueryFailureInjection failing("sorted_unit_distance_list_from_position", 1);
    EXPECT_ANY_THROW(assign());
    EXPECT_TRUE(failing.fired());
    // The exception leaves the pass early, so the map has to be put back on that way out too;
    // otherwise later region checks would count neutral ground as open.
    EXPECT_EQ(game().land_connection_map.get(), game().land_connection_map_without_neutral_tiles.get());
    const std::vector<std::string> lines = headless.error_log_lines();
    // The failure is logged first at the inner query and then at the pass it went through.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("sorted_unit_distance_list_from_position"), std::string::npos);
    EXPECT_NE(lines[1].find("handle_plan_secondary_assignment"), std::string::npos);
}

TEST_F(SecondaryAssignmentTest, OnePendingMessageAfterEachStageButTheLast) {
    town(kAssignCity, {12, 3});
    put(kPlansGermany, kAssignCorps, {5, 3});
    assign();
    // Six calls stand for seven stages. A stage that finds nothing to place for this single corps
    // counts all the same.
    EXPECT_EQ(ui().count("process_pending_message"), 6);
}

}  // namespace
}  // namespace qz7::testing
