// The side's units nearest first, and the checks that keep an anti-air unit or an air fleet over the
// cities that need it.
#include "engine/core/query_counters.h"
#include "tests/engine/planning/planning_fixture.h"

namespace qz7::testing {
namespace {

// Sets up one covering unit and one resource, then asks whether moving the unit away must be
// cancelled. The threat and defence grids, the unit's own power and the list of threatened cities
// are separate inputs, so a test has to set each one its answer depends on.
class AirCover : public PlanningGame {
  public:
    void SetUp() override {
        PlanningGame::SetUp();
        allied_from(12);
    }
    // The unit at (5, 5) covers two steps around it; its defensive power there is 2.
    template <class T = LandUnit>
    Ref<T> cover(int32_t unit_type) {
        auto u = put<T>(unit_type, 1, {5, 5}, 0, 0, 2.0f);
        powers({{{5, 5}, {0.0f, 2.0f}}});
        return u;
    }
    void air(P p, float threat, float defence) {
        grids(&Game::tactical_air_threat_map, &Game::tactical_air_defence_map, {{p, {threat, defence}}});
    }
};

// Ties need care: a step east or west changes x by 2, so (3,5), (5,6) and (7,5) are all one step
// from (5,5) and come out by rising x. The unit on the asked position itself heads the list. The
// flag false takes country 1's units, true country 2's, and a side with no units gives an empty
// list.
TEST_F(AirCover, TheDistanceListTakesTheWantedSideNearestFirstTiesInColumnOrder) {
    for (P p : {P{9, 9}, P{7, 5}, P{5, 6}, P{5, 5}, P{3, 5}}) put(army, 1, p);
    put(army, 2, {5, 4});
    EXPECT_EQ(text(game->sorted_unit_distance_list_from_position({5, 5}, false)), "5,5 3,5 5,6 7,5 9,9");
    EXPECT_EQ(text(game->sorted_unit_distance_list_from_position({5, 5}, true)), "5,4");
    game->remove_unit({5, 4});
    EXPECT_TRUE(game->sorted_unit_distance_list_from_position({5, 5}, true)->is_empty());
}

TEST_F(AirCover, AMoveCancelsWhenACityLosesCoverItCannotSpare) {
    struct Case {
        const char* what;
        int32_t unit_type;
        int32_t resource_id;
        P city;
        P destination;
        float threat;
        float defence;
        bool listed;
        bool cancels;
    };
    // The unit's share of 2 counts whole one step away and half at two steps. With defence 4 a
    // city two steps off keeps 4 - 1 = 3 once the unit leaves, so threat 3.5 cancels and 3.0 does
    // not. One step off it keeps 4 - 2 = 2, so 2.5 cancels. Zero threat lets the move go even with
    // no defence, unless the city is listed; a listed city needs no threat figure, just the loss
    // of its cover.
    const Case cases[] = {
        {"threat above what is left", 8, kCity, {5, 7}, {5, 3}, 3.5f, 4.0f, false, true},
        {"threat equal to what is left", 8, kCity, {5, 7}, {5, 3}, 3.0f, 4.0f, false, false},
        {"the city stays covered", 8, kCity, {5, 7}, {5, 6}, 9.0f, 0.0f, false, false},
        {"the whole share one step away", 8, kCity, {5, 6}, {5, 1}, 2.5f, 4.0f, false, true},
        {"half the share two steps away", 8, kCity, {5, 7}, {5, 3}, 2.5f, 4.0f, false, false},
        {"a city without air threat", 8, kCity, {5, 7}, {5, 3}, 0.0f, 0.0f, false, false},
        {"a threatened city on the list", 8, kCity, {5, 7}, {5, 3}, 0.0f, 0.0f, true, true},
        {"a listed city still covered", 8, kCity, {5, 7}, {5, 6}, 0.0f, 0.0f, true, false},
        {"a port", 8, kPort, {5, 7}, {5, 3}, 9.0f, 0.0f, false, false},
        {"an oil field", 8, kOil, {5, 7}, {5, 3}, 9.0f, 0.0f, false, false},
        {"a mine", 8, kMine, {5, 7}, {5, 3}, 9.0f, 0.0f, false, false},
        {"a fortification", 8, kFortification, {5, 7}, {5, 3}, 9.0f, 0.0f, false, false},
        {"an enemy city", 8, kCity, {13, 5}, {5, 1}, 9.0f, 0.0f, false, false},
        {"an air fleet", 13, kCity, {5, 7}, {5, 3}, 3.5f, 4.0f, false, true},
        {"another kind of unit", 3, kCity, {5, 7}, {5, 3}, 9.0f, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the game for each row, so that no unit, city or list entry of the row before
        // affects the answer.
        SetUp();
        // The enemy city lies in the Allied columns, next to (11, 5).
        const P from = c.city.x == 13 ? P{11, 5} : P{5, 5};
        if (c.unit_type == 13) put<AirFleet>(13, 1, from, 0, 0, 2.0f);
        else put<LandUnit>(c.unit_type, 1, from, 0, 0, 2.0f);
        // The share is entered for the tile the unit stands on, which is (11,5) in the enemy city
        // row, so it has to follow the choice of that tile.
        powers({{from, {0.0f, 2.0f}}});
        resource(c.resource_id, c.city);
        air(c.city, c.threat, c.defence);
        if (c.listed) game->sorted_threatened_city_by_air_list->extend(c.city);
        const auto before = unit_cells();
        const bool anti_air = game->cancel_anti_air_move(from, c.destination);
        EXPECT_EQ(unit_cells(), before);
        const bool air_fleet = game->cancel_air_fleet_move(from, c.destination);
        EXPECT_EQ(unit_cells(), before);
        // Both checks run on the same unit, and each must answer false for a kind it does not
        // handle: type 8 belongs to the first, type 13 to the second, and type 3 to neither.
        EXPECT_EQ(anti_air, c.cancels && c.unit_type == 8);
        EXPECT_EQ(air_fleet, c.cancels && c.unit_type == 13);
    }
}

// Trying the unit on a taken tile must not lose the unit already there, and when both tiles are
// the same, restoring must not clear it. Staying put keeps the city covered, so that answer is
// false despite threat 9 against defence 0.
TEST_F(AirCover, AnOccupiedDestinationOrTheSameTileTwiceLeavesTheUnitMapAsItWas) {
    cover(8);
    resource(kCity, {5, 7});
    air({5, 7}, 9.0f, 0.0f);
    put(army, 1, {5, 3});
    const auto before = unit_cells();
    EXPECT_TRUE(game->cancel_anti_air_move({5, 5}, {5, 3}));
    EXPECT_EQ(unit_cells(), before);
    EXPECT_FALSE(game->cancel_anti_air_move({5, 5}, {5, 5}));
    EXPECT_EQ(unit_cells(), before);
}

TEST_F(AirCover, AFailureWhileTheUnitIsTriedElsewhereLeavesTheUnitMapAsItWas) {
    if (!query_counters_built()) GTEST_SKIP() << "no query counters in this build";
    cover(8);
    resource(kCity, {5, 7});
    const auto before = unit_cells();
    {
        // Lets the first range query pass and fails the second, at a point where the unit has been
        // tried at its destination. The injection ends with this block, so the last throw below
        // comes from the empty tile (6,6) alone.
        QueryFailureInjection second("calculate_anti_air_range_list", 2);
        EXPECT_ANY_THROW(game->cancel_anti_air_move({5, 5}, {5, 3}));
        EXPECT_TRUE(second.fired());
    }
    EXPECT_EQ(unit_cells(), before);
    // The failing query is logged first and its caller after it, as the exception passes outwards.
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_anti_air_range_list", "cancel_anti_air_move"}));
    EXPECT_ANY_THROW(game->cancel_anti_air_move({6, 6}, {5, 3})) << "no unit to move";
}

}  // namespace
}  // namespace qz7::testing
