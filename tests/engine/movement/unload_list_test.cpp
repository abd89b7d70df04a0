// Where a transport puts its land unit ashore.
#include "tests/engine/movement/movement_fixture.h"

namespace qz7::testing {
namespace {

// Asks the game where a transport of country 1 can put its unit ashore, and checks which tiles are
// listed and in what order. Each test starts on a 20 by 16 sea with the transport at (6, 6), so
// nothing is listed until the test makes land beside it. The position is passed apart from the
// transport, so a test that asks from elsewhere also places a new transport there.
class UnloadList : public MovementGame {
  public:
    void SetUp() override {
        surface_map(20, 16, 2);
        transport = place<Transport>(22, 1, {6, 6});
    }
    Ref<PositionList> unload(P at, bool empty_only = true, bool any_owner = false) {
        return game->calculate_unit_unload_list(at, transport, empty_only, any_owner);
    }
    void shore_around(P at) {
        for (Direction d : walk_order) land(neighbour(at, d));
    }
    Ref<Transport> transport;
};

TEST_F(UnloadList, EveryShoreAroundInWalkOrder) {
    EXPECT_TRUE(unload({6, 6})->is_empty());
    shore_around({6, 6});
    EXPECT_EQ(text(unload({6, 6})), "7,5 7,6 5,6 5,5 6,5 8,6 6,7 4,6");
    game->campaign->unit_map->put(Ref<Unit>(), {6, 6});
    transport = place<Transport>(22, 1, {9, 6});
    // In an odd column the diagonal neighbours lie one row lower than in an even one: NE of (9, 6)
    // is (10, 6), while NE of (6, 6) is (7, 5).
    shore_around({9, 6});
    EXPECT_EQ(text(unload({9, 6})), "10,6 10,7 8,7 8,6 9,5 11,6 9,7 7,6");
}

TEST_F(UnloadList, OccupiedShoresOnlyWhenAsked) {
    land({8, 6});
    place(2, 1, {8, 6});
    EXPECT_TRUE(unload({6, 6})->is_empty());
    EXPECT_EQ(text(unload({6, 6}, false)), "8,6");
}

TEST_F(UnloadList, FromTheOpenSeaCoastlinesDoNotMatterFromAPortTheyDo) {
    land({6, 5});
    tile({6, 5}).edge_id = (1 << 0) | (1 << 11);  // closes the land side facing south
    tile({6, 5}).type_id = 3;
    EXPECT_EQ(text(unload({6, 6})), "6,5");
    tile({6, 5}).type_id = 1;
    resource(0, {6, 6});
    tile({6, 6}).type_id = 3;
    tile({6, 6}).country_id = 1;
    tile({6, 6}).control_id = 1;
    tile({6, 6}).edge_id = 1;
    EXPECT_TRUE(unload({6, 6})->is_empty());
    // Only the shore's edge word is cleared and the port keeps its own, so it was the shore's
    // closed side that refused the landing.
    tile({6, 5}).edge_id = 0;
    EXPECT_EQ(text(unload({6, 6})), "6,5");
}

TEST_F(UnloadList, OwnersAndWar) {
    land({8, 6});
    ally(3, 0);
    held_by({8, 6}, 3);
    EXPECT_TRUE(unload({6, 6})->is_empty());
    EXPECT_EQ(unload({6, 6}, true, true)->count(), 1);
    held_by({8, 6}, 2);
    tile({8, 6}).country_id = 2;
    EXPECT_TRUE(unload({6, 6})->is_empty());
    war();
    EXPECT_EQ(text(unload({6, 6})), "8,6");
    // Ground of a surrendered country through an occupier below full mobilization: only its own
    // transports land there.
    ally(4, 2, 50);
    ally(5, 2);
    tile({8, 6}).country_id = 5;
    held_by({8, 6}, 4);
    at_war(1, 4);
    country(5).surrendered = true;
    country(5).occupier_id = 4;
    EXPECT_TRUE(unload({6, 6})->is_empty());
    country(4).mobilization = 100;
    EXPECT_EQ(text(unload({6, 6})), "8,6");
    // Country 4 still holds the tile and is below full mobilization again, so only the change of
    // occupier to country 1, the transport's own, can open it.
    country(4).mobilization = 50;
    country(5).occupier_id = 1;
    EXPECT_EQ(text(unload({6, 6})), "8,6");
}

TEST_F(UnloadList, TheFrameIsNeverAShore) {
    for (int32_t y = 0; y < 16; ++y) {
        land({0, y});
        land({19, y});
    }
    game->campaign->unit_map->put(Ref<Unit>(), {6, 6});
    transport = place<Transport>(22, 1, {1, 6});
    EXPECT_TRUE(unload({1, 6})->is_empty());
    transport = place<Transport>(22, 1, {18, 6});
    EXPECT_TRUE(unload({18, 6})->is_empty());
    // (18, 5) is the tile straight north of the transport, so the list has to look at it.
    missing_tile({20 - 2, 5});
    EXPECT_ANY_THROW(unload({18, 6}));
    EXPECT_EQ(log(), std::vector<std::string>{"calculate_unit_unload_list"});
}

}  // namespace
}  // namespace qz7::testing
