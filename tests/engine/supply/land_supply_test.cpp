// Land supply: the step rule shared by the four steps, the cost of a step, and the supply map the side
// to move sees.
#include "tests/engine/supply/supply_fixture.h"

namespace qz7::testing {
namespace {

using LandSupply = SupplyGame;

// By default a first step north from a source worth 10, at a cost of 1. Cases change only the
// fields they are about.
struct StepCall {
    int32_t strength = 10;
    int32_t current_cost = 0;
    int32_t step_cost = 1;
    // A visited tile may have a cost of 0, so only a negative number can stand for one not yet
    // visited.
    int32_t neighbour_visited_cost = -1;  // -1: not visited
    P current{6, 6};
    P next{6, 5};
};

class LandSupplyStep : public SupplyGame {
  public:
    // Asks all four steps; the resource stands on the current tile, the HQ shares the seed tile's
    // countries.
    std::array<bool, 4> ask(const StepCall& call) {
        // New maps for each call, so no answer depends on an earlier one. The cost so far must be
        // in place before asking, because a step adds its own cost to that of the tile left.
        auto visited = IntegerMap::make(game->map_width, game->map_height);
        auto costs = IntegerMap::make(game->map_width, game->map_height);
        costs->put(call.current_cost, call.current);
        if (call.neighbour_visited_cost >= 0) {
            visited->put(1, call.next);
            costs->put(call.neighbour_visited_cost, call.next);
        }
        auto r = make_ref<Resource>();
        r->strength = call.strength;
        // The HQ steps judge by the HQ's own countries and supply. Copying the tile's countries
        // and the resource's strength gives both kinds of source equal terms, so all() may expect
        // equal answers.
        auto h = make_unit<Hq>(0, tile(call.current).country_id);
        h->control_id = tile(call.current).control_id;
        h->supply = call.strength;
        const P seed = call.current;
        // Results 0 and 1 are the map variants and 2 and 3 the unit variants, with the resource
        // before the HQ in each pair. Tests index them by this order.
        return {game->queueable_land_map_supply_tile(call.step_cost, r, call.current, call.next, seed,
                                                     visited, costs),
                game->queueable_land_map_supply_and_hq_rating_tile(call.step_cost, h, call.current, call.next,
                                                                   visited, costs),
                game->queueable_land_supply_tile(true, call.step_cost, r, call.current, call.next, seed,
                                                 visited, costs),
                game->queueable_land_supply_and_hq_rating_tile(true, call.step_cost, h, call.current,
                                                               call.next, visited, costs)};
    }
    // For rules the four steps share. A disagreement is recorded without stopping the test, and
    // the first answer is returned.
    bool all(const StepCall& call) {
        const auto a = ask(call);
        EXPECT_TRUE(a[0] == a[1] && a[1] == a[2] && a[2] == a[3]) << "the four steps disagree";
        return a[0];
    }
};

TEST_F(LandSupplyStep, ReachRevisitTerrainAndTileKind) {
    struct Case {
        const char* what;
        // 99 marks a tile left as it is, since -1 and 0 are costs under test.
        int32_t terrain_cost;  // 99: no terrain
        int32_t neighbour_type;
        StepCall call;
        bool entered;
    };
    // A step may use up the value but not pass it: 9 + 1 = 10 is entered, 10 + 1 = 11 is not. A
    // visited tile is entered again only if strictly cheaper: 2 + 1 = 3 beats 4 but not 3. Without
    // that, equal paths would queue the same tiles again.
    const Case cases[] = {
        {"plain land", 99, 1, {}, true},
        {"impassable terrain", -1, 1, {}, false},
        {"terrain without cost", 0, 1, {}, true},
        {"water", 99, 2, {}, false},
        {"land and water", 99, 3, {}, true},
        {"cost reaches the value exactly", 99, 1, {.strength = 10, .current_cost = 9}, true},
        {"cost one past the value", 99, 1, {.strength = 10, .current_cost = 10}, false},
        {"nothing to give, free step", 99, 1, {.strength = 0, .step_cost = 0}, true},
        {"nothing to give, paid step", 99, 1, {.strength = 0, .step_cost = 1}, false},
        {"cheaper than before", 99, 1, {.current_cost = 2, .neighbour_visited_cost = 4}, true},
        {"as dear as before", 99, 1, {.current_cost = 2, .neighbour_visited_cost = 3}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.terrain_cost != 99) terrain({6, 5}, c.terrain_cost);
        tile({6, 5}).type_id = c.neighbour_type;
        EXPECT_EQ(all(c.call), c.entered) << c.what;
    }
}

// The map variants may pass land held by the other side if its owner is a mobilized country of the
// source's side; the unit variants refuse it. An ally's land needs a mobilization of 100, so 99
// fails, while a minor's land held by the source's controller passes even at 0.
TEST_F(LandSupplyStep, ControlAndMobilizationRulesOfMapAndUnitVariants) {
    country(3).alignment = 1;
    country(3).mobilization = 100;
    struct Case {
        const char* what;
        int32_t owner;
        int32_t controller;
        int32_t owner_mobilization;
        bool map_entered;
        bool unit_entered;
    };
    const Case cases[] = {
        {"own land", 1, 1, 100, true, true},
        {"neutral held", 1, 9, 100, false, false},
        {"held by the other side, owners mobilized", 1, 2, 100, true, false},
        {"held by the other side, owner not mobilized", 10, 2, 0, false, false},
        {"a mobilized ally's land", 3, 3, 100, true, true},
        {"an ally's land at 99", 3, 3, 99, false, false},
        {"a minor's land held by the source's controller", 10, 1, 0, true, true},
        {"held by a country of no side", 1, 10, 100, true, false},
    };
    for (const Case& c : cases) {
        tile({6, 5}).country_id = c.owner;
        tile({6, 5}).control_id = c.controller;
        // The game isn't reset between rows, so a mobilization set here lasts: country 10 is still
        // at 0 when it is the controller in the last row.
        country(c.owner).mobilization = c.owner_mobilization;
        const auto a = ask({});
        EXPECT_EQ(a[0], c.map_entered) << c.what;
        EXPECT_EQ(a[1], c.map_entered) << c.what;
        EXPECT_EQ(a[2], c.unit_entered) << c.what;
        EXPECT_EQ(a[3], c.unit_entered) << c.what;
    }
}

TEST_F(LandSupplyStep, HqStepsJudgeByTheHqsOwnCountries) {
    country(3).alignment = 1;
    owned_and_held({6, 5}, 3);
    auto r = make_ref<Resource>();
    // Here the HQ's country and controller are set apart from those of the tile left, which ask()
    // never does.
    auto h = make_unit<Hq>(0, 10);  // a minor's HQ under the Axis major's control
    h->control_id = 1;
    h->supply = 5;
    // The same maps serve all four calls, so a step must only judge and not mark the tile. If the
    // first accepted step recorded its cost of 1, the next would be refused as no cheaper.
    auto visited = IntegerMap::make(16, 12);
    auto costs = IntegerMap::make(16, 12);
    EXPECT_FALSE(game->queueable_land_map_supply_and_hq_rating_tile(1, h, {6, 6}, {6, 5}, visited, costs));
    tile({6, 5}).country_id = 10;
    tile({6, 5}).control_id = 1;
    EXPECT_TRUE(game->queueable_land_map_supply_and_hq_rating_tile(1, h, {6, 6}, {6, 5}, visited, costs));
    EXPECT_TRUE(game->queueable_land_supply_and_hq_rating_tile(true, 1, h, {6, 6}, {6, 5}, visited, costs));
    // The same call for the other side is refused, so the unit variant also goes by the side it is
    // given.
    EXPECT_FALSE(game->queueable_land_supply_and_hq_rating_tile(false, 1, h, {6, 6}, {6, 5}, visited, costs));
}

// These bits are read from the tile being left, not the one entered. Bits 3 and 12 together close
// the way north; adding 1, 7, 9 and 15 opens it again.
TEST_F(LandSupplyStep, CrossingBitsOfTheTileLeft) {
    const int32_t river_north = (1 << 3) | (1 << 12);
    tile({6, 6}).edge_id = river_north;
    EXPECT_FALSE(all({}));
    tile({6, 5}).type_id = 3;
    EXPECT_TRUE(all({})) << "a land and water neighbour is never tested";
    // Back to plain land, or the next step would pass because of the tile's type and prove nothing
    // about the bits.
    tile({6, 5}).type_id = 1;
    tile({6, 6}).edge_id = river_north | (1 << 1) | (1 << 7) | (1 << 9) | (1 << 15);
    EXPECT_TRUE(all({})) << "the exception pattern lifts the barrier";
    tile({6, 6}).edge_id = river_north;
    tile({6, 6}).type_id = 2;
    EXPECT_TRUE(all({})) << "a water tile left never refuses by its bits";
}

// From odd column 5, NE is (6, 5) in the same row and SE is (6, 6). From even column 4, NE is (5,
// 4) in the row above and SE is (5, 5). So a step along the row is refused from column 5 and
// allowed from column 4 under the same bits.
TEST_F(LandSupplyStep, DiagonalDirectionsFollowTheColumnParity) {
    const int32_t cuts_north_east = (1 << 7) | (1 << 12);  // blocks NE, not SE
    struct Case {
        P from;
        P to;
        bool entered;
    };
    const Case cases[] = {
        {{5, 5}, {6, 5}, false}, {{5, 5}, {6, 6}, true}, {{4, 5}, {5, 4}, false}, {{4, 5}, {5, 5}, true}};
    for (const Case& c : cases) {
        tile(c.from).edge_id = cuts_north_east;
        EXPECT_EQ(all({.current = c.from, .next = c.to}), c.entered) << c.from.x << ',' << c.from.y;
        tile(c.from).edge_id = 0;
    }
}

TEST_F(LandSupply, CapitalOffersItsStrengthLessTheCostOfEveryStep) {
    resource(5, {6, 6});
    terrain({6, 3}, 2);
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({6, 6}), 10);
    EXPECT_EQ(supply_at({6, 5}), 9);
    EXPECT_EQ(supply_at({8, 6}), 9) << "E is two columns away";
    EXPECT_EQ(supply_at({7, 5}), 9) << "NE of an even column is in the row above";
    EXPECT_EQ(supply_at({6, 4}), 8);
    // From the 8 at (6, 4), the step costs 1 and the terrain 2: 8 - 3 = 5.
    EXPECT_EQ(supply_at({6, 3}), 5) << "the terrain adds its cost";
    // Straight on from (6, 3) would leave 4. By (6, 5), (6, 4), (7, 3) and (7, 2) it takes five
    // plain steps, and 10 - 5 = 5.
    EXPECT_EQ(supply_at({6, 2}), 5) << "round the dear tile is cheaper than through it";
    EXPECT_EQ(supply_at({6, 11}), 5);
}

// The road belongs to the tile entered and counts only if it leads back to the tile left. Without
// it the step costs 1 + 2, leaving 4 - 3 = 1; with it the step costs 1, leaving 3.
TEST_F(LandSupply, RoadLeadingBackCancelsTheTerrainCost) {
    resource(5, {6, 2}, 4);
    terrain({6, 3}, 2);
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({6, 3}), 1);
    road({6, 3}, 1 << 4);  // leads south, away from the capital
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({6, 3}), 1);
    road({6, 3}, 1 << 0);  // leads north, back to the capital
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({6, 3}), 3);
}

TEST_F(LandSupply, EnemyControlWaterAndCoastlineBitsBoundTheSupply) {
    resource(4, {4, 6}, 6);
    // The other side holds a front over columns 8 and 9 (E and W neighbours are two columns apart) of
    // land the Axis major still owns: both owners are mobilized, so the map fill goes on through it; a
    // minor's land it holds stops the fill.
    for (int32_t y = 0; y < 12; ++y) {
        held_by({8, y}, 2);
        held_by({9, y}, 2);
    }
    game->calculate_map_supply(true);
    // Two steps east of the city: 6 - 2 = 4.
    EXPECT_EQ(supply_at({8, 6}), 4);
    for (int32_t y = 0; y < 12; ++y) {
        // Only the owner changes; the other side still holds both columns.
        tile({8, y}).country_id = 10;
        tile({9, y}).country_id = 10;
    }
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({8, 6}), 0);
    EXPECT_EQ(supply_at({10, 6}), 0);
    // Water west of the city is never crossed.
    for (int32_t y = 0; y < 12; ++y) {
        water({1, y});
        water({2, y});
    }
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({0, 6}), 0);
    // Coastline bits of the city's tile cut the step north.
    tile({4, 6}).edge_id = (1 << 3) | (1 << 12);
    game->calculate_map_supply(true);
    // Straight north would give 5. The way by (3, 5) or (5, 5) takes two steps: 6 - 2 = 4.
    EXPECT_EQ(supply_at({4, 5}), 4) << "reached round the cut";
}

// The kind of a resource decides whether it offers supply at all, and then its controller decides
// to which side: the same city gives 0 to one side and 10 to the other.
TEST_F(LandSupply, SourcesOfTheSideToMove) {
    struct Case {
        int32_t kind;
        int32_t value;
    };
    const Case cases[] = {{0, 10}, {1, 0}, {2, 0}, {3, 10}, {4, 10}, {5, 10}, {6, 0}, {7, 10}};
    for (const Case& c : cases) {
        SetUp();
        resource(c.kind, {6, 6});
        game->calculate_map_supply(true);
        EXPECT_EQ(supply_at({6, 6}), c.value) << "kind " << c.kind;
    }
    SetUp();
    resource(5, {6, 6});
    held_by({6, 6}, 2);
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({6, 6}), 0) << "held by the other side";
    game->campaign->axis_turn = false;
    game->calculate_map_supply(false);
    EXPECT_EQ(supply_at({6, 6}), 10);
}

// (2, 7) is one step from both sources and takes the larger of 5 - 1 and 6 - 1. Column 13 is
// eleven columns away, at least six steps, which uses up even the HQ's 6. A value there could only
// come from what stands on it.
TEST_F(LandSupply, LargerOfferWinsAndHqsOfferTheirSupply) {
    resource(4, {2, 6}, 5);
    hq(1, {2, 8}, 6);
    place<Unit>(0, 1, {13, 2});  // id 0 but no land unit: no source
    hq(2, {13, 9}, 9);           // the other side's
    hq(1, {13, 5}, 0);
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({2, 6}), 5);
    EXPECT_EQ(supply_at({2, 7}), 5);
    EXPECT_EQ(supply_at({2, 8}), 6);
    EXPECT_EQ(supply_at({13, 2}), 0);
    EXPECT_EQ(supply_at({13, 9}), 0);
    EXPECT_EQ(supply_at({13, 5}), 0) << "an HQ without supply offers nothing";
}

TEST_F(LandSupply, EveryRunMakesANewGrid) {
    resource(5, {6, 6});
    game->calculate_map_supply(true);
    // Holding the first grid shows that a later run leaves it alone: the second has equal cells
    // but is another object.
    const Ref<PagedIntegerMap> first = game->supply_map;
    game->calculate_map_supply(true);
    EXPECT_FALSE(first == game->supply_map);
    EXPECT_TRUE(first->same_cells(*game->supply_map));
}

// A visited tile is entered again whenever that is cheaper, so costs that fell with each step
// would keep the fill going round for ever. Counted as 0, the steps are free: (8, 8) keeps the
// full 3, and a second visit is no cheaper.
TEST_F(LandSupply, NegativeCostsOfADamagedCampaignEndTheFill) {
    for (int32_t x = 4; x < 9; ++x)
        for (int32_t y = 4; y < 9; ++y) tile({x, y}).movement_cost = -3;
    resource(5, {6, 6}, 3);
    game->calculate_map_supply(true);
    EXPECT_EQ(supply_at({6, 6}), 3);
    EXPECT_EQ(supply_at({8, 8}), 3) << "a negative cost counts as nothing";
}

}  // namespace
}  // namespace qz7::testing
