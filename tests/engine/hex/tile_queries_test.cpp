#include "tests/engine/hex/hex_fixture.h"

namespace qz7::testing {
namespace {

using TileQueries = HexGame;

TEST_F(TileQueries, StepTestReadsTheCampaignTiles) {
    const P centre{4, 4};
    tile(n(centre)).type_id = 2;
    tile(n(centre)).edge_id = 1040;  // bits 4 and 10: a water entry from the south is closed
    tile(se(centre)).type_id = 2;
    tile(se(centre)).edge_id = 1040;
    EXPECT_FALSE(game->valid_adjacent_tile(centre, n(centre), 1, 2));
    EXPECT_TRUE(game->valid_adjacent_tile(centre, se(centre), 1, 2));
    // Not neighbours: no coastline between them.
    EXPECT_TRUE(game->valid_adjacent_tile(centre, {4, 7}, 1, 1));

    game->campaign->tile_map->put(Ref<Tile>(), n(centre));
    EXPECT_THROW(game->valid_adjacent_tile(centre, n(centre), 1, 2), RuntimeFailure);
    EXPECT_EQ(log(), (std::vector<std::string>{"valid_adjacent_tile"}));
}

// The example of a 40 x 30 map with water all round.
TEST_F(TileQueries, WaterNeighboursInWalkOrderForBothParities) {
    start(CampaignBuilder(40, 30));
    struct Case {
        P centre;
        std::vector<P> expected;
    };
    const Case cases[] = {
        {{10, 10}, {{11, 9}, {11, 10}, {9, 10}, {9, 9}, {10, 9}, {12, 10}, {10, 11}, {8, 10}}},
        {{11, 10}, {{12, 10}, {12, 11}, {10, 11}, {10, 10}, {11, 9}, {13, 10}, {11, 11}, {9, 10}}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(game->adjacent_water_tile(c.centre));
        EXPECT_EQ(positions(game->adjacent_empty_water_tile_list(c.centre)), std::vector<P>{});
        surface_around(c.centre, 2);
        EXPECT_TRUE(game->adjacent_water_tile(c.centre));
        EXPECT_EQ(positions(game->adjacent_empty_water_tile_list(c.centre)), c.expected);
        surface_around(c.centre, 1);
    }
}

TEST_F(TileQueries, EverySurfaceButLandIsWaterAndUnitsLeaveTheList) {
    const P centre{4, 4};
    surface(n(centre), 3);
    surface(s(centre), 7);
    surface(e(centre), 2);
    place(18, 2, e(centre));
    EXPECT_EQ(positions(game->adjacent_empty_water_tile_list(centre)),
              (std::vector<P>{n(centre), s(centre)}));
    surface(n(centre), 1);
    surface(s(centre), 1);
    EXPECT_TRUE(game->adjacent_water_tile(centre));  // the occupied water still counts
    EXPECT_EQ(positions(game->adjacent_empty_water_tile_list(centre)), std::vector<P>{});
}

TEST_F(TileQueries, WaterQueriesKeepToTheInnerArea) {
    // Column 0 is sea: from column 1 its diagonals are never looked at.
    EXPECT_FALSE(game->adjacent_water_tile({1, 5}));
    // Row 0 of an even column is outside the inner area, row 0 of an odd column inside it.
    for (int32_t x = 0; x < 12; ++x) surface({x, 0}, 1);
    surface({2, 0}, 2);
    EXPECT_FALSE(game->adjacent_water_tile({2, 1}));
    surface({3, 0}, 2);  // NE of (2, 1), in an odd column: seen from there too
    EXPECT_TRUE(game->adjacent_water_tile({2, 1}));
    EXPECT_EQ(positions(game->adjacent_empty_water_tile_list({3, 1})), (std::vector<P>{{3, 0}}));
}

TEST_F(TileQueries, AMissingTileFailsWhereItsSurfaceIsRead) {
    const P centre{4, 4};
    game->campaign->tile_map->put(Ref<Tile>(), n(centre));
    place(3, 1, n(centre));
    EXPECT_EQ(positions(game->adjacent_empty_water_tile_list(centre)), std::vector<P>{});
    EXPECT_THROW(game->adjacent_water_tile(centre), RuntimeFailure);
    EXPECT_EQ(log(), (std::vector<std::string>{"adjacent_water_tile"}));
}

TEST_F(TileQueries, EmptyTilesNeedAStepAndNoUnit) {
    const P centre{5, 4};
    for (Direction d : walk_order) place(3, 1, neighbour(centre, d));
    EXPECT_FALSE(game->adjacent_empty_tile(centre, 1, 1, false));
    EXPECT_FALSE(game->adjacent_empty_tile_position(centre, 1, 1, false));
    EXPECT_EQ(positions(game->adjacent_empty_tile_list(centre, 1, 1, false)), std::vector<P>{});
    // The same neighbours all qualify as tiles of the surface.
    EXPECT_EQ(positions(game->adjacent_tile_type_list(centre, 1, 1, false)).size(), 8u);

    game->campaign->unit_map->put(Ref<Unit>(), ne(centre));
    game->campaign->unit_map->put(Ref<Unit>(), w(centre));
    EXPECT_TRUE(game->adjacent_empty_tile(centre, 1, 1, false));
    EXPECT_EQ(game->adjacent_empty_tile_position(centre, 1, 1, false), w(centre));
    EXPECT_EQ(positions(game->adjacent_empty_tile_list(centre, 1, 1, false)),
              (std::vector<P>{ne(centre), w(centre)}));
    // A coastline that closes the land exit towards W.
    tile(centre).edge_id = (1 << 8) | (1 << 14);
    EXPECT_EQ(game->adjacent_empty_tile_position(centre, 1, 1, false), ne(centre));
    EXPECT_EQ(game->adjacent_tile_type_position(centre, 1, 1, false), s(centre));
}

TEST_F(TileQueries, NeutralControlRule) {
    const P centre{5, 4};
    surface(n(centre), 2);
    struct Case {
        int32_t type_id, control_id;
        bool neutral_water_allowed, qualifies;
    };
    const Case cases[] = {
        {2, 9, true, true},   {2, 9, false, false}, {3, 9, true, false},
        {3, 9, false, false}, {2, 2, false, true},  {3, 1, true, true},
    };
    for (const Case& c : cases) {
        surface(n(centre), c.type_id);
        held_by(n(centre), c.control_id);
        // At sea only the N neighbour is water; the rest of the ring is land.
        const std::vector<P> expected = c.qualifies ? std::vector<P>{n(centre)} : std::vector<P>{};
        EXPECT_EQ(positions(game->adjacent_empty_tile_list(centre, 2, 2, c.neutral_water_allowed)), expected)
            << c.type_id << " " << c.control_id << " " << c.neutral_water_allowed;
        EXPECT_EQ(game->adjacent_tile_type(centre, 2, 2, c.neutral_water_allowed), c.qualifies);
    }
}

TEST_F(TileQueries, EmptyTileFailureLeavesTheStepTestAndTheQuery) {
    const P centre{5, 4};
    game->campaign->tile_map->put(Ref<Tile>(), s(centre));
    EXPECT_THROW(game->adjacent_empty_tile_list(centre, 1, 1, false), RuntimeFailure);
    EXPECT_EQ(log(), (std::vector<std::string>{"valid_adjacent_tile", "adjacent_empty_tile_list"}));
}

TEST_F(TileQueries, CountryCheckLooksForNeutralHoldersAndUnmobilizedOwners) {
    const P centre{3, 4};
    EXPECT_FALSE(game->adjacent_tile_type_with_country_check(centre, 1));  // all Axis, fully mobilized
    struct Case {
        int32_t owner, owner_mobilization, holder;
        bool qualifies;
    };
    const Case cases[] = {
        {1, 100, 9, true}, {20, 0, 1, true}, {20, 99, 1, true}, {20, 100, 1, false}, {20, 100, 20, false},
    };
    for (const Case& c : cases) {
        tile(e(centre)).country_id = c.owner;
        held_by(e(centre), c.holder);
        country(c.owner).mobilization = c.owner_mobilization;
        EXPECT_EQ(game->adjacent_tile_type_with_country_check(centre, 1), c.qualifies)
            << c.owner << " " << c.owner_mobilization << " " << c.holder;
        country(c.owner).mobilization = c.owner == 1 ? 100 : 0;
        tile(e(centre)).country_id = 1;
        held_by(e(centre), 1);
    }
    // Kind 1 whatever the mode: from the sea the land ring is reached by a landing step.
    const P sea{4, 0};
    country(1).mobilization = 50;
    EXPECT_TRUE(game->adjacent_tile_type_with_country_check(sea, 2));
    // A closed coastline keeps the neighbour out before its country is read.
    country(1).mobilization = 100;
    tile(e(centre)).country_id = 20;
    tile(centre).edge_id = (1 << 0) | (1 << 6);  // closes the land exit towards E
    EXPECT_FALSE(game->adjacent_tile_type_with_country_check(centre, 1));
}

class AlignmentMatch : public HexGame {
  protected:
    // A unit of `owner` commanded by `controller` on a tile owned by `tile_owner` and held by `holder`.
    bool match(int32_t owner, int32_t controller, int32_t tile_owner, int32_t holder) {
        auto u = make_unit<Unit>(3, owner);
        u->control_id = controller;
        auto t = make_ref<Tile>();
        t->type_id = 1;
        t->country_id = tile_owner;
        t->control_id = holder;
        return game->unit_tile_alignment_match(u, t);
    }
};

TEST_F(AlignmentMatch, HolderSideFirst) {
    EXPECT_TRUE(match(1, 1, 1, 1));
    EXPECT_FALSE(match(1, 1, 2, 2));
    EXPECT_FALSE(match(1, 1, 1, 2));  // an Axis unit on a tile the Allies hold
    // Same side, different countries, no common enemy: only a minor's unmobilized holder lets it in.
    country(3).alignment = 1;
    country(3).mobilization = 100;
    country(20).alignment = 1;
    country(20).mobilization = 100;
    EXPECT_FALSE(match(1, 1, 20, 3));
    country(3).mobilization = 50;
    EXPECT_TRUE(match(1, 1, 20, 3));
    // A common enemy at full war does it too.
    country(3).mobilization = 100;
    at_war(1, 2);
    at_war(3, 2);
    EXPECT_TRUE(match(1, 1, 20, 3));
}

TEST_F(AlignmentMatch, OwnerSideAndOccupation) {
    at_war(1, 2);
    // Held by the Axis, owned by the Allied major, which fights on.
    EXPECT_TRUE(match(1, 1, 2, 1));
    // Surrendered to a country that is not fully mobilized: only its occupier may stand there.
    country(2).surrendered = true;
    country(3).mobilization = 50;
    country(2).occupier_id = 3;
    EXPECT_FALSE(match(1, 1, 2, 1));
    country(2).occupier_id = 1;
    country(1).mobilization = 50;  // the occupier itself, not fully mobilized: part b fails, occupation holds
    EXPECT_TRUE(match(1, 1, 2, 1));
    country(2).occupier_id = 3;
    country(2).annexed = true;  // an annexed owner passes part a, but part b needs both fully mobilized
    EXPECT_FALSE(match(1, 1, 2, 1));
    country(1).mobilization = 100;
    EXPECT_TRUE(match(1, 1, 2, 1));
}

TEST_F(AlignmentMatch, OwnCountryNeedsNoMobilization) {
    country(20).alignment = 1;
    country(20).mobilization = 0;
    EXPECT_TRUE(match(20, 20, 20, 20));
    EXPECT_FALSE(match(1, 20, 20, 20));  // another owner of the same side: both must be mobilized
}

TEST_F(AlignmentMatch, AMissingUnitIsLogged) {
    EXPECT_THROW(game->unit_tile_alignment_match(Ref<Unit>(), make_ref<Tile>()), RuntimeFailure);
    EXPECT_EQ(log(), (std::vector<std::string>{"unit_tile_alignment_match"}));
}

}  // namespace
}  // namespace qz7::testing
