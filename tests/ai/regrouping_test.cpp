// The computer's regrouping of its land and air units, and the move every computer phase makes: the
// working lines, the operational move and what it costs, the plan's mark, the spent unit, the
// meeting with a hidden enemy and the attacks from where the unit arrived.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "ai/regrouping/move_kernel.h"
#include "ai/regrouping/regrouping_steps.h"
#include "engine/hex/hex_grid.h"
#include "tests/ai/computer_turn_fixture.h"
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

// ---- An offensive's goal that is an empty enemy port

// No land unit may stop on an enemy port; it falls to a move that passes beside it while no enemy land
// unit stands there. With every tile beside the port held by German units that have moved, the
// offensive's corps passes through them to a tile beyond and takes the port on the way; beside a
// French corps the port is not open, and the corps is left where its goal would have it.
TEST_F(Regrouping, AnOffensiveTakesItsEmptyGoalPortPastTheUnitsBesideIt) {
    constexpr MapPosition kPort{12, 3};
    struct Case {
        const char* name;
        MapPosition start;
        bool guarded;
        bool one_beside_free = false;
    };
    const Case cases[] = {
        {"two tiles off", {8, 3}, false},
        {"beside the port", {10, 3}, false},
        {"guarded by a French corps", {8, 3}, true},
        {"two tiles off, a tile beside the port free", {8, 3}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        place(Game::port_id, kPort, "Ostend");
        bool first_beside = true;
        for (const Direction d : walk_order) {
            const MapPosition n = neighbour(kPort, d);
            held_by(kOpportunityGermany, n);
            if (n == c.start || (c.one_beside_free && n == neighbour(kPort, Direction::w))) continue;
            if (c.guarded && first_beside) {
                enemy(Game::corps_id, n);
            } else {
                german(Game::corps_id, n)->action_points = 0;
            }
            first_beside = false;
        }
        offensive(c.start, kPort);
        const Ref<LandUnit> u = german(Game::corps_id, c.start);
        u->action_points = 4;
        land();
        if (c.guarded) {
            EXPECT_EQ(where(u), c.start);
            EXPECT_EQ(game().tile_at(kPort)->control_id, kOpportunityFrance);
        } else {
            EXPECT_NE(where(u), c.start);
            EXPECT_EQ(game().tile_at(kPort)->control_id, kOpportunityGermany);
        }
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

// The morale an operational move leaves, to the last digit, in each phase's arithmetic: in single
// precision throughout, the loss rounded to single before it is taken off, or in double precision.
TEST_F(OperationalMove, TheMoraleLossIsReckonedInThePhasesArithmetic) {
    struct Case {
        MoraleLossArithmetic arithmetic;
        float morale;
        int32_t loss;
        float left;
    };
    const Case cases[] = {
        {MoraleLossArithmetic::single_precision, 12.0f, 12, 10.5600004f},
        {MoraleLossArithmetic::loss_rounded_to_single, 12.0f, 12, 10.5599995f},
        {MoraleLossArithmetic::double_precision, 12.0f, 12, 10.5600004f},
        {MoraleLossArithmetic::single_precision, 13.0f, 12, 11.4400005f},
        {MoraleLossArithmetic::loss_rounded_to_single, 13.0f, 12, 11.4400005f},
        {MoraleLossArithmetic::double_precision, 13.0f, 12, 11.4399996f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.arithmetic)) + " " + std::to_string(c.morale));
        TearDown();
        SetUp();
        campaign().morale->operational_min_loss = c.loss;
        campaign().morale->operational_max_loss = c.loss;
        const Ref<LandUnit> u = german(Game::corps_id, kFrom);
        u->morale = c.morale;
        MoveVariant v;
        v.action_key = "#REORGANIZATION=";
        v.morale_loss = c.arithmetic;
        window().unit_movement_list = make_ref<Edges>();
        EXPECT_TRUE(move_computer_unit(window(), v, kFrom, kTo, kTo).operational);
        EXPECT_EQ(u->morale, c.left);
    }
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

// A journey the controller cannot pay is refused before anything is drawn, moved or paid; the same
// journey within the purse is made.
TEST_F(OperationalMove, AJourneyBeyondThePurseIsRefused) {
    const struct {
        int32_t mpp;
        bool made;
    } cases[] = {{0, false}, {39, false}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mpp);
        TearDown();
        SetUp();
        const Ref<LandUnit> u = german(Game::corps_id, kFrom);
        price_terms(*u, 50, 100, 10.0f, 2);
        country(kOpportunityGermany).mpp = c.mpp;
        if (c.made) {
            EXPECT_TRUE(operate().operational);
            EXPECT_EQ(country(kOpportunityGermany).mpp, 0);
            EXPECT_EQ(game().unit_at(kTo), u);
            continue;
        }
        MoveVariant v;
        v.action_key = "#REORGANIZATION=";
        window().unit_movement_list = make_ref<Edges>();
        EXPECT_THROW(move_computer_unit(window(), v, kFrom, kTo, kTo), RuntimeFailure);
        EXPECT_EQ(country(kOpportunityGermany).mpp, c.mpp);
        EXPECT_EQ(game().unit_at(kFrom), u);
        EXPECT_TRUE(played().empty());
        EXPECT_TRUE(texts_from(window().localized_text("#REORGANIZATION=")).empty());
    }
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

// A failure while the unit is sought over neutral tiles leaves the turn's map without them too.
TEST_F(Regrouping, AFailureOnTheWayToANeutralGoalClosesItsWindow) {
    held_by(Game::neutral_country_id, {15, 2});
    plan_at(Game::offensive_plan_id, {3, 2})->goal_position_list->put_i_th({15, 2}, 1);
    german(Game::corps_id, {3, 2});
    QueryFailureInjection failure("calculate_unit_movement_range_list", 1);
    EXPECT_ANY_THROW(land());
    EXPECT_TRUE(failure.fired());
    EXPECT_EQ(game().land_connection_map, game().land_connection_map_without_neutral_tiles);
    EXPECT_EQ(game().open_land_connection_windows, 0);
}

// A hidden enemy beside the start: the unit meets it before its first step, the playback is told of a
// move that ends where it began, and the unit is spent.
TEST_F(Regrouping, AHiddenEnemyBesideTheStartStopsTheUnitWhereItStands) {
    fog();
    plan_at(Game::build_up_offensive_plan_id, {3, 3})->goal_position_list->put_i_th({15, 3}, 1);
    enemy(Game::army_id, {4, 3});
    campaign().fog_of_war_map->put(1, {4, 3});
    const Ref<LandUnit> u = german(Game::corps_id, {3, 3});
    land();
    ASSERT_FALSE(moves().empty());
    EXPECT_EQ(moves()[0], "4:3,3>3,3");
    EXPECT_EQ(where(u), (MapPosition{3, 3}));
    EXPECT_EQ(u->action_points, 0);
}

// A headquarters' own march is no move of a unit it commands: another HQ that (stale or not) lists the
// start tile keeps it, while an attached corps is followed to where it arrived.
TEST_F(Regrouping, OnlyAnAttachedUnitsMarchIsFollowedInItsHeadquarters) {
    for (const int32_t kind : {Game::corps_id, Game::hq_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        const MapPosition start{3, 2};
        const Ref<Hq> commander = put<Hq>(kOpportunityGermany, Game::hq_id, {2, 6});
        commander->action_points = 0;
        commander->attached_unit_list = make_ref<List<MapPosition>>();
        commander->attached_unit_list->extend(start);
        plan_at(Game::offensive_plan_id, start)->goal_position_list->put_i_th({15, 2}, 1);
        const Ref<LandUnit> u = german(kind, start);
        land();
        const MapPosition end = where(u);
        ASSERT_NE(end, start);
        ASSERT_EQ(commander->attached_unit_list->count(), 1);
        EXPECT_EQ(commander->attached_unit_list->first(), kind == Game::hq_id ? start : end);
    }
}

// A corps marches next to a hidden enemy beside a French corps in sight. When the hidden army strikes
// first, that was the meeting: the corps, still standing, does not strike back; a hidden headquarters
// cannot strike, and the corps attacks once from where it stopped.
TEST_F(Regrouping, AfterTheHiddenEnemyStruckTheMovedUnitDoesNotAttack) {
    const MapPosition from{3, 3}, to{5, 3}, hidden{6, 3};
    for (const int32_t hidden_kind : {Game::army_id, Game::hq_id}) {
        SCOPED_TRACE(hidden_kind);
        TearDown();
        SetUp();
        fog();
        enemy(hidden_kind, hidden);
        campaign().fog_of_war_map->put(1, hidden);
        enemy(Game::corps_id, {5, 4}, 3);
        const Ref<LandUnit> u = german(Game::corps_id, from);
        range_of(from);
        ASSERT_TRUE(game().edge_list_has_map_position(window().unit_movement_list, to));
        MoveVariant v;
        v.action_key = "#REORGANIZATION=";
        v.step_label = "(1): ";
        v.attacks = AttacksAfterMove::series;
        const KernelMove m = move_computer_unit(window(), v, from, to, to);
        ASSERT_TRUE(m.contact);
        ASSERT_EQ(where(u), to);
        const std::vector<std::string> f = fights();
        ASSERT_EQ(f.size(), 1u) << ::testing::PrintToString(played());
        if (hidden_kind == Game::army_id) {
            EXPECT_TRUE(m.struck_first);
            EXPECT_EQ(f[0].substr(f[0].find(':') + 1), "6,3>5,3");
        } else {
            EXPECT_FALSE(m.struck_first);
            EXPECT_EQ(f[0].substr(f[0].find(':') + 1, 4), "5,3>");
        }
    }
}

// A strong offensive corps whose march would end on an open tile beside an enemy corps, with no friend
// within two tiles, makes for the nearest friendly city instead.
TEST_F(Regrouping, AnOffensivesCorpsIsNotLeftAloneBesideTheEnemy) {
    const MapPosition start{3, 3}, goal{15, 3};
    const auto run = [&](bool enemy_beside, bool friend_near, MapPosition end) {
        TearDown();
        SetUp();
        plan_at(Game::offensive_plan_id, start)->goal_position_list->put_i_th(goal, 1);
        const Ref<LandUnit> u = german(Game::corps_id, start);
        if (enemy_beside) enemy(Game::corps_id, {end.x + 1, end.y});
        if (friend_near) german(Game::garrison_id, {end.x - 1, end.y - 1});
        land();
        const std::vector<std::string> lines =
            texts_from(window().localized_text("#REORGANIZATION=") + "(1): ");
        return std::pair{lines.empty() ? std::string() : lines[0], where(u)};
    };
    // Where the march ends with no one about.
    const auto [alone, end] = run(false, false, {});
    ASSERT_NE(alone.find(" -> (15,3)"), std::string::npos) << alone;
    ASSERT_NE(end, start);
    const struct {
        bool enemy_beside, friend_near, to_city;
    } cases[] = {{true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friend_near);
        const std::string line = run(c.enemy_beside, c.friend_near, end).first;
        EXPECT_NE(line.find(c.to_city ? " -> Berlin" : " -> (15,3)"), std::string::npos) << line;
    }
}

// A unit gathering for a landing with no port to board at: a commando makes for the coast of the
// landing's sea, other kinds wait.
TEST_F(Regrouping, WithoutAPortOnlyACommandoMakesForTheCoast) {
    for (const int32_t kind : {Game::commando_id, Game::corps_id}) {
        SCOPED_TRACE(kind);
        TearDown();
        SetUp();
        plan_at(Game::build_up_amphibious_plan_id, {5, 5})->goal_position_list->put_i_th({10, 9}, 1);
        const Ref<LandUnit> u = german(kind, {5, 5});
        land();
        if (kind == Game::corps_id) {
            EXPECT_TRUE(played().empty());
            continue;
        }
        ASSERT_EQ(moves().size(), 1u);
        const std::vector<std::string> lines =
            texts_from(window().localized_text("#REORGANIZATION=") + "(1): ");
        ASSERT_EQ(lines.size(), 1u);
        // It heads for a tile beside the coast, and this one is in its march.
        const MapPosition end = where(u);
        EXPECT_NE(lines[0].find(window().unit_type_names()[kind] + " -> (" + std::to_string(end.x) + "," +
                                std::to_string(end.y) + ")"),
                  std::string::npos)
            << lines[0];
        EXPECT_EQ(game().tile_at({end.x, end.y + 1})->type_id, Game::land_and_water_tile_type_id);
    }
}

TEST_F(Regrouping, AMarkOfAPlanTheListLacksIsAFailure) {
    const Ref<PlanEvent> p = plan_at(Game::offensive_plan_id, {3, 2});
    german(Game::corps_id, {3, 2});
    campaign().plan_event_list->wipe_out();
    EXPECT_ANY_THROW(land());
}

// ---- The air phase

// Every flyer, airships and bombers too, and in either era.
TEST_F(Regrouping, AStrongAirFleetLeavesInterceptionEvenWithoutActionPoints) {
    for (const int32_t kind :
         {Game::air_fleet_id, Game::tactical_bombers_id, Game::strategic_bombers_id, Game::airships_id}) {
        for (const bool tuvo : {false, true}) {
            SCOPED_TRACE(std::to_string(kind) + (tuvo ? " in the era of trenches" : ""));
            TearDown();
            SetUp();
            campaign().tuvo = tuvo;
            const Ref<AirFleet> strong = put<AirFleet>(kOpportunityGermany, kind, {3, 2});
            strong->strength = 6;
            strong->mode = 1;
            strong->action_points = 0;
            const Ref<AirFleet> weak = put<AirFleet>(kOpportunityGermany, kind, {3, 5});
            weak->strength = 5;
            weak->mode = 2;
            weak->action_points = 0;
            air();
            EXPECT_EQ(strong->mode, 0);
            EXPECT_EQ(weak->mode, 2);
        }
    }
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

// A fleet gathering for an offensive stays while its goal lies within its strike range, rounded down.
TEST_F(Regrouping, ABuildUpsAirFleetHeadsForAGoalBeyondItsStrikeRange) {
    const MapPosition start{2, 2};
    for (const int32_t beyond : {0, 1}) {
        SCOPED_TRACE(beyond);
        TearDown();
        SetUp();
        campaign().rebasing = true;
        const Ref<LandUnit> u = german(Game::air_fleet_id, start);
        const auto distance = static_cast<int32_t>(u->combat_target_info->sr) + beyond;
        std::optional<MapPosition> goal;
        for (int32_t x = start.x + 1; x < game().map_width - 1 && !goal; ++x)
            if (std::floor(game().calculate_distance_between_positions(start, {x, 2})) == distance)
                goal = MapPosition{x, 2};
        ASSERT_TRUE(goal) << distance;
        plan_at(Game::build_up_offensive_plan_id, start)->goal_position_list->put_i_th(*goal, 1);
        air();
        EXPECT_EQ(moves().size(), beyond == 1 ? 1u : 0u);
    }
}

// A rebase that would leave a city under threat from the air without the fleet's cover is made only
// by a fleet gathering for an offensive.
TEST_F(Regrouping, OnlyABuildUpsFleetLeavesAThreatenedCityUncovered) {
    const MapPosition start{2, 2}, goal{17, 2};
    const auto run = [&](int32_t plan, std::optional<MapPosition> threatened) {
        TearDown();
        SetUp();
        campaign().rebasing = true;
        plan_at(plan, start)->goal_position_list->put_i_th(goal, 1);
        const Ref<LandUnit> u = german(Game::air_fleet_id, start);
        game().sorted_threatened_city_by_air_list = make_ref<PositionList>();
        if (threatened) game().sorted_threatened_city_by_air_list->extend(*threatened);
        air();
        return where(u);
    };
    const MapPosition end = run(Game::offensive_plan_id, std::nullopt);
    ASSERT_NE(end, start);
    // A tile the fleet covers from its start and no longer from where it went.
    const Ref<List<Ref<MapEdge>>> there = game().calculate_air_fleet_range_list(end, true);
    std::optional<MapPosition> left;
    TearDown();
    SetUp();
    campaign().rebasing = true;
    german(Game::air_fleet_id, start);
    const Ref<List<Ref<MapEdge>>> here = game().calculate_air_fleet_range_list(start, true);
    for (const Ref<MapEdge>& e : *here)
        if (!game().edge_list_has_map_position(there, e->node2)) left = e->node2;
    ASSERT_TRUE(left);
    EXPECT_EQ(run(Game::offensive_plan_id, left), start);
    EXPECT_EQ(run(Game::build_up_offensive_plan_id, left), end);
}

// A fleet rebasing onto works that give way overruns them, a trench or a fortification, as the
// player's own flight does.
TEST_F(Regrouping, ARebaseOverrunsWorksThatGiveWay) {
    const MapPosition start{2, 2}, goal{17, 2};
    const auto rebase = [&](std::optional<bool> trench_at_end, MapPosition end) {
        TearDown();
        SetUp();
        campaign().rebasing = true;
        plan_at(Game::offensive_plan_id, start)->goal_position_list->put_i_th(goal, 1);
        const Ref<LandUnit> u = german(Game::air_fleet_id, start);
        if (trench_at_end) {
            auto works = make_ref<Fortification>();
            works->id = Game::fortification_id;
            works->destroy_on_overrun = true;
            if (*trench_at_end)
                campaign().trench_map->put(works, end);
            else
                campaign().resource_map->put(works, end);
            game().movement_state_changed_at(end);
        }
        air();
        return where(u);
    };
    const MapPosition end = rebase(std::nullopt, {});
    ASSERT_NE(end, start);
    for (const bool trench : {true, false}) {
        SCOPED_TRACE(trench);
        ASSERT_EQ(rebase(trench, end), end);
        EXPECT_FALSE(campaign().trench_map->item(end));
        EXPECT_FALSE(campaign().resource_map->item(end));
    }
}

// The goal an offensive's air unit takes up: the plan's when strong, the nearest friendly city when
// not; a goal beside it that a unit holds is not approached; airships fly only before trenches.
TEST_F(Regrouping, AnOffensivesAirUnitFliesByItsStrengthAndKind) {
    struct Case {
        const char* name;
        int32_t kind = Game::air_fleet_id;
        int32_t strength = 6;
        bool tuvo = false;
        MapPosition goal{17, 2};
        const char* heads_for = " -> (17,2)";  // none: it stays
        size_t units_taken_up = 1;
    };
    const Case cases[] = {
        {"strong"},
        {"weak", Game::air_fleet_id, 5, false, {17, 2}, " -> Berlin"},
        {"beside a held goal", Game::air_fleet_id, 6, false, {3, 2}, nullptr},
        {"airships", Game::airships_id},
        {"airships in the era of trenches", Game::airships_id, 6, true, {17, 2}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        campaign().rebasing = true;
        campaign().tuvo = c.tuvo;
        plan_at(Game::offensive_plan_id, {2, 2})->goal_position_list->put_i_th(c.goal, 1);
        if (c.goal == MapPosition{3, 2}) enemy(Game::corps_id, c.goal);
        german(c.kind, {2, 2}, c.strength);
        air();
        EXPECT_EQ(dots_of(air_line()).size(), 1 + c.units_taken_up);
        const std::vector<std::string> lines =
            texts_from(window().localized_text("#REORGANIZATION=") + "(2): ");
        if (!c.heads_for) {
            EXPECT_TRUE(lines.empty());
            EXPECT_TRUE(played().empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(lines[0].size() - std::string(c.heads_for).size()), c.heads_for);
    }
}

// Rain over the goal closes it to a landing, though the way there ends on it: the fleet does not go
// there by an operational move that nobody offered it and its country cannot pay.
TEST_F(Regrouping, AnAirFleetLandsOnlyWhereItsRangeReaches) {
    for (const bool rain : {true, false}) {
        SCOPED_TRACE(rain);
        TearDown();
        SetUp();
        campaign().rebasing = true;
        game().options->weather = true;
        campaign().weather_zone_list->i_th(2)->secondary = Game::rain_weather;
        const MapPosition from{3, 3}, goal{8, 3};
        if (rain) campaign().weather_map->put(2, goal);
        game().movement_state_changed();
        offensive(from, goal);
        const Ref<LandUnit> u = german(Game::air_fleet_id, from);
        u->cost = 100;
        campaign().movement_cost_list->put_i_th(50, Game::operational_move_cost_entry);
        country(kOpportunityGermany).mpp = 10;
        air();
        EXPECT_EQ(country(kOpportunityGermany).mpp, 10);
        if (rain) {
            EXPECT_TRUE(played().empty());
            EXPECT_EQ(where(u), from);
        } else {
            EXPECT_EQ(played(), std::vector<std::string>{"4:3,3>8,3"});
        }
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

// ---- The stage as a whole

// Both sides on the map under fog of war: an offensive's corps whose march meets a hidden army, a
// corps and a headquarters without a plan, an offensive's air fleet, French troops in sight.
class RegroupingStage : public Regrouping {
  public:
    void SetUp() override {
        Regrouping::SetUp();
        fog();
        const Ref<PlanEvent> p = plan_at(Game::build_up_offensive_plan_id, {3, 3});
        p->goal_position_list->put_i_th({15, 3}, 1);
        german(Game::corps_id, {3, 3});
        enemy(Game::army_id, {6, 3});
        campaign().fog_of_war_map->put(1, {6, 3});
        german(Game::corps_id, {8, 5}, 5);
        german(Game::hq_id, {4, 6});
        plan_at(Game::offensive_plan_id, {2, 2})->goal_position_list->put_i_th({17, 2}, 1);
        german(Game::air_fleet_id, {2, 2});
        enemy(Game::corps_id, {12, 2});
        enemy(Game::corps_id, {13, 5});
    }
    // The stage's regrouping phases in the driver's order.
    TurnOutcome stage() {
        replays.entries.clear();
        land();
        land();
        air();
        window().verify_mirror_status_of_unit_map();
        return {replays.entries, headless.digest(), game().rnd.steps()};
    }
};

TEST_F(RegroupingStage, TheSameSnapshotGivesTheSameStage) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = stage();
    // The stage did something worth comparing: moves, and the draw of the march cut short.
    ASSERT_GE(moves().size(), 3u) << ::testing::PrintToString(played());
    ASSERT_NE(drawn().find("b75"), std::string::npos) << drawn();
    headless.restore(saved);
    expect_same(first, stage());
}

TEST_F(RegroupingStage, WhatThePlayerSeesChangesNothing) {
    const auto saved = headless.snapshot();
    const TurnOutcome first = stage();
    headless.restore(saved);
    change_what_the_player_sees(headless);
    expect_same(first, stage());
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

// Readied in the regrouping, the paratroop stays where its drop was weighed for the rest of the turn:
// no march, and no journey by rail though its country could pay for one.
TEST_F(ParatroopReadiness, AReadiedParatroopIsDoneForTheTurn) {
    campaign().operational_movement_land = true;
    campaign().rail_operational_movement = false;
    campaign().railheads = false;
    campaign().min_land_operational_supply = 0;
    const Ref<Paratroops> r = ready_for(Case{"in range"});
    place(Game::village_id, {7, 2});  // a railhead by the goal
    const int32_t mpp = country(kOpportunityGermany).mpp;
    land();
    EXPECT_TRUE(r->prepared);
    EXPECT_EQ(where(r), kStart);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(country(kOpportunityGermany).mpp, mpp);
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
