#include "tests/engine/paths/path_fixture.h"

namespace qz7::testing {
namespace {

constexpr int32_t amphibious_transport = 23;

class NavalPathList : public PathGame {
  protected:
    void SetUp() override { surface_map(12, 9, 2); }

    Ref<EdgeRecord> search(P start, P goal, const Ref<Unit>& a_unit = {}, bool adjacency = false) {
        return game->calculate_naval_path_list(start, goal, a_unit, false, adjacency, false, false, false);
    }
    // The fallback test on fresh work maps, with the four avoidance switches.
    bool enterable(P from, P to, bool resources, bool land_units, bool naval_units, bool friendly) {
        return game->listable_naval_path_tile(1, from, to, IntegerMap::make(12, 9), IntegerMap::make(12, 9),
                                              resources, land_units, naval_units, friendly);
    }
};

TEST_F(NavalPathList, StartIsGoalAndOneStep) {
    EXPECT_EQ(text(search({4, 4}, {4, 4})), "4,4>4,4:0");
    // Only the goal is strictly nearer than the start; the rest waits on the fallback list.
    EXPECT_EQ(text(search({4, 4}, {4, 3})), "4,4>4,4:0 4,4>4,3:1");
}

TEST_F(NavalPathList, RoundAnIslandTheNorthernRouteIsFound) {
    // Land between start and goal: no neighbour of the start is strictly nearer, so they all wait in
    // neighbour order; NE comes off first and leads round the north.
    land({4, 4});
    EXPECT_EQ(text(search({2, 4}, {6, 4})), "2,4>2,4:0 2,4>3,3:1 3,3>5,3:2 5,3>6,4:3");
}

TEST_F(NavalPathList, StormsAndOpposingFleets) {
    const P start{4, 4};
    const P goal{4, 3};
    struct Case {
        const char* name;
        int32_t unit_type;  // 0: no unit
        int32_t action_points;
        int32_t storm_entry;
        int32_t opposing_ships;
        bool adjacency;
        bool fog;
        float weight;
    };
    const Case cases[] = {
        {"storm", destroyer, 3, 2, 0, false, false, 3},
        {"storm, one action point left", destroyer, 1, 2, 0, false, false, 1},
        {"storm of one point, amphibious transport", amphibious_transport, 3, 1, 0, false, false, 1},
        {"storm of one point, transport", transport, 3, 1, 0, false, false, 2},
        {"storm of two points, amphibious transport", amphibious_transport, 3, 2, 0, false, false, 3},
        {"storm without a unit", 0, 3, 2, 0, false, false, 1},
        {"storm entry 0", destroyer, 3, 0, 0, false, false, 1},
        {"two opposing ships", destroyer, 3, 0, 2, true, false, 3},
        {"one opposing ship", destroyer, 3, 0, 1, true, false, 1},
        {"two opposing ships, adjacency off", destroyer, 3, 0, 2, false, false, 1},
        {"two opposing ships, one hidden", destroyer, 3, 0, 2, true, true, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        cost_entry(22, c.storm_entry);
        cost_entry(15, 2);
        if (c.storm_entry != 0) {
            game->options->weather = true;
            zone().sea = 1;
        }
        at_war(1, 2);
        const P spots[] = {{6, 3}, {2, 3}};
        for (int32_t i = 0; i < c.opposing_ships; ++i) place(destroyer, 2, spots[i]);
        if (c.fog) {
            game->options->fog_of_war = true;
            game->campaign->fog_of_war_map->put(1, spots[1]);
        }
        const Ref<Unit> mover = c.unit_type == 0 ? Ref<Unit>() : unit(c.unit_type, 1, c.action_points);
        const auto record = search(start, goal, mover, c.adjacency);
        ASSERT_EQ(record->last()->node2, goal) << c.name;
        EXPECT_EQ(record->last()->weight, c.weight) << c.name;
    }
}

TEST_F(NavalPathList, TheEdgeRuleReadsTheCellEntered) {
    // Bits 2 and 8 on a water cell close the steps into it out of water towards NW, N and W.
    const P to{4, 4};
    tile(to).edge_id = (1 << 2) | (1 << 8);
    const P from[8] = {{4, 5}, {3, 4}, {2, 4}, {3, 3}, {4, 3}, {5, 3}, {6, 4}, {5, 4}};  // N .. NW steps
    const char* closed = "x.....xx";
    for (int32_t d = 0; d < 8; ++d) {
        EXPECT_EQ(enterable(from[d], to, false, false, false, false), closed[d] != 'x') << d;
        tile(from[d]).type_id = 3;  // out of a coast cell every crossing is open
        EXPECT_TRUE(enterable(from[d], to, false, false, false, false)) << d;
        tile(from[d]).type_id = 2;
    }
}

TEST_F(NavalPathList, WhatTheStepTestsAdmit) {
    const P from{4, 4};
    const P to{4, 3};
    EXPECT_TRUE(enterable(from, to, true, true, true, true));
    // Surfaces.
    tile(to).type_id = 1;
    EXPECT_FALSE(enterable(from, to, false, false, false, false));
    tile(to).type_id = 3;
    tile(to).control_id = 2;
    EXPECT_TRUE(enterable(from, to, false, false, false, false));
    tile(to).control_id = 9;
    EXPECT_FALSE(enterable(from, to, false, false, false, false));
    SetUp();
    // Each avoidance switch looks at the neighbours of the cell entered, the friendly one at the cell.
    land({6, 3});
    held_by({6, 3}, 2);
    auto port = make_ref<Resource>();
    port->type_id = 1;
    game->campaign->resource_map->put(port, P{6, 3});
    EXPECT_FALSE(enterable(from, to, true, false, false, false));
    EXPECT_TRUE(enterable(from, to, false, true, true, true));
    game->campaign->resource_map->put(Ref<Resource>(), P{6, 3});
    place(army, 2, {6, 3});
    EXPECT_FALSE(enterable(from, to, false, true, false, false));
    EXPECT_TRUE(enterable(from, to, true, false, true, true));
    place(destroyer, 2, {2, 3});
    EXPECT_FALSE(enterable(from, to, false, false, true, false));
    place(destroyer, 1, to);
    EXPECT_FALSE(enterable(from, to, false, false, false, true));
    place(destroyer, 2, to);  // an enemy on the cell itself is no reason to stay out
    EXPECT_TRUE(enterable(from, to, false, false, false, true));
}

TEST_F(NavalPathList, FriendlyUnitsAndTheRecordFilter) {
    place(destroyer, 1, {4, 3});
    EXPECT_EQ(text(search({4, 4}, {4, 3})), "4,4>4,4:0 4,4>4,3:1");
    const auto avoided =
        game->calculate_naval_path_list({4, 4}, {4, 3}, {}, false, false, false, false, true);
    EXPECT_EQ(first_edge_of(avoided, {4, 3}), nullptr);
    // A ship of neither side is passed but leaves no edge for itself or the cell after it.
    place(destroyer, 9, {4, 3});
    const auto passed = game->calculate_naval_path_list({4, 4}, {4, 1}, {}, false, false, false, false, true);
    EXPECT_EQ(text(passed), "4,4>4,4:0 4,2>4,1:3");
}

TEST_F(NavalPathList, UnreachableGoalsAndTheBorder) {
    land({8, 4});
    const auto record = search({4, 4}, {8, 4});
    EXPECT_EQ(first_edge_of(record, {8, 4}), nullptr);
    for (const Ref<MapEdge>& e : *record) {
        EXPECT_TRUE(e->node2.x >= 1 && e->node2.x <= 10 && e->node2.y <= 7)
            << e->node2.x << "," << e->node2.y;
        EXPECT_FALSE(e->node2.x % 2 == 0 && e->node2.y == 0);
    }
    EXPECT_EQ(first_edge_of(search({4, 4}, {0, 4}), {0, 4}), nullptr);
}

TEST_F(NavalPathList, NegativeStormCostsEndTheSearch) {
    game->options->weather = true;
    zone().sea = 1;
    cost_entry(22, -5);
    land({8, 4});
    const auto record = search({4, 4}, {8, 4}, unit(destroyer, 1));
    EXPECT_EQ(first_edge_of(record, {8, 4}), nullptr);
    for (const Ref<MapEdge>& e : *record) EXPECT_GE(e->weight, 0.0f);
}

TEST_F(NavalPathList, AFailingStepTestIsLoggedTwice) {
    game->campaign->tile_map->put(Ref<Tile>(), P{4, 3});
    EXPECT_ANY_THROW(search({4, 4}, {4, 2}));
    EXPECT_EQ(log(), (std::vector<std::string>{"queueable_naval_path_tile", "calculate_naval_path_list"}));
}

}  // namespace
}  // namespace qz7::testing
