// Supply from ports over the sea: the naval step, the supply map of a port and the supply of ships.
#include "tests/engine/supply/supply_fixture.h"

namespace qz7::testing {
namespace {

// Open sea with one Axis port on a coastal tile at (6, 6).
class NavalSupply : public SupplyGame {
  public:
    // The strength of 4 given to the port is the number that most expected values below are worked
    // from: an offer is 4 less the steps taken. Tests that loop over cases call SetUp again to get
    // a fresh sea and a fresh port.
    void SetUp() override {
        surface_map(16, 12, 2);
        tile(kPort).type_id = 3;
        owned_and_held(kPort, 1);
        port = resource(0, kPort, 4);
    }
    // Asks about a single step with new, empty visited and cost maps, so the answer depends on the
    // map and on from_cost alone. That cost is entered for the tile being left, as if a fill had
    // already come that far; the tile entered has no history.
    bool step(P from, P to, int32_t from_cost = 0, bool axis = true) {
        auto visited = IntegerMap::make(16, 12);
        auto costs = IntegerMap::make(16, 12);
        costs->put(from_cost, from);
        return game->queueable_naval_supply_tile(axis, 1, port, from, to, kPort, visited, costs);
    }
    static constexpr P kPort{6, 6};
    Ref<Resource> port;
};

TEST_F(NavalSupply, StepRuleByTheTileEntered) {
    struct Case {
        const char* what;
        int32_t type;
        int32_t controller;
        int32_t resource_kind;  // -1 none
        int32_t unit_country;   // 0 none
        bool entered;
    };
    // Type 2 is open sea, 3 is coast and 1 is land. The two port rows differ only in the ground:
    // on the side's own coast the port is entered, at sea with no owner it is refused. Country 3
    // is put on the side of country 1, so its ship lets the step through while that of country 2
    // does not.
    const Case cases[] = {
        {"open water", 2, 0, -1, 0, true},
        {"land", 1, 1, -1, 0, false},
        {"own coast", 3, 1, -1, 0, true},
        {"the other side's coast", 3, 2, -1, 0, false},
        {"own port on the coast", 3, 1, 0, 0, true},
        {"own city on the coast", 3, 1, 4, 0, false},
        {"a port at sea belongs to no side", 2, 0, 0, 0, false},
        {"own ship", 2, 0, -1, 3, true},
        {"the other side's ship", 2, 0, -1, 2, false},
    };
    for (const Case& c : cases) {
        // The map is rebuilt in each pass, since a resource or ship left over from the row before
        // would decide the next one. The alignment of country 3 is set again after it.
        SetUp();
        country(3).alignment = 1;
        tile({6, 5}).type_id = c.type;
        tile({6, 5}).country_id = c.controller;
        tile({6, 5}).control_id = c.controller;
        if (c.resource_kind >= 0) resource(c.resource_kind, {6, 5});
        if (c.unit_country != 0) ship(17, c.unit_country, {6, 5});
        EXPECT_EQ(step({6, 4}, {6, 5}), c.entered) << c.what;
    }
}

TEST_F(NavalSupply, ReachAndTheSeaCrossingBitsOfTheTileEntered) {
    // The cost after the step may equal the port's strength but not pass it: 3 + 1 = 4 is entered,
    // 4 + 1 = 5 is not. A tile entered at cost 4 is offered 4 - 4 = 0.
    EXPECT_TRUE(step({6, 4}, {6, 5}, 3));
    EXPECT_FALSE(step({6, 4}, {6, 5}, 4)) << "the port's strength is spent";
    // Bits 0 and 6 close a tile to steps that enter it going N, NE, E, SE or S.
    const P centre{9, 4};
    tile(centre).edge_id = (1 << 0) | (1 << 6);
    struct Case {
        const char* step;
        P from;
        bool entered;
    };
    // An E or W step crosses two columns in the same row, from 7 or 11 to 9, while the diagonal
    // steps change the column by one. The cost of the tile left is 0 here, so reach cannot be what
    // refuses a step.
    const Case cases[] = {{"N", {9, 5}, false},  {"NE", {8, 5}, false}, {"E", {7, 4}, false},
                          {"SE", {8, 4}, false}, {"S", {9, 3}, false},  {"SW", {10, 4}, true},
                          {"W", {11, 4}, true},  {"NW", {10, 5}, true}};
    for (const Case& c : cases) EXPECT_EQ(step(c.from, centre), c.entered) << c.step;
    // The bits on the centre tile are still set, and going N from open sea was refused above.
    // Making the tile left a coast is the one change that lets the same step through.
    tile({9, 5}).type_id = 3;
    owned_and_held({9, 5}, 1);
    EXPECT_TRUE(step({9, 5}, centre)) << "a step out of a coastal tile is not tested";
    tile({9, 5}).type_id = 2;
    owned_and_held({9, 5}, 0);
    tile({9, 5}).edge_id = (1 << 0) | (1 << 6);
    tile(centre).edge_id = 0;
    EXPECT_TRUE(step({9, 5}, centre)) << "the bits of the tile left do not count";
}

TEST_F(NavalSupply, PortOffersItsStrengthLessOnePerStep) {
    game->calculate_naval_map_supply_from_resources(kPort);
    EXPECT_EQ(supply_at(kPort), 4);
    EXPECT_EQ(supply_at({6, 5}), 3);
    EXPECT_EQ(supply_at({8, 6}), 3) << "E is one step";
    EXPECT_EQ(supply_at({6, 4}), 2);
    EXPECT_EQ(supply_at({6, 3}), 1);
    EXPECT_EQ(supply_at({6, 2}), 0);
    port->strength = 0;
    // A new map makes the zeros below the work of the second fill alone; the old one still holds
    // the offers made at strength 4.
    game->supply_map = PagedIntegerMap::make(16, 12);
    game->calculate_naval_map_supply_from_resources(kPort);
    EXPECT_EQ(supply_at(kPort), 0);
    EXPECT_EQ(supply_at({6, 5}), 0);
}

TEST_F(NavalSupply, SupplyMapRunsTheLandAndTheSeaFillOfAPort) {
    // The tile south of the port becomes land, so each kind of fill has one neighbour to reach at
    // a cost of 1, and both end at 4 - 1 = 3.
    tile({6, 7}).type_id = 1;
    owned_and_held({6, 7}, 1);
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({6, 7}), 3) << "land";
    EXPECT_EQ(supply_at({6, 5}), 3) << "sea";
}

TEST_F(NavalSupply, AShipOfTheOtherSideStopsTheFillAndOneOfTheSideDoesNot) {
    // Straight north, {6, 4} is two steps away and gets 4 - 2 = 2. With {6, 5} closed, the way by
    // {7, 5} and {7, 4} takes three steps and leaves 4 - 3 = 1.
    auto ahead = ship(17, 2, {6, 5});
    game->calculate_naval_map_supply_from_resources(kPort);
    EXPECT_EQ(supply_at({6, 5}), 0);
    EXPECT_EQ(supply_at({6, 4}), 1) << "reached round the ship";
    ahead->country_id = ahead->control_id = 1;
    game->supply_map = PagedIntegerMap::make(16, 12);
    game->calculate_naval_map_supply_from_resources(kPort);
    EXPECT_EQ(supply_at({6, 5}), 3);
    EXPECT_EQ(supply_at({6, 4}), 2);
}

TEST_F(NavalSupply, APortOfNoSideSuppliesForTheAlliedSide) {
    owned_and_held(kPort, 10);
    ship(17, 1, {6, 5});
    game->calculate_naval_map_supply_from_resources(kPort);
    EXPECT_EQ(supply_at({6, 5}), 0);
    // Only the controller of the ship changes while its country stays 1, so the fill judges the
    // ship by who controls it. The map needs no renewal, as the blocked tile still held 0.
    game->campaign->unit_map->item({6, 5})->control_id = 2;
    game->calculate_naval_map_supply_from_resources(kPort);
    EXPECT_EQ(supply_at({6, 5}), 3);
}

// The port's strength sets how far ships are reached, but not how much they get: at four steps a
// ship has 10 - 4 = 6, and at five it keeps its old 2. Supply is not lowered either: the ship
// three steps east is offered 7 and keeps 8. Unit 23 and the land unit, both one step away, would
// show 9 if this routine served them.
TEST_F(NavalSupply, ShipsGetTenLessTheirDistanceWithinThePortsReach) {
    auto at_port = ship(17, 1, kPort, 0);
    auto three = ship(17, 1, {6, 3}, 0);
    auto four = ship(17, 1, {6, 2}, 0);
    auto five = ship(17, 1, {6, 1}, 2);
    auto well_supplied = ship(17, 1, {12, 6}, 8);
    auto amphibious = ship(23, 1, {8, 6}, 1);
    tile({4, 6}).type_id = 3;
    owned_and_held({4, 6}, 1);
    auto ashore = land_unit(3, 1, {4, 6}, 1);
    game->calculate_naval_unit_supply(true, kPort);
    EXPECT_EQ(at_port->supply, 10);
    EXPECT_EQ(three->supply, 7);
    EXPECT_EQ(four->supply, 6);
    EXPECT_EQ(five->supply, 2);
    EXPECT_EQ(well_supplied->supply, 8);
    EXPECT_EQ(amphibious->supply, 1);
    EXPECT_EQ(ashore->supply, 1);
}

TEST_F(NavalSupply, ShipsOfAnotherCountryNeedMobilizationAndCooperation) {
    country(3).alignment = 1;
    struct Case {
        const char* what;
        int32_t port_owner;
        int32_t ship_mobilization;
        bool port_owner_cooperative;
        bool port_controller_cooperative;
        bool ship_country_cooperative;
        int32_t ship_controller;
        int32_t supply;
    };
    // The ship is one step west of the port, so a supplied one has 10 - 1 = 9. Control by country
    // 1, which holds the port, makes up for both missing mobilization and missing cooperation. In
    // the last row the owner does not cooperate, yet its controller's consent is enough.
    const Case cases[] = {
        {"both mobilized and cooperative", 1, 100, true, true, true, 3, 9},
        {"not cooperative", 1, 100, false, false, false, 3, 0},
        {"only the ship's country cooperative", 1, 100, false, false, true, 3, 0},
        {"ship's country not mobilized", 1, 50, true, true, true, 3, 0},
        {"commanded by the port's controller", 1, 50, false, false, false, 1, 9},
        {"occupied port, controller cooperative", 2, 100, false, true, true, 3, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        country(3).alignment = 1;
        tile(kPort).country_id = c.port_owner;
        country(3).mobilization = c.ship_mobilization;
        country(c.port_owner).cooperative = c.port_owner_cooperative;
        // Country 1 controls the port in all rows. Where it is the owner too, the owner's flag
        // must be written again, or the controller's column would overwrite it.
        country(1).cooperative = c.port_owner == 1 ? c.port_owner_cooperative : c.port_controller_cooperative;
        country(3).cooperative = c.ship_country_cooperative;
        auto s = ship(17, 3, {4, 6}, 0);
        s->control_id = c.ship_controller;
        game->calculate_naval_unit_supply(true, kPort);
        EXPECT_EQ(s->supply, c.supply) << c.what;
    }
}

}  // namespace
}  // namespace qz7::testing
