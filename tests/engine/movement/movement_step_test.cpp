// The movement step rules: kinds, sides, units in the way, action points, rails, coastlines, frozen
// seas, the cheaper-route test, and the enemy form that sees everything from the other side.
#include "tests/engine/movement/movement_fixture.h"

namespace qz7::testing {
namespace {

class MovementStep : public MovementGame {
  public:
    void SetUp() override {
        MovementGame::SetUp();
        costs = RealMap::make(game->map_width, game->map_height);
        visited = IntegerMap::make(game->map_width, game->map_height);
    }
    bool step(const Ref<Unit>& u, P from, P to, float step_cost = 1.0f) {
        return game->queueable_unit_movement_tile(u, step_cost, from, to, costs, visited);
    }
    bool enemy_step(const Ref<Unit>& u, P from, P to, float step_cost = 1.0f) {
        return game->queueable_unit_movement_tile_for_ai_enemy_units(u, step_cost, from, to, costs, visited);
    }
    void surrendered(int32_t id, int32_t occupier, int32_t parent) {
        country(id).surrendered = true;
        country(id).occupier_id = occupier;
        country(id).parent_id = parent;
    }
    // A second weather zone, number 2, over one tile.
    Weather& zone_two(P at) {
        auto z = make_ref<Weather>();
        game->campaign->weather_zone_list->extend(z);
        game->campaign->weather_map->put(2, at);
        return *z;
    }

    Ref<RealMap> costs;
    Ref<IntegerMap> visited;
};

TEST_F(MovementStep, OnlyLandAndNavalUnitsMove) {
    auto odd = unit(2, 1);
    odd->type_id = 3;
    EXPECT_FALSE(step(odd, {6, 6}, {8, 6}));
    EXPECT_TRUE(step(unit(2, 1), {6, 6}, {8, 6}));
}

TEST_F(MovementStep, ImpassableTerrainStopsGroundUnitsOnly) {
    terrain({8, 6}, -1);
    auto para = unit<Paratroops>(6, 1);
    EXPECT_FALSE(step(unit(2, 1), {6, 6}, {8, 6}));
    EXPECT_FALSE(step(para, {6, 6}, {8, 6}));
    para->prepared = true;
    EXPECT_TRUE(step(para, {6, 6}, {8, 6}));
    EXPECT_TRUE(step(unit(13, 1), {6, 6}, {8, 6}));
    EXPECT_TRUE(step(unit(15, 1), {6, 6}, {8, 6}));
    EXPECT_TRUE(step(unit(11, 1), {6, 6}, {8, 6}));
    game->campaign->tuvo = true;
    EXPECT_FALSE(step(unit(11, 1), {6, 6}, {8, 6}));
    // Nor do enemy or neutral units in the way stop a flyer.
    war();
    game->campaign->tuvo = false;
    place(2, 2, {8, 6});
    EXPECT_TRUE(step(unit(13, 1), {6, 6}, {8, 6}));
    EXPECT_FALSE(step(unit(13, 1, 0), {6, 6}, {8, 6}));
}

TEST_F(MovementStep, GroundUnitsByTileKindAndSide) {
    auto corps = unit(2, 1);
    water({8, 6});
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}));
    tile({8, 6}).type_id = 3;
    tile({8, 6}).country_id = 1;
    tile({8, 6}).control_id = 1;
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
    // Enemy ground only with a war between the controllers, neutral ground never.
    held_by({8, 6}, 2);
    tile({8, 6}).country_id = 2;
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}));
    war();
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
    ally(3, 0);
    held_by({8, 6}, 3);
    tile({8, 6}).country_id = 3;
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}));
    // The unit's own country's ground, whoever holds it.
    tile({8, 6}).country_id = 1;
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
}

// Its own country's ground held by the other side, as after its armistice handed it over: open to
// a unit of a country at war, closed to one whose country has left the war.
TEST_F(MovementStep, AnArmyOutOfTheWarStaysOutOfItsLandHeldByTheOtherSide) {
    auto corps = unit(2, 1);
    tile({8, 6}).country_id = 1;
    held_by({8, 6}, 2);
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
    country(1).mobilization = 0;
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}));
    // Its own ground that its own side holds stays open.
    held_by({8, 6}, 1);
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
}

TEST_F(MovementStep, SurrenderedCountriesOpenThroughTheirOccupierOrParent) {
    auto corps = unit(2, 1);
    ally(4, 1, 50);
    tile({8, 6}).country_id = 3;
    ally(3, 1);
    surrendered(3, 4, 5);
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}));
    country(4).mobilization = 100;
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
    country(4).mobilization = 50;
    surrendered(3, 1, 5);
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
    surrendered(3, 4, 1);
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
}

TEST_F(MovementStep, ActionPointsAreInclusiveAndRevisitsNeedAStrictlyCheaperRoute) {
    auto corps = unit(2, 1, 3);
    costs->put(1.0f, {6, 6});
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}, 2.0f));
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}, 2.5f));
    visited->put(1, {8, 6});
    costs->put(3.0f, {8, 6});
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}, 2.0f));
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}, 1.5f));
}

TEST_F(MovementStep, RouteCostsAreSummedWithoutRoundingBackToSinglePrecision) {
    // Each sum rounds, in single precision, onto the cost it is compared with.
    struct Case {
        float from_cost, step_cost;
        int32_t action_points;
        bool revisit;
        bool allowed;
    };
    for (const Case& c : {Case{3.98f, 1.99f, 9, true, true},      // a road over rough ground
                          Case{0.1f, 0.2f, 9, true, true},
                          Case{1.0f, 2.0f, 9, true, false},       // an equal route still refuses
                          Case{2.0f / 3.0f, 1.0f / 3.0f, 1, false, false},  // just over the points
                          Case{0.5f, 0.5f, 1, false, true}}) {
        auto corps = unit(2, 1, c.action_points);
        costs->put(c.from_cost, {6, 6});
        costs->put(c.from_cost + c.step_cost, {8, 6});
        visited->put(c.revisit ? 1 : 0, {8, 6});
        EXPECT_EQ(step(corps, {6, 6}, {8, 6}, c.step_cost), c.allowed) << c.from_cost << " + " << c.step_cost;
        EXPECT_EQ(enemy_step(corps, {6, 6}, {8, 6}, c.step_cost), c.allowed) << c.from_cost << " + " << c.step_cost;
    }
}

TEST_F(MovementStep, UnitsInTheWay) {
    war();
    auto corps = unit(2, 1);
    place(2, 1, {8, 6});
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
    place(2, 2, {8, 6});
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}));
    hide({8, 6});
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}));
    fog_on();
    EXPECT_TRUE(step(corps, {6, 6}, {8, 6}));
    ally(3, 0);
    place(2, 3, {8, 6});
    EXPECT_FALSE(step(corps, {6, 6}, {8, 6}));
}

TEST_F(MovementStep, RailGunsKeepToRailsRunningTowardsThem) {
    auto gun = unit(10, 1);
    EXPECT_FALSE(step(gun, {6, 6}, {6, 5}));
    game->campaign->rail_map->put(overlay(0, 1 << 0), {6, 5});
    EXPECT_FALSE(step(gun, {6, 6}, {6, 5}));
    game->campaign->rail_map->put(overlay(0, 1 << 4), {6, 5});
    EXPECT_TRUE(step(gun, {6, 6}, {6, 5}));
    // Moving north-west from an even column the rail must face south-east (bit 3).
    game->campaign->rail_map->put(overlay(0, 1 << 3), {5, 5});
    EXPECT_TRUE(step(gun, {6, 6}, {5, 5}));
}

TEST_F(MovementStep, CoastlinesOfTheTileLeftCutLandSteps) {
    auto corps = unit(2, 1);
    tile({6, 6}).edge_id = (1 << 3) | (1 << 12);
    EXPECT_FALSE(step(corps, {6, 6}, {6, 5}));
    tile({6, 5}).type_id = 3;
    EXPECT_TRUE(step(corps, {6, 6}, {6, 5}));  // no edge test onto land and water
    tile({6, 5}).type_id = 1;
    tile({6, 6}).edge_id |= (1 << 1) | (1 << 7) | (1 << 9) | (1 << 15);
    EXPECT_TRUE(step(corps, {6, 6}, {6, 5}));
    tile({6, 6}).edge_id = (1 << 3) | (1 << 12);
    tile({6, 6}).type_id = 2;
    EXPECT_TRUE(step(corps, {6, 6}, {6, 5}));  // none from the water either
}

TEST_F(MovementStep, ShipsKeepToWaterAndFriendlyOrEmptyPorts) {
    surface_map(20, 16, 2);
    war();
    auto cruiser = unit(17, 1);
    land({8, 6});
    EXPECT_FALSE(step(cruiser, {6, 6}, {8, 6}));
    water({8, 6});
    EXPECT_TRUE(step(cruiser, {6, 6}, {8, 6}));
    tile({8, 6}).type_id = 3;
    tile({8, 6}).country_id = 2;
    held_by({8, 6}, 2);
    auto port = resource(0, {8, 6});
    EXPECT_FALSE(step(cruiser, {6, 6}, {8, 6}));
    // An enemy port of strength 0 is judged by the resource alone.
    port->strength = 0;
    tile({8, 6}).type_id = 2;
    EXPECT_TRUE(step(cruiser, {6, 6}, {8, 6}));
    EXPECT_FALSE(enemy_step(cruiser, {6, 6}, {8, 6}));
    tile({8, 6}).country_id = 1;
    held_by({8, 6}, 1);
    port->strength = 10;
    EXPECT_TRUE(step(cruiser, {6, 6}, {8, 6}));
    resource(4, {8, 6});
    EXPECT_FALSE(step(cruiser, {6, 6}, {8, 6}));
}

TEST_F(MovementStep, ShipsCannotSailIntoAFrozenZoneInWinter) {
    surface_map(20, 16, 2);
    auto cruiser = unit(17, 1);
    zone_two({8, 6}).zone = 1;
    game->campaign->season = 4;
    EXPECT_TRUE(step(cruiser, {6, 6}, {8, 6}));  // weather off
    game->options->weather = true;
    EXPECT_FALSE(step(cruiser, {6, 6}, {8, 6}));
    game->campaign->season = 3;
    EXPECT_TRUE(step(cruiser, {6, 6}, {8, 6}));
    game->campaign->season = 4;
    game->campaign->weather_map->put(2, {6, 6});
    EXPECT_TRUE(step(cruiser, {6, 6}, {8, 6}));
    game->campaign->weather_map->put(0, {6, 6});
    EXPECT_FALSE(step(cruiser, {6, 6}, {8, 6}));  // from outside every zone
}

TEST_F(MovementStep, SeaCoastlinesOfTheTileEntered) {
    surface_map(20, 16, 2);
    auto cruiser = unit(17, 1);
    tile({6, 5}).edge_id = (1 << 2) | (1 << 9);
    EXPECT_FALSE(step(cruiser, {6, 6}, {6, 5}));
    EXPECT_TRUE(step(cruiser, {6, 4}, {6, 5}));
}

TEST_F(MovementStep, TheEnemyFormSeesUnitsFromTheOtherSide) {
    war();
    auto enemy = unit(2, 2);
    held_by({8, 6}, 2);
    place(2, 2, {8, 6});
    EXPECT_TRUE(enemy_step(enemy, {6, 6}, {8, 6}));
    EXPECT_FALSE(step(enemy, {6, 6}, {8, 6}));
    place(2, 1, {8, 6});
    EXPECT_FALSE(enemy_step(enemy, {6, 6}, {8, 6}));
    fog_on();
    hide({8, 6});
    EXPECT_TRUE(enemy_step(enemy, {6, 6}, {8, 6}));
}

TEST_F(MovementStep, FailuresNameTheirRule) {
    missing_tile({8, 6});
    EXPECT_ANY_THROW(step(unit(2, 1), {6, 6}, {8, 6}));
    EXPECT_ANY_THROW(enemy_step(unit(2, 1), {6, 6}, {8, 6}));
    EXPECT_EQ(log(), (std::vector<std::string>{"queueable_unit_movement_tile",
                                               "queueable_unit_movement_tile_for_ai_enemy_units"}));
}

}  // namespace
}  // namespace qz7::testing
