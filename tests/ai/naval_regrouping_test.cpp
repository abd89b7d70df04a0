// The computer's warships regroup: which ships are taken up, where each heads with or without a
// plan, submarines' modes after the move, what the ship is left with and where its plan mark goes.
#include <set>

#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

class NavalRegrouping : public NavalCombatTest {
  public:
    std::string line() {
        MainWindow& w = window();
        return w.localized_text("#THINKING=") + " (" + w.localized_text("#NAVAL_REORGANIZATION=") + ")";
    }
    void regroup() { window().handle_naval_unit_reorganization(); }
    enum class Heading { stays, east, port };
    // Where a ship from `from` went: nowhere, east along the sea, or nearer to Kiel.
    Heading heading(MapPosition from, MapPosition to) {
        if (to == from) return Heading::stays;
        const float before = game().calculate_distance_between_positions(from, kKiel);
        return game().calculate_distance_between_positions(to, kKiel) < before && to.x <= from.x + 1
                   ? Heading::port
                   : Heading::east;
    }
    // A ship whose allowance is the given action points.
    template <class T = Unit>
    Ref<T> ship_of_allowance(int32_t kind, MapPosition at, int32_t ap) {
        const Ref<T> u = german_ship<T>(kind, at);
        u->combat_target_info->ap = ap;
        u->action_points = ap;
        return u;
    }
};

// Transports are left to their own phases: no dots for them. A carrier's own mode always drops to 0;
// its air group's only when both are strong, and then the carrier's tile is drawn again.
TEST_F(NavalRegrouping, TransportsAreSkippedAndCarriersStandDown) {
    const Ref<Unit> transport = german_ship(Game::transport_id, {6, 10});
    regroup();
    EXPECT_EQ(ui().working_texts, std::vector<std::string>{line() + "..."});
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(transport->action_points, transport->combat_target_info->ap);

    for (const auto& [air_group, cap_mode] : {std::pair{5, 2}, std::pair{6, 0}}) {
        SCOPED_TRACE(air_group);
        TearDown();
        SetUp();
        const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, kKiel);
        carrier->strength = 6;
        carrier->carrier_strength = air_group;
        carrier->mode = 1;
        carrier->cap_mode = 2;
        regroup();
        EXPECT_EQ(carrier->mode, 0);
        EXPECT_EQ(carrier->cap_mode, cap_mode);
        EXPECT_EQ(ui().working_texts.at(1), line() + ".");
    }
}

// Without a plan a cruiser makes for the side's nearest safe port over the careful range (no draw
// without fog of war), names it on the working line and ends spent; one lying in that port stays and
// keeps its turn.
TEST_F(NavalRegrouping, AShipWithoutAPlanMakesForTheNearestPort) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {10, 10}, 2);
    cruiser->name = "Moltke";
    regroup();
    EXPECT_EQ(move_codes(), std::vector<int32_t>{1});
    EXPECT_LT(where(cruiser).x, 10);
    EXPECT_EQ(cruiser->action_points, 0);
    EXPECT_EQ(cruiser->strikes, 0);
    EXPECT_EQ(drawn(), "");
    EXPECT_EQ(ui().working_texts.back(), window().localized_text("#REORGANIZATION=") + "(3): Moltke -> Kiel");

    TearDown();
    SetUp();
    const Ref<Unit> in_port = german_ship(Game::cruiser_id, kKiel);
    regroup();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(in_port->action_points, in_port->combat_target_info->ap);
}

// An offensive's ship fit to fight heads for the goal, an unfit one for port; a defensive's ship of a
// major holds while it is fit and heads for the goal once it is not.
TEST_F(NavalRegrouping, APlansShipHeadsForTheGoalOrForPort) {
    struct Case {
        int32_t plan;
        int32_t strength;
        int32_t supply;
        int32_t heading;  // -1 west to port, 0 stays, 1 east to the goal
    };
    const Case cases[] = {{Game::offensive_plan_id, 6, 6, 1},
                          {Game::offensive_plan_id, 6, 5, -1},
                          {Game::defensive_plan_id, 10, 10, 0},
                          {Game::defensive_plan_id, 5, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.plan << " " << c.strength << " " << c.supply);
        TearDown();
        SetUp();
        const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {9, 10});
        cruiser->strength = c.strength;
        cruiser->supply = c.supply;
        const Ref<PlanEvent> plan = plan_at(c.plan, {9, 10});
        plan->goal_position_list->put_i_th({17, 10}, 1);
        regroup();
        const MapPosition end = where(cruiser);
        EXPECT_EQ((end.x > 9) - (end.x < 9), c.heading);
        // The mark goes with the ship.
        EXPECT_EQ(campaign().plan_map->item(end), plan);
        if (end.x != 9) {
            EXPECT_FALSE(campaign().plan_map->item(MapPosition{9, 10}));
        }
    }
}

// After its move a submarine off every enemy route dives, unless fog of war hides it anyway on a sea
// without storms; it plans over the careful range whatever the fog (code 1).
TEST_F(NavalRegrouping, ASubmarineOffTheRoutesDivesUnlessTheFogHidesIt) {
    for (const auto& [fog, mode] : {std::pair{false, 1}, std::pair{true, 0}}) {
        SCOPED_TRACE(fog);
        TearDown();
        SetUp();
        game().options->fog_of_war = fog;
        const Ref<Sub> sub = german_ship<Sub>(Game::sub_id, {10, 10});
        regroup();
        EXPECT_EQ(sub->mode, mode);
        EXPECT_EQ(move_codes(), std::vector<int32_t>{1});
        EXPECT_EQ(sub->action_points, 0);
    }
}

// A carrier that could not strike keeps its strikes as interceptions for the enemy's turn.
TEST_F(NavalRegrouping, ACarrierKeepsItsStrikesAsInterceptions) {
    const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, {10, 10}, 2);
    regroup();
    ASSERT_FALSE(moves().empty());
    EXPECT_EQ(carrier->intercepts, 2);
    EXPECT_EQ(carrier->strikes, 0);
}

// A fit submarine without a plan: one lying on a safe enemy route keeps station with its turn; one
// whose nearest station lies out of its double reach goes there, except in summer, when it makes for
// port instead (it lies on no route to keep).
TEST_F(NavalRegrouping, ASubmarineWithoutAPlanKeepsOrSeeksAnEnemyRoute) {
    struct Case {
        const char* name;
        MapPosition at;
        int32_t season;
        Heading heading;
    };
    const Case cases[] = {
        {"on the route", {12, 10}, Campaign::kSpring, Heading::stays},
        {"far, spring", {2, 10}, Campaign::kSpring, Heading::east},
        {"far, summer", {2, 10}, Campaign::kSummer, Heading::port},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        campaign().season = c.season;
        convoy(kOpportunityFrance, kOpportunityFrance, {16, 10}, {18, 10}, {{10, 10}, {12, 10}, {14, 10}});
        // The route's stations lie beyond its double reach from (2, 10): it plans for the route's ends.
        const Ref<Sub> sub = ship_of_allowance<Sub>(Game::sub_id, c.at, 1);
        regroup();
        EXPECT_EQ(heading(c.at, where(sub)), c.heading);
        EXPECT_EQ(sub->action_points, c.heading == Heading::stays ? 1 : 0);
        if (c.heading == Heading::stays) {
            EXPECT_TRUE(played().empty());
        }
    }
}

// In summer a fit submarine whose station lies beyond its double reach goes there only when the
// survey lists it: one beside a French convoy that another submarine already sinks whole is sent on
// to the next convoy's far end; one two steps off that convoy is listed by nobody and makes for port.
TEST_F(NavalRegrouping, InSummerASubmarineGoesFarOnlyWhenListed) {
    for (const auto& [at, heads] :
         {std::pair{MapPosition{10, 11}, Heading::east}, std::pair{MapPosition{12, 11}, Heading::port}}) {
        SCOPED_TRACE(heads == Heading::east ? "beside the covered convoy" : "off it");
        TearDown();
        SetUp();
        campaign().season = Campaign::kSummer;
        convoy(kOpportunityFrance, kOpportunityFrance, {4, 11}, {6, 11}, {{6, 10}, {8, 10}, {10, 10}});
        game().active_convoy_event_list->last()->percentage = 1;
        convoy(kOpportunityFrance, kOpportunityFrance, {18, 9}, {18, 11}, {{17, 10}, {18, 10}});
        // On the first convoy's route, outside the pass, sinking all it carries.
        const Ref<Sub> raider = put<Sub>(kOpportunityGermany, Game::sub_id, {6, 10});
        raider->mode = 0;
        raider->strength = 10;
        raider->combat_target_info->rm = 10;
        // A French battleship within reach, so that no submarine keeps station where it lies.
        french_ship(Game::battleship_id, {14, 11});
        const Ref<Sub> sub = ship_of_allowance<Sub>(Game::sub_id, at, 1);
        regroup();
        EXPECT_EQ(game().sub_to_be_moved_list->has(at), heads == Heading::east);
        EXPECT_EQ(heading(at, where(sub)), heads);
        EXPECT_EQ(where(raider), (MapPosition{6, 10}));
    }
}

// Under fog of war a cruiser makes for port over the careful range one time in two, else over the
// range that keeps off enemy ships three times in four, else over the one with or without the
// enemy's reach, by halves. A carrier takes the second without its draw; a destroyer after a raider
// skips the first two: it draws once, 2 or 0.
TEST_F(NavalRegrouping, UnderFogTheRangeIsDrawn) {
    std::set<int32_t> seen;
    for (int32_t k = 1; k <= 40 && seen.size() < 4; ++k) {
        SCOPED_TRACE(k);
        fogged_scene_of_seed(k);
        german_ship(Game::cruiser_id, {10, 10});
        regroup();
        std::vector<RandomDraw> d = headless.draws;
        ASSERT_FALSE(d.empty());
        ASSERT_EQ(d[0].a, 50);
        int32_t code = 1;
        size_t used = 1;
        if (!d[0].result) {
            ASSERT_GE(d.size(), 2u);
            ASSERT_EQ(d[1].a, 75);
            code = 4;
            used = 2;
            if (!d[1].result) {
                ASSERT_GE(d.size(), 3u);
                ASSERT_EQ(d[2].a, 50);
                code = d[2].result ? 2 : 0;
                used = 3;
            }
        }
        for (size_t i = 0; i < used; ++i) EXPECT_EQ(d[i].kind, 'b');
        EXPECT_EQ(move_codes(), std::vector<int32_t>{code});
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 4u);

    std::set<int32_t> carrier_codes;
    for (int32_t k = 1; k <= 16 && carrier_codes.size() < 2; ++k) {
        SCOPED_TRACE(::testing::Message() << "carrier " << k);
        fogged_scene_of_seed(k);
        german_ship<Carrier>(Game::carrier_id, {10, 10});
        regroup();
        ASSERT_FALSE(headless.draws.empty());
        EXPECT_EQ(headless.draws[0].a, 50);
        const int32_t code = headless.draws[0].result ? 1 : 4;
        if (headless.draws.size() > 1) {
            EXPECT_NE(headless.draws[1].a, 75);
        }
        EXPECT_EQ(move_codes(), std::vector<int32_t>{code});
        carrier_codes.insert(code);
    }
    EXPECT_EQ(carrier_codes.size(), 2u);

    TearDown();
    SetUp();
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    headless.draws.clear();
    game().rnd.set_trace(&headless.draws);
    convoy(kOpportunityGermany, kOpportunityGermany, {6, 10}, {18, 10}, {{14, 9}, {16, 9}});
    french_raider({16, 10});
    ship_of_allowance(Game::destroyer_id, {2, 10}, 1)->supply = 4;
    regroup();
    ASSERT_FALSE(headless.draws.empty());
    EXPECT_EQ(headless.draws[0].a, 50);
    EXPECT_EQ(move_codes(), std::vector<int32_t>{headless.draws[0].result ? 2 : 0});
}

// A fit destroyer without a plan goes after an enemy raider beside its side's convoy route when the
// raider or either end of that route lies within three times its allowance, else it makes for port.
TEST_F(NavalRegrouping, ADestroyerHuntsARaiderNearItsConvoysRouteEnd) {
    for (const auto& [source, hunts] :
         {std::pair{MapPosition{6, 10}, true}, std::pair{MapPosition{17, 9}, false}}) {
        SCOPED_TRACE(hunts);
        TearDown();
        SetUp();
        convoy(kOpportunityGermany, kOpportunityGermany, source, {18, 10}, {{14, 9}, {16, 9}});
        french_raider({16, 10});
        const Ref<Unit> destroyer = ship_of_allowance(Game::destroyer_id, {2, 10}, 1);
        destroyer->supply = 4;
        regroup();
        ASSERT_EQ(moves().size(), 1u);
        EXPECT_EQ(heading({2, 10}, where(destroyer)), hunts ? Heading::east : Heading::port);
        EXPECT_EQ(destroyer->action_points, 0);
    }
}

// A ship strikes from where it ended only for a country at full mobilization; with three strikes on
// a target it destroys it turns to the next target with the two left.
TEST_F(NavalRegrouping, AShipStrikesOnArrivalOnlyWhenMobilized) {
    for (const auto& [mobilization, expected] :
         {std::pair{100, std::vector<std::string>{"0:12,10>12,9", "0:12,10>13,10"}},
          std::pair{99, std::vector<std::string>{}}}) {
        SCOPED_TRACE(mobilization);
        TearDown();
        SetUp();
        country(kOpportunityGermany).mobilization = mobilization;
        const Ref<Unit> cruiser = ship_of_allowance(Game::cruiser_id, {8, 9}, 10);
        cruiser->strikes = 3;
        plan_at(Game::offensive_plan_id, {8, 9})->goal_position_list->put_i_th({12, 10}, 1);
        french_ship(Game::transport_id, {12, 9}, 1);
        french_ship(Game::transport_id, {13, 10}, 1);
        regroup();
        ASSERT_EQ(moves().size(), 1u);
        EXPECT_EQ(where(cruiser), (MapPosition{12, 10}));
        EXPECT_EQ(fights(), expected);
        EXPECT_EQ(cruiser->strikes, 0);
    }
}

// Under fog of war a hidden submarine in attack mode beside the end of the way fires first at a
// cruiser, which then strikes nothing, afloat or sunk (then its plan is one unit smaller with no mark
// left); a destroyer it spares, or a cruiser meeting a dived one, strikes back once.
TEST_F(NavalRegrouping, AHiddenSubmarineBesideTheWaysEnd) {
    struct Case {
        const char* name;
        int32_t ship, strength, sub_mode;
        const char* fights;
        bool sunk;
    };
    const Case cases[] = {
        {"cruiser, attack mode", Game::cruiser_id, 10, 0, "0:16,10>", false},
        {"cruiser, attack mode, sunk", Game::cruiser_id, 6, 0, "0:16,10>", true},
        {"destroyer, attack mode", Game::destroyer_id, 6, 0, ">16,10", false},
        {"cruiser, dived", Game::cruiser_id, 6, 1, "0:14,10>16,10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        german_ship(c.ship, {2, 10})->strength = c.strength;
        const Ref<PlanEvent> plan = plan_at(Game::offensive_plan_id, {2, 10});
        plan->goal_position_list->put_i_th({14, 10}, 1);
        plan->size = 2;
        const Ref<Sub> sub = hidden_french_sub({16, 10}, c.sub_mode);
        if (c.sunk) sub->combat_target_info->na = 90.0f;
        regroup();
        ASSERT_EQ(moves().size(), 1u);
        const std::vector<std::string> f = fights();
        if (*c.fights == 0) {
            EXPECT_TRUE(f.empty());
        } else {
            ASSERT_EQ(f.size(), 1u);
            EXPECT_NE(f.front().find(c.fights), std::string::npos) << f.front();
        }
        EXPECT_EQ(plan->size, c.sunk ? 1 : 2);
        int32_t marks = 0;
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                marks += campaign().plan_map->item({x, y}) == plan;
        EXPECT_EQ(marks, c.sunk ? 0 : 1);
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

TEST_F(NavalRegrouping, AMarkOfAnAbsentPlanIsAFailure) {
    german_ship(Game::cruiser_id, {9, 10});
    plan_at(Game::offensive_plan_id, {9, 10});
    campaign().plan_event_list->wipe_out();
    EXPECT_ANY_THROW(regroup());
    const std::vector<std::string> lines = headless.error_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("handle_naval_unit_reorganization"), std::string::npos);
}

}  // namespace
}  // namespace qz7::testing
