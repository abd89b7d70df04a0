/*
 * Checks the questions a game answers about country ids, sides and cells, and the small writers
 * that change one cell. The fixture builds a map with one unit and one city and sets the
 * alignments that the side tests depend on. Friendly and enemy are relative to the side to move,
 * so a test sets axis_turn before it asks. Where the position does not matter, the tiles are made
 * loose, with an owner and a holder, and never enter the map.
 */
#include "tests/engine/game/game_fixture.h"

namespace qz7::testing {
namespace {

class SideQueries : public ::testing::Test {
protected:
    void SetUp() override {
        game = make_game(CampaignBuilder(10, 8).unit<LandUnit>(2, 1, {2, 2}).resource(4, {3, 3}).build());
        // Country 3 is a second Allied major, 20 an Axis minor, 30 a neutral minor.
        country_of(*game, 3).alignment = 2;
        country_of(*game, 20).alignment = 1;
    }
    Ref<Game> game;
};

TEST_F(SideQueries, CountryIdTests) {
    struct Case {
        int32_t id;
        bool non_minor, major, minor;
    };
    // The cases stand on both sides of each border: majors are 1 to 8, non-minors 0 to 9, minors
    // 10 to 65. Ids 0 and 9 are neither major nor minor, and -1 and 66 belong to no group.
    for (const Case& c :
         {Case{-1, false, false, false}, Case{0, true, false, false}, Case{1, true, true, false},
          Case{8, true, true, false}, Case{9, true, false, false}, Case{10, false, false, true},
          Case{65, false, false, true}, Case{66, false, false, false}}) {
        EXPECT_EQ(Game::is_non_minor_country_id(c.id), c.non_minor) << c.id;
        EXPECT_EQ(Game::is_major_country_id(c.id), c.major) << c.id;
        EXPECT_EQ(Game::is_minor_country_id(c.id), c.minor) << c.id;
    }
}

TEST_F(SideQueries, FriendlyAndEnemyFollowTheSideToMove) {
    struct Case {
        int32_t holder;
        bool axis_turn, friendly, enemy;
    };
    // Country 30 is neutral and comes out as neither friendly nor enemy on both turns, so one
    // answer is not the negation of the other.
    for (const Case& c :
         {Case{1, true, true, false}, Case{2, true, false, true}, Case{30, true, false, false},
          Case{1, false, false, true}, Case{3, false, true, false}, Case{30, false, false, false},
          Case{20, true, true, false}}) {
        game->campaign->axis_turn = c.axis_turn;
        EXPECT_EQ(game->friendly_tile(loose_tile(c.holder, c.holder)), c.friendly) << c.holder;
        EXPECT_EQ(game->enemy_tile(loose_tile(c.holder, c.holder)), c.enemy) << c.holder;
        EXPECT_EQ(game->friendly_country(c.holder), c.friendly) << c.holder;
        auto u = make_unit<Unit>(2, c.holder);
        EXPECT_EQ(game->friendly_unit(u), c.friendly);
        EXPECT_EQ(game->enemy_unit(u), c.enemy);
    }
}

TEST_F(SideQueries, ResourcesTakeTheSideOfTheirTile) {
    game->campaign->axis_turn = true;
    const Ref<Resource> city = game->campaign->resource_map->item(3, 3);
    EXPECT_TRUE(game->friendly_resource(city, {3, 3}));
    // The same city is asked about at another position: the tile there decides the side, not the
    // resource. That is also why a void resource gets an answer below.
    EXPECT_TRUE(game->enemy_resource(city, {7, 3}));  // the east half is Allied
    EXPECT_TRUE(game->axis_resource(Ref<Resource>(), {3, 3}));
}

TEST_F(SideQueries, OccupiedTile) {
    EXPECT_TRUE(game->occupied_tile(loose_tile(2, 1)));
    EXPECT_FALSE(game->occupied_tile(loose_tile(2, 2)));
    EXPECT_FALSE(game->occupied_tile(loose_tile(2, 3)));  // held by another country of the owner's side
    // The Axis minor's tile is held by an Axis major, so it does not count as occupied; the holder
    // has to be on the other side.
    EXPECT_FALSE(game->occupied_tile(loose_tile(20, 1)));
}

TEST_F(SideQueries, CellWriters) {
    EXPECT_TRUE(game->has_unit({2, 2}));
    EXPECT_FALSE(game->has_unit({2, 3}));
    EXPECT_TRUE(game->has_resource({3, 3}));
    auto u = make_unit<Unit>(16, 2);
    game->add_unit(u, {2, 3});
    EXPECT_TRUE(game->campaign->unit_map->item(2, 3) == u);
    game->remove_unit({2, 2});
    EXPECT_FALSE(game->has_unit({2, 2}));
    // Three different ids, so a writer that hits the wrong place would show. The first two go into
    // the tile, the third into the separate control map.
    game->set_new_tile_country_id({4, 4}, 7);
    game->set_new_tile_control({4, 4}, 8);
    game->set_auxilary_control_id({4, 4}, 9);
    EXPECT_EQ(game->campaign->tile_map->item(4, 4)->country_id, 7);
    EXPECT_EQ(game->campaign->tile_map->item(4, 4)->control_id, 8);
    EXPECT_EQ(game->campaign->control_map->item(4, 4), 9);
}

TEST_F(SideQueries, ACellOffTheMapIsAFailureWithItsLogLine) {
    // Columns run from 0 to 9 here, so 10 is the first one off the map. It is a failure and not a
    // plain "no unit".
    EXPECT_THROW(game->has_unit({10, 0}), Failure);
    EXPECT_EQ(error_log_routines(*game), std::vector<std::string>{"has_unit"});
}

}  // namespace
}  // namespace qz7::testing
