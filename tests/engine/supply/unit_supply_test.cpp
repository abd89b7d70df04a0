// The supply of every unit of a side: resources and HQs, access to another country's resources, and
// the supply loss of amphibious transports at sea.
#include "tests/engine/supply/supply_fixture.h"

namespace qz7::testing {
namespace {

using UnitSupply = SupplyGame;

TEST_F(UnitSupply, LandUnitsTakeTheBestOfferAndNothingWhenNoneReachesThem) {
    // Units start at 9 to show that the run first takes their supply away: the one out of reach
    // ends at 0. The city gives 6 less the steps. Were the mine a source, the unit beside it would
    // have 10 - 1 = 9 instead of 1. South of the HQ, 8 - 1 = 7 beats the city's 6 - 4 = 2.
    resource(4, {4, 6}, 6);
    resource(2, {4, 2});  // a mine supplies nobody
    auto near_city = land_unit(3, 1, {4, 5}, 9);
    auto far_away = land_unit(3, 1, {14, 1}, 9);
    auto near_mine = land_unit(3, 1, {4, 1}, 9);
    auto h = hq(1, {4, 9}, 0);
    auto next_to_hq = land_unit(2, 1, {4, 10}, 9);
    game->calculate_axis_supply();
    EXPECT_EQ(near_city->supply, 5);
    EXPECT_EQ(far_away->supply, 0);
    EXPECT_EQ(near_mine->supply, 1) << "five steps from the city";
    EXPECT_EQ(h->supply, 8) << "three steps from the city: an offer of 3 gives an HQ 8";
    EXPECT_EQ(next_to_hq->supply, 7) << "the HQ offers more than the city";
}

TEST_F(UnitSupply, HqsFromResourcesAndTheirFloorOfFive) {
    struct Case {
        int32_t offer;
        int32_t supply;
        int32_t after;
    };
    // The HQ stands on the city, so the offer is the full strength. Offers of 3 and 5 lift it to 8
    // and an offer of 6 to 10, while 0 gives nothing. An HQ that already has more keeps it, as
    // with 9 against an offer of 3.
    const Case cases[] = {{3, 6, 8}, {3, 9, 9}, {6, 9, 10}, {6, 10, 10}, {0, 4, 4}, {5, 7, 8}};
    for (const Case& c : cases) {
        SetUp();
        resource(4, {6, 6}, c.offer);
        auto h = hq(1, {6, 6}, c.supply);
        game->calculate_land_unit_supply(true, {6, 6});
        EXPECT_EQ(h->supply, c.after) << "offer " << c.offer << " supply " << c.supply;
    }
    SetUp();
    // The single fill above left higher supply alone, but a run for the whole side starts over:
    // with no resource on the map, 9 falls to the floor of 5.
    auto lonely = hq(1, {6, 6}, 9);
    game->calculate_axis_supply();
    EXPECT_EQ(lonely->supply, 5);
}

TEST_F(UnitSupply, ResourcesOfTheOtherSideOrOfUncooperativeCountriesSupplyNobody) {
    country(3).alignment = 1;
    struct Case {
        const char* what;
        int32_t city_owner;
        int32_t city_controller;
        int32_t unit_country;
        bool owner_cooperative;
        bool controller_cooperative;
        bool unit_cooperative;
        int32_t supply;
    };
    // The unit is one step from a city of strength 10, hence 9 or nothing. In the last row the
    // owner is on the other side and does not cooperate; the controller's consent counts instead.
    const Case cases[] = {
        {"own city", 1, 1, 1, false, false, false, 9},
        {"held by the other side", 1, 2, 1, false, false, false, 0},
        {"an ally's city, no cooperation", 3, 3, 1, false, false, false, 0},
        {"an ally's city, both cooperative", 3, 3, 1, true, true, true, 9},
        {"an ally's city, only the unit's country cooperative", 3, 3, 1, false, false, true, 0},
        {"occupied city, its controller and the unit's country cooperative", 2, 3, 1, false, true, true, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        country(3).alignment = 1;
        owned_and_held({6, 6}, c.city_owner);
        // The controller is set after owned_and_held, which writes owner and controller alike and
        // would otherwise undo it.
        held_by({6, 6}, c.city_controller);
        resource(4, {6, 6});
        // One country can fill several of these roles, and then the last flag written holds. A new
        // row must give such a country the same flag in each of its columns.
        country(c.city_owner).cooperative = c.owner_cooperative;
        country(c.city_controller).cooperative = c.controller_cooperative;
        country(c.unit_country).cooperative = c.unit_cooperative;
        auto u = land_unit(3, c.unit_country, {6, 5});
        game->calculate_axis_supply();
        EXPECT_EQ(u->supply, c.supply) << c.what;
    }
}

TEST_F(UnitSupply, TheOtherSidesUnitsAreLeftAloneAndPassedOver) {
    resource(4, {6, 6});
    auto enemy = land_unit(3, 2, {6, 5}, 4);
    enemy->hq_rating = 3;
    auto beyond = land_unit(3, 1, {6, 4}, 0);
    // The enemy is passed at one step, where the offer is 9, and the unit behind it gets 10 - 2 =
    // 8.
    game->calculate_land_unit_supply(true, {6, 6});
    EXPECT_EQ(enemy->supply, 4);
    EXPECT_EQ(beyond->supply, 8) << "the fill goes on through the other side's unit";
    enemy->supply = 4;
    game->calculate_axis_supply();
    EXPECT_EQ(enemy->supply, 4);
    EXPECT_EQ(enemy->hq_rating, 3);
}

TEST_F(UnitSupply, AFailureLeavesALineForEveryRoutineOnTheWayOut) {
    resource(4, {6, 6});
    auto early = land_unit(3, 1, {6, 2}, 9);
    // The unit's country is valid and only its controller is not, so the failure comes when its
    // side is looked up, as the first logged name shows.
    land_unit(3, 1, {8, 6})->control_id = 99;  // no such country
    EXPECT_ANY_THROW(game->calculate_axis_supply());
    EXPECT_EQ(log(),
              (std::vector<std::string>{"axis_unit", "calculate_unit_supply", "calculate_axis_supply"}));
    // The city would offer this unit 10 - 4 = 6. It has 0 because its supply had been cleared, but
    // no offer had yet been made when the run stopped.
    EXPECT_EQ(early->supply, 0) << "what was done before the failure stays";
}

// An Allied amphibious transport on a sea tile of weather zone 1, at the end of the Allied turn (the
// Axis side is about to move).
class AmphibiousSupply : public SupplyGame {
  public:
    // For sea, 0 is calm, 1 a storm and 2 ice. The field after is the expected supply; run does
    // not read it.
    struct Case {
        const char* what;
        bool ai;
        bool axis_ai;
        bool debug;
        bool weather;
        int32_t sea;
        int32_t supply;
        int32_t after;
    };
    int32_t run(const Case& c, int32_t zone_number = 1, int32_t tile_owner = 0) {
        SetUp();
        water({6, 6});
        tile({6, 6}).country_id = tile_owner;
        game->campaign->weather_map->put(zone_number, {6, 6});
        // Set whatever zone the tile names, so with zone number 0 the storm exists but does not
        // reach the transport.
        zone().sea = c.sea;
        game->options->weather = c.weather;
        game->options->ai = c.ai;
        game->options->axis_ai = c.axis_ai;
        game->debug_ai = c.debug;
        auto transport = ship(23, 2, {6, 6}, c.supply);
        game->calculate_allied_supply();
        return transport->supply;
    }
};

TEST_F(AmphibiousSupply, FullAndLightRules) {
    // Under the full rules a calm sea costs 1 and a storm 2, never going below 0: in a storm 7
    // becomes 5 and 1 becomes 0. Under the light rules a calm sea takes 1 from a supply of 8 and
    // nothing from 7, and a storm leaves 8 as it is. The ai option alone keeps the full rules; the
    // light ones need axis_ai or the debug switch with it.
    const Case cases[] = {
        {"full, storm, 1", false, false, false, true, 1, 1, 0},
        {"full, storm, 7", false, false, false, true, 1, 7, 5},
        {"full, calm, 7", false, false, false, true, 0, 7, 6},
        {"full, calm, 0", false, false, false, true, 0, 0, 0},
        {"full against the computer's transport", true, false, false, true, 1, 7, 5},
        {"light, calm, 8", true, true, false, true, 0, 8, 7},
        {"light, calm, 7", true, true, false, true, 0, 7, 7},
        {"light, storm, 8", true, true, false, true, 1, 8, 8},
        {"light by the debug switch", true, false, true, true, 0, 8, 7},
        {"no storm with the weather off", false, false, false, false, 1, 7, 6},
        {"ice is no storm", false, false, false, true, 2, 7, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c), c.after) << c.what;
    const Case storm{"", false, false, false, true, 1, 7, 0};
    // Both calls start from 7 and lose 1, the loss of a calm sea, where a storm that counted would
    // leave 5.
    EXPECT_EQ(run(storm, 0), 6) << "no weather zone";
    EXPECT_EQ(run(storm, 1, 2), 6) << "a storm counts only on a sea tile";
}

TEST_F(AmphibiousSupply, TransportsOfTheSideToMoveKeepTheirSupply) {
    water({6, 6});
    auto transport = ship(23, 1, {6, 6}, 7);
    // The cruiser belongs to the side that loses supply at sea, so keeping its 3 shows that the
    // loss is for transports and not for other ships.
    auto cruiser = ship(17, 2, {8, 6}, 3);
    game->calculate_axis_supply();
    game->calculate_allied_supply();
    EXPECT_EQ(transport->supply, 7);
    EXPECT_EQ(cruiser->supply, 3);
}

}  // namespace
}  // namespace qz7::testing
