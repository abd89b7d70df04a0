// The units the plans gather in the plan pass: the counts rebuilt from the marks on the map, the
// first fill of a new plan, the refills by kind and the plans given up when they stay short.
#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

using PlanFillsTest = ScriptedPlanTest;

// Gives an empty reference where no plan has marked the tile, so a test can ask whether a unit was
// taken as well as by whom.
Ref<PlanEvent> mark_at(Campaign& c, const MapPosition& at) {
    return c.plan_map->item(at);
}

TEST_F(PlanFillsTest, StealCodeTwoTakesFromADefensivePlanOnly) {
    const MapPosition defended{5, 4};
    const MapPosition attacking{5, 3};
    put(kPlanGermany, Game::corps_id, defended);
    put(kPlanGermany, Game::corps_id, attacking);
    const Ref<PlanEvent> defensive = in_force("Defensive");
    const Ref<PlanEvent> offensive = in_force("Offensive");
    // Each plan wants 1 unit and has it, so neither looks for more and no corps is free: the
    // build-up can get units by taking them over and in no other way.
    defensive->initial_size = 1;
    offensive->initial_size = 1;
    mark(defended, defensive);
    mark(attacking, offensive);
    const Ref<PlanEvent> t = ready("Build Up Offensive");
    t->steal = Game::defensive_steal_id;
    t->min_size = 1;
    t->max_size = 2;
    primary_assignment();
    const Ref<PlanEvent> p = plan("Build Up Offensive");
    ASSERT_TRUE(p);
    // max_size is 2 and there are two corps, but the steal code opens the Defensive plan alone, so
    // the size search ends at 1.
    EXPECT_EQ(p->size, 1);
    EXPECT_TRUE(mark_at(campaign(), defended)->same_plan(*p));
    EXPECT_TRUE(mark_at(campaign(), attacking)->same_plan(*offensive));
    // The plan that loses the corps also wants one less, 1 to 0, so it is not left short by the
    // loss. The Offensive keeps its 1.
    EXPECT_EQ(defensive->initial_size, 0);
    EXPECT_EQ(offensive->initial_size, 1);
}

// A build-up may take the units of a Defensive plan, but not of the defence of a capital the enemy
// threatens by land: neither its size search counts them nor its fill takes them.
TEST_F(PlanFillsTest, ABuildUpTakesNothingFromTheDefenceOfAThreatenedCapital) {
    for (const bool threatened : {false, true}) {
        SCOPED_TRACE(threatened ? "Berlin threatened" : "Berlin safe");
        start([](Campaign&) {});
        const MapPosition defended{5, 4};
        put(kPlanGermany, Game::corps_id, defended);
        const Ref<PlanEvent> defensive = in_force("Defensive");
        // The protection hangs on the plan's goal being the threatened capital, so the test stops
        // here if the fixture's Defensive has another goal.
        ASSERT_EQ(defensive->goal(), kPlanBerlin);
        defensive->initial_size = 1;
        mark(defended, defensive);
        game().sorted_threatened_city_by_land_list = make_ref<PositionList>();
        if (threatened) game().sorted_threatened_city_by_land_list->extend(kPlanBerlin);
        const Ref<PlanEvent> t = ready("Build Up Offensive");
        // This code allows taking from both kinds of plan, so a refusal comes from the threat to
        // Berlin and not from the steal setting.
        t->steal = Game::offensive_and_defensive_steal_id;
        t->min_size = 1;
        t->max_size = 1;
        primary_assignment();
        EXPECT_EQ(plan("Build Up Offensive") != nullptr, !threatened);
        // The conditional evaluates one arm, so the build-up is dereferenced just in the run where
        // it was made.
        EXPECT_TRUE(mark_at(campaign(), defended)->same_plan(threatened ? *defensive : *plan("Build Up Offensive")));
        EXPECT_EQ(defensive->initial_size, threatened ? 1 : 0);
    }
}

TEST_F(PlanFillsTest, GarrisonTakesWhatStandsOnItsGoals) {
    struct Case {
        const char* name;
        int32_t kind;
        const char* holder;
        int32_t holder_size_after;
        int32_t holder_size = 3;
    };
    // Taking a corps lowers what its holder wants by one, 3 to 2. An HQ is taken without lowering
    // it, a holder that wants 0 stays at 0 and does not go to -1, and a landing keeps both its
    // corps and its 3.
    const Case cases[] = {
        {"a corps of an offensive", Game::corps_id, "Offensive", 2},
        {"an HQ of a defensive", Game::hq_id, "Defensive", 3},
        {"a corps of a landing stays", Game::corps_id, "Amphibious", 3},
        {"a corps of an offensive that wants none", Game::corps_id, "Offensive", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start([](Campaign&) {});
        put(kPlanGermany, c.kind, kPlanBerlin);
        const Ref<PlanEvent> garrison = in_force("Garrison");
        const Ref<PlanEvent> holder = in_force(c.holder);
        holder->initial_size = c.holder_size;
        holder->goal_position_list->put_i_th(kPlanBerlin, 1);
        mark(kPlanBerlin, holder);
        primary_assignment();
        const bool taken = std::string(c.holder) != "Amphibious";
        EXPECT_TRUE(mark_at(campaign(), kPlanBerlin)->same_plan(taken ? *garrison : *holder));
        EXPECT_EQ(holder->initial_size, c.holder_size_after);
    }
}

TEST_F(PlanFillsTest, RebuildClearsMarksThatNoLongerHold) {
    const Ref<PlanEvent> garrison = in_force("Garrison");
    const Ref<PlanEvent> fleet = in_force("Fleet");
    // With nothing wanted, the fleet gathers no ship in this pass, so a mark of its found
    // afterwards was there before and survived the rebuild.
    fleet->initial_size = 0;
    Map<Ref<PlanEvent>>& marks = *campaign().plan_map;
    // A mark whose unit has left.
    marks.put(fleet, MapPosition{9, 9});
    // A mark of the other side's plan whose unit was lost in this turn.
    const Ref<PlanEvent> french = deep_copy(fleet);
    french->country_id = kPlanFrance;
    marks.put(french, MapPosition{8, 9});
    // A unit that went over to the other side.
    put(kPlanFrance, Game::cruiser_id, {10, 9});
    marks.put(fleet, MapPosition{10, 9});
    // A garrison's unit off its goals.
    put(kPlanGermany, Game::corps_id, {5, 4});
    marks.put(garrison, MapPosition{5, 4});
    // A ship that still serves.
    put(kPlanGermany, Game::cruiser_id, {11, 9});
    marks.put(fleet, MapPosition{11, 9});
    // Waypoints of a tile no unit stands on.
    campaign().waypoint_map->put(make_ref<PositionList>(), MapPosition{12, 9});
    primary_assignment();
    EXPECT_FALSE(marks.item(MapPosition{9, 9}));
    EXPECT_FALSE(marks.item(MapPosition{8, 9}));
    EXPECT_FALSE(marks.item(MapPosition{10, 9}));
    EXPECT_FALSE(marks.item(MapPosition{5, 4}));
    EXPECT_TRUE(marks.item(MapPosition{11, 9}));
    EXPECT_FALSE(campaign().waypoint_map->item(MapPosition{12, 9}));
    // The fleet had three marks, at (9, 9), (10, 9) and (11, 9). Only the last still has a German
    // ship under it, so the size is counted back to 1.
    EXPECT_EQ(plan("Fleet")->size, 1);
}

TEST_F(PlanFillsTest, ArtilleryOfAnInactivePlanStaysOnlyWhereItCanStillServe) {
    struct Case {
        const char* kind;
        bool with_corps;
        bool kept;
    };
    // Artillery alone is of no use to a sea build-up that is gone, so its mark falls; a corps
    // marked for the same plan keeps it. For an Offensive the artillery keeps its mark even alone.
    const Case cases[] = {
        {"Build Up Amphibious", false, false},
        {"Build Up Amphibious", true, true},
        {"Offensive", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.with_corps ? " with a corps" : ""));
        start([](Campaign&) {});
        // The plan's copy, not in force.
        const Ref<PlanEvent> gone = deep_copy(templates.at(c.kind));
        Map<Ref<PlanEvent>>& marks = *campaign().plan_map;
        put(kPlanGermany, Game::artillery_id, {5, 4});
        // The plan is marked on the map but not added to the campaign's plans, which is what makes
        // it inactive for the pass.
        marks.put(gone, MapPosition{5, 4});
        if (c.with_corps) {
            put(kPlanGermany, Game::corps_id, {5, 3});
            marks.put(gone, MapPosition{5, 3});
        }
        primary_assignment();
        EXPECT_EQ(static_cast<bool>(marks.item(MapPosition{5, 4})), c.kept);
    }
}

TEST_F(PlanFillsTest, TravellersOnTheSeaLoopsCountForTheirPlans) {
    const Ref<PlanEvent> p = in_force("Defensive");
    // Wanting 0, the plan gathers nothing new, so the size after the pass is a plain count of what
    // already serves it.
    p->initial_size = 0;
    for (const MapPosition& at : {MapPosition{5, 4}, {5, 3}, {4, 4}}) {
        put(kPlanGermany, Game::corps_id, at);
        mark(at, p);
    }
    auto loop = make_ref<LoopCircuit>();
    loop->unit_list = make_ref<List<Ref<LoopStruct>>>();
    campaign().loop_list->extend(loop);
    for (int32_t i = 0; i < 2; ++i) {
        auto traveller = make_ref<LoopStruct>();
        traveller->unit = campaign::make_unit(Game::corps_id);
        // A copy and not p itself: the traveller has to be counted because its plan is the same
        // plan, not because it is the same object.
        traveller->plan = deep_copy(p);
        traveller->waypoint_list = make_ref<PositionList>();
        loop->unit_list->extend(traveller);
    }
    primary_assignment();
    // Three corps marked on the map and two travellers on the loop make 5.
    EXPECT_EQ(p->size, 5);
}

TEST_F(PlanFillsTest, PlansThatStayShortAreGivenUpAndTheNextStillRefills) {
    put(kPlanGermany, Game::corps_id, {10, 3});
    const Ref<Unit> e = put(kPlanGermany, Game::engineers_id, {7, 3});
    // These engineers began a fortification today, so they are not free for the Fortify plan,
    // which wants 1 and stays short.
    e.cast<Engineers>()->fortification_start_date = campaign().date;
    const Ref<PlanEvent> fortify = in_force("Fortify");
    fortify->initial_size = 1;
    const Ref<PlanEvent> offensive = in_force("Offensive");
    offensive->initial_size = 1;
    const Ref<PlanEvent> fleet = in_force("Fleet");
    fleet->initial_size = 2;
    put(kPlanGermany, Game::battleship_id, {9, 8});
    primary_assignment();
    // Fortify was put in force before the Offensive, so dropping it in the middle of the pass must
    // not make the pass skip the plan after it.
    EXPECT_FALSE(plan("Fortify"));
    EXPECT_EQ(offensive->size, 1);
    EXPECT_TRUE(mark_at(campaign(), {10, 3})->same_plan(*offensive));
    // A fleet in force gathers no ships here, short or not.
    EXPECT_TRUE(plan("Fleet"));
    EXPECT_FALSE(mark_at(campaign(), {9, 8}));
}

TEST_F(PlanFillsTest, SeaBuildUpsTakeTransportsAboveStrengthFiveTheOperationsAny) {
    struct Case {
        const char* kind;
        int32_t strength;
        bool taken;
    };
    // A transport of strength 5 falls just below what a build-up takes and one of 6 just meets it,
    // while the landing proper takes the one of 5.
    const Case cases[] = {
        {"Build Up Amphibious", 5, false},
        {"Build Up Amphibious", 6, true},
        {"Amphibious", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.strength));
        start([](Campaign&) {});
        const MapPosition at{12, 8};
        ship(kPlanGermany, Game::amphibious_transport_id, at, c.strength);
        const Ref<PlanEvent> p = in_force(c.kind);
        p->initial_size = 1;
        primary_assignment();
        EXPECT_EQ(static_cast<bool>(mark_at(campaign(), at)), c.taken);
    }
}

TEST_F(PlanFillsTest, CommandoFromACoastJoinsALandingACorpsDoesNot) {
    for (const int32_t kind : {Game::commando_id, Game::corps_id}) {
        SCOPED_TRACE(kind);
        start([](Campaign&) {});
        // Kiel's strength and the unit's tile are the same in both runs, so the kind of unit
        // decides: the commando is marked and the corps is not.
        game().resource_at(kPlanKiel)->strength = 4;
        const MapPosition at{7, 4};
        put(kPlanGermany, kind, at);
        const Ref<PlanEvent> p = in_force("Amphibious");
        p->initial_size = 1;
        primary_assignment();
        EXPECT_EQ(static_cast<bool>(mark_at(campaign(), at)), kind == Game::commando_id);
    }
}

TEST_F(PlanFillsTest, TakeOverLowersTheLoserEvenWhenItFilledEarlierInThePass) {
    const MapPosition at{5, 4};
    put(kPlanGermany, Game::corps_id, at);
    // The corps starts without a mark. The Defensive, put in force first, fills its one place with
    // it, then the build-up takes it over in the same pass, and the loser's initial_size still has
    // to drop from 1 to 0.
    const Ref<PlanEvent> defensive = in_force("Defensive");
    defensive->initial_size = 1;
    const Ref<PlanEvent> build_up = in_force("Build Up Offensive");
    build_up->initial_size = 1;
    build_up->steal = Game::defensive_steal_id;
    primary_assignment();
    EXPECT_TRUE(mark_at(campaign(), at)->same_plan(*build_up));
    EXPECT_EQ(defensive->initial_size, 0);
    EXPECT_TRUE(plan("Build Up Offensive"));
}

TEST_F(PlanFillsTest, LandingCraftEnoughForTheSizeLeaveNoPlaceForTroops) {
    for (const MapPosition& at : {MapPosition{12, 8}, {11, 9}, {13, 9}})
        ship(kPlanGermany, Game::amphibious_transport_id, at, 6);
    const MapPosition corps{3, 5};
    put(kPlanGermany, Game::corps_id, corps);
    const Ref<PlanEvent> t = ready("Build Up Amphibious");
    // Craft count towards the size, so the three of them alone meet a size of exactly 3 and the
    // corps stays unmarked.
    t->min_size = 3;
    t->max_size = 3;
    primary_assignment();
    const Ref<PlanEvent> p = plan("Build Up Amphibious");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size, 3);
    EXPECT_EQ(p->initial_size, 3);
    EXPECT_FALSE(mark_at(campaign(), corps));
}

TEST_F(PlanFillsTest, FleetBuildUpRefillTakesAnyWarship) {
    const MapPosition at{4, 7};
    put(kPlanGermany, Game::battleship_id, at);
    const Ref<PlanEvent> p = in_force("Build Up Fleet");
    // The kind named here restricts the first gathering from a template, not the refill: a plan in
    // force takes the battleship too.
    p->unit_id = Game::cruiser_id;
    p->initial_size = 1;
    primary_assignment();
    ASSERT_TRUE(plan("Build Up Fleet"));
    EXPECT_TRUE(mark_at(campaign(), at)->same_plan(*p));
}

TEST_F(PlanFillsTest, FullSeaOperationLooksForNoTroops) {
    // A plan made without a friendly position (as the plan views' tests make one) that wants no more.
    const Ref<PlanEvent> p = in_force("Transport");
    p->friendly_position_list->wipe_out();
    p->initial_size = 0;
    primary_assignment();
    EXPECT_TRUE(plan("Transport"));
    // The emptied friendly list would matter to a search for troops. A plan that wants 0 makes
    // none, so nothing is logged.
    EXPECT_TRUE(headless->error_log_lines().empty());
}

}  // namespace
}  // namespace qz7::testing
