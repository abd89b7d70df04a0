// Reinforcement ceilings, the points a unit may take on its tile, and what they cost in MPP and
// experience.
#include "tests/engine/game/research_test_support.h"
#include "tests/engine/paths/path_fixture.h"

namespace qz7::testing {
namespace {

// Uses round prices: a unit costs 60, an ordinary point 50 % of that and an elite point 100 %, so
// 30 and 60 MPP before any research or reduction. Countries 1 and 2 start with 1000 MPP, which
// keeps money from being the limit until a test lowers it.
class Reinforcement : public PathGame {
  public:
    void SetUp() override {
        PathGame::SetUp();
        for (int32_t id : {1, 2, 3}) {
            set_upgrade_tables(country(id), 20, 0, 0);
            country(id).unit_build_info->cost_array->fill(60);
        }
        for (const Ref<ReinforceReformationStruct>& r : *game->campaign->reinforce_reformation_list) {
            r->reinforce_cost = 50;
            r->elite_reinforce_cost = 100;
        }
        country(1).mpp = 1000;
        country(2).mpp = 1000;
    }
    // The id selects the kind of resource: the tests use 0 for a port and 4 for a town.
    Ref<Resource> town(int32_t id, P at, int32_t strength) {
        auto r = make_ref<Resource>();
        r->id = id;
        r->strength = strength;
        game->campaign->resource_map->put(r, at);
        return r;
    }
    template <class T = LandUnit>
    Ref<T> troops(int32_t type, P at, int32_t strength, int32_t supply = 10) {
        auto u = place<T>(type, 1, at);
        u->strength = strength;
        u->supply = supply;
        return u;
    }
    // Sets full mobilization as well, because a holder at 50 is refused however cooperative it is.
    void ally(int32_t id, int32_t alignment) {
        country(id).alignment = alignment;
        country(id).mobilization = 100;
    }
    int32_t points(P at) { return game->calculate_max_reinforcement_points(at); }
    int32_t elite_points(P at) { return game->calculate_max_elite_reinforcement_points(at); }
};

TEST_F(Reinforcement, EliteCeilingsNeedOneWholePointOfExperiencePerPoint) {
    struct Case {
        int32_t type, strength;
        float experience;
        int32_t ceiling;
    };
    // The result is the strength to reach, one above the present one, or 0 if no elite point is
    // possible. Type 2 must stand at 10 or 11 and type 1 at 5, with at least 1.0 experience: 11
    // gives 12, 12 is already the top, and 0.99 is not rounded up. Type 0 gets nothing even with
    // 9.0.
    const Case cases[] = {
        {2, 10, 2.0f, 11}, {2, 11, 2.0f, 12}, {2, 12, 2.0f, 0}, {2, 9, 5.0f, 0},
        {2, 10, 0.99f, 0}, {1, 5, 1.0f, 6},   {1, 4, 3.0f, 0},  {0, 10, 9.0f, 0},
    };
    for (const Case& c : cases) {
        auto u = unit<LandUnit>(c.type, 1);
        u->strength = c.strength;
        u->experience = c.experience;
        EXPECT_EQ(game->calculate_max_elite_reinforcement_value(u), c.ceiling) << c.type << " " << c.strength;
        // The ordinary ceiling reads 10 for type 1 too, although the points on a tile stop that
        // type at 5.
        EXPECT_EQ(game->calculate_max_reinforcement_value(u), 10);
    }
    auto carrier = unit<Carrier>(19, 1);
    // The air group has a strength of its own, and that is what this ceiling is measured against,
    // not the ship's strength.
    carrier->carrier_strength = 10;
    carrier->experience = 1.0f;
    EXPECT_EQ(game->calculate_max_carrier_elite_reinforcement_value(carrier), 11);
    carrier->carrier_strength = 9;
    EXPECT_EQ(game->calculate_max_carrier_elite_reinforcement_value(carrier), 0);
}

TEST_F(Reinforcement, CostsFollowTheRefreshedUnitCostAndResearch) {
    auto u = unit<LandUnit>(2, 1);
    // A deliberately stale price: the calculation works out the cost anew and stores it in the
    // unit, so the 1 must have no influence.
    u->cost = 1;
    EXPECT_EQ(game->calculate_reinforcement_cost(3, u, 1.0f), 90);  // 60 x 3 x 50 %
    EXPECT_EQ(u->cost, 60);
    EXPECT_EQ(game->calculate_reinforcement_cost(3, u, 0.5f), 45);
    EXPECT_EQ(game->calculate_elite_reinforcement_cost(1, u, 1.0f), 60);
    EXPECT_EQ(game->calculate_reinforcement_cost(1, u, 0.5f), 15);

    // A researched level makes the unit dearer (+20 %), production research cheaper (-5 per level).
    u->level_1 = 1;
    country(1).research->level_array->put(2, 18);
    EXPECT_EQ(game->calculate_reinforcement_cost(3, u, 1.0f), 99);  // (72 - 2 x 3) x 3 x 50 %
    EXPECT_EQ(u->cost, 66);
    // The same 99 as the ordinary points above: the elite rate is double, and the factor 0.5
    // halves it again, 66 x 3 x 100 % x 0.5.
    EXPECT_EQ(game->calculate_elite_reinforcement_cost(3, u, 0.5f), 99);

    u->experience = 2.5f;
    // Four points take 1.0 of the 2.5, a tenth of the experience for each point.
    EXPECT_FLOAT_EQ(game->calculate_experience_point_loss(u, 4), 1.0f);
    EXPECT_TRUE(log().empty());
}

TEST_F(Reinforcement, SupplyOrThePortSetsTheCeiling) {
    struct Case {
        int32_t type;
        int32_t strength, supply;
        int32_t port;  // strength of a port on the tile, -1 for none
        int32_t points;
    };
    // The points are the gap between strength and ceiling. Supply 8 allows 10, so a unit at 6 gets
    // 4; supply 1 lets a unit at 2 gain only 2. A ship ignores supply: with 10 but no port it gets
    // nothing, while with supply 0 a port of 8 brings it from 7 to 10.
    const Case cases[] = {
        {2, 6, 8, -1, 4},  {2, 6, 3, -1, 0},  {2, 6, 0, -1, 0}, {2, 2, 1, -1, 2}, {2, 12, 10, -1, 0},
        {1, 2, 10, -1, 3},  // a garrison's full strength is 5
        {18, 7, 10, 4, 0}, {18, 7, 0, 8, 3},  {18, 7, 10, -1, 0},
    };
    for (const Case& c : cases) {
        // Starts the game over for each row; the last one expects no port right after a row that
        // placed one.
        SetUp();
        const P at{4, 4};
        if (c.port >= 0) town(0, at, c.port);
        auto u = c.type == 18 ? place(c.type, 1, at) : Ref<Unit>(place<LandUnit>(c.type, 1, at));
        u->strength = c.strength;
        u->supply = c.supply;
        EXPECT_EQ(points(at), c.points) << c.type << " " << c.strength << " " << c.supply << " " << c.port;
    }
}

TEST_F(Reinforcement, TheControllersMppLimitThePoints) {
    troops(2, {4, 4}, 6);
    country(1).mpp = 70;
    // The division gives 2.33 and the fraction is dropped, so the country never pays for a point
    // it cannot afford in full.
    EXPECT_EQ(points({4, 4}), 2);  // 4 points cost 120; 70 / 60 / 0.5
    country(1).mpp = 120;
    EXPECT_EQ(points({4, 4}), 4);
    country(1).mpp = -10;
    EXPECT_EQ(points({4, 4}), 0);  // a country in debt buys nothing

    auto carrier = place<Carrier>(19, 1, {6, 4});
    // Here the ship's own strength is repaired, at half price. Its air group pays the full price,
    // as CarrierAirGroups shows.
    carrier->strength = 6;
    town(0, {6, 4}, 8);
    country(1).mpp = 50;
    EXPECT_EQ(points({6, 4}), 3);  // half price: 4 points cost 60; 50 / 30 / 0.5
}

TEST_F(Reinforcement, ForeignGroundNeedsMobilizationAndCooperation) {
    const P at{4, 4};
    troops(2, at, 6);
    // Changes the owner only. The controller is still country 1, so cooperation is not asked for
    // until control_id changes too.
    tile(at).country_id = 3;
    EXPECT_EQ(points(at), 4);  // held by its own controller
    tile(at).control_id = 3;
    EXPECT_EQ(points(at), 0);
    country(1).cooperative = true;
    country(3).cooperative = true;
    EXPECT_EQ(points(at), 4);
    country(3).mobilization = 50;
    EXPECT_EQ(points(at), 0);
    country(3).mobilization = 100;

    // An occupied tile: the holder's cooperation counts, not the owner's.
    country(3).cooperative = false;
    // Country 3 still owns the tile but now neither cooperates nor shares alignment 1 with its
    // holder, country 4. Only the holder's flag may change the result.
    ally(3, 2);
    tile(at).control_id = 4;
    ally(4, 1);
    country(4).cooperative = true;
    EXPECT_EQ(points(at), 4);
    country(4).cooperative = false;
    EXPECT_EQ(points(at), 0);
}

TEST_F(Reinforcement, ACutOffTownHoldsOnlyHalfStrength) {
    const P at{6, 4};
    town(4, at, 10);
    troops(2, at, 3);
    tile(at).edge_id = 0x0001;  // a coast that closes no land step
    at_war(1, 2);
    std::vector<Ref<Unit>> around;
    for (const P& p : {P{7, 3}, P{7, 4}, P{5, 4}, P{5, 3}, P{6, 3}, P{8, 4}, P{6, 5}, P{4, 4}})
        around.push_back(place<LandUnit>(2, 2, p));
    // The ceiling falls from 10 to 5, leaving 2 points for a unit at strength 3. One neighbour
    // that is friendly or free restores it to 10 and gives 7.
    EXPECT_EQ(points(at), 2);
    EXPECT_EQ(elite_points(at), 0);
    game->campaign->unit_map->put(make_unit<LandUnit>(2, 1), P{4, 4});  // one friendly neighbour
    EXPECT_EQ(points(at), 7);
    game->campaign->unit_map->put(Ref<Unit>(), P{4, 4});  // a free neighbour
    EXPECT_EQ(points(at), 7);
    tile(at).edge_id = 0;
    // around.back() is the enemy taken from {4, 4}, the last position in the list. Putting it back
    // closes the ring again, so the missing coast is the only difference from the first check.
    game->campaign->unit_map->put(around.back(), P{4, 4});
    EXPECT_EQ(points(at), 7);  // no coast: not cut off
}

TEST_F(Reinforcement, ElitePointsNeedSupplyMoneyAndNoEnemyNextToTheUnit) {
    const P at{6, 4};
    auto u = troops(2, at, 10);
    u->experience = 2.0f;
    EXPECT_EQ(elite_points(at), 1);
    // Supply 5 is too little and 6 is enough, with everything else unchanged.
    u->supply = 5;
    EXPECT_EQ(elite_points(at), 0);
    u->supply = 6;
    country(1).mpp = 59;
    EXPECT_EQ(elite_points(at), 0);  // one elite point costs 60
    country(1).mpp = 60;
    EXPECT_EQ(elite_points(at), 1);

    place<LandUnit>(2, 2, {6, 3});
    EXPECT_EQ(elite_points(at), 1);  // not at war yet
    at_war(1, 2);
    EXPECT_EQ(elite_points(at), 0);
    // The land enemy has to leave first, or the ship placed next would not be the sole reason for
    // the 0.
    game->campaign->unit_map->put(Ref<Unit>(), P{6, 3});

    water({6, 5});
    place(18, 2, {6, 5});
    EXPECT_EQ(elite_points(at), 0);  // a warship off an open shore
    tile(at).edge_id = 0x0001;
    EXPECT_EQ(elite_points(at), 1);
}

TEST_F(Reinforcement, CarrierAirGroups) {
    const P at{4, 4};
    auto carrier = place<Carrier>(19, 1, at);
    carrier->carrier_strength = 6;
    EXPECT_EQ(game->calculate_max_carrier_reinforcement_points(at), 0);  // at sea
    auto port = town(0, at, 8);
    EXPECT_EQ(game->calculate_max_carrier_reinforcement_points(at), 4);
    // A weaker port lowers the ceiling of the air group: from 6 it can only reach 7.
    port->strength = 4;
    EXPECT_EQ(game->calculate_max_carrier_reinforcement_points(at), 1);
    port->strength = 8;
    country(1).mpp = 100;
    EXPECT_EQ(game->calculate_max_carrier_reinforcement_points(at), 3);  // full price: 100 / 60 / 0.5

    carrier->carrier_strength = 10;
    carrier->experience = 1.0f;
    EXPECT_EQ(game->calculate_max_carrier_elite_reinforcement_points(at), 1);
    country(1).mpp = 59;
    EXPECT_EQ(game->calculate_max_carrier_elite_reinforcement_points(at), 0);
    // Money is restored before the port is weakened, so the 0 comes from the port alone.
    country(1).mpp = 100;
    port->strength = 5;
    EXPECT_EQ(game->calculate_max_carrier_elite_reinforcement_points(at), 0);

    // A tile holding some other unit answers 0 to the carrier questions, unlike an empty tile,
    // which makes the ordinary question throw.
    troops(2, {6, 4}, 5);
    EXPECT_EQ(game->calculate_max_carrier_reinforcement_points({6, 4}), 0);
    EXPECT_EQ(game->calculate_max_carrier_elite_reinforcement_points({6, 4}), 0);
}

TEST_F(Reinforcement, AnEmptyTileIsACallerErrorThatIsLogged) {
    EXPECT_THROW(points({4, 4}), Failure);
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_max_reinforcement_points"}));
}

}  // namespace
}  // namespace qz7::testing
