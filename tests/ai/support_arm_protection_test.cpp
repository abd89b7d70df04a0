// The computer's special units leave danger: whether a town's holder can be replaced, the four
// sweeps (weak or threatened headquarters and flyers, exposed special units, those within the
// enemy's reach, horsemen beside the enemy), and the game left as it was when a search fails.
#include <functional>

#include "tests/ai/defence_fixture.h"

namespace qz7::testing {
namespace {

// Runs the computer's protective moves on small staged boards and reads the result from where the
// unit ends up and from the working texts. A test puts a German unit on kAt, gives it a reason to
// leave (a weighed threat or an enemy close by), then calls protect(). The number in brackets in a
// text tells which sweep moved the unit. Other tests only ask bumpable(), the question whether a
// town's holder can be relieved. Table tests rebuild the board between cases with TearDown and
// SetUp, so a case must stage all it needs after that pair.
class SpecialUnitProtection : public DefenceTest {
  public:
    static constexpr MapPosition kAt{16, 4};
    // Eight columns west of kAt in the same row, so a retreat towards this city shows as a smaller
    // x.
    static constexpr MapPosition kCity{8, 4};

    void SetUp() override {
        DefenceTest::SetUp();
        place(Game::city_id, kCity, "Leipzig");
        // Flyers fall back only with rebasing on, so it is on by default and a test that needs it
        // off must clear it after SetUp.
        campaign().rebasing = true;
        threatened_by_land({});
        threatened_by_air({});
    }
    void protect() { window().animate_protective_movement_of_special_units(); }
    bool bumpable(MapPosition at = kAt) { return window().bumpable_special_unit_position(at, true); }
};

// ---- Who may take over a town

TEST_F(SpecialUnitProtection, ANearbyUnitOfStrengthFiveMayTakeOverTheTown) {
    for (const int32_t strength : {4, 5}) {
        SCOPED_TRACE(strength);
        // The test framework has already run SetUp once, so the loop tears that board down first.
        // Without this the second case would find the first case's units still standing.
        TearDown();
        SetUp();
        place(Game::city_id, kAt);
        german(Game::hq_id, kAt);
        german(Game::corps_id, {17, 4}, strength);
        const std::string before = unit_map_text();
        EXPECT_EQ(bumpable(), strength == 5);
        // The question must not move anybody, whether the answer is yes (strength 5) or no
        // (strength 4).
        EXPECT_EQ(unit_map_text(), before);
    }
}

TEST_F(SpecialUnitProtection, TheTownOfTheReliefDecidesWhetherItMayCome) {
    struct Case {
        int32_t resource;
        bool enemy_near;
        bool bumpable;
    };
    // The relief stands at column 17 and the army, when present, at column 21. A port or mine lets
    // the relief go even then, a capital holds it with no enemy about, and a city holds it only
    // while the enemy is near.
    const Case cases[] = {
        {Game::port_id, true, true},  {Game::mine_id, true, true},  {Game::capital_id, false, false},
        {Game::city_id, false, true}, {Game::city_id, true, false}, {Game::fortification_id, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.resource) + (c.enemy_near ? " enemy near" : ""));
        TearDown();
        SetUp();
        place(Game::city_id, kAt);
        german(Game::hq_id, kAt);
        german(Game::corps_id, {17, 4});
        place(c.resource, {17, 4});
        if (c.enemy_near) enemy(Game::army_id, {21, 4});
        EXPECT_EQ(bumpable(), c.bumpable);
    }
}

TEST_F(SpecialUnitProtection, ASpentOrMissingUnitIsNeverBumpable) {
    place(Game::city_id, kAt);
    const Ref<LandUnit> hq = german(Game::hq_id, kAt);
    german(Game::corps_id, {17, 4});
    // The relief beside it would do, so the missing action points alone decide the answer.
    hq->action_points = 0;
    EXPECT_FALSE(bumpable());
    EXPECT_FALSE(bumpable({15, 2}));
    // One text for the spent unit and one for the empty tile: the phase text is shown even when
    // the answer is an early no.
    EXPECT_EQ(texts_from(text("#THINKING=")).size(), 2u);
}

TEST_F(SpecialUnitProtection, AFailedSearchLeavesTheGameAsItWas) {
    place(Game::city_id, kAt);
    german(Game::hq_id, kAt);
    german(Game::corps_id, {17, 4});
    // Each pair names a query and which of its calls fails, so the search is broken off once at
    // its first range calculation and once at its second.
    expect_failures_leave_the_game(
        {{"calculate_unit_movement_range_list", 1}, {"calculate_unit_movement_range_list", 2}},
        [&] { bumpable(); });
}

// ---- The first sweep

TEST_F(SpecialUnitProtection, AHeadquartersUnderThreatFallsBackUnlessItIsStrong) {
    struct Case {
        int32_t strength;
        float threat;
        bool moves;
    };
    // Defence 2: the threat must pass 3.
    const Case cases[] = {{7, 3.01f, true}, {7, 3.0f, false}, {8, 10.0f, false}};
    // The limit is strict: strength 7 leaves at 3.01 but stays at exactly 3.0. Strength 8 stays
    // even at 10, so strength is a condition of its own and no threat here outweighs it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.strength) + " against " + std::to_string(c.threat));
        TearDown();
        SetUp();
        const Ref<LandUnit> hq = german(Game::hq_id, kAt, c.strength);
        weigh(kAt, c.threat, 2.0f);
        protect();
        EXPECT_EQ(where(hq) != kAt, c.moves);
        if (c.moves) {
            // Only the direction is checked, since one move need not reach Leipzig. The text names
            // the town it heads for.
            EXPECT_LT(where(hq).x, kAt.x);
            EXPECT_EQ(texts_from(text("#PROTECTIVE_MOVEMENT=")),
                      std::vector<std::string>{text("#PROTECTIVE_MOVEMENT=") + "(1): " +
                                               window().unit_type_names()[Game::hq_id] + " -> Leipzig"});
        }
    }
}

TEST_F(SpecialUnitProtection, FlyersNeedRebasingAndFairWeather) {
    struct Case {
        bool rebasing;
        int32_t weather;
        bool moves;
    };
    // Weather 0 with rebasing is the one row that moves; taking away either condition keeps the
    // fleet in place.
    const Case cases[] = {{true, 0, true}, {false, 0, false}, {true, 1, false}, {true, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rebasing) + " weather " + std::to_string(c.weather));
        TearDown();
        SetUp();
        campaign().rebasing = c.rebasing;
        game().options->weather = true;
        campaign().weather_zone_list->i_th(1)->secondary = c.weather;
        const Ref<LandUnit> fleet = german(Game::air_fleet_id, kAt, 6);
        // Threat 10 against defence 1, with strength 6, is far past the first sweep's limits, so a
        // fleet that stays was held by rebasing or weather.
        weigh(kAt, 10.0f, 1.0f);
        protect();
        EXPECT_EQ(where(fleet) != kAt, c.moves);
    }
}

// Rain everywhere but over the threatened fleet's own field: the way to Leipzig ends there, but the
// fleet may land nowhere and no rail or air journey is open, so it stays and Germany pays nothing.
// In fair weather it flies there.
TEST_F(SpecialUnitProtection, AFlyerFallsBackOnlyWhereItMayLand) {
    // Four columns from Leipzig, near enough for the fleet to arrive in a single flight when the
    // weather is fair.
    const MapPosition field{12, 4};
    for (const bool rain : {true, false}) {
        SCOPED_TRACE(rain ? "rain" : "fair");
        TearDown();
        SetUp();
        game().options->weather = true;
        campaign().operational_movement_air = false;
        campaign().weather_zone_list->i_th(1)->secondary = rain ? Game::rain_weather : 0;
        // Clears the sky over this one tile after the zone is set to rain, so the fleet's own
        // field is not what grounds it.
        campaign().weather_map->put(0, field);
        game().movement_state_changed();
        const Ref<LandUnit> fleet = german(Game::air_fleet_id, field, 6);
        weigh(field, 10.0f, 1.0f);
        const int32_t mpp = country(kOpportunityGermany).mpp;
        protect();
        EXPECT_EQ(where(fleet), rain ? field : kCity);
        // Holds in both cases: staying costs nothing, and neither does the rebasing flight.
        EXPECT_EQ(country(kOpportunityGermany).mpp, mpp);
    }
}

TEST_F(SpecialUnitProtection, AGarrisonsUnitsStayAndOthersLeaveTheirPlan) {
    // Strength and threat are the same for both plans and would send the headquarters away, so the
    // kind of plan alone decides.
    for (const int32_t plan_kind : {Game::garrison_plan_id, Game::offensive_plan_id}) {
        SCOPED_TRACE(plan_kind);
        TearDown();
        SetUp();
        const Ref<LandUnit> hq = german(Game::hq_id, kAt, 7);
        const Ref<PlanEvent> plan = plan_at(plan_kind, kAt);
        plan->initial_size = 3;
        weigh(kAt, 10.0f, 1.0f);
        protect();
        EXPECT_EQ(where(hq) != kAt, plan_kind != Game::garrison_plan_id);
        // A unit that leaves takes its entry off the plan map at the old tile; the garrison's
        // entry stays. The plan's initial size remains 3 either way, so a departure does not
        // rewrite it.
        EXPECT_EQ(bool(campaign().plan_map->item(kAt)), plan_kind == Game::garrison_plan_id);
        EXPECT_EQ(plan->initial_size, 3);
    }
}

// ---- The second and fourth sweeps

TEST_F(SpecialUnitProtection, AnExposedGunGoesToTheSafeTileNearestACity) {
    const Ref<LandUnit> gun = german(Game::artillery_id, kAt);
    // The enemy stands on the next tile. No threat is weighed here, so the gun is moved for being
    // exposed and not by the first sweep.
    enemy(Game::corps_id, {17, 4});
    protect();
    const MapPosition end = where(gun);
    ASSERT_NE(end, kAt);
    EXPECT_LT(end.x, kAt.x);
    // The text ends after the arrow because the safe tile has no town name to show. A single entry
    // also proves that no later sweep moved the gun again.
    EXPECT_EQ(texts_from(text("#PROTECTIVE_MOVEMENT=")),
              std::vector<std::string>{text("#PROTECTIVE_MOVEMENT=") +
                                       "(2): " + window().unit_type_names()[Game::artillery_id] + " -> "});
    // No attack of its own: only the move was played.
    EXPECT_TRUE(fights().empty());
}

TEST_F(SpecialUnitProtection, HorsemenBesideTheEnemyStepAsideOnlyBeforeTheEraOfTrenches) {
    // The horsemen leave in both cases; the flag decides which sweep takes them, the second when
    // it is set and the fourth when it is not.
    for (const bool tuvo : {false, true}) {
        SCOPED_TRACE(tuvo);
        TearDown();
        SetUp();
        campaign().tuvo = tuvo;
        const Ref<LandUnit> horse = german(Game::cavalry_id, kAt);
        enemy(Game::corps_id, {17, 4});
        protect();
        EXPECT_NE(where(horse), kAt);
        const std::string label = tuvo ? "(2): " : "(4): ";
        EXPECT_EQ(texts_from(text("#PROTECTIVE_MOVEMENT=")),
                  std::vector<std::string>{text("#PROTECTIVE_MOVEMENT=") + label +
                                           window().unit_type_names()[Game::cavalry_id] + " -> "});
    }
}

TEST_F(SpecialUnitProtection, ASpecialUnitInATownLeavesOnlyForAReplacement) {
    for (const bool relief : {false, true}) {
        SCOPED_TRACE(relief);
        TearDown();
        SetUp();
        place(Game::city_id, kAt);
        const Ref<LandUnit> gun = german(Game::artillery_id, kAt);
        // Within reach of the gun's town, not of the tiles west of it.
        enemy(Game::corps_id, {22, 4});
        if (relief) german(Game::corps_id, {17, 2});
        // Asked before protect(), which may move the gun and so change the answer. The sweep must
        // then agree with it: the gun leaves exactly when a relief is at hand.
        EXPECT_EQ(bumpable(), relief);
        protect();
        EXPECT_EQ(where(gun) != kAt, relief);
    }
}

TEST_F(SpecialUnitProtection, TheQuickLogicIsTheWindowsAgainAfterwards) {
    for (const bool quick : {false, true}) {
        SCOPED_TRACE(quick);
        window().quick_logic = quick;
        // The game starts with the opposite of the window's setting, so the final check fails if
        // the phase merely leaves the game's value alone.
        game().set_quick_logic(!quick);
        german(Game::artillery_id, kAt);
        enemy(Game::corps_id, {17, 4});
        protect();
        EXPECT_EQ(game().quick_logic, quick);
    }
}

TEST_F(SpecialUnitProtection, AFailedSafeTileSearchLeavesTheGameAsItWas) {
    german(Game::artillery_id, kAt);
    enemy(Game::corps_id, {17, 4});
    // The search fails at its first, third and eighth call, so it is broken off at different
    // depths. One board serves all three, because a failure must leave it unchanged.
    for (const int nth : {1, 3, 8}) {
        SCOPED_TRACE(nth);
        const uint64_t before = headless.digest();
        QueryFailureInjection failure("enemy_units_within_range_of_position", nth);
        EXPECT_ANY_THROW(protect());
        // Shows that the throw came from the planted failure, and that the search really makes as
        // many as eight such calls.
        EXPECT_TRUE(failure.fired());
        EXPECT_EQ(headless.digest(), before);
    }
}

}  // namespace
}  // namespace qz7::testing
