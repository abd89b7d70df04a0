#include <functional>

#include "tests/engine/paths/path_fixture.h"

namespace qz7::testing {
namespace {

using LandPathList = PathGame;

struct Switches {
    bool river = false;
    bool terrain = false;
    bool adjacency = false;
    bool roads = false;
    bool avoid_friendly = false;
    bool neutral = false;
};

Ref<EdgeRecord> search(Game& game, P start, P goal, const Ref<Unit>& a_unit = {}, Switches s = {}) {
    return game.calculate_land_path_list(start, goal, a_unit, s.river, s.terrain, s.adjacency, s.roads,
                                         s.avoid_friendly, s.neutral);
}

TEST_F(LandPathList, StartIsGoal) {
    EXPECT_EQ(text(search(*game, {4, 3}, {4, 3})), "4,3>4,3:0");
    held_by({4, 3}, 9);
    Switches neutral;
    neutral.neutral = true;
    EXPECT_EQ(text(search(*game, {4, 3}, {4, 3}, {}, neutral)), "4,3>4,3:-1");
}

TEST_F(LandPathList, StepsNotLeadingAwayLeaveTheQueueInNeighbourOrder) {
    // North of an even column: NE, NW and N are no farther from the goal; the other five wait.
    EXPECT_EQ(text(search(*game, {4, 3}, {4, 2})), "4,3>4,3:0 4,3>5,2:1 4,3>3,2:1 4,3>4,2:1");
    // A road arm facing back makes the NW step 0.99, so it leaves the queue first, but records 1.
    road({3, 2}, 1 << 3);
    Switches roads;
    roads.roads = true;
    EXPECT_EQ(text(search(*game, {4, 3}, {4, 2}, {}, roads)), "4,3>4,3:0 4,3>3,2:1 4,3>5,2:1 4,3>4,2:1");
    EXPECT_EQ(text(search(*game, {4, 3}, {4, 2})), "4,3>4,3:0 4,3>5,2:1 4,3>3,2:1 4,3>4,2:1");
}

TEST_F(LandPathList, OfTwoEqualRoutesTheOneReachedFirstWins) {
    // A closed cell between start and goal: round the north (NE first) or the south, both three steps.
    terrain({4, 3}, -1);
    const auto record = search(*game, {2, 3}, {6, 3});
    EXPECT_EQ(walk_back(record, {2, 3}, {6, 3}), (std::vector<P>{{2, 3}, {3, 2}, {5, 2}, {6, 3}}));
    EXPECT_EQ(record->last()->node2, (P{6, 3}));
    EXPECT_EQ(record->last()->weight, 3.0f);
    EXPECT_EQ(first_edge_of(record, {4, 3}), nullptr);
}

TEST_F(LandPathList, RoadsAndNeutralTilesAlongACorridor) {
    land_corridor(4);
    Switches s;
    s.roads = true;
    s.terrain = true;
    for (int32_t y : {4, 3, 2}) {
        road({4, y}, 1 << 4);  // the arm facing south, back at the cell left
        terrain({4, y}, 1);    // a road that applies replaces the terrain cost
    }
    EXPECT_EQ(text(search(*game, {4, 5}, {4, 2}, {}, s)), "4,5>4,5:0 4,5>4,4:1 4,4>4,3:2 4,3>4,2:3");
    // Without the road the terrain counts.
    s.roads = false;
    EXPECT_EQ(text(search(*game, {4, 5}, {4, 2}, {}, s)), "4,5>4,5:0 4,5>4,4:2 4,4>4,3:4 4,3>4,2:6");

    // A neutral cell is entered only when allowed; its surcharge leaves its own weight only.
    held_by({4, 4}, 9);
    Switches neutral;
    neutral.neutral = true;
    EXPECT_EQ(text(search(*game, {4, 5}, {4, 2}, {}, neutral)), "4,5>4,5:0 4,5>4,4:1 4,4>4,3:3 4,3>4,2:4");
    EXPECT_EQ(text(search(*game, {4, 5}, {4, 2})), "4,5>4,5:0 4,5>4,6:1 4,6>4,7:2");
}

Switches with(bool river, bool terrain, bool adjacency) {
    Switches s;
    s.river = river;
    s.terrain = terrain;
    s.adjacency = adjacency;
    return s;
}

// One step north from (4, 4) into (4, 3): the goal's weight is the step's cost.
TEST_F(LandPathList, EverySurchargeOfOneStep) {
    const P start{4, 4};
    const P goal{4, 3};
    auto enemy_goal = [=](PathGame& f) { f.game->campaign->tile_map->item(goal)->control_id = 2; };
    auto enemy_start = [=](PathGame& f) { f.game->campaign->tile_map->item(start)->control_id = 2; };
    auto weather = [](PathGame& f, int32_t primary, int32_t secondary) {
        f.game->options->weather = true;
        f.game->campaign->weather_zone_list->i_th(1)->primary = primary;
        f.game->campaign->weather_zone_list->i_th(1)->secondary = secondary;
    };
    auto entry = [](PathGame& f, int32_t n, int32_t v) {
        f.game->campaign->movement_cost_list->put_i_th(v, n);
    };
    auto river_at = [](PathGame& f, P at, int32_t bit) {
        auto r = make_ref<Terrain>();
        r->edge_id = 1 << bit;
        f.game->campaign->river_map->put(r, at);
    };
    // A river prices one side of a cell only, so every other way into the goal is closed.
    auto only_from_the_south = [=](PathGame& f) {
        for (P p : {P{5, 2}, P{5, 3}, P{3, 3}, P{3, 2}, P{4, 2}, P{6, 3}, P{2, 3}}) f.terrain(p, -1);
    };
    auto enemies_next_to_goal = [=](PathGame& f, int32_t count) {
        auto& units = *f.game->campaign->unit_map;
        const P spots[] = {{6, 3}, {2, 3}};
        for (int32_t i = 0; i < count; ++i) units.put(make_unit<Unit>(army, 2), spots[i]);
        auto& a = *f.game->campaign->country_array->item(1);
        auto& b = *f.game->campaign->country_array->item(2);
        a.belligerence_list->extend(BelligerenceStruct::make(2, 100));
        b.belligerence_list->extend(BelligerenceStruct::make(1, 100));
        f.game->campaign->movement_cost_list->put_i_th(2, 15);
    };
    struct Case {
        const char* name;
        std::function<void(PathGame&)> setup;
        int32_t unit_type;  // 0: no unit
        int32_t action_points;
        Switches switches;
        float weight;
    };
    const Case cases[] = {
        {"plain", [](PathGame&) {}, 0, 3, {}, 1},
        {"terrain counted", [=](PathGame& f) { f.terrain(goal, 2); }, 0, 3, with(false, true, false), 3},
        {"terrain off", [=](PathGame& f) { f.terrain(goal, 2); }, 0, 3, {}, 1},
        {"a feature cheaper than the cell makes the step free, never negative",
         [=](PathGame& f) { f.terrain(goal, -2); }, 0, 3, with(false, true, false), 0},
        {"river on the enemy goal's south side",
         [=](PathGame& f) {
             only_from_the_south(f);
             enemy_goal(f);
             river_at(f, goal, 4);
             entry(f, 14, 3);
         },
         0, 3, with(true, false, false), 4},
        {"river on the enemy start's north side",
         [=](PathGame& f) {
             only_from_the_south(f);
             enemy_start(f);
             river_at(f, start, 0);
             entry(f, 14, 3);
         },
         0, 3, with(true, false, false), 4},
        {"both rivers",
         [=](PathGame& f) {
             only_from_the_south(f);
             enemy_goal(f);
             enemy_start(f);
             river_at(f, goal, 4);
             river_at(f, start, 0);
             entry(f, 14, 3);
         },
         0, 3, with(true, false, false), 7},
        {"river of our own side",
         [=](PathGame& f) {
             river_at(f, goal, 4);
             entry(f, 14, 3);
         },
         0, 3, with(true, false, false), 1},
        {"river on the wrong side",
         [=](PathGame& f) {
             enemy_goal(f);
             river_at(f, goal, 0);
             entry(f, 14, 3);
         },
         0, 3, with(true, false, false), 1},
        {"frozen river",
         [=](PathGame& f) {
             only_from_the_south(f);
             enemy_goal(f);
             river_at(f, goal, 4);
             entry(f, 14, 3);
             weather(f, 2, 0);
         },
         0, 3, with(true, false, false), 1},
        {"mud",
         [=](PathGame& f) {
             weather(f, 1, 0);
             entry(f, 17, 2);
         },
         army, 3, with(false, true, false), 3},
        {"mud, one action point left",
         [=](PathGame& f) {
             weather(f, 1, 0);
             entry(f, 17, 2);
         },
         army, 1, with(false, true, false), 1},
        {"mud, naval unit",
         [=](PathGame& f) {
             weather(f, 1, 0);
             entry(f, 17, 2);
         },
         destroyer, 3, with(false, true, false), 1},
        {"mud entry 0 hands over to snow",
         [=](PathGame& f) {
             weather(f, 1, 2);
             entry(f, 17, 0);
             entry(f, 20, 4);
         },
         army, 3, with(false, true, false), 5},
        {"terrain replaces the weather",
         [=](PathGame& f) {
             weather(f, 1, 0);
             entry(f, 17, 2);
             f.terrain(goal, 1);
         },
         army, 3, with(false, true, false), 2},
        {"weather without a unit",
         [=](PathGame& f) {
             weather(f, 1, 0);
             entry(f, 17, 2);
         },
         0, 3, with(false, true, false), 1},
        {"weather without terrain cost",
         [=](PathGame& f) {
             weather(f, 1, 0);
             entry(f, 17, 2);
         },
         army,
         3,
         {},
         1},
        {"two opposing units", [=](PathGame& f) { enemies_next_to_goal(f, 2); }, army, 3,
         with(false, false, true), 3},
        {"one opposing unit", [=](PathGame& f) { enemies_next_to_goal(f, 1); }, army, 3,
         with(false, false, true), 1},
        {"adjacency off", [=](PathGame& f) { enemies_next_to_goal(f, 2); }, army, 3, {}, 1},
        {"adjacency out of a neutral cell",
         [=](PathGame& f) {
             enemies_next_to_goal(f, 2);
             f.held_by(start, 9);
         },
         army, 3, with(false, false, true), 1},
        {"one of them hidden by fog",
         [=](PathGame& f) {
             enemies_next_to_goal(f, 2);
             f.game->options->fog_of_war = true;
             f.game->campaign->fog_of_war_map->put(1, P{2, 3});
         },
         army, 3, with(false, false, true), 1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup(*this);
        const Ref<Unit> mover = c.unit_type == 0 ? Ref<Unit>() : unit(c.unit_type, 1, c.action_points);
        const auto record = search(*game, start, goal, mover, c.switches);
        ASSERT_EQ(record->last()->node2, goal) << c.name;
        EXPECT_EQ(record->last()->weight, c.weight) << c.name;
    }
}

TEST_F(LandPathList, TheEdgeRuleReadsTheCellLeft) {
    // Bits 7 and 12 on a land-and-water cell close the steps onto land towards N, NE and E only.
    const P from{4, 4};
    tile(from).type_id = 3;
    tile(from).edge_id = 0x1080;
    auto visited = IntegerMap::make(12, 9);
    auto costs = RealMap::make(12, 9);
    const char* open = "xxx.....";  // N, NE, E, SE, S, SW, W, NW closed?
    const P to[8] = {{4, 3}, {5, 3}, {6, 4}, {5, 4}, {4, 5}, {3, 4}, {2, 4}, {3, 3}};
    for (int32_t d = 0; d < 8; ++d) {
        EXPECT_EQ(game->listable_land_path_tile(1.0f, from, to[d], visited, costs, false, false),
                  open[d] != 'x')
            << d;
    }
    // A land-and-water cell is entered whatever the edge word of the cell left.
    tile({4, 3}).type_id = 3;
    EXPECT_TRUE(game->listable_land_path_tile(1.0f, from, {4, 3}, visited, costs, false, false));
}

TEST_F(LandPathList, FriendlyUnitsAndTheRecordFilter) {
    land_corridor(4);
    Switches avoid;
    avoid.avoid_friendly = true;
    // A unit of neither side is passed, but it and the cell after it go unrecorded.
    place(army, 9, {4, 4});
    EXPECT_EQ(text(search(*game, {4, 6}, {4, 2}, {}, avoid)), "4,6>4,6:0 4,6>4,5:1 4,3>4,2:4");
    // An enemy is passed and recorded.
    place(army, 2, {4, 4});
    EXPECT_EQ(text(search(*game, {4, 6}, {4, 2}, {}, avoid)),
              "4,6>4,6:0 4,6>4,5:1 4,5>4,4:2 4,4>4,3:3 4,3>4,2:4");
    // A friendly unit closes the corridor; without the switch it is walked through.
    place(army, 1, {4, 4});
    EXPECT_EQ(text(search(*game, {4, 6}, {4, 2}, {}, avoid)), "4,6>4,6:0 4,6>4,5:1 4,6>4,7:1");
    EXPECT_EQ(text(search(*game, {4, 6}, {4, 2})), "4,6>4,6:0 4,6>4,5:1 4,5>4,4:2 4,4>4,3:3 4,3>4,2:4");
}

TEST_F(LandPathList, AnUnreachableGoalTakesUpTheWholeInnerArea) {
    water({8, 4});
    const auto record = search(*game, {4, 3}, {8, 4});
    EXPECT_EQ(first_edge_of(record, {8, 4}), nullptr);
    std::set<std::pair<int32_t, int32_t>> inner;
    for (int32_t x = 1; x <= 10; ++x)
        for (int32_t y = x % 2 == 0 ? 1 : 0; y <= 7; ++y)
            if (P{x, y} != P{8, 4}) inner.insert({x, y});
    EXPECT_EQ(taken_up(record), inner);
    // A goal on the border is never taken up either.
    EXPECT_EQ(first_edge_of(search(*game, {4, 3}, {0, 3}), {0, 3}), nullptr);
}

TEST_F(LandPathList, NegativeCostsEndTheSearch) {
    // Free cells, cheaper roads and sinks of -5 would lower each other's costs for ever.
    for (const Ref<Tile>& t : game->campaign->tile_map->cells()) t->movement_cost = 0;
    for (int32_t x = 2; x <= 8; ++x) {
        terrain({x, 3}, -5);
        road({x, 4}, 0xff);
    }
    water({9, 6});
    Switches s;
    s.terrain = true;
    s.roads = true;
    const auto record = search(*game, {4, 2}, {9, 6}, {}, s);
    EXPECT_EQ(first_edge_of(record, {9, 6}), nullptr);
    for (const Ref<MapEdge>& e : *record) EXPECT_GE(e->weight, 0.0f);
}

TEST_F(LandPathList, AFailurePassesOnWithEveryRoutineNamed) {
    EXPECT_ANY_THROW(search(*game, {40, 3}, {4, 3}));
    EXPECT_EQ(log(), std::vector<std::string>{"calculate_land_path_list"});
    // A cell without a tile fails the step test, then the search.
    game->campaign->tile_map->put(Ref<Tile>(), P{4, 2});
    EXPECT_ANY_THROW(game->listable_land_path_tile(1.0f, {4, 3}, {4, 2}, IntegerMap::make(12, 9),
                                                   RealMap::make(12, 9), false, false));
    EXPECT_EQ(log().back(), "listable_land_path_tile");
}

}  // namespace
}  // namespace qz7::testing
