// The computer's regrouping of its land and air units, and the move every computer phase makes: the
// working lines, the operational move and what it costs, the plan's mark, the spent unit, the
// meeting with a hidden enemy and the attacks from where the unit arrived.
#include <algorithm>
#include <functional>

#include "ai/regrouping/move_kernel.h"
#include "ai/regrouping/regrouping_steps.h"
#include "tests/ai/land_war_fixture.h"

namespace qz7::testing {
namespace {

class Regrouping : public LandWarTest {
  public:
    Ref<LandUnit> german(int32_t kind, MapPosition at, int32_t strength = 10) {
        const Ref<LandUnit> u = put<LandUnit>(kOpportunityGermany, kind, at);
        u->strength = strength;
        return u;
    }
    std::string land_line() {
        MainWindow& w = window();
        return w.localized_text("#THINKING=") + " (" + w.localized_text("#LAND=") + " " +
               w.localized_text("#REORGANIZATION=") + ")";
    }
    std::string air_line() {
        MainWindow& w = window();
        return w.localized_text("#THINKING=") + " (" + w.localized_text("#AIR=") + " " +
               w.localized_text("#REORGANIZATION=") + ")";
    }
    // The working texts that begin with the text.
    std::vector<std::string> texts_from(const std::string& start) {
        std::vector<std::string> out;
        for (const std::string& t : ui().working_texts)
            if (t.rfind(start, 0) == 0) out.push_back(t);
        return out;
    }
    std::vector<std::string> dots_of(const std::string& base) {
        std::vector<std::string> out;
        for (const std::string& t : texts_from(base)) out.push_back(t.substr(base.size()));
        return out;
    }
    void fog() {
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        campaign().ai_fog_of_war_map->fill(0);
    }
    MapPosition where(const Ref<Unit>& u) {
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                if (game().unit_at({x, y}) == u) return {x, y};
        ADD_FAILURE() << "the unit is not on the map";
        return {};
    }
    void land() { window().handle_land_unit_reorganization(); }
    void air() { window().handle_air_unit_reorganization(); }
};

// ---- The working lines

TEST_F(Regrouping, UnitsTheLandPhaseLeavesAloneShowNoDots) {
    const std::function<void()> cases[] = {
        [&] {
            plan_at(Game::garrison_plan_id, {3, 2}), german(Game::corps_id, {3, 2});
        },
        [&] {
            plan_at(Game::fortify_plan_id, {3, 2}), german(Game::corps_id, {3, 2});
        },
        [&] {
            german(Game::air_fleet_id, {3, 2});
        },
        [&] {
            german(Game::strategic_bombers_id, {3, 2});
        },
        [&] {
            german(Game::airships_id, {3, 2});
        },
        [&] {
            german(Game::corps_id, {3, 2})->action_points = 0;
        },
        [&] {
            put<Paratroops>(kOpportunityGermany, Game::paratroops_id, {3, 2})->prepared = true;
        },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        TearDown();
        SetUp();
        cases[i]();
        land();
        EXPECT_EQ(dots_of(land_line()), std::vector<std::string>{"..."});
        EXPECT_TRUE(played().empty());
    }
}

TEST_F(Regrouping, TheDotsCycleOverTheUnitsTakenUp) {
    for (int32_t y = 1; y <= 4; ++y) german(Game::corps_id, {2, y == 4 ? 5 : y});
    land();
    EXPECT_EQ(dots_of(land_line()), (std::vector<std::string>{"...", ".", "..", "...", "."}));
}

// A nameless corps of an offensive whose goal has no resource: its kind and the goal's coordinates,
// the goal left out under fog of war, and no line at all when the player watches neither end.
TEST_F(Regrouping, TheActionLineNamesTheUnitAndItsGoalAsThePlayerMaySee) {
    const std::string key = window().localized_text("#REORGANIZATION=") + "(1): ";
    const std::string kind = window().unit_type_names()[Game::corps_id];
    for (const int view : {0, 1, 2}) {
        SCOPED_TRACE(view);
        TearDown();
        SetUp();
        if (view > 0) fog();
        if (view == 2) campaign().ai_fog_of_war_map->fill(1);
        plan_at(Game::offensive_plan_id, {3, 2})->goal_position_list->put_i_th({15, 2}, 1);
        german(Game::corps_id, {3, 2});
        land();
        const std::vector<std::string> lines = texts_from(key);
        if (view == 2) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], key + kind + " -> " + (view == 0 ? "(15,2)" : ""));
        }
        ASSERT_EQ(moves().size(), 1u);
        EXPECT_EQ(moves()[0].substr(0, 6), "4:3,2>");
    }
}

// ---- The operational move

class OperationalMove : public Regrouping {
  public:
    static constexpr MapPosition kFrom{3, 3};
    static constexpr MapPosition kTo{7, 3};
    KernelMove operate() {
        MoveVariant v;
        v.action_key = "#REORGANIZATION=";
        v.step_label = "(1): ";
        window().unit_movement_list = make_ref<Edges>();
        return move_computer_unit(window(), v, kFrom, kTo, kTo);
    }
    // The price's terms: the movement cost list's entry, the unit's cost, and the owner's
    // infrastructure research (its increment and level).
    void price_terms(Unit& u, int32_t entry, int32_t cost, float increment, int32_t level) {
        campaign().movement_cost_list->put_i_th(entry, Game::operational_move_cost_entry);
        u.cost = cost;
        Research& r = *country(u.country_id).research;
        r.increment_array->put(increment, kInfrastructure);
        r.level_array->put(level, kInfrastructure);
    }
    static constexpr int32_t kInfrastructure = 17;
};

TEST_F(OperationalMove, TheControllerPaysAndTheUnitArrivesSpentAndLessKeen) {
    campaign().morale->operational_min_loss = 10;
    campaign().morale->operational_max_loss = 10;
    const Ref<LandUnit> u = german(Game::corps_id, kFrom);
    u->control_id = kOpportunityFrance;
    u->morale = 80.0f;
    u->strikes = 2;
    price_terms(*u, 50, 100, 10.0f, 2);
    const int32_t price = 40;
    const int32_t germany = country(kOpportunityGermany).mpp;
    const int32_t france = country(kOpportunityFrance).mpp;
    const KernelMove m = operate();
    EXPECT_TRUE(m.operational);
    EXPECT_EQ(played(), std::vector<std::string>{"6:3,3>7,3 0/0"});
    EXPECT_EQ(game().unit_at(kTo), u);
    EXPECT_FLOAT_EQ(u->morale, 72.0f);
    EXPECT_EQ(country(kOpportunityFrance).mpp, france - price);
    EXPECT_EQ(country(kOpportunityGermany).mpp, germany);
    EXPECT_EQ(u->action_points, 0);
    EXPECT_EQ(u->strikes, 0);
}

// Works that give way are overrun by headquarters, garrisons, guns and armour, not by foot or horse.
TEST_F(OperationalMove, WorksThatGiveWayFallToAllButFootAndHorse) {
    const struct {
        int32_t kind;
        bool trench;
        bool removed;
    } cases[] = {
        {Game::hq_id, true, true},        {Game::garrison_id, false, true},
        {Game::artillery_id, true, true}, {Game::tank_group_id, false, true},
        {Game::corps_id, true, false},    {Game::cavalry_id, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        const Ref<LandUnit> u = german(c.kind, kFrom);
        u->strikes = 2;
        auto works = make_ref<Fortification>();
        works->id = Game::fortification_id;
        works->destroy_on_overrun = true;
        if (c.trench)
            campaign().trench_map->put(works, kTo);
        else
            campaign().resource_map->put(works, kTo);
        operate();
        const bool standing = c.trench ? static_cast<bool>(campaign().trench_map->item(kTo))
                                       : static_cast<bool>(campaign().resource_map->item(kTo));
        EXPECT_EQ(standing, !c.removed);
        // Guns keep their strikes after the move.
        EXPECT_EQ(u->strikes, c.kind == Game::artillery_id ? 2 : 0);
    }
}

// The owner's research lowers the price, rounded down; the controller's MPP must reach it.
TEST_F(OperationalMove, ThePriceFallsWithInfrastructureAndMustBeMetInFull) {
    const Ref<LandUnit> u = german(Game::corps_id, kFrom);
    const struct {
        int32_t entry, cost;
        float increment;
        int32_t level, price;
    } cases[] = {{50, 100, 10.0f, 2, 40},
                 {50, 200, 10.0f, 2, 80},
                 {20, 300, 10.0f, 2, 48},
                 {20, 300, 10.0f, 0, 60},
                 {50, 100, 5.0f, 2, 45}};
    for (const auto& c : cases) {
        price_terms(*u, c.entry, c.cost, c.increment, c.level);
        EXPECT_EQ(game().move_price(*u, Game::operational_move_cost_entry), c.price)
            << c.entry << " " << c.cost;
    }
    const int32_t price = 45;
    country(kOpportunityGermany).mpp = price;
    EXPECT_TRUE(can_pay_operational_move(window(), *u));
    country(kOpportunityGermany).mpp = price - 1;
    EXPECT_FALSE(can_pay_operational_move(window(), *u));
}

// ---- The land phase

// A plan's mark goes with the unit; a weak unit without a plan makes for the nearest friendly city.
TEST_F(Regrouping, AMarchedUnitTakesItsMarkAndIsSpentForTheSecondRun) {
    const Ref<PlanEvent> p = plan_at(Game::offensive_plan_id, {3, 2});
    p->goal_position_list->put_i_th({15, 2}, 1);
    const Ref<LandUnit> u = german(Game::corps_id, {3, 2});
    land();
    ASSERT_EQ(moves().size(), 1u);
    const MapPosition end = where(u);
    EXPECT_NE(end, (MapPosition{3, 2}));
    EXPECT_EQ(campaign().plan_map->item(end), p);
    EXPECT_FALSE(campaign().plan_map->item({3, 2}));
    EXPECT_EQ(u->action_points, 0);
    replays.entries.clear();
    land();
    EXPECT_TRUE(played().empty());
}

TEST_F(Regrouping, AUnitOnAThreatenedCityOrAScenarioOilFieldStays) {
    for (const bool scenario : {false, true}) {
        SCOPED_TRACE(scenario);
        TearDown();
        SetUp();
        const MapPosition at{5, 2};
        if (scenario) {
            campaign().scenario = true;
            place(Game::oil_id, at);
        } else {
            place(Game::city_id, at);
            game().sorted_threatened_city_by_land_list = make_ref<PositionList>();
            game().sorted_threatened_city_by_land_list->extend(at);
        }
        german(Game::corps_id, at);
        land();
        EXPECT_TRUE(played().empty());
        EXPECT_EQ(dots_of(land_line()).size(), 2u);
    }
}

// Without a plan and with no enemy troops about, a weak unit makes for its own capital, a strong one
// for the enemy's.
TEST_F(Regrouping, AUnitWithoutAPlanHeadsForACityByItsStrength) {
    for (const int32_t strength : {5, 10}) {
        SCOPED_TRACE(strength);
        TearDown();
        SetUp();
        german(Game::corps_id, {8, 4}, strength);
        land();
        const std::vector<std::string> lines =
            texts_from(window().localized_text("#REORGANIZATION=") + "(1): ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(strength == 5 ? " -> Berlin" : " -> Paris"), std::string::npos) << lines[0];
    }
}

// A quiet march that ends in reach of the enemy: the corps attacks; anti-air never does.
TEST_F(Regrouping, AQuietMarchEndsInAnAttackByFightingTroopsOnly) {
    for (const int32_t kind : {Game::corps_id, Game::anti_air_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        enemy(Game::corps_id, {11, 3}, 3);
        german(kind, {8, 3});
        land();
        if (kind == Game::corps_id) {
            ASSERT_FALSE(moves().empty());
        }
        EXPECT_EQ(fights().empty(), kind == Game::anti_air_id);
    }
}

// A march cut short by a hidden enemy draws once whether it stays back; when it does, no meeting.
TEST_F(Regrouping, AMarchCutShortDrawsOnceWhetherItStaysBack) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        TearDown();
        SetUp();
        fog();
        for (int i = 0; i < round; ++i) game().random_integer(1, 10);
        headless.draws.clear();
        const Ref<PlanEvent> p = plan_at(Game::build_up_offensive_plan_id, {3, 3});
        p->goal_position_list->put_i_th({15, 3}, 1);
        enemy(Game::army_id, {6, 3});
        campaign().fog_of_war_map->put(1, {6, 3});
        german(Game::corps_id, {3, 3});
        land();
        int32_t draws_of_75 = 0;
        bool back = false;
        for (const RandomDraw& d : headless.draws) {
            if (d.kind != 'b' || d.a != 75) continue;
            ++draws_of_75;
            back = d.result != 0;
        }
        ASSERT_EQ(draws_of_75, 1) << drawn();
        EXPECT_EQ(ui().dialogs.empty(), back);
    }
}

// A goal on neutral ground is sought over neutral tiles; the turn's map without them is back after.
TEST_F(Regrouping, ANeutralGoalLeavesTheMapWithoutNeutralTilesCurrent) {
    held_by(Game::neutral_country_id, {15, 2});
    const Ref<PlanEvent> p = plan_at(Game::offensive_plan_id, {3, 2});
    p->goal_position_list->put_i_th({15, 2}, 1);
    german(Game::corps_id, {3, 2});
    land();
    EXPECT_EQ(game().land_connection_map, game().land_connection_map_without_neutral_tiles);
    EXPECT_EQ(game().open_land_connection_windows, 0);
}

TEST_F(Regrouping, AMarkOfAPlanTheListLacksIsAFailure) {
    const Ref<PlanEvent> p = plan_at(Game::offensive_plan_id, {3, 2});
    german(Game::corps_id, {3, 2});
    campaign().plan_event_list->wipe_out();
    EXPECT_ANY_THROW(land());
}

// ---- The air phase

TEST_F(Regrouping, AStrongAirFleetLeavesInterceptionEvenWithoutActionPoints) {
    const Ref<AirFleet> strong = put<AirFleet>(kOpportunityGermany, Game::air_fleet_id, {3, 2});
    strong->strength = 6;
    strong->mode = 1;
    strong->action_points = 0;
    const Ref<AirFleet> weak = put<AirFleet>(kOpportunityGermany, Game::air_fleet_id, {3, 5});
    weak->strength = 5;
    weak->mode = 1;
    weak->action_points = 0;
    air();
    EXPECT_EQ(strong->mode, 0);
    EXPECT_EQ(weak->mode, 1);
}

// An offensive's air fleet flies towards the goal, spent and with its mark, unless rebasing is off or
// the weather in its zone is foul; the dots advance either way.
TEST_F(Regrouping, AnOffensivesAirFleetRebasesTowardsItsGoalWhenItMay) {
    for (const int c : {0, 1, 2}) {
        SCOPED_TRACE(c);
        TearDown();
        SetUp();
        campaign().rebasing = c != 1;
        if (c == 2) {
            game().options->weather = true;
            campaign().weather_zone_list->i_th(1)->secondary = 1;
        }
        const Ref<PlanEvent> p = plan_at(Game::offensive_plan_id, {2, 2});
        p->goal_position_list->put_i_th({17, 2}, 1);
        const Ref<LandUnit> u = german(Game::air_fleet_id, {2, 2});
        air();
        EXPECT_EQ(dots_of(air_line()), (std::vector<std::string>{"...", "."}));
        if (c != 0) {
            EXPECT_TRUE(played().empty());
            continue;
        }
        ASSERT_EQ(moves().size(), 1u);
        const MapPosition end = where(u);
        EXPECT_LT(game().calculate_distance_between_positions(end, {17, 2}),
                  game().calculate_distance_between_positions({2, 2}, {17, 2}));
        EXPECT_EQ(campaign().plan_map->item(end), p);
        EXPECT_EQ(u->action_points, 0);
        EXPECT_EQ(u->strikes, 0);
    }
}

TEST_F(Regrouping, AnAirUnitGuardingAReachableCityStays) {
    place(Game::city_id, {8, 3});
    enemy(Game::corps_id, {10, 3});
    german(Game::air_fleet_id, {8, 3});
    air();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(dots_of(air_line()), std::vector<std::string>{"..."});
}

}  // namespace
}  // namespace qz7::testing

namespace qz7::testing {
namespace {

// A paratroop a march short of an offensive's goal that an enemy holds and German troops
// can reach: readied when its drop range reaches the goal.
class ParatroopReadiness : public Regrouping {
  public:
    static constexpr MapPosition kStart{3, 3};
    static constexpr MapPosition kGoal{9, 3};
    struct Case {
        const char* name;
        int32_t ap = 1, opr = 4;
        bool rain = false;
        int32_t plan_kind = Game::offensive_plan_id;
        int32_t plan_country = kOpportunityGermany;
        bool readied = true;
    };
    Ref<Paratroops> ready_for(const Case& c) {
        enemy(Game::corps_id, kGoal);
        german(Game::corps_id, {7, 3});
        const Ref<PlanEvent> p = plan_at(c.plan_kind, {7, 3});
        p->goal_position_list->put_i_th(kGoal, 1);
        p->country_id = c.plan_country;
        if (c.rain) {
            game().options->weather = true;
            campaign().weather_zone_list->i_th(1)->secondary = 1;
        }
        const Ref<Paratroops> r = put<Paratroops>(kOpportunityGermany, Game::paratroops_id, kStart);
        r->strength = 10;
        r->supply = country(kOpportunityGermany).paratroops_supply;
        r->combat_target_info->ap = c.ap;
        r->combat_target_info->opr = c.opr;
        r->action_points = c.ap;
        r->strikes = 0;
        return r;
    }
};

TEST_F(ParatroopReadiness, APlanGoalWithinTheDropRangeReadiesTheParatroop) {
    const Case cases[] = {
        {"in range"},
        {"halved by rain to 2", 1, 4, true, Game::offensive_plan_id, kOpportunityGermany, false},
        {"a build-up", 1, 4, false, Game::build_up_offensive_plan_id},
        {"a defence", 1, 4, false, Game::defensive_plan_id, kOpportunityGermany, false},
        {"another country's", 1, 4, false, Game::offensive_plan_id, kOpportunityFrance, false},
        {"within a march", 2, 4, false, Game::offensive_plan_id, kOpportunityGermany, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<Paratroops> r = ready_for(c);
        prepare_paratroop_drop(window(), kStart);
        EXPECT_EQ(r->prepared, c.readied);
        EXPECT_EQ(r->action_points, c.readied ? 0 : c.ap);
        EXPECT_EQ(static_cast<bool>(campaign().plan_map->item(kStart)), c.readied);
    }
}

// A drop range of nothing is one tile and one strike; the failed attempt gives the action points
// back and leaves the strike.
TEST_F(ParatroopReadiness, AFailedAttemptGivesBackTheActionPointsButNotTheStrike) {
    Case c{"no range"};
    c.opr = 0;
    const Ref<Paratroops> r = ready_for(c);
    prepare_paratroop_drop(window(), kStart);
    EXPECT_FALSE(r->prepared);
    EXPECT_EQ(r->action_points, 1);
    EXPECT_EQ(r->strikes, 1);
}

}  // namespace
}  // namespace qz7::testing
