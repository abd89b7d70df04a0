// The tools the computer's turn works with: the unit map guard, the connection windows, the query
// counters, what the player sees of the turn, and the combat map.
#include "engine/core/query_counters.h"
#include "engine/fog/computer_visibility.h"
#include "engine/game/unit_map_guard.h"
#include "engine/paths/connection_windows.h"
#include "tests/engine/planning/planning_fixture.h"

namespace qz7::testing {
namespace {

// Checks helpers that change shared game state for a while and must leave it in a known state,
// even when an exception ends their scope. The unit map guard puts tiles back, and the connection
// windows switch the current connection map and end on a set variant. Query counters count calls
// by name and can make a chosen one throw, which is how the tests reach the failure paths. SetUp
// calculates the connection map variants first, since the windows only switch between existing
// maps.
class TurnTools : public PlanningGame {
  public:
    void SetUp() override {
        PlanningGame::SetUp();
        allied_from(12);
        game->calculate_land_connection_map_with_neutral_tiles();
        game->calculate_land_connection_map_without_neutral_tiles();
        game->calculate_land_connection_map_with_full_mobilization();
        game->calculate_naval_connection_map_with_blocking_tiles();
        game->calculate_naval_connection_map_with_blocking_tiles_and_ports();
        game->set_land_connection_map(game->land_connection_map_without_neutral_tiles);
    }
    // Looks the unit up again at each call, so p must hold one. The tests count this query and
    // make it fail under its own name.
    Ref<EdgeRecord> range_of(P p) {
        return game->calculate_unit_movement_range_list(game->unit_at(p), p, make_ref<PositionList>());
    }
};

TEST_F(TurnTools, TheUnitMapGuardPutsEveryTouchedTileBackHoweverItEnds) {
    at_war(1, 2);
    put<LandUnit>(army, 1, {3, 3});
    put<LandUnit>(army, 2, {4, 4});
    put<LandUnit>(army, 2, {6, 6});
    const auto before = unit_cells();
    const Ref<EdgeRecord> range_before = range_of({3, 3});
    {
        UnitMapGuard guard(*game);
        guard.lift({4, 4});
        // An occupied tile: the enemy that stood here must come back, while the placed unit also
        // keeps its own tile at 3,3.
        guard.place(game->unit_at({3, 3}), {6, 6});
        guard.place(game->unit_at({3, 3}), {7, 7});
        // This tile is touched twice and must end as it was before the first touch, empty, not
        // with the unit placed in between.
        guard.lift({7, 7});
        EXPECT_FALSE(game->has_unit({4, 4}));
        EXPECT_EQ(game->unit_at({6, 6}).get(), game->unit_at({3, 3}).get());
        // The kept movement answers hear of every change: the lifted enemy no longer bars the way.
        EXPECT_NE(text(range_of({3, 3})), text(range_before));
    }
    EXPECT_EQ(unit_cells(), before);
    EXPECT_EQ(text(range_of({3, 3})), text(range_before));

    // A plain return keeps the checks above as a passed test; GTEST_SKIP would report the whole
    // test as skipped.
    if (!query_counters_built()) return;
    {
        QueryFailureInjection failing("calculate_unit_movement_range_list", 1);
        // The guard lives inside the statement, so it is unwound before the exception is caught
        // and the map can be compared afterwards.
        EXPECT_ANY_THROW({
            UnitMapGuard guard(*game);
            guard.lift({4, 4});
            guard.place(game->unit_at({3, 3}), {8, 8});
            range_of({3, 3});
        });
    }
    EXPECT_EQ(unit_cells(), before);
    EXPECT_EQ(text(range_of({3, 3})), text(range_before));
}

TEST_F(TurnTools, TheLandWindowEndsOnTheMapWithoutNeutralTilesHoweverItEnds) {
    const Ref<IntegerMap> standing = game->land_connection_map_without_neutral_tiles;
    const std::vector<int32_t> regions = standing->cells();
    // Another variant is current on entry, so ending on the standing map shows that the window
    // sets it and does not merely restore what it found.
    game->set_land_connection_map(game->land_connection_map_with_full_mobilization);
    {
        LandConnectionWindow window(*game);
        EXPECT_EQ(game->land_connection_map.get(), game->land_connection_map_with_neutral_tiles.get());
    }
    EXPECT_EQ(game->land_connection_map.get(), standing.get());

    if (query_counters_built()) {
        QueryFailureInjection failing("calculate_land_distance", 1);
        EXPECT_ANY_THROW({
            LandConnectionWindow window(*game, game->land_connection_map_with_full_mobilization);
            game->calculate_distance_between_land_positions({3, 3}, {5, 5}, false, true);
        });
        EXPECT_TRUE(failing.fired());
    }
    EXPECT_EQ(game->land_connection_map.get(), standing.get());
    EXPECT_EQ(game->land_connection_map_without_neutral_tiles.get(), standing.get());
    // The pointers above show that the map was not replaced, and this shows that its regions were
    // not rewritten in place.
    EXPECT_EQ(standing->cells(), regions);
}

TEST_F(TurnTools, ANearestCitySearchInsideALandWindowFailsInDebugBuilds) {
    resource(kCity, {3, 3});
    EXPECT_TRUE(game->calculate_nearest_city_position({5, 5}, true, false, false, false));
#ifdef NDEBUG
    GTEST_SKIP() << "the check is a debug build's";
#else
    {
        LandConnectionWindow window(*game);
        EXPECT_ANY_THROW(game->calculate_nearest_city_position({5, 5}, true, false, false, false));
    }
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_nearest_city_position"}));
    // The failed search must not leave a window counted as open, or the search after it would fail
    // too.
    EXPECT_EQ(game->open_land_connection_windows, 0);
    EXPECT_TRUE(game->calculate_nearest_city_position({5, 5}, true, false, false, false));
#endif
}

TEST_F(TurnTools, TheNavalWindowEndsOnTheVariantItsCallerNames) {
    const Ref<IntegerMap> blocking = game->naval_connection_map_with_blocking_tiles;
    const Ref<IntegerMap> ports = game->naval_connection_map_with_blocking_tiles_and_ports;
    // Starting on the blocking variant makes the end on the other one the window's own doing.
    game->set_naval_connection_map(blocking);
    EXPECT_ANY_THROW({
        NavalConnectionWindow window(*game, blocking, ports);
        EXPECT_EQ(game->naval_connection_map.get(), blocking.get());
        throw RuntimeFailure("a failure inside");
    });
    EXPECT_EQ(game->naval_connection_map.get(), ports.get());
}

TEST_F(TurnTools, QueryCountersCountAndFailTheArmedCallOnly) {
    if (!query_counters_built()) GTEST_SKIP() << "no query counters in this build";
    put<LandUnit>(army, 1, {3, 3});
    reset_query_counts();
    range_of({3, 3});
    range_of({3, 3});
    EXPECT_EQ(query_count("calculate_unit_movement_range_list"), 2);
    EXPECT_EQ(query_count("calculate_land_path_list"), 0);
    {
        // The count starts when the injection is armed: the two calls before it are ignored, two
        // more pass, the third throws and the next one passes again.
        QueryFailureInjection third("calculate_unit_movement_range_list", 3);
        EXPECT_ANY_THROW(QueryFailureInjection("calculate_land_path_list", 1)) << "one at a time";
        range_of({3, 3});
        range_of({3, 3});
        EXPECT_FALSE(third.fired());
        EXPECT_ANY_THROW(range_of({3, 3}));
        EXPECT_TRUE(third.fired());
        range_of({3, 3});
    }
    // 2 before arming, 2 that pass, 1 that throws and 1 after it make 6: a failed call is counted
    // as well.
    EXPECT_EQ(query_count("calculate_unit_movement_range_list"), 6);
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_unit_movement_range_list"}));
    reset_query_counts();
    EXPECT_EQ(query_count("calculate_unit_movement_range_list"), 0);
}

TEST_F(TurnTools, ThePlayerSeesTheComputersActionsByTheComputersFogLayer) {
    struct Case {
        bool fog_of_war;
        int32_t from;
        int32_t to;
        bool action_shown;
        bool move_hidden;
    };
    // With fog on, an action is shown only at layer value 3, and a move is hidden only when both
    // ends are 1. The two answers are not opposites: from 2 to 1 the action is not shown, yet the
    // move is not hidden either. With fog off the layer is ignored.
    const Case cases[] = {
        {false, 1, 1, true, false}, {true, 3, 1, true, false}, {true, 2, 1, false, false},
        {true, 1, 1, false, true},  {true, 1, 3, false, false}, {true, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fog_of_war << " " << c.from << " " << c.to);
        game->options->fog_of_war = c.fog_of_war;
        game->campaign->ai_fog_of_war_map->put(c.from, {4, 4});
        game->campaign->ai_fog_of_war_map->put(c.to, {5, 5});
        EXPECT_EQ(computer_action_shown(*game, {4, 4}), c.action_shown);
        EXPECT_EQ(computer_move_hidden(*game, {4, 4}, {5, 5}), c.move_hidden);
    }
}

TEST_F(TurnTools, TheCombatMapStartsEachComputerTurnFromNewZeros) {
    game->combat_map->put(2, 4, 4);
    // This reference keeps the old grid alive past the reset, so its 2 can still be read at the
    // end.
    const Ref<PagedIntegerMap> last_turn = game->combat_map;
    game->reset_combat_map();
    EXPECT_NE(game->combat_map.get(), last_turn.get());
    EXPECT_EQ(game->combat_map->width(), game->map_width);
    EXPECT_EQ(game->combat_map->height(), game->map_height);
    EXPECT_TRUE(game->combat_map->all_blank());
    EXPECT_EQ(last_turn->item(4, 4), 2) << "the old grid is dropped, not cleared";
}

}  // namespace
}  // namespace qz7::testing
