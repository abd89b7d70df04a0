/*
 * Checks the queries that count, list or locate units on the eight neighbours of a hex. Most of
 * them filter by unit kind and by whether a step onto the neighbour is possible; the diagonal and
 * straight queries leave out the step test and judge sides from a given country. Hidden unit
 * queries return the last match in walk order, the capital ship query the first. Tests place
 * units, then alter tiles, countries or the turn between calls, so later expectations rest on
 * earlier lines. Failures are logged from the innermost call outwards.
 */
#include "tests/engine/hex/hex_fixture.h"

namespace qz7::testing {
namespace {

using UnitQueries = HexGame;

constexpr int32_t battleship = 16;
constexpr int32_t cruiser = 17;
constexpr int32_t submarine = 20;

TEST_F(UnitQueries, SideOfTheUnitAgainstTheSideToMove) {
    place(army, 1, n(centre));
    place(army, 2, s(centre));
    place(army, 9, e(centre));  // neutral: neither friend nor foe
    struct Case {
        bool axis_turn, enemy;
        std::vector<P> expected;
    };
    // The country argument stays 0 in these calls, so only the turn and the enemy flag decide.
    // Flipping either one swaps N and S, and flipping both gives the first answer again.
    const Case cases[] = {
        {true, false, {n(centre)}},
        {true, true, {s(centre)}},
        {false, false, {s(centre)}},
        {false, true, {n(centre)}},
    };
    for (const Case& c : cases) {
        game->campaign->axis_turn = c.axis_turn;
        EXPECT_EQ(positions(game->adjacent_unit_position_list(centre, 1, 1, 0, c.enemy, false, false)),
                  c.expected);
        EXPECT_EQ(game->adjacent_unit_count(centre, 1, 1, 0, c.enemy, false, false), 1);
    }
}

TEST_F(UnitQueries, MinimumCountsQualifyingNeighbours) {
    // A minimum of 0 is met even with no unit on the ring.
    EXPECT_TRUE(game->adjacent_units(0, centre, 1, 1, 0, true, false, false));
    place(army, 2, ne(centre));
    EXPECT_TRUE(game->adjacent_units(1, centre, 1, 1, 0, true, false, false));
    EXPECT_FALSE(game->adjacent_units(2, centre, 1, 1, 0, true, false, false));
    place(army, 2, w(centre));
    EXPECT_TRUE(game->adjacent_units(2, centre, 1, 1, 0, true, false, false));
    EXPECT_EQ(positions(game->adjacent_unit_position_list(centre, 1, 1, 0, true, false, false)),
              (std::vector<P>{ne(centre), w(centre)}));
    // The count below stays at 2 although this is a third enemy army.
    place(army, 2, centre);  // the centre itself is never examined
    EXPECT_EQ(game->adjacent_unit_count(centre, 1, 1, 0, true, false, false), 2);
}

TEST_F(UnitQueries, KindFilterAndStepTest) {
    place(destroyer, 2, n(centre));  // a naval unit on land: never a kind 1 unit
    place(army, 2, s(centre));
    EXPECT_EQ(positions(game->adjacent_unit_position_list(centre, 1, 1, 0, true, false, false)),
              std::vector<P>{s(centre)});
    // Kind 3 admits every kind but steps onto land-and-water tiles only.
    EXPECT_EQ(game->adjacent_unit_count(centre, 1, 3, 0, true, false, false), 0);
    // With surface 3 the destroyer's tile takes a step of kind 3. The army on S still stands on
    // plain land, so it stays out of the list.
    surface(n(centre), 3);
    EXPECT_EQ(positions(game->adjacent_unit_position_list(centre, 1, 3, 0, true, false, false)),
              std::vector<P>{n(centre)});
    // A coastline on the centre's tile closes the land exit to the south.
    tile(centre).edge_id = (1 << 7) | (1 << 9) | (1 << 4) | (1 << 10);
    EXPECT_FALSE(game->valid_adjacent_tile(centre, s(centre), 1, 1));
    // S is cut off by the coastline, and the destroyer on N is not of kind 1, so nothing is left
    // to count.
    EXPECT_EQ(game->adjacent_unit_count(centre, 1, 1, 0, true, false, false), 0);
}

TEST_F(UnitQueries, CountryAndMobilizationChecks) {
    country(30).alignment = 2;
    // One point short of full mobilization, which is 100. Country 30 therefore passes when neither
    // check is asked for and drops out as soon as one of them is.
    country(30).mobilization = 99;
    place(army, 2, n(centre));
    place(army, 30, s(centre));
    EXPECT_EQ(game->adjacent_unit_count(centre, 1, 1, 1, true, false, false), 2);
    EXPECT_EQ(positions(game->adjacent_unit_position_list(centre, 1, 1, 1, true, false, true)),
              std::vector<P>{n(centre)});
    // The country check wants both countries fully mobilized and at full war with each other.
    EXPECT_EQ(game->adjacent_unit_count(centre, 1, 1, 1, true, true, false), 0);
    at_war(1, 2);
    at_war(1, 30);
    EXPECT_EQ(positions(game->adjacent_unit_position_list(centre, 1, 1, 1, true, true, false)),
              std::vector<P>{n(centre)});
    // Reaching 100 was all that country 30 still lacked, since its war with country 1 is already
    // set; both armies now pass both checks.
    country(30).mobilization = 100;
    EXPECT_EQ(game->adjacent_unit_count(centre, 1, 1, 1, true, true, true), 2);
}

TEST_F(UnitQueries, AxisAndAlliedUnitsWhoeverMoves) {
    place(army, 1, n(centre));
    place(army, 1, e(centre));
    place(army, 2, s(centre));
    // Each pair of calls fixes the exact number: two Axis units meet a minimum of 2 but not 3, and
    // one Allied unit meets 1 but not 2. Running it for both turns shows that these two queries
    // ignore the side to move.
    for (bool axis_turn : {true, false}) {
        game->campaign->axis_turn = axis_turn;
        EXPECT_TRUE(game->adjacent_axis_units(2, centre, 1, 1)) << axis_turn;
        EXPECT_FALSE(game->adjacent_axis_units(3, centre, 1, 1)) << axis_turn;
        EXPECT_TRUE(game->adjacent_allied_units(1, centre, 1, 1)) << axis_turn;
        EXPECT_FALSE(game->adjacent_allied_units(2, centre, 1, 1)) << axis_turn;
    }
}

TEST_F(UnitQueries, MapEdgeLeavesOutOnlyTheNeighboursOffTheMap) {
    const P corner{0, 9};  // even column, last row: NE, SE, N and E lie on the map
    for (P p : {ne(corner), se(corner), n(corner), e(corner)}) place(destroyer, 2, p);
    // NE (1, 8) is land, out of reach of a sea step.
    EXPECT_EQ(positions(game->adjacent_unit_position_list(corner, 2, 2, 0, true, false, false)),
              (std::vector<P>{se(corner), n(corner), e(corner)}));
    // In an odd column SE and SW lie one row lower, so from the last row they fall off the map
    // along with S.
    const P last{11, 9};  // odd column, last row and column: only NW, N and W
    for (P p : {nw(last), n(last), w(last)}) place(destroyer, 2, p);
    EXPECT_EQ(game->adjacent_unit_count(last, 2, 2, 0, true, false, false), 3);
}

class CapitalShips : public HexGame {
  protected:
    void SetUp() override {
        HexGame::SetUp();
        surface_around(centre, 2);
        surface(centre, 2);
    }
};

TEST_F(CapitalShips, WarshipsOfFullyMobilizedCountries) {
    // A destroyer counts as a capital ship here. With no action points left it is skipped when the
    // last argument is true, and found when it is false.
    place(destroyer, 2, ne(centre))->action_points = 0;
    place(submarine, 2, se(centre))->action_points = 5;
    place(transport, 2, sw(centre))->action_points = 5;
    country(30).alignment = 2;
    country(30).mobilization = 50;
    place(battleship, 30, nw(centre))->action_points = 5;
    place(cruiser, 2, s(centre))->action_points = 5;
    // The walk passes NE (no action points), SE (submarine), SW (transport) and NW (owner only
    // half mobilized) before S qualifies.
    EXPECT_EQ(game->adjacent_capital_ship_position(centre, 2, 0, true, false, true), s(centre));
    // NE and S both qualify now and NE is returned, so the first match wins, unlike in the hidden
    // unit queries.
    EXPECT_EQ(game->adjacent_capital_ship_position(centre, 2, 0, true, false, false), ne(centre));
    EXPECT_TRUE(game->adjacent_capital_ship(centre, 2, 0, true, false, true));
    EXPECT_FALSE(game->adjacent_capital_ship(centre, 2, 0, false, false, false));  // all enemies
    game->campaign->unit_map->put(Ref<Unit>(), s(centre));
    // With the cruiser gone, each ship that remains fails one condition, so the test and the
    // position query both come back empty.
    EXPECT_FALSE(game->adjacent_capital_ship(centre, 2, 0, true, false, true));
    EXPECT_FALSE(game->adjacent_capital_ship_position(centre, 2, 0, true, false, true));
}

TEST_F(CapitalShips, AFailureInsideTheListLeavesBothLines) {
    place(cruiser, 2, n(centre));
    game->campaign->tile_map->put(Ref<Tile>(), n(centre));
    EXPECT_THROW(game->adjacent_capital_ship(centre, 2, 0, true, false, false), RuntimeFailure);
    // The capital ship query gets its candidates from the unit list, so a failure in the step test
    // passes through three functions, and each adds its name on the way out.
    EXPECT_EQ(log(), (std::vector<std::string>{"valid_adjacent_tile", "adjacent_unit_position_list",
                                               "adjacent_capital_ship"}));
}

TEST_F(UnitQueries, AFailureInsideAdjacentUnitsLeavesTheSideQueryToo) {
    // The unit has to be there for the failure to mean anything: it makes N a candidate whose
    // missing tile the step test then reads.
    place(army, 2, n(centre));
    game->campaign->tile_map->put(Ref<Tile>(), n(centre));
    EXPECT_THROW(game->adjacent_allied_units(1, centre, 1, 1), RuntimeFailure);
    EXPECT_EQ(log(),
              (std::vector<std::string>{"valid_adjacent_tile", "adjacent_units", "adjacent_allied_units"}));
}

using HiddenUnits = HexGame;

TEST_F(HiddenUnits, KindAndFogValueDecideNotTheSide) {
    place(army, 2, n(centre));
    fog(n(centre), 1);
    place(army, 1, s(centre));  // a unit of the side to move is found by its fog value all the same
    fog(s(centre), 1);
    place(army, 2, ne(centre));
    fog(ne(centre), 2);
    place(destroyer, 2, e(centre));  // a naval unit is no land unit, whatever its fog value
    fog(e(centre), 1);
    EXPECT_TRUE(game->adjacent_hidden_unit(centre, 1, 1));
    // N and S both hold a land unit with fog value 1; S comes later in the walk and is returned.
    EXPECT_EQ(game->adjacent_hidden_unit_position(centre, 1, 1), s(centre));
    EXPECT_EQ(game->adjacent_hidden_unit_position(centre, 1, 2), ne(centre));
    EXPECT_FALSE(game->adjacent_hidden_unit(centre, 1, 3));
    EXPECT_FALSE(game->adjacent_hidden_unit_position(centre, 1, 3));
    // Land exit to the south closed: only N is left.
    tile(centre).edge_id = (1 << 1) | (1 << 10);
    // E is walked after N and also has fog value 1, so the answer N shows that the destroyer there
    // is passed over.
    EXPECT_EQ(game->adjacent_hidden_unit_position(centre, 1, 1), n(centre));
}

TEST_F(HiddenUnits, NavalUnitsStepFromTheSeaOntoTheTilesOwnSurface) {
    const P last{11, 9};  // odd corner: NW, N and W on the map
    for (P p : {nw(last), n(last), w(last)}) {
        place(submarine, 2, p);
        fog(p, 1);
    }
    // The walk meets NW, N and W here, so W is the last match. Once the coastline closes W, the
    // answer falls back to N.
    EXPECT_EQ(game->adjacent_hidden_unit_position(last, 2, 1), w(last));
    tile(w(last)).edge_id = (1 << 2) | (1 << 4);  // closes a sea step W into it
    EXPECT_EQ(game->adjacent_hidden_unit_position(last, 2, 1), n(last));
}

using SideUnits = HexGame;

TEST_F(SideUnits, DiagonalAndStraightNeighboursByAlignment) {
    const P even{6, 4};
    country(3).alignment = 1;
    place(army, 3, ne(even));  // Axis ally of country 1
    place(army, 2, sw(even));
    place(army, 9, n(even));  // neutral
    place(destroyer, 2, w(even));
    place(army, 2, even);         // never counted
    // If these queries tested steps, a tile with all these edge bits set could shut neighbours
    // out; the lists below are still complete.
    tile(even).edge_id = 0xffff;  // no step test here
    struct Case {
        int32_t country_id;
        bool enemy;
        std::vector<P> diagonal, straight;
    };
    // Enemy means any other alignment here, so the neutral army on N is an enemy of country 1,
    // while the side-to-move queries count it for neither side. The Axis ally on NE is a friend
    // although its country differs.
    const Case cases[] = {
        {1, false, {ne(even)}, {}},
        {1, true, {sw(even)}, {n(even)}},
        {10, false, {}, {n(even)}},  // a neutral country's friends are the neutrals
        {10, true, {ne(even), sw(even)}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(positions(game->adjacent_diagonal_unit_position_list(even, 1, c.country_id, c.enemy)),
                  c.diagonal);
        EXPECT_EQ(positions(game->adjacent_true_unit_position_list(even, 1, c.country_id, c.enemy)),
                  c.straight);
        // With a minimum of 1 the yes-or-no query must agree with whether the list has entries.
        EXPECT_EQ(game->adjacent_diagonal_unit(1, even, 1, c.country_id, c.enemy), !c.diagonal.empty());
        EXPECT_EQ(game->adjacent_true_unit(1, even, 1, c.country_id, c.enemy), !c.straight.empty());
    }
    // Kind 2 picks out the destroyer on W and leaves the army on N, which the kind 1 case above
    // found.
    EXPECT_EQ(positions(game->adjacent_true_unit_position_list(even, 2, 1, true)), std::vector<P>{w(even)});
}

TEST_F(SideUnits, MinimumsBeyondTheSet) {
    // All eight neighbours are enemies, but each query sees only its own four, so a minimum of 5
    // cannot be met.
    for (Direction d : walk_order) place(army, 2, neighbour(centre, d));
    EXPECT_TRUE(game->adjacent_diagonal_unit(4, centre, 1, 1, true));
    EXPECT_FALSE(game->adjacent_diagonal_unit(5, centre, 1, 1, true));
    EXPECT_TRUE(game->adjacent_true_unit(0, centre, 1, 1, false));
    // Zero and negative minimums hold even though no friendly unit is near; from 1 upwards a real
    // match is needed.
    EXPECT_TRUE(game->adjacent_true_unit(-1, centre, 1, 1, false));
    EXPECT_FALSE(game->adjacent_true_unit(1, centre, 1, 1, false));
    // Odd column: the diagonal set reaches the row below.
    EXPECT_EQ(positions(game->adjacent_diagonal_unit_position_list(centre, 1, 1, true)),
              (std::vector<P>{{6, 4}, {6, 5}, {4, 5}, {4, 4}}));
}

TEST_F(SideUnits, ColumnZeroAndOneKeepToTheMap) {
    // The block fills columns 0 to 3 and rows 3 to 5, so the neighbours missing below are missing
    // because of the map edge: W of (1, 4) would be column -1, as would SW and NW of (0, 4).
    for (int32_t x = 0; x < 4; ++x) {
        for (int32_t y = 3; y < 6; ++y) place(army, 2, {x, y});
    }
    EXPECT_EQ(positions(game->adjacent_true_unit_position_list({1, 4}, 1, 1, true)),
              (std::vector<P>{{1, 3}, {3, 4}, {1, 5}}));
    EXPECT_EQ(positions(game->adjacent_diagonal_unit_position_list({0, 4}, 1, 1, true)),
              (std::vector<P>{{1, 3}, {1, 4}}));
}

}  // namespace
}  // namespace qz7::testing
