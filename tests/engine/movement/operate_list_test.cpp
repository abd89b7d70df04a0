// Operate lists and their step rules: where a unit may be operated to, in the order the callers rely on.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

class Operate : public RangeGame {
  public:
    Ref<Resource> town(int32_t id, P at, int32_t strength = 10) {
        auto r = resource(id, at);
        r->strength = strength;
        return r;
    }
    void rail(P at, int32_t edge_id) { game->campaign->rail_map->put(overlay(0, edge_id), at); }
    std::string player(P at) { return text(game->calculate_unit_operate_list(at)); }
    std::string event(P at) { return text(game->calculate_unit_event_operate_list(at)); }
    // An Axis major that shares the Axis major's war on the Allied one, so its ground counts as the
    // Axis side's.
    void axis_partner(int32_t id, bool is_cooperative, int32_t cooperative_flag) {
        ally(id, 1);
        country(id).cooperative = is_cooperative;
        country(id).cooperative_flag = cooperative_flag;
        at_war(1, 2);
        at_war(id, 2);
    }
    Campaign& campaign() { return *game->campaign; }
};

TEST_F(Operate, UnitInItsTownGetsTheFreeTilesAroundIt) {
    place<LandUnit>(2, 1, {6, 6});
    town(4, {6, 6});
    place<LandUnit>(2, 1, {7, 6});  // the SE neighbour is taken
    EXPECT_EQ(player({6, 6}), "7,5 5,6 5,5 6,5 8,6 6,7 4,6");
    EXPECT_EQ(event({6, 6}), "7,5 5,6 5,5 6,5 8,6 6,7 4,6");
}

TEST_F(Operate, NeighboursNextToTheMapFrameFollowTheBoundsOfEachColumnParity) {
    struct Case {
        P town;
        const char* list;
    };
    const Case cases[] = {
        {{1, 5}, "2,5 2,6 1,4 3,5 1,6"},            // column 1: SW, NW and W are dropped
        {{4, 1}, "5,0 5,1 3,1 3,0 6,1 4,2 2,1"},    // even column, row 1: N is dropped
        {{5, 1}, "6,1 6,2 4,2 4,1 5,0 7,1 5,2 3,1"},  // odd column, row 1: N is kept
        {{18, 5}, "17,5 17,4 18,4 18,6 16,5"},      // column W - 2: NE, SE and E are dropped
    };
    for (const Case& c : cases) {
        SetUp();
        place<LandUnit>(2, 1, c.town);
        town(5, c.town);
        EXPECT_EQ(player(c.town), c.list) << c.town.x << "," << c.town.y;
    }
}

TEST_F(Operate, TownsBelowTheConnectionMinimumStopGroundUnitsButNotScriptedMoves) {
    land_corridor(4);
    place<LandUnit>(2, 1, {4, 1});
    auto weak = town(3, {4, 4}, 4);
    town(4, {4, 7});
    campaign().min_land_connection_operational_supply = 5;
    EXPECT_EQ(player({4, 1}), "");
    EXPECT_EQ(event({4, 1}), "4,4 4,3 4,5 4,7 4,6");
    weak->strength = 5;  // at the minimum the town passes
    EXPECT_EQ(player({4, 1}), "4,4 4,3 4,5 4,7 4,6");
    weak->strength = 4;
    campaign().min_land_connection_operational_supply = 0;
    campaign().min_air_connection_operational_supply = 5;  // the air minimum is not the ground units'
    EXPECT_EQ(player({4, 1}), "4,4 4,3 4,5 4,7 4,6");
}

TEST_F(Operate, AirUnitsReachEveryTownOfTheirSideConnectedOrNot) {
    land_corridor(4);
    land({8, 4});
    town(4, {8, 4});
    town(4, {4, 6}, 2);
    campaign().min_land_connection_operational_supply = 5;
    campaign().min_air_connection_operational_supply = 2;
    auto fleet = place<AirFleet>(13, 1, {4, 1});
    EXPECT_EQ(player({4, 1}), "4,6 4,5 4,7 8,4");  // the flood's town first, then the map scan
    campaign().min_air_connection_operational_supply = 3;
    EXPECT_EQ(player({4, 1}), "8,4");
    EXPECT_EQ(event({4, 1}), "4,6 4,5 4,7 8,4");  // scripted moves list every town the flood meets

    tile({8, 4}).country_id = 3;  // a town of an Axis partner
    ally(3, 1);
    EXPECT_EQ(player({4, 1}), "8,4");
    country(1).aircraft_operation_flag = 1;  // air units then keep to their own country
    EXPECT_EQ(player({4, 1}), "");
    EXPECT_EQ(event({4, 1}), "4,6 4,5 4,7");
    (void)fleet;
}

TEST_F(Operate, AirshipsAreAirUnitsOnlyWithoutTheCampaignSwitch) {
    land_corridor(4);
    land({8, 4});
    town(4, {8, 4});
    place<AirFleet>(11, 1, {4, 1});
    EXPECT_EQ(player({4, 1}), "8,4");
    campaign().tuvo = true;
    EXPECT_EQ(player({4, 1}), "");
}

TEST_F(Operate, RailMovementNeedsRailsPointingBackAlongTheRoute) {
    campaign().rail_operational_movement = true;
    place<LandUnit>(2, 1, {6, 6});
    town(4, {6, 9});
    const std::string around = "6,9 7,8 7,9 5,9 5,8 6,8 8,9 6,10 4,9";
    EXPECT_EQ(player({6, 6}), "");
    EXPECT_EQ(event({6, 6}), around);  // scripted moves need no rails
    rail({6, 7}, 1 << 0);
    rail({6, 8}, 1 << 0);
    rail({6, 9}, 1 << 4);  // pointing the wrong way
    EXPECT_EQ(player({6, 6}), "");
    rail({6, 9}, 1 << 0);
    EXPECT_EQ(player({6, 6}), around);

    SetUp();
    campaign().rail_operational_movement = true;
    place<AirFleet>(13, 1, {6, 6});
    town(4, {6, 9});
    EXPECT_EQ(player({6, 6}), around);  // air units fly
}

TEST_F(Operate, RailGunsKeepOnlyTilesWithRails) {
    place<Artillery>(10, 1, {6, 6});
    town(4, {6, 6});
    rail({6, 7}, 0);
    rail({7, 5}, 0);
    EXPECT_EQ(player({6, 6}), "7,5 6,7");
    EXPECT_EQ(event({6, 6}), "7,5 6,7");
}

TEST_F(Operate, AlliedGroundNeedsACooperativeHolderWithoutItsFlagForThePlayer) {
    place<LandUnit>(2, 1, {6, 6});
    town(4, {6, 6});
    for (const P& p : {P{7, 5}, P{5, 6}, P{5, 5}, P{6, 5}, P{8, 6}, P{6, 7}, P{4, 6}}) water(p);
    held_by({7, 6}, 3);
    country(1).cooperative = true;

    axis_partner(3, true, 1);
    EXPECT_EQ(player({6, 6}), "");
    EXPECT_EQ(event({6, 6}), "7,6");
    country(3).cooperative_flag = 0;
    EXPECT_EQ(player({6, 6}), "7,6");
    country(1).cooperative = false;
    EXPECT_EQ(player({6, 6}), "");
    EXPECT_EQ(event({6, 6}), "");
}

TEST_F(Operate, ATownWithoutAUnitIsListedOnceWhereItWasFirstAppended) {
    place<LandUnit>(2, 1, {6, 6});
    town(4, {6, 6});
    town(4, {8, 6});  // the E neighbour, a town itself
    EXPECT_EQ(player({6, 6}), "7,5 7,6 5,6 5,5 6,5 8,6 6,7 4,6 9,5 9,6 8,5 10,6 8,7");
}

TEST_F(Operate, StepRules) {
    const P from{6, 6};
    const P north{6, 5};
    auto corps = place<LandUnit>(2, 1, from);
    auto fleet = unit<AirFleet>(13, 1);
    auto visited = IntegerMap::make(game->map_width, game->map_height);
    const auto step = [&](const Ref<Unit>& u) { return game->queable_unit_operate_tile(u, from, north, visited); };
    const auto event_step = [&](const Ref<Unit>& u) {
        return game->queable_unit_event_operate_tile(u, from, north, visited);
    };

    EXPECT_TRUE(step(corps));
    visited->put(1, north);
    EXPECT_FALSE(step(corps));
    EXPECT_FALSE(event_step(corps));
    visited->put(0, north);

    terrain(north, -1);
    EXPECT_FALSE(step(Ref<Unit>()));  // refused before the unit is read
    terrain(north, 2);
    EXPECT_TRUE(step(corps));

    tile(from).edge_id = 0x0028;  // cuts the step north out of the tile
    EXPECT_FALSE(step(corps));
    EXPECT_FALSE(event_step(corps));
    tile(north).type_id = 3;  // a coastal tile is entered without the edge test
    EXPECT_TRUE(step(corps));
    tile(north).type_id = 1;
    tile(from).type_id = 2;  // nor is a step out of water tested
    EXPECT_TRUE(step(corps));
    tile(from).type_id = 1;
    tile(from).edge_id = 0;
    water(north);
    EXPECT_FALSE(step(fleet));
    land(north);

    campaign().min_land_connection_operational_supply = 5;
    auto r = town(3, north, 4);
    EXPECT_FALSE(step(corps));
    EXPECT_TRUE(step(fleet));
    EXPECT_TRUE(event_step(corps));
    r->id = 0;  // a port: the player's rule lets it pass, the scripted one refuses every unit
    EXPECT_TRUE(step(corps));
    EXPECT_FALSE(event_step(corps));
    EXPECT_FALSE(event_step(fleet));
    r->id = 7;
    r->strength = 5;
    EXPECT_TRUE(step(corps));

    auto airships = unit<AirFleet>(11, 1);
    r->strength = 4;
    EXPECT_TRUE(step(airships));
    campaign().tuvo = true;
    EXPECT_FALSE(step(airships));
}

TEST_F(Operate, AirUnitsOfARestrictedCountryOperateOnlyOverItsOwnTiles) {
    const P from{6, 6};
    const P to{7, 6};
    auto fleet = place<AirFleet>(13, 1, from);
    auto corps = unit<LandUnit>(2, 1);
    auto visited = IntegerMap::make(game->map_width, game->map_height);
    axis_partner(3, true, 0);
    tile(to).country_id = 3;
    country(1).aircraft_operation_flag = 1;
    EXPECT_FALSE(game->queable_unit_operate_tile(fleet, from, to, visited));
    EXPECT_TRUE(game->queable_unit_operate_tile(corps, from, to, visited));
    EXPECT_TRUE(game->queable_unit_event_operate_tile(fleet, from, to, visited));
}

TEST_F(Operate, FailuresAreLoggedAndPassedOn) {
    auto visited = IntegerMap::make(game->map_width, game->map_height);
    EXPECT_THROW(game->queable_unit_operate_tile(Ref<Unit>(), {6, 6}, {6, 5}, visited), Failure);
    EXPECT_EQ(log().back(), "queable_unit_operate_tile");
    place(16, 1, {6, 6});  // a battleship is not of the land family
    EXPECT_THROW(game->calculate_unit_operate_list({6, 6}), Failure);
    EXPECT_EQ(log().back(), "calculate_unit_operate_list");
    EXPECT_THROW(game->calculate_unit_event_operate_list({7, 7}), Failure);  // no unit there
    EXPECT_EQ(log().back(), "calculate_unit_event_operate_list");
}

}  // namespace
}  // namespace qz7::testing
