/*
 * Checks the queries that look round one hex for sea loops and for resources such as ports and
 * cities. One fixture turns the ring round the centre into water and registers loop events; the
 * other puts four resources with different holders on the ring. Tests change tiles, holders or the
 * side to move between calls, so the order of statements matters. Expected lists follow the walk
 * NE, SE, SW, NW, N, E, S, W, and a query for a single position returns the last match of that
 * walk.
 */
#include "tests/engine/hex/hex_fixture.h"

namespace qz7::testing {
namespace {

class Loops : public HexGame {
  protected:
    void SetUp() override {
        HexGame::SetUp();
        // Ring and centre are both water, so the sea steps (kind 2) in these tests can reach the
        // neighbours.
        surface_around(centre, 2);
        surface(centre, 2);
    }
    // Adds one more event to the campaign on each call, so loops of several countries can exist
    // side by side. The entries keep the order given, which need not be the walk order.
    Ref<LoopEvent> loop(int32_t country_id, std::vector<P> entries) {
        auto event = make_ref<LoopEvent>();
        event->country_id = country_id;
        auto list = make_ref<List<MapPosition>>();
        for (P p : entries) list->extend(p);
        event->list = list;
        event->finish_list = make_ref<List<MapPosition>>();
        game->campaign->loop_event_list->extend(event);
        return event;
    }
};

TEST_F(Loops, LoopPositionsOfOneCountry) {
    EXPECT_FALSE(game->is_loop_position(ne(centre), 2));
    EXPECT_FALSE(game->adjacent_loop(centre, 2, true));
    EXPECT_FALSE(game->adjacent_loop_position(centre, 2, true));
    loop(1, {ne(centre)});
    // S stands before NE here, yet the query below answers S: it comes later in the walk, and the
    // order of the list plays no part. The entry (1, 1) is no neighbour of the centre and is
    // passed over.
    loop(2, {{1, 1}, s(centre), ne(centre)});
    EXPECT_TRUE(game->is_loop_position(P{ne(centre).x, ne(centre).y}, 2));
    EXPECT_TRUE(game->is_loop_position(ne(centre), 1));
    EXPECT_FALSE(game->is_loop_position(s(centre), 1));
    EXPECT_EQ(game->adjacent_loop_position(centre, 2, true), s(centre));
    EXPECT_EQ(game->adjacent_loop_position(centre, 1, true), ne(centre));
    EXPECT_FALSE(game->adjacent_loop(centre, 3, true));
}

TEST_F(Loops, OccupiedOrUnreachableEntries) {
    loop(2, {ne(centre), s(centre)});
    // The unit rules S out only when the last argument is true. With false S counts again and, as
    // the later match, wins over NE.
    place(18, 2, s(centre));
    EXPECT_EQ(game->adjacent_loop_position(centre, 2, true), ne(centre));
    EXPECT_EQ(game->adjacent_loop_position(centre, 2, false), s(centre));
    surface(ne(centre), 1);  // land: no sea step onto it
    EXPECT_FALSE(game->adjacent_loop(centre, 2, true));
    EXPECT_TRUE(game->adjacent_loop(centre, 2, false));
}

TEST_F(Loops, ALoopWithoutItsListFailsWhicheverCountryIsAsked) {
    loop(2, {s(centre)});
    // NE, the first neighbour walked, is not in the loop of country 2, so the search goes on to
    // this event and fails on its absent list.
    game->campaign->loop_event_list->extend(make_ref<LoopEvent>());  // country 0, no list
    EXPECT_THROW(game->adjacent_loop(centre, 2, true), RuntimeFailure);
    EXPECT_EQ(log(), (std::vector<std::string>{"is_loop_position", "adjacent_loop"}));
}

class Resources : public HexGame {
  protected:
    void SetUp() override {
        HexGame::SetUp();
        // N gets no held_by call: the holder it has from the base set-up already counts as
        // friendly while the Axis moves.
        resource(0, 1, n(centre));  // friendly port
        held_by(s(centre), 2);
        resource(4, 1, s(centre));  // enemy city
        held_by(ne(centre), 9);
        resource(3, 1, ne(centre));  // village held by the neutral country
        held_by(e(centre), 1);
        resource<Fortification>(6, 1, e(centre));  // friendly fortification
    }
};

TEST_F(Resources, SideAndNeutralFilter) {
    struct Case {
        bool enemy, neutral_included;
        std::vector<P> expected;
    };
    // The village at NE joins either side's list once neutrals are included, and comes first
    // because NE opens the walk.
    const Case cases[] = {
        {false, false, {n(centre), e(centre)}},
        {false, true, {ne(centre), n(centre), e(centre)}},
        {true, false, {s(centre)}},
        {true, true, {ne(centre), s(centre)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(positions(game->adjacent_resource_list(centre, 1, c.enemy, c.neutral_included)), c.expected)
            << c.enemy << " " << c.neutral_included;
        EXPECT_TRUE(game->adjacent_resource(centre, 1, c.enemy, c.neutral_included));
    }
    // The side follows the side to move.
    game->campaign->axis_turn = false;
    EXPECT_EQ(positions(game->adjacent_resource_list(centre, 1, false, false)), std::vector<P>{s(centre)});
}

TEST_F(Resources, TheResourcesOwnSurfaceIsTheStepKind) {
    resource(0, 2, w(centre));  // a port whose step kind is water: no land step reaches it
    EXPECT_EQ(positions(game->adjacent_resource_type_position_list(centre, 1, 0, 0, false)),
              std::vector<P>{n(centre)});
    // Surface 3 is land and water together, so a step of kind 2 now succeeds and W joins the list
    // after N.
    surface(w(centre), 3);
    EXPECT_EQ(positions(game->adjacent_resource_type_position_list(centre, 1, 0, 0, false)),
              (std::vector<P>{n(centre), w(centre)}));
}

TEST_F(Resources, TypeAndMinimumStrength) {
    struct Case {
        int32_t type, minimum;
        bool enemy, found;
    };
    // The minimum is inclusive: the city passes at 10 and fails at 11. This query has no switch
    // for neutrals, so the village (type 3) is found for neither side.
    const Case cases[] = {
        {4, 10, true, true}, {4, 11, true, false}, {4, 0, false, false}, {3, 0, false, false},
        {3, 0, true, false}, {6, 10, false, true}, {1, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game->adjacent_resource_type(centre, 1, c.type, c.minimum, c.enemy), c.found)
            << c.type << " " << c.minimum << " " << c.enemy;
    }
}

TEST_F(Resources, LastPositionAndListInWalkOrder) {
    // The port takes the place of the enemy city, and the new holder makes it friendly, so N and S
    // both match.
    resource(0, 1, s(centre));
    held_by(s(centre), 1);
    EXPECT_EQ(game->adjacent_resource_type_position(centre, 1, 0, 5, false), s(centre));
    EXPECT_EQ(positions(game->adjacent_resource_type_position_list(centre, 1, 0, 5, false)),
              (std::vector<P>{n(centre), s(centre)}));
    EXPECT_FALSE(game->adjacent_resource_type_position(centre, 1, 7, 0, false));
    EXPECT_EQ(positions(game->adjacent_resource_type_position_list(centre, 1, 7, 0, false)),
              std::vector<P>{});
}

TEST_F(Resources, RowZeroAndTheLastColumn) {
    // Even column in row 0: N, NE and NW are off the map; odd column: only N.
    resource(0, 3, {4, 1});
    resource(0, 3, {5, 0});
    resource(0, 3, {3, 0});
    for (P p : {P{4, 1}, P{5, 0}, P{3, 0}}) {
        held_by(p, 1);
        surface(p, 3);  // coast: land and water, as the step kind 3 of these ports wants
    }
    // From (4, 0) the walk meets SE (5, 0), SW (3, 0) and S (4, 1), in that order.
    EXPECT_EQ(positions(game->adjacent_resource_list({4, 0}, 2, false, false)),
              (std::vector<P>{{5, 0}, {3, 0}, {4, 1}}));
    // Column 3 is odd, so NE is (4, 1) in the same row, and it comes before N (3, 0).
    EXPECT_EQ(positions(game->adjacent_resource_list({3, 1}, 1, false, false)),
              (std::vector<P>{{4, 1}, {3, 0}}));
    resource(0, 3, {10, 8});
    held_by({10, 8}, 1);
    surface({10, 8}, 3);
    // NW of (11, 8) is (10, 8); the eastern neighbours would lie in columns 12 and 13, off the
    // map.
    EXPECT_EQ(positions(game->adjacent_resource_list({11, 8}, 2, false, false)), (std::vector<P>{{10, 8}}));
}

TEST_F(Resources, AFailureInTheSideTestIsLoggedByTheQuery) {
    game->campaign->tile_map->put(Ref<Tile>(), s(centre));
    EXPECT_THROW(game->adjacent_resource_type_position(centre, 1, 4, 0, true), RuntimeFailure);
    const auto lines = log();
    ASSERT_FALSE(lines.empty());
    // Only the last line is checked, because calls further in may log before the query does.
    EXPECT_EQ(lines.back(), "adjacent_resource_type_position");
}

}  // namespace
}  // namespace qz7::testing
