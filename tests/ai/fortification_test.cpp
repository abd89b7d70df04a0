// The computer's engineers of fortification plans: the job started on the goal, the march there with
// the plan's mark, the job started on arrival, and what keeps them from either.
#include "tests/ai/defence_fixture.h"

namespace qz7::testing {
namespace {

// Places a German engineer with a fortification plan on its tile, runs the computer's
// fortification phase and checks where the engineer ends and whether its job has begun. The plan
// carries the goal and the edge to build on, while the engineer carries the start date, which is
// empty as long as no job runs. An engineer on its goal starts at once; one elsewhere marches
// first, taking the plan's mark along.
class Fortification : public DefenceTest {
  public:
    static constexpr MapPosition kGoal{12, 2};
    static constexpr MapPosition kStart{14, 3};

    // The plan must lie on the engineer's own tile to be found, so callers pass the same position
    // to both. The goal is the first entry of its list, counted from 1.
    Ref<PlanEvent> fortify_plan(MapPosition at, int32_t country_id = kOpportunityGermany) {
        const Ref<PlanEvent> p = plan_at(Game::fortify_plan_id, at);
        p->country_id = country_id;
        p->goal_position_list->put_i_th(kGoal, 1);
        p->edge_id = 6;
        return p;
    }
    Ref<Engineers> engineer(MapPosition at) { return german(Game::engineers_id, at).as<Engineers>(); }
    void fortify() { window().animate_fortification(); }
};

TEST_F(Fortification, AnEngineerOnItsGoalStartsTheJobWithoutSpendingAnything) {
    const Ref<Engineers> e = engineer(kGoal);
    fortify_plan(kGoal);
    // Taken before the phase: starting on the spot leaves the points alone, whereas a march uses
    // them all up.
    const int32_t ap = e->action_points;
    fortify();
    ASSERT_TRUE(e->fortification_start_date);
    EXPECT_EQ(*e->fortification_start_date, campaign().date);
    EXPECT_EQ(e->fortification_edge_id, 6);
    EXPECT_EQ(e->action_points, ap);
    EXPECT_TRUE(played().empty());
}

TEST_F(Fortification, AnEngineerMarchesToItsGoalWithItsPlanAndStartsOnArrival) {
    const Ref<Engineers> e = engineer(kStart);
    const Ref<PlanEvent> plan = fortify_plan(kStart);
    fortify();
    ASSERT_EQ(where(e), kGoal);
    EXPECT_EQ(campaign().plan_map->item(kGoal), plan);
    EXPECT_FALSE(campaign().plan_map->item(kStart));
    EXPECT_EQ(plan->size, 1);
    EXPECT_TRUE(e->fortification_start_date);
    EXPECT_EQ(e->action_points, 0);
    EXPECT_EQ(e->strikes, 0);
    // The goal holds no resource: the line names its tile.
    EXPECT_EQ(texts_from(text("#FORTRESS=")),
              std::vector<std::string>{text("#FORTRESS=") + " " +
                                       window().unit_type_names()[Game::engineers_id] + " -> (12,2)"});
}

// The arrival asks nothing of the plan's country.
TEST_F(Fortification, AnotherCountrysPlanStartsAJobOnArrival) {
    // The engineer is German and the plan French, so a start shows that the two are not compared
    // on arrival.
    const Ref<Engineers> e = engineer(kStart);
    fortify_plan(kStart, kOpportunityFrance);
    fortify();
    EXPECT_EQ(where(e), kGoal);
    EXPECT_TRUE(e->fortification_start_date);
}

TEST_F(Fortification, AnEnemyBesideTheGoalHoldsTheJobOfAFullyMobilizedCountry) {
    for (const int32_t mobilization : {100, 90}) {
        SCOPED_TRACE(mobilization);
        // The fixture is already set up when the body begins, so each round tears down first; the
        // last game is left to gtest.
        TearDown();
        SetUp();
        country(kOpportunityGermany).mobilization = mobilization;
        // Next to the goal at (12,2). It does not stop the march, only the start of the job, and
        // at a mobilization of 90 not even that.
        enemy(Game::corps_id, {12, 1});
        const Ref<Engineers> e = engineer(kStart);
        fortify_plan(kStart);
        fortify();
        ASSERT_EQ(where(e), kGoal);
        EXPECT_EQ(bool(e->fortification_start_date), mobilization != 100);
    }
}

TEST_F(Fortification, AnEngineerInATownAnEnemyCanReachStays) {
    for (const int32_t kind : {Game::city_id, Game::port_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        place(kind, kStart);
        enemy(Game::army_id, {18, 4});
        const Ref<Engineers> e = engineer(kStart);
        fortify_plan(kStart);
        fortify();
        // Only the city keeps its engineer; from a port it leaves although the same army is near.
        EXPECT_EQ(where(e) == kStart, kind == Game::city_id);
    }
}

// The job started here is the one the end of the turn completes.
TEST_F(Fortification, AStartedJobIsCompletedByTheEndOfTheTurn) {
    const Ref<Engineers> e = engineer(kGoal);
    fortify_plan(kGoal);
    // With no delay the job is due on the day it starts, so completion can be run without
    // advancing the date.
    country(kOpportunityGermany).fortification_delay = 0;
    fortify();
    ASSERT_TRUE(e->fortification_start_date);
    window().handle_fortification_completions();
    const Ref<Resource> works = game().resource_at(kGoal);
    ASSERT_TRUE(works);
    EXPECT_EQ(works->id, Game::fortress_id);
    EXPECT_FALSE(e->fortification_start_date);
}

TEST_F(Fortification, ABuildingEngineerIsLeftAlone) {
    const Ref<Engineers> e = engineer(kStart);
    fortify_plan(kStart);
    // A start date alone marks the engineer as building. It then stays, although its plan's goal
    // lies elsewhere.
    e->set_fortification_start_date(campaign().date);
    fortify();
    EXPECT_EQ(where(e), kStart);
    EXPECT_TRUE(played().empty());
}

}  // namespace
}  // namespace qz7::testing
