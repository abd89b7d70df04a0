// The first city or port within range in list order, and the weighted direction of enemy units.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

// Lets each test change ownership or region values on a map that starts as a single region, so a
// rejected candidate has one cause.
class NearestPlaces : public RangeGame {
  public:
    void SetUp() override {
        RangeGame::SetUp();
        // This must follow the base set-up, because the region maps take their size from the
        // game's map.
        one_region_each();
    }
    std::optional<MapPosition> city(const Ref<PositionList>& candidates, bool same_region = true,
                                    bool other_side = true, float range = 5.0f) {
        return game->calculate_nearest_city_position_within_range({6, 6}, 1, candidates, same_region, other_side,
                                                                  range);
    }
};

TEST_F(NearestPlaces, FirstQualifyingCandidateInListOrder) {
    for (P p : {P{14, 6}, P{10, 6}, P{8, 6}, P{16, 6}}) tile(p).country_id = 2;
    EXPECT_EQ(text(city(positions({}))), "none");
    // The candidates are 4, 2 and 1 steps away, yet the first one wins: the list order decides,
    // not the distance.
    EXPECT_EQ(text(city(positions({{14, 6}, {10, 6}, {8, 6}}))), "14,6");
    // (16, 6) is exactly 5 steps away, so the range is inclusive, and a duplicate entry does no
    // harm. At 4.9 the same tile is out.
    EXPECT_EQ(text(city(positions({{16, 6}, {16, 6}}))), "16,6");
    EXPECT_EQ(text(city(positions({{16, 6}}), true, true, 4.9f)), "none");
    EXPECT_EQ(text(city(positions({{4, 6}, {8, 6}}), true, false)), "4,6");
    // The origin itself qualifies at distance 0 once country 9 owns it.
    tile({6, 6}).country_id = 9;
    EXPECT_EQ(text(city(positions({{6, 6}}))), "6,6");
}

TEST_F(NearestPlaces, RegionsDecideBySameOrDifferentValue) {
    tile({8, 6}).country_id = 2;
    tile({10, 6}).country_id = 2;
    // Only (8, 6) gets another land region, so the same-region search passes over it to the next
    // candidate.
    game->land_connection_map->put(2, {8, 6});
    EXPECT_EQ(text(city(positions({{8, 6}, {10, 6}}))), "10,6");
    EXPECT_EQ(text(city(positions({{8, 6}, {10, 6}}), false)), "8,6");
    // The port query compares naval values: 0 equals 0 here, although the land values of the two
    // tiles still differ.
    game->naval_connection_map->fill(0);
    EXPECT_EQ(text(game->calculate_nearest_port_position_within_range({6, 6}, 1, positions({{8, 6}}), true, true,
                                                                      5.0f)),
              "8,6");
}

TEST_F(NearestPlaces, CandidateListCursorIsLeftAfterTheHit) {
    tile({8, 6}).country_id = 2;
    auto list = positions({{4, 6}, {8, 6}, {10, 6}});
    // The result is ignored; the call matters for what it does to the cursor of the shared list.
    // Positions count from 1, so a hit on the second entry leaves the cursor at 3.
    city(list);
    EXPECT_EQ(list->index(), 3);
}

TEST_F(NearestPlaces, EnemyDirectionKeepsTheLastDifference) {
    place(2, 2, {10, 6});
    place(2, 2, {2, 6});
    place(2, 2, {6, 8});
    place(2, 1, {12, 6});
    place(2, 9, {14, 6});
    const auto direction = [&](std::initializer_list<P> ps, float range = 5.0f) {
        return game->weighted_enemy_unit_direction({6, 6}, 1, positions(ps), range);
    };
    EXPECT_EQ(direction({}), 0);
    // The same two units give 2 in this order and 6 in the other, so callers must not treat the
    // list as an unordered set.
    EXPECT_EQ(direction({{10, 6}, {2, 6}}), 2);
    EXPECT_EQ(direction({{2, 6}, {10, 6}}), 6);
    // A unit straight below the origin gives 0, the same value as an empty list.
    EXPECT_EQ(direction({{6, 8}}), 0);
    EXPECT_EQ(direction({{12, 6}}), 0);
    // Country 9 counts as an enemy without a declared war. It stands 4 steps away, inside 5 but
    // outside 3.
    EXPECT_EQ(direction({{14, 6}}), 2);
    EXPECT_EQ(direction({{14, 6}}, 3.0f), 0);
}

}  // namespace
}  // namespace qz7::testing
