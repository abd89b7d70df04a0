// The movement range of a unit: step costs by terrain, roads, weather, rivers and zones of control,
// the record tests of flying units and paratroops, the one-step fallback and the list's shape.
#include <cmath>

#include "tests/engine/movement/movement_fixture.h"

namespace qz7::testing {
namespace {

// Checks the edge record that comes back for a unit on a small map: which tiles it lists, at what
// weight and in which order. A test shapes the map and the country relations first, then places a
// unit and asks for its range, because the range is worked out from the game as it stands at that
// call. The step costs are driven by a table, while the later tests build their own maps for
// routes, blocking units, flyers, paratroops, ships and the one-step fallback. A weight of -1
// stands for a tile that no edge of the record reaches.
class MovementRange : public MovementGame {};

struct CostCase {
    const char* name;
    // Runs on a fresh game before the corps is placed. A plain function pointer is enough because
    // the lambdas in the table capture nothing.
    void (*setup)(MovementGame&);
    int32_t action_points;
    float weight;  // of the tile east of the corps, -1 when out of reach
};

// A corps at (6, 6) steps east onto (8, 6); every route into (8, 6) pays what (8, 6) costs.
const CostCase cost_cases[] = {
    {"open ground", [](MovementGame&) {}, 10, 1},
    {"tile cost", [](MovementGame& g) { g.tile({8, 6}).movement_cost = 2; }, 10, 2},
    {"action points exactly the cost", [](MovementGame& g) { g.tile({8, 6}).movement_cost = 2; }, 2, 2},
    {"one point short", [](MovementGame& g) { g.tile({8, 6}).movement_cost = 2; }, 1, -1},
    {"terrain adds its cost", [](MovementGame& g) { g.terrain({8, 6}, 2); }, 10, 3},
    {"impassable terrain", [](MovementGame& g) { g.terrain({8, 6}, -1); }, 10, -1},
    {"road towards the mover takes the place of terrain",
     [](MovementGame& g) {
         // Without the road the step would cost 1 + 2 = 3. The road step costs just under a point
         // and its weight is rounded up to 1.
         g.terrain({8, 6}, 2);
         g.road({8, 6}, 0xff);
     },
     10, 1},
    {"road along another side does nothing",
     [](MovementGame& g) {
         g.terrain({8, 6}, 2);
         // Only one side of the tile carries the road here, and not the side the corps comes from,
         // so the terrain is charged in full: 1 + 2 = 3.
         g.road({8, 6}, 1 << 2);
     },
     10, 3},
    {"mud",
     [](MovementGame& g) {
         // The first argument sets the primary weather and the second the secondary; each kind is
         // priced by its own cost entry. Here primary 1 reads entry 17: 1 + 2 = 3.
         g.weather_zone(1, 0);
         g.cost_entry(17, 2);
     },
     10, 3},
    {"frozen ground",
     [](MovementGame& g) {
         g.weather_zone(2, 0);
         g.cost_entry(18, 3);
     },
     10, 4},
    {"rain or fog",
     [](MovementGame& g) {
         g.weather_zone(0, 1);
         g.cost_entry(19, 2);
     },
     10, 3},
    {"snow",
     [](MovementGame& g) {
         g.weather_zone(0, 2);
         g.cost_entry(20, 4);
     },
     10, 5},
    {"sandstorms",
     [](MovementGame& g) {
         g.weather_zone(0, 3);
         g.cost_entry(21, 5);
     },
     10, 6},
    {"a weather rule worth nothing passes on to the next",
     [](MovementGame& g) {
         // Primary 1 finds entry 17 at 0, so secondary 2 is tried and entry 20 is charged: 1 + 3 =
         // 4.
         g.weather_zone(1, 2);
         g.cost_entry(17, 0);
         g.cost_entry(20, 3);
     },
     10, 4},
    {"weather option off",
     [](MovementGame& g) {
         g.weather_zone(1, 0);
         g.cost_entry(17, 2);
         // Has to come after weather_zone(), which switches the option on.
         g.game->options->weather = false;
     },
     10, 1},
    {"a unit on its last point pays no weather",
     [](MovementGame& g) {
         // With the mud charged the step would cost 3 and be out of reach; at one action point it
         // costs the bare 1.
         g.weather_zone(1, 0);
         g.cost_entry(17, 2);
     },
     1, 1},
    {"terrain comes before weather",
     [](MovementGame& g) {
         // Only one of the two surcharges applies: 1 + 2 = 3 for the terrain, not 8 with the mud
         // added.
         g.terrain({8, 6}, 2);
         g.weather_zone(1, 0);
         g.cost_entry(17, 5);
     },
     10, 3},
    {"river crossing into enemy ground",
     [](MovementGame& g) {
         // The crossing is charged because the tile entered is held by an enemy: 1 + 3 = 4. The
         // next case has the same river in own ground and pays 1.
         g.war();
         g.held_by({8, 6}, 2);
         g.river({8, 6}, 0xff);
         g.cost_entry(14, 3);
     },
     10, 4},
    {"river in own ground",
     [](MovementGame& g) {
         g.river({8, 6}, 0xff);
         g.cost_entry(14, 3);
     },
     10, 1},
    {"frozen river",
     [](MovementGame& g) {
         g.war();
         g.held_by({8, 6}, 2);
         g.river({8, 6}, 0xff);
         g.cost_entry(14, 3);
         // Neither weather kind is set; the zone value 1 alone lifts the crossing cost, so 4
         // becomes 1.
         g.weather_zone(0, 0).zone = 1;
     },
     10, 1},
    {"rivers on both banks of the edge both count",
     [](MovementGame& g) {
         // The start tile is enemy-held too, so its river is charged along with the one on the
         // tile entered: 1 + 3 + 3 = 7.
         g.war();
         g.held_by({6, 6}, 2);
         g.held_by({8, 6}, 2);
         g.river({6, 6}, 0xff);
         g.river({8, 6}, 0xff);
         g.cost_entry(14, 3);
     },
     10, 7},
    {"zone of control of two enemy units",
     [](MovementGame& g) {
         // The enemies stand north and south of (8, 6). Two neighbours at war with the mover make
         // the zone: 1 + 2 = 3.
         g.war();
         g.place(2, 2, {8, 5});
         g.place(2, 2, {8, 7});
         g.cost_entry(15, 2);
     },
     10, 3},
    {"one enemy unit is no zone of control",
     [](MovementGame& g) {
         g.war();
         g.place(2, 2, {8, 5});
         g.cost_entry(15, 2);
     },
     10, 1},
    {"units of a country not at war hold no zone",
     [](MovementGame& g) {
         g.place(2, 2, {8, 5});
         g.place(2, 2, {8, 7});
         g.cost_entry(15, 2);
     },
     10, 1},
    {"a hidden unit next to the tile hides the zone",
     [](MovementGame& g) {
         g.war();
         g.place(2, 2, {8, 5});
         g.place(2, 2, {8, 7});
         // The two visible enemies alone would still make the step cost 3. The hidden one to the
         // east of the tile brings it down to 1.
         g.place(2, 2, {10, 6});
         g.cost_entry(15, 2);
         g.fog_on();
         g.hide({10, 6});
     },
     10, 1},
};

TEST_F(MovementRange, StepCostsByTerrainWeatherRoadsRiversAndZonesOfControl) {
    for (const CostCase& c : cost_cases) {
        // The fixture is set up again for each row, since the terrain, weather, wars and units of
        // one case would otherwise leak into the next.
        SetUp();
        c.setup(*this);
        auto corps = place(2, 1, {6, 6}, c.action_points);
        // A corps with base points may get the one-step fallback, yet the row that is one point
        // short still expects -1: its other neighbours cost 1 and are within reach, so it is not
        // boxed in.
        corps->combat_target_info->ap = 3;
        EXPECT_EQ(weight(range(corps, {6, 6}), {8, 6}), c.weight) << c.name;
    }
    EXPECT_TRUE(log().empty());
}

TEST_F(MovementRange, RoadStepsCostLessThanAPointAndRoundUp) {
    // The east neighbour of a tile lies two columns over, hence the step of 2.
    for (int32_t x = 8; x <= 14; x += 2) {
        terrain({x, 6}, 1);
        road({x, 6}, 0xff);
    }
    auto corps = place(2, 1, {6, 6}, 3);
    const auto record = range(corps, {6, 6});
    // Three road steps cost 2.97 and fit three points; off the road a step costs 2.
    EXPECT_EQ(weight(record, {12, 6}), 3);
    // A fourth road step would bring the sum to 3.96, over the three points.
    EXPECT_EQ(weight(record, {14, 6}), -1);
    EXPECT_EQ(weight(record, {8, 6}), 1);
    EXPECT_EQ(weight(record, {6, 4}), 2);
    for (const Ref<MapEdge>& e : *record) EXPECT_EQ(e->weight, std::ceil(e->weight));
}

TEST_F(MovementRange, StartComesFirstAndEveryTileWithinReachFollows) {
    auto corps = place(2, 1, {6, 6}, 2);
    const auto record = range(corps, {6, 6});
    EXPECT_EQ(text(record).substr(0, 10), "6,6>6,6:0 ");
    // On open ground of cost 1 two points reach exactly the tiles two steps away or nearer.
    for (int32_t x = 1; x < 19; ++x) {
        for (int32_t y = 1; y < 15; ++y) {
            // The start is covered as well: its distance is 0 and so is its weight.
            const float steps = game->calculate_distance_between_positions({6, 6}, {x, y});
            EXPECT_EQ(weight(record, {x, y}), steps <= 2.0f ? steps : -1.0f) << x << ',' << y;
        }
    }
    for (const Ref<MapEdge>& e : *record) EXPECT_FALSE(walk_back(record, {6, 6}, e->node2).empty());
    EXPECT_TRUE(game->moveable_unit(record));
}

// Tiles are expanded in the order they were found, not by cost, so (10, 6) is first taken through
// (8, 6) at 9 + 1 = 10. The long way then arrives at 6, and being strictly cheaper it adds another
// edge while the old one stays in the record. Code that reads only the first edge of a tile
// therefore sees 10, not 6.
TEST_F(MovementRange, ACheaperRouteFoundAfterATileWasTakenGivesItASecondEdge) {
    // Two ways over the sea: a short one through a dear tile and a long cheap one.
    surface_map(20, 16, 2);
    for (P p : {P{6, 6}, P{8, 6}, P{10, 6}, P{6, 7}, P{6, 8}, P{8, 8}, P{10, 8}, P{10, 7}}) land(p);
    tile({8, 6}).movement_cost = 9;
    auto corps = place(2, 1, {6, 6}, 10);
    const auto record = range(corps, {6, 6});
    EXPECT_EQ(text(record),
              "6,6>6,6:0 6,6>8,6:9 6,6>6,7:1 8,6>10,6:10 6,7>6,8:2 6,8>8,8:3 8,8>10,8:4 10,8>10,7:5 10,7>10,6:6");
    // The walk-back follows the first edge of a tile.
    EXPECT_EQ(walk_back(record, {6, 6}, {10, 6}), (std::vector<P>{{6, 6}, {8, 6}, {10, 6}}));
}

TEST_F(MovementRange, ExcludedTilesAreNeverEntered) {
    auto corps = place(2, 1, {6, 6}, 3);
    auto excluded = positions({{8, 6}, {7, 6}});
    const auto record = game->calculate_unit_movement_range_list(corps, {6, 6}, excluded);
    EXPECT_FALSE(reaches(record, {8, 6}));
    EXPECT_FALSE(reaches(record, {7, 6}));
    EXPECT_TRUE(reaches(record, {10, 6}));  // round them
    EXPECT_TRUE(excluded->after());
    // An excluded start is still where the flood begins.
    const auto from_excluded = game->calculate_unit_movement_range_list(corps, {6, 6}, positions({{6, 6}}));
    EXPECT_EQ(text(from_excluded).substr(0, 10), "6,6>6,6:0 ");
    EXPECT_EQ(weight(from_excluded, {8, 6}), 1);
}

// Ten points are plenty for this 8 x 6 map, so the bounds are what limits the range. Columns 0 and
// 7 and row 5 are frame, but row 0 is frame only in even columns.
TEST_F(MovementRange, FramesStayOutUnlessTheUnitStandsOnThem) {
    surface_map(8, 6, 1);
    auto corps = place(2, 1, {2, 2}, 10);
    const auto record = range(corps, {2, 2});
    for (const Ref<MapEdge>& e : *record) {
        EXPECT_GT(e->node2.x, 0);
        EXPECT_LT(e->node2.x, 7);
        EXPECT_LT(e->node2.y, 5);
        if (e->node2.x % 2 == 0) {
            EXPECT_GT(e->node2.y, 0);
        }
    }
}

TEST_F(MovementRange, UnitsInTheWay) {
    war();
    auto corps = place(2, 1, {6, 6}, 2);
    place(2, 1, {8, 6});
    place(2, 2, {6, 4});
    ally(3, 0);
    place(2, 3, {5, 6});
    const auto record = range(corps, {6, 6});
    // A friendly unit is passed through and listed, an enemy or neutral one stops the step.
    EXPECT_TRUE(reaches(record, {8, 6}));
    // Two points reach (10, 6) only through (8, 6), so this shows that the friendly unit's tile is
    // really crossed.
    EXPECT_TRUE(reaches(record, {10, 6}));
    EXPECT_FALSE(reaches(record, {6, 4}));
    EXPECT_FALSE(reaches(record, {5, 6}));
    // Hiding the enemy has its effect only with the fog option on; the range then lists the tile
    // as if it were empty.
    fog_on();
    hide({6, 4});
    EXPECT_TRUE(reaches(range(corps, {6, 6}), {6, 4}));
}

TEST_F(MovementRange, FlyingUnitsCrossEverythingButComeDownOnlyWhereTheyMay) {
    war();
    auto fleet = place<AirFleet>(13, 1, {6, 6}, 2);
    water({8, 6});
    terrain({6, 4}, -1);
    place(2, 1, {7, 6});
    held_by({5, 6}, 2);
    tile({6, 7}).movement_cost = 5;
    const auto record = range(fleet, {6, 6});
    EXPECT_FALSE(reaches(record, {8, 6}));
    EXPECT_FALSE(reaches(record, {6, 4}));
    EXPECT_FALSE(reaches(record, {7, 6}));
    EXPECT_FALSE(reaches(record, {5, 6}));
    EXPECT_EQ(weight(record, {6, 7}), 1);  // a flat point a step
    EXPECT_EQ(weight(record, {10, 6}), 2);  // over the water
    // The edge starts at a tile that is not itself listed: a flyer's route may cross places where
    // it cannot come down, so node1 need not appear as the node2 of another edge.
    EXPECT_EQ(first_edge_of(record, {10, 6})->node1, (P{8, 6}));
    weather(true, 1);
    EXPECT_EQ(range(fleet, {6, 6})->count(), 1);  // rain everywhere: only its own tile
    // Airships fly while the campaign does not treat them as ground units.
    weather(false, 0);
    auto airships = unit(11, 1, 2);
    EXPECT_FALSE(reaches(range(airships, {6, 6}), {8, 6}));
    EXPECT_EQ(weight(range(airships, {6, 6}), {6, 7}), 1);
    game->campaign->tuvo = true;
    // Treated as a ground unit, the airship pays the tile's cost of 5 and has only 2 points.
    EXPECT_EQ(weight(range(airships, {6, 6}), {6, 7}), -1);
}

TEST_F(MovementRange, ParatroopsComeDownOnEnemyGroundAndOnHiddenEnemies) {
    war();
    auto para = place<Paratroops>(6, 1, {6, 6}, 2);
    para->prepared = true;
    held_by({8, 6}, 2);
    place(2, 2, {8, 6});
    held_by({6, 8}, 2);
    ally(3, 0);
    held_by({6, 4}, 3);
    // Enemy ground is open to the drop, as (6, 8) shows, but a visible enemy unit on the tile
    // closes it.
    EXPECT_FALSE(reaches(range(para, {6, 6}), {8, 6}));
    EXPECT_TRUE(reaches(range(para, {6, 6}), {6, 8}));
    EXPECT_FALSE(reaches(range(para, {6, 6}), {6, 4}));  // neutral ground
    fog_on();
    hide({8, 6});
    EXPECT_TRUE(reaches(range(para, {6, 6}), {8, 6}));
    // Not yet readied, they walk and pay the ground's costs.
    tile({6, 7}).movement_cost = 2;
    EXPECT_EQ(weight(range(para, {6, 6}), {6, 7}), 1);
    para->prepared = false;
    EXPECT_EQ(weight(range(para, {6, 6}), {6, 7}), 2);
}

TEST_F(MovementRange, FortifyingEngineersGetNothingAndNoFallback) {
    auto engineers = place<Engineers>(5, 1, {6, 6}, 1);
    engineers->combat_target_info->ap = 3;
    engineers->fortification_start_date = Date{};
    const auto record = range(engineers, {6, 6});
    // Not even the start edge is listed, so callers cannot count on a first element. An empty
    // record still counts as moveable below, unlike one that holds only the start.
    EXPECT_TRUE(record->is_empty());
    EXPECT_TRUE(game->moveable_unit(record));
}

TEST_F(MovementRange, BoxedInGroundUnitsFallBackToOneStep) {
    war();
    cost_entry(15, 5);
    // Each neighbour now costs 4 against 2 action points, so the ordinary flood gets nowhere and
    // only the fallback can offer a step.
    for (P p : {P{7, 5}, P{7, 6}, P{5, 6}, P{5, 5}, P{6, 5}, P{8, 6}, P{6, 7}, P{4, 6}}) tile(p).movement_cost = 4;
    auto corps = place(2, 1, {6, 6}, 2);
    place(2, 1, {8, 6});
    // Two enemies make a zone of control of (6, 5).
    place(2, 2, {6, 4});
    place(2, 2, {7, 4});
    corps->combat_target_info->ap = 0;
    EXPECT_EQ(text(range(corps, {6, 6})), "6,6>6,6:0");  // no base points: no fallback
    corps->combat_target_info->ap = 3;
    // Free neighbours outside the zone of control, in walk order; the friendly unit's tile is crossed
    // but not offered.
    EXPECT_EQ(text(range(corps, {6, 6})), "6,6>6,6:0 6,6>7,5:1 6,6>7,6:1 6,6>5,6:1 6,6>5,5:1 6,6>6,7:1 6,6>4,6:1");
    // The fallback lists tiles of cost 4 at weight 1 and leaves the unit's own points as they
    // were.
    EXPECT_EQ(corps->action_points, 2);
    corps->action_points = 0;
    EXPECT_FALSE(game->moveable_unit(range(corps, {6, 6})));
    // Flying units never fall back.
    auto fleet = unit<AirFleet>(13, 1, 2);
    fleet->combat_target_info->ap = 3;
    for (const Ref<Tile>& t : game->campaign->tile_map->cells()) t->type_id = 2;
    tile({6, 6}).type_id = 1;
    // Ranges have already been computed on this game and the loop changed the cells directly, so
    // the game is told before the next one.
    game->movement_state_changed();
    EXPECT_EQ(range(fleet, {6, 6})->count(), 1);
}

TEST_F(MovementRange, NavalUnitsPayOnePerStepAndNeverTheWeather) {
    surface_map(20, 16, 2);
    auto cruiser = place(17, 1, {6, 6}, 2);
    tile({8, 6}).movement_cost = 5;
    weather_zone(1, 2);
    cost_entry(20, 3);
    const auto record = range(cruiser, {6, 6});
    // Neither the tile's cost of 5 nor the snow entry of 3 is charged.
    EXPECT_EQ(weight(record, {8, 6}), 1);
    EXPECT_EQ(weight(record, {10, 6}), 2);
    land({6, 8});
    EXPECT_FALSE(reaches(range(cruiser, {6, 6}), {6, 8}));
}

TEST_F(MovementRange, FailuresAreLoggedAndPassedOn) {
    auto corps = place(2, 1, {6, 6}, 2);
    missing_tile({8, 6});
    EXPECT_ANY_THROW(range(corps, {6, 6}));
    EXPECT_EQ(log().back(), "calculate_unit_movement_range_list");
    // A null list of excluded tiles is an error, not a short form for an empty one.
    EXPECT_ANY_THROW(game->calculate_unit_movement_range_list(corps, {6, 6}, Ref<PositionList>()));
    EXPECT_ANY_THROW(game->moveable_unit(Ref<EdgeRecord>()));
    EXPECT_EQ(log().back(), "moveable_unit");
}

// A tile is entered again only by a strictly cheaper route. If -3 were summed as it stands, each
// trip round a ring of tiles would be cheaper than the last and the flood would not end. With the
// weights held at 0 no second visit is cheaper.
TEST_F(MovementRange, NegativeCostsOfADamagedCampaignCannotLoopForEver) {
    for (const Ref<Tile>& t : game->campaign->tile_map->cells()) t->movement_cost = -3;
    auto corps = place(2, 1, {6, 6}, 2);
    const auto record = range(corps, {6, 6});
    EXPECT_GT(record->count(), 1);
    for (const Ref<MapEdge>& e : *record) EXPECT_EQ(e->weight, 0.0f);
}

}  // namespace
}  // namespace qz7::testing
