// The computer reinforces its weak fronts: which cities count as weak, which units it sends, the plans
// they may leave, what each arrival adds, and the air fleets and anti-air units sent to the cities
// threatened from the air.
#include <functional>
#include <optional>

#include "ai/defence/defence_rules.h"
#include "tests/ai/defence_fixture.h"

namespace qz7::testing {
namespace {

// The shared scene is a city of strength 10 with a land threat of 10 and no defence against it.
// The tests add an enemy and a defender, run one protection pass and look at whether the defender
// left its tile. Cases in a loop rebuild this scene for each row.
class WeakFrontProtection : public DefenceTest {
  public:
    static constexpr MapPosition kCity{8, 4};
    // Eleven columns from the city, so that a unit sent to it is easily told from one that stayed.
    static constexpr MapPosition kFar{19, 4};

    void SetUp() override {
        DefenceTest::SetUp();
        city = place(Game::city_id, kCity, "Leipzig");
        city->strength = 10;
        threatened_by_land({kCity});
        threatened_by_air({});
        // Land threat comes first, then the defence against it. The tests of air threats pass the
        // same pair for the air as third and fourth numbers.
        weigh(kCity, 10.0f, 0.0f);
    }
    void protect() { window().animate_protection_of_weak_fronts(); }

    Ref<Resource> city;
};

// The enemy stands on the same tile in each row, so its kind and the tuvo setting decide alone.
// Cavalry makes the city weak only while tuvo is off; a tank group does so with it on.
TEST_F(WeakFrontProtection, ACityAnEnemyGroundUnitCanReachIsReinforced) {
    struct Case {
        int32_t enemy_kind;
        bool tuvo;
        bool weak;
    };
    const Case cases[] = {
        {Game::corps_id, false, false},     {Game::hq_id, false, true},
        {Game::garrison_id, false, true},   {Game::cavalry_id, false, true},
        {Game::cavalry_id, true, false},    {Game::tank_group_id, true, true},
        {Game::artillery_id, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enemy_kind) + (c.tuvo ? " tuvo" : ""));
        // The framework sets the fixture up once per test, so each row rebuilds it by hand;
        // otherwise units and texts of the row before would carry over.
        TearDown();
        SetUp();
        campaign().tuvo = c.tuvo;
        enemy(c.enemy_kind, {11, 4});
        const Ref<LandUnit> army = defender(Game::army_id, kFar);
        // Makes the check on arrival meaningful: the army starts more than 5 away by land and must
        // end less than 5 away.
        ASSERT_GT(land_distance(kFar, kCity), 5.0f);
        protect();
        EXPECT_EQ(where(army) != kFar, c.weak);
        if (c.weak) {
            EXPECT_LT(land_distance(where(army), kCity), 5.0f);
            // Comparing the whole list asks for exactly one such line, so the one army sent is
            // announced once, with its type and the city's name.
            EXPECT_EQ(texts_from(text("#PROTECT_WEAK_FRONTS=")),
                      std::vector<std::string>{text("#PROTECT_WEAK_FRONTS=") + "(1): " +
                                               window().unit_type_names()[Game::army_id] + " -> Leipzig"});
        }
    }
}

TEST_F(WeakFrontProtection, WhoIsSent) {
    struct Case {
        const char* what;
        // Applied once the enemy and the army are in place, just before the pass. The functions
        // reach the city through the fixture, so they change the one the latest SetUp placed, not
        // the one that stood when the table was built.
        std::function<void(const Ref<LandUnit>&)> set;
        bool sent;
    };
    // The limits are tested from both sides. Strength 5 is too little and 6 enough, for the army
    // as for the city. Against a threat of 10, a defence of 5 already meets half and nobody is
    // sent, while 4.99 still brings the army.
    const Case cases[] = {
        {"a strong army", [](const Ref<LandUnit>&) {}, true},
        {"strength 5", [](const Ref<LandUnit>& u) { u->strength = 5; }, false},
        {"strength 6", [](const Ref<LandUnit>& u) { u->strength = 6; }, true},
        {"the city's strength 5", [&](const Ref<LandUnit>&) { city->strength = 5; }, false},
        {"the city's strength 6", [&](const Ref<LandUnit>&) { city->strength = 6; }, true},
        {"half the threat met", [&](const Ref<LandUnit>&) { weigh(kCity, 10.0f, 5.0f); }, false},
        {"just short of half", [&](const Ref<LandUnit>&) { weigh(kCity, 10.0f, 4.99f); }, true},
        {"a defensive plan's", [&](const Ref<LandUnit>&) { plan_at(Game::defensive_plan_id, kFar); }, false},
        {"an offensive plan's without threat",
         [&](const Ref<LandUnit>&) { plan_at(Game::offensive_plan_id, kFar); }, true},
        {"on a village an enemy can reach",
         [&](const Ref<LandUnit>&) {
             // The enemy two columns off is the same here and in the mine's case, so only the kind
             // of resource decides whether the army is held back.
             place(Game::village_id, kFar);
             enemy(Game::army_id, {21, 4});
         },
         false},
        {"on a mine an enemy can reach",
         [&](const Ref<LandUnit>&) {
             place(Game::mine_id, kFar);
             enemy(Game::army_id, {21, 4});
         },
         true},
        {"not fully mobilized", [&](const Ref<LandUnit>&) { country(kOpportunityGermany).mobilization = 90; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // A headquarters, because it is one of the kinds that make the city weak; with a corps
        // there no army would leave in any case.
        enemy(Game::hq_id, {11, 4});
        const Ref<LandUnit> army = defender(Game::army_id, kFar);
        c.set(army);
        protect();
        EXPECT_EQ(where(army) != kFar, c.sent);
    }
    // The city is threatened by land only here. Air fleets and anti-air units stay for that
    // reason, as they do answer a threat from the air.
    for (const int32_t kind : {Game::hq_id, Game::anti_air_id, Game::artillery_id, Game::rail_gun_id,
                               Game::airships_id, Game::air_fleet_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        enemy(Game::hq_id, {11, 4});
        const Ref<LandUnit> u = defender(kind, kFar);
        protect();
        EXPECT_EQ(where(u), kFar);
    }
}

TEST_F(WeakFrontProtection, AnOffensiveUnitLeavesOnlyWhileItsPlanStaysAboveItsCancelRatio) {
    struct Case {
        float plan_defence;
        bool enemy_beside;
        bool leaves;
        int32_t wanted;        // the plan's initial size
        int32_t wanted_after;  // one fewer once the unit left, but never fewer than none
    };
    // Threat 10, cancel ratio 1, the tile's own defence 2: the plan must keep more than 10.
    const Case cases[] = {
        {12.5f, false, true, 3, 2}, {12.0f, false, false, 3, 3}, {12.5f, true, false, 3, 3}, {12.5f, false, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan_defence);
        TearDown();
        SetUp();
        enemy(Game::hq_id, {11, 4});
        const Ref<LandUnit> army = defender(Game::army_id, kFar);
        const Ref<PlanEvent> plan = plan_at(Game::offensive_plan_id, kFar);
        plan->tactical_threat = 10.0f;
        plan->tactical_defence = c.plan_defence;
        plan->cancel_ratio = 1.0f;
        plan->initial_size = c.wanted;
        // Leaving takes this 2 away from the plan: 12.5 becomes 10.5, still above 10, so the army
        // may go; 12 becomes exactly 10, which is not enough.
        game().tactical_land_defence_map->put(2.0f, kFar);
        // An enemy on the next tile holds the army even where the ratio would let it go.
        if (c.enemy_beside) enemy(Game::corps_id, {19, 5});
        // Asked before the pass, while the army is still on its tile; the pass must then come to
        // the same answer.
        EXPECT_EQ(ai_unit_may_leave_plan(game(), *army, kFar, PlanRatio::cancel, true), c.leaves);
        protect();
        EXPECT_EQ(where(army) != kFar, c.leaves);
        // A plan that wanted 3 wants 2 once the army has left. One that wanted 0 stays at 0,
        // although its army leaves too.
        EXPECT_EQ(plan->initial_size, c.wanted_after);
    }
}

TEST_F(WeakFrontProtection, TheUnitsStopComingOnceHalfTheThreatIsCovered) {
    enemy(Game::hq_id, {11, 4});
    const Ref<LandUnit> first = defender(Game::army_id, {19, 3});
    const Ref<LandUnit> second = defender(Game::army_id, {19, 5});
    // Equal power on both tiles, so the two armies differ only in where they stand.
    for (const MapPosition at : {MapPosition{19, 3}, MapPosition{19, 5}})
        game().defensive_power_map->put(12.0f, at);
    // The first arrival stands three or four hexes out and adds at least 3: half of 6 is covered.
    weigh(kCity, 6.0f, 0.0f);
    // Both armies are considered in this one pass. Unless the first arrival is added to the city's
    // defence at once, the second would still see 0 of 6 covered and leave as well.
    protect();
    EXPECT_NE(where(first), MapPosition({19, 3}));
    EXPECT_EQ(where(second), MapPosition({19, 5}));
}

TEST_F(WeakFrontProtection, AirFleetsAndAntiAirGoToACityThreatenedFromTheAir) {
    struct Case {
        int32_t kind;
        bool rebasing;
        bool foul_weather;
        float strike_range;
        bool moves;
    };
    // The nearest tile of their range lies four hexes from the city in clear weather: a strike range
    // of 4 is not enough. Rain shortens the guns' march.
    const Case cases[] = {
        {Game::air_fleet_id, true, false, 5.0f, true}, {Game::air_fleet_id, false, false, 5.0f, false},
        {Game::air_fleet_id, true, true, 5.0f, false}, {Game::anti_air_id, false, false, 5.0f, true},
        {Game::anti_air_id, true, true, 6.0f, true},   {Game::anti_air_id, true, false, 4.0f, false},
        {Game::army_id, true, false, 5.0f, false},
    };
    // The last row repeats the first with an army in place of the air fleet, which shows that a
    // threat from the air alone does not draw ordinary troops.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.rebasing ? " rebasing" : "") +
                     (c.foul_weather ? " foul" : ""));
        TearDown();
        SetUp();
        // Clears the land threat of the set-up, so that any move here answers the threat from the
        // air.
        threatened_by_land({});
        threatened_by_air({kCity});
        weigh(kCity, 0.0f, 0.0f, 10.0f, 0.0f);
        campaign().rebasing = c.rebasing;
        // Weather is played in every row; only the zone's state differs. In foul weather the air
        // fleet stays, while the anti-air unit still marches.
        game().options->weather = true;
        campaign().weather_zone_list->i_th(1)->secondary = c.foul_weather ? 1 : 0;
        const MapPosition from{19, 4};
        const Ref<LandUnit> u = defender(c.kind, from);
        u->combat_target_info->set_sr(c.strike_range);
        protect();
        EXPECT_EQ(where(u) != from, c.moves);
        if (c.moves) {
            EXPECT_LT(game().calculate_distance_between_positions(where(u), kCity),
                      game().calculate_distance_between_positions(from, kCity));
            // The move costs the unit its strikes for the turn.
            EXPECT_EQ(u->strikes, 0);
            // Strictly less: a unit whose range only equals the distance is not sent, as the row
            // with range 4 shows.
            EXPECT_LT(game().calculate_distance_between_positions(where(u), kCity),
                      u->combat_target_info->sr);
        }
    }
}

// Flown or marched straight to the tile, an air fleet or anti-air unit sets down beside the works it
// finds there and leaves them standing.
TEST_F(WeakFrontProtection, ADirectMoveLeavesTheWorksAtItsEnd) {
    for (const int32_t kind : {Game::air_fleet_id, Game::anti_air_id}) {
        for (const bool trench : {true, false}) {
            SCOPED_TRACE(std::to_string(kind) + (trench ? " trench" : " fortification"));
            const MapPosition from{19, 4};
            const std::optional<MapPosition> end = end_among_works(
                [&](bool works) {
                    TearDown();
                    SetUp();
                    threatened_by_land({});
                    threatened_by_air({kCity});
                    weigh(kCity, 0.0f, 0.0f, 10.0f, 0.0f);
                    // Needed for the air fleet, which does not move without rebasing; the anti-air
                    // unit goes either way.
                    campaign().rebasing = true;
                    const Ref<LandUnit> u = defender(kind, from);
                    u->combat_target_info->set_sr(5.0f);
                    if (works) place_works();
                    protect();
                    return where(u);
                },
                from, trench);
            ASSERT_TRUE(end);
            // A single entry from start to end shows that the unit went in one move, without stops
            // on the way.
            EXPECT_EQ(moves(), std::vector<std::string>{"4:19,4>" + std::to_string(end->x) + "," +
                                                        std::to_string(end->y)});
            EXPECT_TRUE(works_stand(*end, trench));
        }
    }
}

}  // namespace
}  // namespace qz7::testing
