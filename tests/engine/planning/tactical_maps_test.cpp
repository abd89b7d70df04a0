// The tactical threat and defence grids by land, sea and air.
#include "tests/engine/planning/planning_fixture.h"

namespace qz7::testing {
namespace {

// Checks how the power of nearby units adds up to threat and defence on the places worth
// assessing. The tests place units, cities and ports, write the power grids by hand with powers(),
// run a calculation and read single cells of the resulting grids. The power grids must be written
// before the calculation, which takes its values from them. Land and naval power is divided by the
// distance, while air power counts in full within range. Columns from 12 on are Allied, so both
// sides can own places.
class TacticalMaps : public PlanningGame {
  public:
    void SetUp() override {
        PlanningGame::SetUp();
        allied_from(12);
    }
    float land_threat(P p) const { return at(game->tactical_land_threat_map, p); }
    float land_defence(P p) const { return at(game->tactical_land_defence_map, p); }
    float air_threat(P p) const { return at(game->tactical_air_threat_map, p); }
    float air_defence(P p) const { return at(game->tactical_air_defence_map, p); }
};

TEST_F(TacticalMaps, LandPowerSpreadsOverTheDistanceAndTheOpponentsPlacesWaitForAllSides) {
    resource(kCity, {5, 6});
    put<LandUnit>(army, 1, {5, 6});  // on the city: no defence of its own
    put<LandUnit>(army, 1, {5, 5});
    put<LandUnit>(army, 2, {5, 8});
    put<LandUnit>(army, 2, {5, 9});
    put<AirFleet>(13, 2, {4, 6});  // air units stay out of the land grids
    resource(kCity, {17, 6});
    put<LandUnit>(army, 2, {17, 7});
    put<LandUnit>(army, 1, {17, 8});
    powers({{{5, 6}, {10, 10}},
            {{5, 5}, {1, 4}},
            {{5, 8}, {6, 1}},
            {{5, 9}, {6, 1}},
            {{4, 6}, {50, 50}},
            {{17, 7}, {1, 3}},
            {{17, 8}, {8, 1}}});

    game->calculate_tactical_land_maps(false);
    EXPECT_FLOAT_EQ(land_threat({5, 6}), 5.0f) << "6 / 2 + 6 / 3";
    EXPECT_FLOAT_EQ(land_defence({5, 6}), 4.0f);
    EXPECT_EQ(land_threat({17, 6}), 0.0f);
    EXPECT_EQ(land_defence({17, 6}), 0.0f);
    // The friendly army next to the city is assessed too, with the city's army as a defender.
    EXPECT_FLOAT_EQ(land_defence({5, 5}), 10.0f);

    // The flag adds the opponent's places with the roles swapped: 17,6 now gets the Axis army's 8
    // / 2 = 4 as threat and the Allied army's 3 / 1 = 3 as defence.
    game->calculate_tactical_land_maps(true);
    EXPECT_FLOAT_EQ(land_threat({17, 6}), 4.0f) << "the Axis army two steps away";
    EXPECT_FLOAT_EQ(land_defence({17, 6}), 3.0f) << "the Allied army next to it";
    EXPECT_FLOAT_EQ(land_threat({5, 6}), 5.0f);
}

TEST_F(TacticalMaps, AUnitBelowFullMobilizationCountsButMakesNoPlaceAssessed) {
    country(kMinor).alignment = 1;
    country(kMinor).mobilization = 50;
    // This army's own tile stays at zero although an enemy of power 6 stands next to it, but as a
    // defender the army still gives 2 / 1 = 2 to the city at 8,7.
    put<LandUnit>(army, kMinor, {8, 8});
    put<LandUnit>(army, 2, {8, 9});
    resource(kCity, {8, 7});
    powers({{{8, 8}, {2, 2}}, {{8, 9}, {6, 6}}});
    game->calculate_tactical_land_maps(false);
    EXPECT_EQ(land_threat({8, 8}), 0.0f);
    EXPECT_FLOAT_EQ(land_defence({8, 7}), 2.0f);
    EXPECT_FLOAT_EQ(land_threat({8, 7}), 3.0f);
}

TEST_F(TacticalMaps, AFleetInAnAssessedPortCountsOnceInItsNavalDefence) {
    for (int32_t x = 8; x <= 10; ++x) {
        for (int32_t y = 1; y <= 14; ++y) water({x, y});
    }
    tile({7, 6}).type_id = 3;
    resource(kPort, {7, 6});
    put(17, 1, {7, 6});
    put(17, 1, {8, 6});
    put(16, 2, {8, 8});
    put<LandUnit>(army, 2, {6, 6});  // a land unit weighs nothing at sea
    powers({{{7, 6}, {1, 7}}, {{8, 6}, {1, 2}}, {{8, 8}, {6, 1}}, {{6, 6}, {9, 9}}});
    game->calculate_tactical_naval_maps(false);
    // The fleet's own 7 counts in full and the ship next to the port adds 2 / 1. On land the unit
    // standing on the place is left out; here it is not.
    EXPECT_FLOAT_EQ(at(game->tactical_naval_defence_map, {7, 6}), 9.0f);
    EXPECT_FLOAT_EQ(at(game->tactical_naval_threat_map, {7, 6}), 3.0f);
    EXPECT_EQ(at(game->tactical_naval_threat_map, {8, 8}), 0.0f) << "the enemy ship is not assessed";
}

TEST_F(TacticalMaps, AirPowerCountsInFullOnTheTargetsInRange) {
    resource(kCity, {10, 8});
    resource(kCity, {10, 9});
    resource(kCity, {4, 8});
    // All three lie within four steps of the air fleet at 10,4, so range cannot explain their
    // zeros below; their kind does.
    for (auto [id, p] : {std::pair{kOil, P{10, 6}}, {kMine, P{11, 5}}, {kFortification, P{9, 5}}}) resource(id, p);
    // The combat values stay zero because powers() supplies the strength; the last argument, the
    // range, is what matters here.
    put<AirFleet>(13, 2, {10, 4}, 0, 0, 4.7f);
    put<AirFleet>(14, 2, {4, 9}, 0, 0, 1.0f);
    put<LandUnit>(8, 1, {4, 7}, 0, 0, 2.0f);
    powers({{{10, 4}, {10, 1}}, {{4, 9}, {6, 1}}, {{4, 7}, {1, 5}}});
    game->calculate_tactical_air_maps();
    EXPECT_FLOAT_EQ(air_threat({10, 8}), 10.0f) << "four steps away: a range of 4.7 reaches 4";
    EXPECT_EQ(air_threat({10, 9}), 0.0f);
    EXPECT_FLOAT_EQ(air_threat({4, 8}), 6.0f);
    EXPECT_FLOAT_EQ(air_defence({4, 8}), 5.0f) << "the anti-air unit defends";
    EXPECT_EQ(air_threat({4, 9}), 0.0f) << "and never threatens";
    for (P p : {P{10, 6}, P{11, 5}, P{9, 5}, P{10, 7}}) {
        EXPECT_EQ(air_threat(p), 0.0f) << p.x << "," << p.y;
        EXPECT_EQ(air_defence(p), 0.0f) << p.x << "," << p.y;
    }
}

TEST_F(TacticalMaps, AirshipsAreLandUnitsInTheirEraAndAirUnitsOtherwise) {
    resource(kCity, {5, 6});
    put<LandUnit>(11, 2, {5, 7}, 0, 0, 2.0f);
    powers({{{5, 7}, {4, 1}}});
    for (bool tuvo : {true, false}) {
        SCOPED_TRACE(tuvo);
        // The unit is a LandUnit in both passes, so the flag alone moves it. Calculating both
        // pairs of grids each time shows that it counts in one and leaves the other at zero.
        game->campaign->tuvo = tuvo;
        game->calculate_tactical_land_maps(false);
        game->calculate_tactical_air_maps();
        EXPECT_FLOAT_EQ(land_threat({5, 6}), tuvo ? 4.0f : 0.0f);
        EXPECT_FLOAT_EQ(air_threat({5, 6}), tuvo ? 0.0f : 4.0f);
    }
}

}  // namespace
}  // namespace qz7::testing
