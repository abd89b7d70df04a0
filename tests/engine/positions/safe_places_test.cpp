// The nearest town and port of the side to move that the threat assessment leaves safe.
#include "tests/engine/positions/position_fixture.h"

namespace qz7::testing {
namespace {

constexpr int32_t kSafeCity = 4;
constexpr int32_t kSafePort = 0;

// The Axis major (1) moves; its towns and ports are resources on its own tiles. One region each.
class SafePlaces : public PositionGame {
  public:
    void SetUp() override {
        PositionGame::SetUp();
        one_region_each();
    }
    Ref<Resource> own(int32_t kind, P at) { return place_held(kind, at, 1); }
    std::string safe_town(bool connected = true, bool needs_room = false) {
        return text(game->calculate_nearest_non_threatened_city_position(kUnit, connected, true, needs_room));
    }
    std::string safe_port() {
        return text(game->calculate_nearest_non_threatened_port_position(kUnit, true, true));
    }
};

TEST_F(SafePlaces, AThreatenedTownIsNeverTheAnswer) {
    own(kSafeCity, kUnit);
    own(kSafeCity, {7, 5});
    own(kSafeCity, {12, 6});
    game->sorted_threatened_city_by_land_list->extend(kUnit);
    game->sorted_threatened_city_by_air_list->extend({7, 5});
    EXPECT_EQ(safe_town(), "12,6");
    game->sorted_threatened_city_by_land_list->extend({12, 6});
    EXPECT_EQ(safe_town(), "none");
    // The naval list says nothing about a town.
    game->sorted_threatened_city_by_land_list->wipe_out();
    game->sorted_threatened_city_by_naval_list->extend(kUnit);
    EXPECT_EQ(safe_town(), "6,6");
}

TEST_F(SafePlaces, WithRoomOnlyATownWithAFreeNeighbourOfTheSide) {
    own(kSafeCity, {10, 6});
    own(kSafeCity, {16, 6});
    // Every neighbour of the nearer town taken by a unit or held by the enemy.
    int32_t i = 0;
    for (const P at : {P{11, 5}, P{11, 6}, P{9, 6}, P{9, 5}, P{10, 5}, P{12, 6}, P{10, 7}, P{8, 6}}) {
        if (i++ % 2 == 0)
            place(army, 1, at);
        else
            held_by(at, 2);
    }
    EXPECT_EQ(safe_town(true, false), "10,6");
    EXPECT_EQ(safe_town(true, true), "16,6");
    held_by({8, 6}, 1);
    EXPECT_EQ(safe_town(true, true), "10,6");
}

TEST_F(SafePlaces, TheConnectedTownSearchKeepsToTheUnitsRegion) {
    own(kSafeCity, {10, 6});
    game->land_connection_map->put(2, 10, 6);
    EXPECT_EQ(safe_town(true), "none");
    EXPECT_EQ(safe_town(false), "10,6");
}

TEST_F(SafePlaces, APortOnAListOrBesideAnEnemyArmyOfAMobilizedCountryIsRefused) {
    own(kSafePort, kUnit);
    own(kSafePort, {14, 6});
    game->sorted_threatened_port_by_air_list->extend(kUnit);
    EXPECT_EQ(safe_port(), "14,6");
    game->sorted_threatened_port_by_air_list->wipe_out();

    // A port beside the unit, on no list, with an enemy army beside it: refused as a neighbour and in
    // the scan, until its country is no longer fully mobilized.
    SetUp();
    own(kSafePort, {7, 5});
    own(kSafePort, {14, 6});
    place(army, 2, {8, 5});
    EXPECT_EQ(safe_port(), "14,6");
    country(2).mobilization = 90;
    EXPECT_EQ(safe_port(), "7,5");
    // A port in the scan beside it likewise.
    SetUp();
    own(kSafePort, {10, 6});
    own(kSafePort, {14, 6});
    place(army, 2, {11, 6});
    EXPECT_EQ(safe_port(), "14,6");
    for (const Ref<PositionList>& list :
         {game->sorted_threatened_port_by_naval_list, game->sorted_threatened_port_by_land_list}) {
        list->extend({14, 6});
        EXPECT_EQ(safe_port(), "none");
        list->wipe_out();
    }
}

TEST_F(SafePlaces, TheEmptyPortSearchTakesOnlyFreePortsInReach) {
    own(kSafePort, {10, 6});
    own(kSafePort, {14, 6});
    own(kSafePort, {16, 6});
    place(army, 1, {10, 6});
    const auto empty_port = [&](const Ref<EdgeRecord>& reach) {
        return text(game->calculate_nearest_non_threatened_empty_port_position(kUnit, reach, true, true));
    };
    EXPECT_EQ(empty_port(range({{10, 6}, {14, 6}})), "14,6");
    EXPECT_EQ(empty_port(range({{10, 6}})), "none");
    // No neighbour step: a port beside the unit but out of its reach is not taken.
    own(kSafePort, {7, 5});
    EXPECT_EQ(empty_port(range({{16, 6}})), "16,6");
    // A safe port under the unit answers whatever its range; an unsafe one with nothing in reach, none.
    own(kSafePort, kUnit);
    EXPECT_EQ(empty_port(range({})), "6,6");
    game->sorted_threatened_port_by_naval_list->extend(kUnit);
    EXPECT_EQ(empty_port(range({})), "none");
}

}  // namespace
}  // namespace qz7::testing
