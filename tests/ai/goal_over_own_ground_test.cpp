// A unit is given only a plan whose goal it can march to over its side's ground: Germany holds the west
// of the strip (columns 1 to 4) and a pocket in the far east (20 to 22), with the Allies' land between.
// A goal beside the pocket, seven steps from the west, is the pocket's to take, not the west's; one five
// steps from the west is both.
#include "tests/ai/own_plans_fixture.h"

namespace qz7::testing {
namespace {

constexpr int32_t kCorps = Game::corps_id;
constexpr int32_t kEngineers = Game::engineers_id;
constexpr int32_t kArtillery = Game::artillery_id;
constexpr int32_t kHq = Game::hq_id;
constexpr int32_t kCity = Game::city_id;

constexpr MapPosition kWest{3, 3};      // the unit every case weighs, on Germany's own ground
constexpr MapPosition kNearGoal{9, 3};  // a Belgian town at the western front

class GoalOverOwnGroundTest : public OwnPlansTest {
  public:
    void pocket() {
        for (int32_t y = 1; y <= 6; ++y) {
            for (int32_t x = 5; x <= 7; ++x) hold({x, y}, kPlansFrance, kPlansFrance);
            for (int32_t x = 20; x <= 22; ++x) hold({x, y}, kPlansGermany, kPlansGermany);
        }
        connections();
    }
    // An Offensive against the town with a corps of the line beside it.
    Ref<PlanEvent> offensive(MapPosition goal, MapPosition corps) {
        town(kCity, goal);
        const Ref<PlanEvent> p = plan(Game::offensive_plan_id, goal);
        member(p, kCorps, corps);
        return p;
    }
};

TEST_F(GoalOverOwnGroundTest, AUnitIsGivenNoPlanWhoseGoalLiesBeyondTheEnemysLand) {
    enum class Step { artillery_to_the_line, hq_to_the_largest, refill, fortify };
    struct Case {
        const char* name;
        Step step;
        MapPosition far_goal;  // beside the pocket, or as well within five steps of the west
        const char* mark;      // the plan the unit in the west ends in
    };
    const Case cases[] = {
        {"artillery: a goal beside the pocket", Step::artillery_to_the_line, {18, 3}, "8@9,3"},
        {"artillery: a goal also near the west", Step::artillery_to_the_line, {14, 3}, "8@14,3"},
        {"an HQ: the largest plan beside the pocket", Step::hq_to_the_largest, {18, 3}, "8@9,3"},
        {"an HQ: the largest plan also near the west", Step::hq_to_the_largest, {14, 3}, "8@14,3"},
        {"a refill: a goal beside the pocket", Step::refill, {18, 3}, "free"},
        {"a refill: a goal also near the west", Step::refill, {14, 3}, "8@14,3"},
        {"engineers: a work in the pocket", Step::fortify, {21, 3}, "free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        pocket();
        hold(c.far_goal, kPlansFrance, kPlansFrance);
        switch (c.step) {
            case Step::artillery_to_the_line: {
                // The western Offensive has its guns: only the far one still wants some.
                const Ref<PlanEvent> near = offensive(kNearGoal, {4, 3});
                member(near, kArtillery, {4, 2});
                offensive(c.far_goal, {20, 3});
                put(kPlansGermany, kArtillery, kWest);
                assign();
                break;
            }
            case Step::hq_to_the_largest: {
                // Both have an HQ, so the free one waits for the largest plan it can reach.
                const Ref<PlanEvent> near = offensive(kNearGoal, {4, 3});
                member(near, kHq, {4, 2});
                const Ref<PlanEvent> far = offensive(c.far_goal, {20, 3});
                member(far, kCorps, {20, 4});
                member(far, kHq, {20, 2});
                put(kPlansGermany, kHq, kWest);
                assign();
                break;
            }
            case Step::refill: {
                const Ref<PlanEvent> far = offensive(c.far_goal, {20, 3});
                far->initial_size = 2;
                put(kPlansGermany, kCorps, kWest);
                window().handle_plan_primary_assignment();
                break;
            }
            case Step::fortify: {
                hold(c.far_goal, kPlansGermany, kPlansGermany);
                const Ref<PlanEvent> work = plan(Game::fortify_plan_id, c.far_goal);
                work->initial_size = 1;
                put(kPlansGermany, kEngineers, kWest);
                window().handle_plan_primary_assignment();
                EXPECT_EQ(plans_of(kPlansGermany), std::vector<std::string>{}) << "given up short";
                break;
            }
        }
        EXPECT_EQ(mark(kWest), c.mark);
    }
}

// A build-up counts only the units its fill may take, so it is not put in force on the far units'
// strength and left short.
TEST_F(GoalOverOwnGroundTest, ABuildUpCountsNoUnitBeyondTheEnemysLand) {
    pocket();
    town(kCity, {18, 3});
    hold({18, 3}, kPlansFrance, kPlansFrance);
    put(kPlansGermany, kCorps, {20, 3});
    put(kPlansGermany, kCorps, kWest);
    put(kPlansGermany, kCorps, {2, 3});
    const Ref<PlanEvent> t = plan(Game::build_up_offensive_plan_id, {18, 3});
    t->size = 3;
    EXPECT_EQ(game().plan_size_units(t), 1);
}

}  // namespace
}  // namespace qz7::testing
