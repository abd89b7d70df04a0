// The searches that send land units overseas: the coastal walk's step, the sea loops that carry a
// plan's troops, where a unit boards and whether an amphibious plan's landing craft have come near.
#include "engine/hex/hex_grid.h"
#include "tests/ai/scripted_plan_fixture.h"

namespace qz7::testing {
namespace {

using CoastalPositionsTest = ScriptedPlanTest;

// Bit numbers as the coastline's edge bits.
int32_t bits(std::initializer_list<int32_t> numbers) {
    int32_t e = 0;
    for (const int32_t b : numbers) e |= 1 << b;
    return e;
}

TEST_F(CoastalPositionsTest, StepOntoLandKeepsToTheCoastlineDrawnInTheTileItLeaves) {
    // (8, 3) is an even column with land all round.
    const MapPosition from{8, 3};
    struct Case {
        const char* name;
        int32_t edge;
        std::vector<Direction> blocked;
    };
    const Case cases[] = {
        {"3 and 12", bits({3, 12}), {Direction::n}},
        {"a complete exception set for north", bits({1, 7, 9, 15}), {Direction::e, Direction::w}},
        {"1 and 10", bits({1, 10}), {Direction::e, Direction::se, Direction::s}},
        {"9 and 14", bits({9, 14}), {Direction::w}},
        {"none", 0, {}},
    };
    Game& g = game();
    const IntegerMap visited(g.map_width, g.map_height);
    const IntegerMap distance(g.map_width, g.map_height);
    for (const Case& c : cases) {
        g.tile_at(from)->edge_id = c.edge;
        for (const Direction d : walk_order) {
            const bool blocked = std::find(c.blocked.begin(), c.blocked.end(), d) != c.blocked.end();
            EXPECT_EQ(g.queueable_coastal_position_tile_from_land_position(5, from, neighbour(from, d),
                                                                           visited, distance),
                      !blocked)
                << c.name << ", direction " << static_cast<int32_t>(d);
        }
    }
}

TEST_F(CoastalPositionsTest, StepBudgetAndShorterWays) {
    Game& g = game();
    const MapPosition from{8, 3};
    const MapPosition to = neighbour(from, Direction::n);
    IntegerMap visited(g.map_width, g.map_height);
    IntegerMap distance(g.map_width, g.map_height);
    distance.put(4, from);
    EXPECT_TRUE(g.queueable_coastal_position_tile_from_land_position(5, from, to, visited, distance));
    EXPECT_FALSE(g.queueable_coastal_position_tile_from_land_position(4, from, to, visited, distance));
    visited.put(1, to);
    distance.put(5, to);
    EXPECT_FALSE(g.queueable_coastal_position_tile_from_land_position(9, from, to, visited, distance));
    distance.put(6, to);
    EXPECT_TRUE(g.queueable_coastal_position_tile_from_land_position(9, from, to, visited, distance));
    // Sea is never walked; a coast tile is entered whatever the bits of the tile left.
    EXPECT_FALSE(g.queueable_coastal_position_tile_from_land_position(9, {8, 1}, {8, 0}, visited, distance));
    g.tile_at({8, 5})->edge_id = bits({5, 10, 1, 11});
    EXPECT_TRUE(g.queueable_coastal_position_tile_from_land_position(9, {8, 5}, {8, 6}, visited, distance));
}

TEST_F(CoastalPositionsTest, SeaLoopsCountForTheirOwnGroupAndTheGoalsSea) {
    Game& g = game();
    const auto waypoints = [](std::initializer_list<MapPosition> l) {
        auto list = make_ref<PositionList>();
        for (const MapPosition& p : l) list->extend(p);
        return list;
    };
    // The loop from the southern sea finishes on the lake.
    EXPECT_TRUE(
        g.waypoint_loop_connection_to_goal_position(kPlanGermany, waypoints({kPlanLoopStart}), kPlanLake));
    EXPECT_TRUE(g.waypoint_loop_connection_to_goal_position(kPlanGermany, waypoints({{1, 1}, kPlanLoopStart}),
                                                            kPlanLake));
    EXPECT_FALSE(
        g.waypoint_loop_connection_to_goal_position(kPlanFrance, waypoints({kPlanLoopStart}), kPlanLake));
    EXPECT_FALSE(g.waypoint_loop_connection_to_goal_position(kPlanGermany, waypoints({{11, 8}}), kPlanLake));
    EXPECT_FALSE(
        g.waypoint_loop_connection_to_goal_position(kPlanGermany, waypoints({kPlanLoopStart}), {9, 9}));
    EXPECT_FALSE(g.waypoint_loop_connection_to_goal_position(kPlanGermany, waypoints({}), kPlanLake));
    // Two tiles outside every sea are one area: a finish on land matches a goal on land.
    campaign().loop_event_list->first()->finish_list->put_i_th({8, 3}, 1);
    EXPECT_TRUE(
        g.waypoint_loop_connection_to_goal_position(kPlanGermany, waypoints({kPlanLoopStart}), {9, 3}));
}

TEST_F(CoastalPositionsTest, UnitBesideAStrongPortBoardsWhereItStands) {
    Game& g = game();
    // Beside Kiel (strength 5 or more) and on the southern sea's coast.
    const MapPosition beside_kiel{3, 5};
    put(kPlanGermany, Game::corps_id, beside_kiel);
    const auto none = make_ref<PositionList>();
    const std::optional<MapPosition> p = g.calculate_nearest_transport_position(
        beside_kiel, {12, 8}, kPlanGermany, make_ref<PositionList>(), none, false, true, true);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, beside_kiel);
}

TEST_F(CoastalPositionsTest, WeakPortIsNeverUsedAndTheLiftListFreesTilesOnlyForTheSecondSearch) {
    Game& g = game();
    // Beside Hamburg (strength 4) only: the unit walks to a free tile by Kiel.
    const MapPosition by_hamburg{6, 5};
    put(kPlanGermany, Game::corps_id, by_hamburg);
    const auto none = make_ref<PositionList>();
    const std::optional<MapPosition> p = g.calculate_nearest_transport_position(
        by_hamburg, {12, 8}, kPlanGermany, make_ref<PositionList>(), none, false, true, true);
    ASSERT_TRUE(p.has_value());
    EXPECT_NE(*p, by_hamburg);
    EXPECT_TRUE(neighbour_direction(*p, kPlanKiel).has_value()) << p->x << "," << p->y;

    // Every land tile beside Kiel taken: no place, unless the tiles' units are lifted.
    auto taken = make_ref<PositionList>();
    for (const Direction d : walk_order) {
        const MapPosition n = neighbour(kPlanKiel, d);
        const Ref<Tile> t = g.tile_at(n);
        if (!t || t->type_id == Game::water_tile_type_id || g.has_unit(n)) continue;
        put(kPlanGermany, Game::corps_id, n);
        taken->extend(n);
    }
    ASSERT_FALSE(taken->is_empty());
    const uint64_t before = headless->end_digest();
    EXPECT_FALSE(g.calculate_nearest_transport_position(by_hamburg, {12, 8}, kPlanGermany,
                                                        make_ref<PositionList>(), none, false, true, true));
    const std::optional<MapPosition> lifted = g.calculate_nearest_transport_position(
        by_hamburg, {12, 8}, kPlanGermany, make_ref<PositionList>(), taken, false, true, true);
    ASSERT_TRUE(lifted.has_value());
    EXPECT_TRUE(taken->has(*lifted));
    EXPECT_EQ(headless->end_digest(), before);
    for (const MapPosition& q : *taken) EXPECT_TRUE(g.has_unit(q));
}

TEST_F(CoastalPositionsTest, CoastalEmbarkationWithinTheStepBudget) {
    Game& g = game();
    // From (8, 3) the sea around the land lies two steps north, three south; the lake is another sea.
    const std::optional<MapPosition> near =
        g.calculate_nearest_coastal_embarkation_position({8, 3}, {12, 8}, 5);
    ASSERT_TRUE(near.has_value());
    EXPECT_TRUE(near->y == 1 || near->y >= 5) << near->x << "," << near->y;
    EXPECT_FALSE(g.calculate_nearest_coastal_embarkation_position({8, 3}, {12, 8}, 1));
}

// An amphibious plan whose landing craft stand at the given distances (in tiles) from its landing.
struct CraftCase {
    const char* name;
    int32_t required;
    std::vector<int32_t> waypoints;  // one craft each, its queued waypoints
    bool expected;
};

TEST_F(CoastalPositionsTest, LandingCraftNearTheLanding) {
    const CraftCase cases[] = {
        {"two of three close enough", 2, {0, 0, 0}, true},
        {"two waypoints still count", 2, {2, 2}, true},
        {"three waypoints do not", 2, {3, 2}, false},
        {"one of one", 1, {0}, true},
    };
    for (const CraftCase& c : cases) {
        SCOPED_TRACE(c.name);
        start([](Campaign&) {});
        Game& g = game();
        const Ref<PlanEvent> p = in_force("Amphibious");
        const MapPosition landing = p->goal_position_list->last();
        // Within two tiles of the landing, clear of the map's edge.
        const MapPosition near[] = {{15, 7}, {14, 7}, {15, 8}};
        size_t i = 0;
        for (const int32_t n : c.waypoints) {
            const MapPosition at = near[i++];
            ship(kPlanGermany, Game::amphibious_transport_id, at);
            mark(at, p);
            auto w = make_ref<PositionList>();
            for (int32_t k = 0; k < n; ++k) w->extend(landing);
            campaign().waypoint_map->put(w, at);
        }
        EXPECT_EQ(g.amphibious_transports_within_range_of_coastal_position(p, c.required, 0.5f, true),
                  c.expected);
    }
}

}  // namespace
}  // namespace qz7::testing
