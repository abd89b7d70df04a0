// The computer's movement ranges: enemy units as it estimates them, and its ships in whole-number
// costs with the switches that keep them away from enemy resources and ships.
#include "tests/engine/movement/movement_fixture.h"

namespace qz7::testing {
namespace {

class EnemyEstimate : public MovementGame {
  public:
    void SetUp() override {
        MovementGame::SetUp();
        war();
        // This 2 is what the zone tests below show as a surcharge: a step of 1 becomes 3.
        cost_entry(15, 2);
    }
};

TEST_F(EnemyEstimate, WeatherCostsNothingButStillGroundsFlyers) {
    auto enemy = place(2, 2, {6, 6}, 5);
    weather_zone(1, 2);
    cost_entry(17, 3);
    cost_entry(20, 3);
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 1);
    EXPECT_EQ(weight(range(enemy, {6, 6}), {8, 6}), 4);  // ranged as a unit of its own side it pays the mud
    auto fleet = place<AirFleet>(13, 2, {10, 10}, 3);
    // The single edge is the start's own, so bad weather leaves the fleet nowhere to go even in
    // the estimate.
    EXPECT_EQ(estimate(fleet, {10, 10})->count(), 1);
    // A frozen river adds nothing either.
    weather_zone(0, 0).zone = 1;
    held_by({8, 6}, 1);
    river({8, 6}, 0xff);
    cost_entry(14, 3);
    // The floods keep what they learned of the map, so a weather zone written directly has to be
    // reported before the next estimate.
    game->movement_state_changed();
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 1);
}

TEST_F(EnemyEstimate, ZonesOfControlOfTheSideToMove) {
    auto enemy = place(2, 2, {6, 6}, 5);
    place(2, 1, {8, 5});
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 1);
    // {8, 6} lies between {8, 5} and {8, 7}. One corps beside it costs nothing extra; the second
    // closes the zone and the step costs 1 + 2 = 3.
    place(2, 1, {8, 7});
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 3);
    // No war test: a country of the side to move at peace with the enemy holds the zone as well.
    ally(4, 1);
    game->movement_state_changed();
    place(2, 4, {8, 7});
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 3);
    country(4).mobilization = 50;
    game->movement_state_changed();
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 1);
    place(2, 1, {8, 7});
    fog_on();
    place(2, 2, {10, 6});
    // Both flanking corps still stand, yet a hidden corps of the enemy's own side next to {8, 6}
    // brings the step back to 1.
    hide({10, 6});
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 1);
    // The enemy's own units hold no zone against it.
    place(2, 2, {8, 5});
    place(2, 2, {8, 7});
    game->campaign->fog_of_war_map->put(0, {10, 6});
    game->movement_state_changed_at({10, 6});
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 1);
    country(2).mobilization = 50;
    game->movement_state_changed();
    place(2, 1, {8, 5});
    place(2, 1, {8, 7});
    EXPECT_EQ(weight(estimate(enemy, {6, 6}), {8, 6}), 1);
}

TEST_F(EnemyEstimate, ParatroopsComeDownOnGroundOfTheSideToMove) {
    auto para = place<Paratroops>(6, 2, {6, 6}, 2);
    para->prepared = true;
    held_by({6, 6}, 2);
    place(2, 1, {8, 6});
    EXPECT_FALSE(reaches(estimate(para, {6, 6}), {8, 6}));
    fog_on();
    hide({8, 6});
    EXPECT_TRUE(reaches(estimate(para, {6, 6}), {8, 6}));
    held_by({8, 6}, 2);
    EXPECT_FALSE(reaches(estimate(para, {6, 6}), {8, 6}));
    // Held by the side to move and owned by a fully mobilized country: no war needed.
    game->campaign->country_array->item(1)->belligerence_list->wipe_out();
    game->campaign->country_array->item(2)->belligerence_list->wipe_out();
    EXPECT_TRUE(reaches(estimate(para, {6, 6}), {6, 8}));
    country(1).mobilization = 50;
    EXPECT_FALSE(reaches(estimate(para, {6, 6}), {6, 8}));
}

TEST_F(EnemyEstimate, BoxedInUnitsFallBackOutsideTheZonesOfTheSideToMove) {
    // With a tile cost of 4 against 3 base and 2 action points no neighbour can be entered
    // normally, which brings the fallback into play at a cost of 1 each. {6, 5} is left out
    // because it touches both corps at {6, 4} and {7, 4}; {7, 5} touches only the second and stays
    // in.
    for (P p : {P{7, 5}, P{7, 6}, P{5, 6}, P{5, 5}, P{6, 5}, P{8, 6}, P{6, 7}, P{4, 6}}) tile(p).movement_cost = 4;
    for (P p : {P{7, 5}, P{7, 6}, P{5, 6}, P{5, 5}, P{6, 5}, P{8, 6}, P{6, 7}, P{4, 6}}) held_by(p, 2);
    held_by({6, 6}, 2);
    auto enemy = place(2, 2, {6, 6}, 2);
    enemy->combat_target_info->ap = 3;
    place(2, 1, {6, 4});
    place(2, 1, {7, 4});
    EXPECT_EQ(text(estimate(enemy, {6, 6})),
              "6,6>6,6:0 6,6>7,5:1 6,6>7,6:1 6,6>5,6:1 6,6>5,5:1 6,6>8,6:1 6,6>6,7:1 6,6>4,6:1");
    // An empty log means that no routine failed on the way; failures are what put names into it.
    EXPECT_EQ(log(), std::vector<std::string>{});
}

class NavalRange : public MovementGame {
  public:
    void SetUp() override {
        surface_map(20, 16, 2);
        war();
        cost_entry(15, 2);
        costs = IntegerMap::make(game->map_width, game->map_height);
        visited = IntegerMap::make(game->map_width, game->map_height);
    }
    // naval runs the whole flood, while step asks the rule about one move and hands it the
    // fixture's costs and visited grids, so a test can set the state a flood would have reached.
    Ref<EdgeRecord> naval(const Ref<Unit>& u, P at, bool resources = false, bool seen = false, bool hidden = false) {
        return game->calculate_unit_movement_range_list_for_ai_naval_units(u, at, resources, seen, hidden);
    }
    bool step(const Ref<Unit>& u, P start, P from, P to, bool resources, bool seen, bool hidden) {
        return game->queueable_unit_movement_tile_for_naval_units(u, 1, start, from, to, costs, visited, resources,
                                                                  seen, hidden);
    }
    void enemy_coast(P at) {
        land(at);
        tile(at).country_id = 2;
        held_by(at, 2);
    }
    Ref<IntegerMap> costs;
    Ref<IntegerMap> visited;
};

TEST_F(NavalRange, WholeCostsAndEveryTakenTileRecorded) {
    auto cruiser = place(17, 1, {6, 6}, 2);
    const auto record = naval(cruiser, {6, 6});
    EXPECT_EQ(text(record).substr(0, 10), "6,6>6,6:0 ");
    EXPECT_EQ(weight(record, {10, 6}), 2);
    // Each tile costs the ship 1, so {12, 6} at three steps is beyond its 2 points, and -1 stands
    // for no edge.
    EXPECT_EQ(weight(record, {12, 6}), -1);
    // The start is recorded even when nothing around can be entered.
    for (Direction d : walk_order) land(neighbour({6, 6}, d));
    EXPECT_EQ(text(naval(cruiser, {6, 6})), "6,6>6,6:0");
    // A unit that is not a ship pays the tiles' costs.
    surface_map(20, 16, 2);
    tile({8, 6}).movement_cost = 3;
    auto corps = unit(2, 1, 5);
    EXPECT_EQ(weight(naval(corps, {6, 6}), {8, 6}), 3);
    EXPECT_EQ(weight(naval(unit(17, 1, 5), {6, 6}), {8, 6}), 1);
}

TEST_F(NavalRange, ZonesOfControlOfTwoEnemyShips) {
    auto cruiser = place(17, 1, {6, 6}, 3);
    place(17, 2, {8, 5});
    EXPECT_EQ(weight(naval(cruiser, {6, 6}), {8, 6}), 1);
    place(17, 2, {8, 7});
    EXPECT_EQ(weight(naval(cruiser, {6, 6}), {8, 6}), 3);
    fog_on();
    place(18, 2, {10, 6});
    hide({10, 6});
    EXPECT_EQ(weight(naval(cruiser, {6, 6}), {8, 6}), 1);
    // Fog goes off again so that the hidden ship no longer lifts the zone and the 1 below comes
    // from the ship's own half-mobilized country.
    game->options->fog_of_war = false;
    country(1).mobilization = 50;
    game->movement_state_changed();
    EXPECT_EQ(weight(naval(cruiser, {6, 6}), {8, 6}), 1);
}

TEST_F(NavalRange, FramesAreReachedOnlyAlongTheStartsOwnLine) {
    auto cruiser = place(17, 1, {0, 6}, 2);
    const auto record = naval(cruiser, {0, 6});
    EXPECT_TRUE(reaches(record, {0, 4}));
    EXPECT_TRUE(reaches(record, {0, 8}));
    EXPECT_FALSE(reaches(record, {19, 6}));
    // Column 0 may be entered from column 0 alone: a ship that starts on the frame moves up and
    // down it, but no path comes back onto it from inside.
    for (const Ref<MapEdge>& e : *record) {
        if (e->node2.x == 0) {
            EXPECT_EQ(e->node1.x, 0);
        }
    }
    // Ten points would suffice for the frame: column 0 is 3 steps off, column 19 is 7 and row 15
    // is 9. Its absence is therefore the rule's doing and not a lack of points.
    auto inside = place(17, 1, {6, 6}, 10);
    const auto wide = naval(inside, {6, 6});
    for (const Ref<MapEdge>& e : *wide) {
        EXPECT_GT(e->node2.x, 0);
        EXPECT_LT(e->node2.x, 19);
        EXPECT_LT(e->node2.y, 15);
    }
}

TEST_F(NavalRange, ResourceSwitchWhileTheStartIsUnspotted) {
    auto cruiser = unit(17, 1);
    enemy_coast({8, 5});
    resource(4, {8, 5})->type_id = 1;
    EXPECT_TRUE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, true, false, false));
    // The resource switch reads the start's value in the AI fog map: with 1 there, the tile beside
    // an enemy-held resource is refused. The other two switches leave such a tile alone.
    game->campaign->ai_fog_of_war_map->put(1, {6, 6});
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, true, false, false));
    EXPECT_TRUE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, true, true));
    // Control decides, not ownership: the tile still belongs to country 2, but once held by
    // country 1 it no longer keeps the ship away.
    held_by({8, 5}, 1);
    EXPECT_TRUE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, true, false, false));
}

TEST_F(NavalRange, ShipSwitchesBySpottedAndHiddenEnemyShips) {
    auto cruiser = unit(17, 1);
    place(17, 1, {8, 5});
    EXPECT_TRUE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, true, true));  // friendly ships never
    place(17, 2, {8, 5});
    game->campaign->fog_of_war_map->put(2, {8, 5});
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, true, false));
    EXPECT_TRUE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, false, true));
    game->campaign->fog_of_war_map->put(3, {8, 5});
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, true, false));
    // Hiding swaps the roles of the two switches: an enemy ship with fog value 2 or 3 triggers the
    // seen switch, a hidden one the hidden switch, and neither reacts to the other's case.
    hide({8, 5});
    EXPECT_TRUE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, true, false));
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, false, true));
    // The switches reach the step rule through the flood.
    auto ship = place(17, 1, {6, 6}, 2);
    EXPECT_FALSE(reaches(naval(ship, {6, 6}, false, false, true), {8, 6}));
    EXPECT_TRUE(reaches(naval(ship, {6, 6}), {8, 6}));
}

TEST_F(NavalRange, TheNavalBranchWithIntegerCosts) {
    auto cruiser = unit(17, 1, 3);
    costs->put(1, {6, 6});
    land({8, 6});
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, false, false));
    enemy_coast({8, 6});
    tile({8, 6}).type_id = 3;
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, false, false));
    water({8, 6});
    auto port = resource(0, {8, 6});
    held_by({8, 6}, 2);
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, false, false));
    port->strength = 0;
    EXPECT_TRUE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, false, false));
    // Inclusive action points, strictly cheaper revisits.
    EXPECT_TRUE(game->queueable_unit_movement_tile_for_naval_units(cruiser, 2, {6, 6}, {6, 6}, {8, 6}, costs, visited,
                                                                   false, false, false));
    // The start already cost 1 and the ship has 3 points: a step of 2 uses them up exactly and
    // passes, a step of 3 would need 4.
    EXPECT_FALSE(game->queueable_unit_movement_tile_for_naval_units(cruiser, 3, {6, 6}, {6, 6}, {8, 6}, costs,
                                                                    visited, false, false, false));
    visited->put(1, {8, 6});
    costs->put(2, {8, 6});
    // The new total is 1 + 1 = 2. Against a recorded 2 that is no gain and the visited tile is
    // refused; against 3 it is taken again.
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, false, false));
    costs->put(3, {8, 6});
    EXPECT_TRUE(step(cruiser, {6, 6}, {6, 6}, {8, 6}, false, false, false));
    missing_tile({10, 6});
    EXPECT_ANY_THROW(step(cruiser, {6, 6}, {8, 6}, {10, 6}, false, false, false));
    EXPECT_EQ(log().back(), "queueable_unit_movement_tile_for_naval_units");
}

}  // namespace
}  // namespace qz7::testing
