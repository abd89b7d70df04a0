// What follows a warship's strike and what comes before a carrier's: the way back and its range, the
// destroyers' hunt for raiders, the fire a carrier's planes meet and what their flight spots.
#include <set>

#include "engine/core/query_counters.h"
#include "engine/hex/hex_grid.h"
#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

class NavalReturns : public NavalCombatTest {
  public:
    // Germany's convoy from Kiel along the strait, and a French raider beside its route.
    void own_route_with_a_raider(MapPosition source = kKiel) {
        convoy(kOpportunityGermany, kOpportunityGermany, source, {17, 9},
               {{4, 9}, {6, 9}, {8, 9}, {10, 9}, {12, 9}, {14, 9}});
        french_raider({12, 10});
    }
};

// Without fog of war the map still marks the French transports as seen; between them every tile
// next to the cruiser lies beside one, so the careful range has nowhere to go and the way home is
// sailed over the plain range.
TEST_F(NavalReturns, TheWayHomeFallsBackToThePlainRange) {
    const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {8, 9});
    for (const MapPosition& p : {MapPosition{9, 9}, MapPosition{7, 8}}) {
        french_ship(Game::transport_id, p, 10);
        campaign().fog_of_war_map->put(Game::spotted_fog, p);
    }
    game().movement_state_changed();
    window().animate_naval_combat();
    ASSERT_FALSE(fights().empty());
    EXPECT_EQ(fights().front().substr(0, 6), "0:8,9>");
    EXPECT_EQ(move_codes(), std::vector<int32_t>{0});
    EXPECT_LT(game().calculate_distance_between_naval_positions(where(cruiser), kKiel),
              game().calculate_distance_between_naval_positions({8, 9}, kKiel));
}

// Under fog of war a destroyer that fired at a submarine where it lies draws its way home: the
// careful range one time in two, else the range clear of enemy resources or the plain one, by halves.
TEST_F(NavalReturns, ADestroyersWayHomeIsDrawnUnderFog) {
    std::set<int32_t> seen;
    for (int32_t k = 1; k <= 24 && seen.size() < 3; ++k) {
        SCOPED_TRACE(k);
        fogged_scene_of_seed(k);
        german_ship(Game::destroyer_id, {8, 9});
        french_ship(Game::sub_id, {9, 9}, 10);
        window().animate_destroyer_unit_combat();
        ASSERT_FALSE(fights().empty());
        EXPECT_EQ(fights().front().substr(0, 9), "0:8,9>9,9");
        std::vector<bool> halves;
        for (const RandomDraw& d : headless.draws)
            if (d.kind == 'b' && d.a == 50) halves.push_back(d.result);
        ASSERT_FALSE(halves.empty());
        const int32_t code = halves[0] ? 1 : (halves.size() > 1 && halves[1] ? 2 : 0);
        EXPECT_EQ(halves.size(), halves[0] ? 1u : 2u);
        EXPECT_EQ(move_codes(), std::vector<int32_t>{code});
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// A raider out of three turns' sailing is still hunted when the source of the convoy it lies in wait
// for is within them; with both ports far it is left alone.
TEST_F(NavalReturns, ARaiderIsHuntedThroughItsConvoysPorts) {
    for (const auto& [source, hunts] :
         {std::pair{MapPosition{6, 10}, true}, std::pair{MapPosition{17, 9}, false}}) {
        SCOPED_TRACE(hunts);
        TearDown();
        SetUp();
        const Ref<Unit> destroyer = german_ship(Game::destroyer_id, {2, 10});
        destroyer->combat_target_info->ap = 1;
        destroyer->action_points = 1;
        convoy(kOpportunityGermany, kOpportunityGermany, source, {18, 10}, {{14, 9}, {16, 9}});
        french_raider({16, 10});
        window().animate_destroyer_unit_combat();
        EXPECT_EQ(moves().size(), hunts ? 1u : 0u);
        EXPECT_EQ(destroyer->action_points, hunts ? 0 : 1);
    }
}

// A hunter shut in by French transports finds no tile toward the raider; it tries once more on a
// range taken afresh, then stays with its turn.
TEST_F(NavalReturns, AShutInHunterTriesAFreshRangeOnce) {
    if (!query_counters_built()) GTEST_SKIP() << "no counters in this build";
    const MapPosition at{6, 10};
    const Ref<Unit> destroyer = german_ship(Game::destroyer_id, at);
    for (const Direction d : walk_order) french_ship(Game::transport_id, neighbour(at, d), 10);
    own_route_with_a_raider();
    reset_query_counts();
    window().animate_destroyer_unit_combat();
    EXPECT_TRUE(played().empty());
    // Two tries of the two searches, the safe and the plain one.
    EXPECT_EQ(query_count("calculate_position_nearest_desired_destination_position"), 4);
    EXPECT_EQ(destroyer->action_points, destroyer->combat_target_info->ap);
}

// A fighter that rises against a carrier's planes meets the side's own air fleet in range of the
// target first; the strike then goes in.
TEST_F(NavalReturns, AnEscortMeetsTheCarriersInterceptor) {
    const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, {8, 9});
    put(kOpportunityGermany, Game::air_fleet_id, {9, 6})->strength = 10;
    enemy(Game::air_fleet_id, {11, 6}, 10);
    french_ship(Game::transport_id, {9, 9}, 9);
    window().animate_carrier_unit_combat();
    const std::vector<std::string> all = played();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].substr(0, 10), "3:9,6>11,6");
    EXPECT_EQ(all[1].substr(0, 9), "0:8,9>9,9");
    EXPECT_EQ(carrier->mode, 1);
}

// Anti-air that shoots the carrier's planes down before its second strike leaves it nothing to
// strike with: that strike is not flown, and the carrier stays afloat at strength 0.
TEST_F(NavalReturns, ACarrierShotDownByTheFireDoesNotStrike) {
    const Ref<Carrier> carrier = german_ship<Carrier>(Game::carrier_id, {8, 9}, 2);
    carrier->strength = 6;
    enemy(Game::anti_air_id, {9, 7}, 10);
    // Only the second target lies under these guns, strong against carriers.
    enemy(Game::anti_air_id, {7, 7}, 10)->combat_target_info->ca = 30.0f;
    french_ship(Game::transport_id, {9, 9}, 1);
    french_ship(Game::transport_id, {7, 9}, 1);
    window().animate_carrier_unit_combat();
    const std::vector<std::string> f = fights();
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[0].substr(0, 10), "15:9,7>8,9");
    EXPECT_EQ(f[1].substr(0, 9), "0:8,9>9,9");
    EXPECT_EQ(f[2], "15:7,7>8,9");
    EXPECT_EQ(f.size(), 3u) << "no strike after the fire";
    // The hull stays afloat with no planes left, as the fire's record has it.
    EXPECT_EQ(carrier->strength, 0);
    EXPECT_EQ(game().unit_at(where(carrier)), carrier);
    EXPECT_TRUE(headless.error_log_lines().empty());
}

// Before the era of trenches the planes of every strike report the hidden ships beside their flight;
// in that era they report nothing.
TEST_F(NavalReturns, EachCarrierStrikeReportsWhatItsFlightPassed) {
    for (const bool trench_era : {false, true}) {
        SCOPED_TRACE(trench_era);
        TearDown();
        SetUp();
        campaign().tuvo = trench_era;
        german_ship<Carrier>(Game::carrier_id, {8, 9}, 2);
        french_ship(Game::transport_id, {9, 9}, 1);
        french_ship(Game::transport_id, {7, 9}, 1);
        const Ref<Sub> beside_first = hidden_french_sub({10, 10}, 1);
        const Ref<Unit> beside_second = french_ship(Game::sub_id, {6, 10});
        campaign().fog_of_war_map->put(1, {6, 10});
        game().movement_state_changed();
        window().animate_carrier_unit_combat();
        ASSERT_GE(fights().size(), 2u);
        EXPECT_EQ(campaign().intelligence_map->item({10, 10}) == beside_first, !trench_era);
        EXPECT_EQ(campaign().intelligence_map->item({6, 10}) == beside_second, !trench_era);
    }
}

// Under fog of war a hidden carrier met at the end of a cruiser's way strikes first when its planes
// would do more harm than they take; one whose planes were all shot down (strength 0, still afloat)
// holds its fire, though the cruiser's guns could do nothing to it either.
TEST_F(NavalReturns, AHiddenCarrierStrikesFirstOnlyWithStrengthLeft) {
    for (const int32_t strength : {10, 0}) {
        SCOPED_TRACE(strength);
        TearDown();
        SetUp();
        game().options->fog_of_war = true;
        campaign().fog_of_war_map->fill(0);
        const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {2, 10});
        cruiser->combat_target_info->ca = 0.0f;
        french_ship(Game::transport_id, {15, 10}, 6);
        // Its planes armed for a strike at ships.
        const Ref<Carrier> carrier = french_ship(Game::carrier_id, {10, 10}, strength).as<Carrier>();
        carrier->mode = 1;
        carrier->combat_target_info->na = 90.0f;
        campaign().fog_of_war_map->put(1, {10, 10});
        game().movement_state_changed();
        window().animate_naval_combat();
        ASSERT_FALSE(moves().empty());
        EXPECT_EQ(moves().front().substr(0, 7), "4:2,10>");
        bool fired_first = false;
        for (const std::string& f : fights()) fired_first = fired_first || f.rfind("0:10,10>", 0) == 0;
        EXPECT_EQ(fired_first, strength != 0);
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

// A cruiser whose patrol list holds one point sails back to it after a fight only while it is
// stronger than 4; one the French destroyer's return fire has worn down to 4 or less makes for port.
// (The fire is drawn: some draws leave it at 5, some at 4 or less.)
TEST_F(NavalReturns, AOnePointPatrolIsSailedOnlyAboveStrengthFour) {
    bool to_patrol = false, to_port = false;
    for (int32_t k = 1; k <= 20 && !(to_patrol && to_port); ++k) {
        SCOPED_TRACE(k);
        TearDown();
        SetUp();
        game().rnd = RandomGenerator(k * 134217689);
        const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {8, 9}, 3);
        cruiser->strength = 6;
        auto patrol = make_ref<PositionList>();
        patrol->extend({12, 10});
        campaign().waypoint_map->put(patrol, {8, 9});
        french_ship(Game::destroyer_id, {9, 9}, 4);
        window().animate_naval_combat();
        const std::vector<std::string> m = moves();
        if (fights().empty() || m.size() != 1u) continue;
        const bool worn = cruiser->strength <= 4;
        EXPECT_EQ(m.front(), worn ? "4:8,9>3,7" : "4:8,9>12,10");
        (worn ? to_port : to_patrol) = true;
    }
    EXPECT_TRUE(to_patrol && to_port);
}

}  // namespace
}  // namespace qz7::testing
