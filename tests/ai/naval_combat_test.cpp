// The computer's ships fight: which ships take part, firing where they lie or sailing to the enemy,
// the way back to port, the plan mark and patrol list going with the ship, destroyers' hunts and
// carriers' strikes.
#include <algorithm>

#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

class NavalCombat : public NavalCombatTest {
  public:
    // Germany's convoy from Kiel along the strait, and a French raider beside its route.
    void own_route_with_a_raider() {
        convoy(kOpportunityGermany, kOpportunityGermany, kKiel, {17, 9},
               {{4, 9}, {6, 9}, {8, 9}, {10, 9}, {12, 9}, {14, 9}});
        french_raider({12, 10});
    }
};

// With no ship on the list each phase shows its working line, once more between its passes, and
// does nothing else; the destroyers' raider hunt has its own line.
TEST_F(NavalCombat, AnEmptyListShowsTheWorkingLinesOnly) {
    window().animate_naval_combat();
    window().animate_carrier_unit_combat();
    window().animate_destroyer_unit_combat();
    const std::string hunt = window().localized_text("#THINKING=") + " (Combat DD)";
    EXPECT_EQ(
        ui().working_texts,
        (std::vector<std::string>{base(" J)") + "...", base(" J)") + ".", base(" I)") + "...",
                                  base(" I)") + ".", base(" H)") + "...", base(" H)") + ".", hunt + "..."}));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(drawn(), "");
}

// A cruiser with an enemy transport beside it fires where it lies, pays for the strike in action
// points, and then heads for its home port over the careful range (no draw without fog of war); it
// ends spent.
TEST_F(NavalCombat, ACruiserFiresWhereItLiesThenSailsForPort) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {8, 9});
    french_ship(Game::transport_id, {9, 9}, 4);
    window().animate_naval_combat();
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front(), "0:8,9>9,9");
    ASSERT_EQ(moves().size(), 1u);
    EXPECT_EQ(moves().front().substr(0, 6), "4:8,9>");
    EXPECT_EQ(move_codes(), std::vector<int32_t>{1});
    EXPECT_LT(where(cruiser).x, 8);
    EXPECT_EQ(cruiser->action_points, 0);
    EXPECT_EQ(cruiser->strikes, 0);
    EXPECT_EQ(drawn().find('b'), std::string::npos);
    EXPECT_TRUE(window().replay_list->is_empty());
}

// The strike is paid for with entry 16 of the movement costs, never below 0, out of the action
// points the way home is sailed with: a strike that costs them all leaves the cruiser where it fired.
TEST_F(NavalCombat, FiringInPlaceCostsTheAttackEntryPerStrike) {
    for (const auto& [entry, sails] : {std::pair{1, true}, std::pair{20, false}}) {
        SCOPED_TRACE(entry);
        TearDown();
        SetUp();
        campaign().movement_cost_list->put_i_th(entry, Game::attack_cost_entry);
        const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {8, 9});
        french_ship(Game::transport_id, {9, 9}, 9);
        window().animate_naval_combat();
        ASSERT_FALSE(fights().empty());
        EXPECT_EQ(fights().front(), "0:8,9>9,9");
        EXPECT_EQ(moves().size(), sails ? 1u : 0u);
        EXPECT_EQ(cruiser->action_points, 0);
        EXPECT_EQ(cruiser->strikes, 0);
    }
}

// A cruiser whose target lies beyond three sea steps, with none of the other reasons to sail, stays
// and keeps its turn; a transport is reason enough. (Its country's cruisers reach 4 steps only, so
// that the cruiser itself is no friendly warship near the target.)
TEST_F(NavalCombat, AShipSailsToItsTargetOnlyForAReason) {
    country(kOpportunityGermany).combat_target_info->item(Game::cruiser_id)->ap = 4;
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {2, 10});
    cruiser->action_points = 8;
    french_ship(Game::battleship_id, {15, 10}, 6);
    window().animate_naval_combat();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(cruiser->action_points, 8);
    EXPECT_EQ(cruiser->strikes, 1);

    TearDown();
    SetUp();
    country(kOpportunityGermany).combat_target_info->item(Game::cruiser_id)->ap = 4;
    const Ref<Unit> raider = german_ship(Game::cruiser_id, {2, 10});
    raider->action_points = 8;
    french_ship(Game::transport_id, {15, 10}, 6);
    window().animate_naval_combat();
    ASSERT_FALSE(moves().empty());
    EXPECT_EQ(moves().front().substr(0, 7), "4:2,10>");
    EXPECT_EQ(move_codes().front(), 0);
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front().substr(fights().front().find('>')), ">15,10");
    EXPECT_EQ(raider->action_points, 0);
}

// The plan mark and the patrol list (the list itself) go with the ship to where it ends; a ship
// sunk on its way leaves its plan, one unit smaller.
TEST_F(NavalCombat, ThePlanMarkAndPatrolListGoWithTheShip) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {2, 10});
    const Ref<PlanEvent> plan = plan_at(Game::fleet_plan_id, {2, 10});
    plan->size = 2;
    const Ref<PositionList> patrol = make_ref<PositionList>();
    patrol->extend({2, 10});
    patrol->extend({12, 10});
    campaign().waypoint_map->put(patrol, {2, 10});
    french_ship(Game::transport_id, {9, 10}, 6);
    window().animate_naval_combat();
    const MapPosition end = where(cruiser);
    ASSERT_NE(end, (MapPosition{2, 10}));
    EXPECT_EQ(campaign().plan_map->item(end), plan);
    EXPECT_EQ(campaign().waypoint_map->item(end), patrol);
    EXPECT_FALSE(campaign().plan_map->item({2, 10}));
    EXPECT_FALSE(campaign().waypoint_map->item({2, 10}));
    EXPECT_EQ(plan->size, 2);
}

// A ship marked with a plan the plan list lacks is a failure of the phase.
TEST_F(NavalCombat, AShipOfAnAbsentPlanIsAFailure) {
    german_ship(Game::cruiser_id, {8, 9});
    auto stray = make_ref<PlanEvent>();
    stray->id = Game::fleet_plan_id;
    stray->country_id = kOpportunityGermany;
    stray->goal_position_list = make_ref<List<MapPosition>>();
    campaign().plan_map->put(stray, {8, 9});
    EXPECT_ANY_THROW(window().animate_naval_combat());
    const std::vector<std::string> lines = headless.error_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("animate_naval_combat"), std::string::npos);
}

// Destroyers hunt submarines only in their first passes: a transport beside one is left alone, with
// its action points and strikes; a submarine is attacked.
TEST_F(NavalCombat, DestroyersHuntSubmarinesOnly) {
    const Ref<Unit> destroyer = german_ship(Game::destroyer_id, {8, 9});
    french_ship(Game::transport_id, {9, 9}, 4);
    window().animate_destroyer_unit_combat();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(destroyer->action_points, 10);
    EXPECT_EQ(destroyer->strikes, 1);

    TearDown();
    SetUp();
    german_ship(Game::destroyer_id, {8, 9});
    french_ship(Game::sub_id, {9, 9}, 4);
    window().animate_destroyer_unit_combat();
    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().front().substr(played().front().find(':') + 1, 7), "8,9>9,9");
}

// A carrier's air group must be strong enough; before the era of trenches its mode becomes attack
// without a draw, and a carrier that found nothing gets its former mode back.
TEST_F(NavalCombat, CarriersTakeTheirModeForTheStrike) {
    struct Case {
        const char* name;
        int32_t carrier_strength, strength;
        bool enemy;
        std::vector<std::string> dots;
        int32_t mode;
    };
    const std::vector<std::string> none{"...", "."}, one{"...", ".", ".."};
    const Case cases[] = {
        {"air group 4", 4, 10, true, none, 0},
        {"air group 5, strength 5, nothing in reach", 5, 5, false, one, 0},
        {"air group 5, a transport beside it", 5, 10, true, one, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, {8, 9});
        carrier->carrier_strength = c.carrier_strength;
        carrier->strength = c.strength;
        carrier->mode = 0;
        if (c.enemy) french_ship(Game::transport_id, {9, 9}, 4);
        window().animate_carrier_unit_combat();
        std::vector<std::string> dots;
        for (const std::string& t : ui().working_texts)
            if (t.rfind(base(" I)"), 0) == 0) dots.push_back(t.substr(base(" I)").size()));
        EXPECT_EQ(dots, c.dots);
        EXPECT_EQ(carrier->mode, c.mode);
        EXPECT_EQ(drawn().find("b75"), std::string::npos);
    }
}

// In the era of trenches each carrier draws its mode: three in four strike with the whole air group,
// the others with half of it turned to ground attack, their fighters off patrol.
TEST_F(NavalCombat, CarriersOfTheTrenchEraDrawTheirStrikeMode) {
    bool full = false, half = false;
    for (int32_t k = 1; k <= 16 && !(full && half); ++k) {
        SCOPED_TRACE(k);
        TearDown();
        SetUp();
        campaign().tuvo = true;
        game().rnd = RandomGenerator(k * 134217689);
        game().rnd.set_trace(&headless.draws);
        const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, {8, 9});
        carrier->carrier_strength = 6;
        carrier->mode = 0;
        carrier->cap_mode = 2;
        french_ship(Game::transport_id, {9, 9}, 4);
        window().animate_carrier_unit_combat();
        ASSERT_FALSE(headless.draws.empty());
        const RandomDraw& first = headless.draws.front();
        ASSERT_EQ(first.kind, 'b');
        ASSERT_EQ(first.a, 75);
        EXPECT_EQ(carrier->mode, first.result ? 1 : 2);
        EXPECT_EQ(carrier->cap_mode, first.result ? 2 : 0);
        (first.result ? full : half) = true;
    }
    EXPECT_TRUE(full && half);
}

// Under fog of war a hidden submarine met at the end of the way fires first at a cruiser only in its
// attack mode, and never at a destroyer; a cruiser not fired on strikes back at once.
TEST_F(NavalCombat, AHiddenSubmarineAmbushesByItsMode) {
    struct Case {
        const char* name;
        int32_t ship, sub_mode;
        bool ambush;
    };
    const Case cases[] = {
        {"cruiser, attack mode", Game::cruiser_id, 0, true},
        {"cruiser, other mode", Game::cruiser_id, 1, false},
        {"destroyer, attack mode", Game::destroyer_id, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<Unit> ship = german_ship(c.ship, {2, 10});
        french_ship(Game::transport_id, {15, 10}, 6);
        hidden_french_sub({10, 10}, c.sub_mode)->combat_target_info->na = 30.0f;
        window().animate_naval_combat();
        ASSERT_FALSE(moves().empty());
        EXPECT_EQ(moves().front().substr(0, 7), "4:2,10>");
        bool fired_first = false;
        for (const std::string& f : fights()) fired_first = fired_first || f.rfind("0:10,10>", 0) == 0;
        EXPECT_EQ(fired_first, c.ambush);
        if (!c.ambush) {
            EXPECT_FALSE(fights().empty()) << "the counter-strike";
        }
    }
}

// A struck submarine that dives away leaves its record of the dive; a cruiser with strikes left
// turns to the weakest other enemy in reach.
TEST_F(NavalCombat, ADivingSubmarineTurnsTheStrikesToAnotherTarget) {
    country(kOpportunityFrance).research->initial_dive = 100;
    german_ship(Game::cruiser_id, {8, 9}, 2);
    french_ship(Game::sub_id, {9, 9}, 2);
    french_ship(Game::transport_id, {7, 9}, 9);
    window().animate_naval_combat();
    const std::vector<std::string> all = played();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "1:8,9>9,9 0/0");
    bool turned = false;
    for (const std::string& f : fights()) turned = turned || f == "0:8,9>7,9";
    EXPECT_TRUE(turned);
}

// Anti-air covering the carrier's target fires at its planes first, and no fighter rises after it;
// without anti-air a fighter in reach of the target intercepts the carrier's planes. Without fog of
// war the way home is the careful range that keeps off enemy ships (code 4).
TEST_F(NavalCombat, ACarriersStrikeMeetsTheAntiAirOrTheFightersFirst) {
    for (const bool anti_air : {true, false}) {
        SCOPED_TRACE(anti_air);
        TearDown();
        SetUp();
        const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, {8, 9});
        const Ref<Unit> aa = anti_air ? enemy(Game::anti_air_id, {9, 7}, 10) : Ref<Unit>();
        enemy(Game::air_fleet_id, {11, 6}, 10);
        french_ship(Game::transport_id, {9, 9}, 9);
        window().animate_carrier_unit_combat();
        const std::vector<std::string> all = played();
        ASSERT_GE(all.size(), 3u);
        EXPECT_EQ(all[0].substr(0, 10), anti_air ? "15:9,7>8,9" : "2:11,6>8,9");
        EXPECT_EQ(all[1].substr(0, 9), "0:8,9>9,9");
        int32_t interceptions = 0;
        for (const std::string& r : all) interceptions += r.rfind("2:", 0) == 0;
        EXPECT_EQ(interceptions, anti_air ? 0 : 1);
        if (aa) {
            EXPECT_EQ(aa->strikes, 0);
        }
        EXPECT_EQ(carrier->mode, 1);
        EXPECT_EQ(move_codes(), std::vector<int32_t>{4});
        EXPECT_EQ(carrier->action_points, 0);
        EXPECT_EQ(carrier->strikes, 0);
    }
}

// A destroyer left free by the hunt for submarines sails for an enemy raider lying beside its side's
// convoy route, to the safe tile nearest it, and is spent; its plan mark goes with it.
TEST_F(NavalCombat, AFreeDestroyerHuntsTheRaiderBesideAConvoyRoute) {
    const Ref<Unit> destroyer = german_ship(Game::destroyer_id, {2, 10});
    const Ref<PlanEvent> plan = plan_at(Game::fleet_plan_id, {2, 10});
    own_route_with_a_raider();
    window().animate_destroyer_unit_combat();
    const std::string hunt = window().localized_text("#THINKING=") + " (Combat DD)";
    EXPECT_NE(std::find(ui().working_texts.begin(), ui().working_texts.end(), hunt + "."),
              ui().working_texts.end());
    ASSERT_EQ(moves().size(), 1u);
    EXPECT_EQ(moves().front().substr(0, 7), "4:2,10>");
    EXPECT_EQ(move_codes(), std::vector<int32_t>{0});
    EXPECT_EQ(destroyer->action_points, 0);
    EXPECT_EQ(destroyer->strikes, 0);
    EXPECT_EQ(campaign().plan_map->item(where(destroyer)), plan);
    EXPECT_FALSE(campaign().plan_map->item({2, 10}));
}

// A hunter that meets a hidden enemy on its way to the raider ends the hunt: the destroyers after it
// are left as they are. Sunk there, it leaves its plan one unit smaller and no mark behind.
TEST_F(NavalCombat, AContactEndsTheRaiderHuntAndASunkHunterLeavesItsPlan) {
    const Ref<Unit> hunter = german_ship(Game::destroyer_id, {2, 10});
    hunter->strength = 6;
    const Ref<PlanEvent> plan = plan_at(Game::fleet_plan_id, {2, 10});
    plan->size = 2;
    const Ref<Unit> next = german_ship(Game::destroyer_id, {2, 11});
    own_route_with_a_raider();
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    french_ship(Game::battleship_id, {8, 10})->combat_target_info->na = 90.0f;
    campaign().fog_of_war_map->put(1, {8, 10});
    game().movement_state_changed();
    window().animate_destroyer_unit_combat();
    ASSERT_EQ(moves().size(), 1u);
    EXPECT_EQ(moves().front().substr(0, 7), "4:2,10>");
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front().rfind("0:8,10>", 0), 0u);
    EXPECT_EQ(where(next), (MapPosition{2, 11}));
    EXPECT_EQ(next->action_points, next->combat_target_info->ap);
    bool afloat = false;
    for (int32_t x = 0; x < game().map_width; ++x)
        for (int32_t y = 0; y < game().map_height; ++y) {
            afloat = afloat || game().unit_at({x, y}) == hunter;
            EXPECT_FALSE(campaign().plan_map->item({x, y}));
        }
    EXPECT_FALSE(afloat);
    EXPECT_EQ(plan->size, 1);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

// Under fog of war a hunter in Kiel finds each way out of the port held by a friendly ship that lies
// beside a hidden French cruiser: its way is cut at its first step, on a friend's tile, and ends where
// it began. It is spent there, and every ship keeps its tile.
TEST_F(NavalCombat, AWayCutShortOnAFriendsTileEndsWhereItStarted) {
    const Ref<Unit> hunter = german_ship(Game::destroyer_id, kKiel);
    std::vector<std::pair<Ref<Unit>, MapPosition>> ships;
    for (const MapPosition at : {MapPosition{2, 8}, MapPosition{3, 8}, MapPosition{4, 8}})
        ships.push_back({german_ship(Game::cruiser_id, at), at});
    own_route_with_a_raider();
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    for (const MapPosition at : {MapPosition{2, 9}, MapPosition{4, 9}}) {
        ships.push_back({french_ship(Game::cruiser_id, at), at});
        campaign().fog_of_war_map->put(1, at);
    }
    game().movement_state_changed();
    window().animate_destroyer_unit_combat();
    EXPECT_EQ(moves(), std::vector<std::string>{"4:3,7>3,7"});
    EXPECT_EQ(where(hunter), kKiel);
    for (const auto& [ship, at] : ships) EXPECT_EQ(where(ship), at);
    EXPECT_EQ(hunter->action_points, 0);
}

// A ship sunk by what hid at the end of its way leaves its plan, one unit smaller, and its patrol
// list with it; nothing is written where it ended.
TEST_F(NavalCombat, AShipSunkOnItsWayLeavesItsPlan) {
    game().options->fog_of_war = true;
    campaign().fog_of_war_map->fill(0);
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {2, 10});
    cruiser->strength = 6;
    const Ref<PlanEvent> plan = plan_at(Game::fleet_plan_id, {2, 10});
    plan->size = 2;
    auto patrol = make_ref<PositionList>();
    patrol->extend({2, 10});
    patrol->extend({12, 10});
    campaign().waypoint_map->put(patrol, {2, 10});
    french_ship(Game::transport_id, {15, 10}, 6);
    const Ref<Sub> sub = put<Sub>(kOpportunityFrance, Game::sub_id, {10, 10});
    sub->strength = 10;
    sub->combat_target_info->na = 90.0f;
    campaign().fog_of_war_map->put(1, {10, 10});
    game().movement_state_changed();
    window().animate_naval_combat();
    ASSERT_FALSE(moves().empty());
    bool afloat = false;
    for (int32_t x = 0; x < game().map_width; ++x)
        for (int32_t y = 0; y < game().map_height; ++y) {
            afloat = afloat || game().unit_at({x, y}) == cruiser;
            EXPECT_FALSE(campaign().plan_map->item({x, y}));
            EXPECT_FALSE(campaign().waypoint_map->item({x, y}));
        }
    EXPECT_FALSE(afloat);
    EXPECT_EQ(plan->size, 1);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

// A ship that fired from its home port has nowhere to go back to: no move follows its strike.
TEST_F(NavalCombat, AShipFiringFromItsHomePortStaysThere) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, kKiel);
    french_ship(Game::transport_id, {3, 8}, 9);
    window().animate_naval_combat();
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front(), "0:3,7>3,8");
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(where(cruiser), kKiel);
    EXPECT_EQ(cruiser->action_points, 0);
    EXPECT_EQ(cruiser->strikes, 0);
}

// The second pass asks a ship with action points nothing of its strikes: it fires its single strike.
TEST_F(NavalCombat, TheSecondPassFiresAShipWithActionPointsWhateverItsStrikes) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {8, 9}, 0);
    french_ship(Game::transport_id, {9, 9}, 9);
    window().animate_naval_combat();
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front(), "0:8,9>9,9");
    EXPECT_EQ(cruiser->strikes, 0);
}

}  // namespace
}  // namespace qz7::testing
