// The side's cities and ports in danger.
#include "tests/engine/planning/planning_fixture.h"

namespace qz7::testing {
namespace {

// Checks which cities and ports are listed as in danger, and in what order. One group of queries
// compares a threat grid with its defence grid, which the tests write by hand through grids()
// before the call; the other looks for enemy units next to a place and needs no grid values. Each
// query stores its result in a list of its own on the game object, and the tests compare that list
// as text. Columns from 12 on belong to the opponent.
class ThreatenedLists : public PlanningGame {
  public:
    void SetUp() override {
        PlanningGame::SetUp();
        allied_from(12);
    }
};

TEST_F(ThreatenedLists, GridListsTakeDefenceBelowThreatMostThreatenedFirst) {
    resource(kCity, {3, 3});   // 4.0 against 4.0: holds
    resource(kCity, {3, 5});   // 4.0 against 3.9
    resource(kCity, {2, 7});   // 4.0 against nothing
    resource(kCity, {6, 2});   // found after the two above, more threatened than both
    resource(kCity, {7, 7});   // no threat, no defence
    resource(kPort, {4, 4});
    resource(kOil, {5, 5});
    resource(kFortification, {5, 6});
    resource(kCity, {14, 4});  // the opponent's
    grids(&Game::tactical_land_threat_map, &Game::tactical_land_defence_map,
          {{{3, 3}, {4.0f, 4.0f}},
           {{3, 5}, {4.0f, 3.9f}},
           {{2, 7}, {4.0f, 0.0f}},
           {{6, 2}, {5.0f, 1.0f}},
           {{4, 4}, {9.0f, 0.0f}},
           {{5, 5}, {9.0f, 0.0f}},
           {{5, 6}, {9.0f, 0.0f}},
           {{14, 4}, {9.0f, 0.0f}}});
    game->calculate_sorted_threatened_city_by_land_list(false);
    // Threat ranks the places, not the shortfall: 6,2 and 2,7 both lack 4, yet 6,2 leads with a
    // threat of 5 against 4. Then 2,7 and 3,5 tie at 4 and follow the columns.
    EXPECT_EQ(text(game->sorted_threatened_city_by_land_list), "6,2 2,7 3,5");
    game->calculate_sorted_threatened_city_by_land_list(true);
    EXPECT_EQ(text(game->sorted_threatened_city_by_land_list), "14,4 6,2 2,7 3,5");

    // The air and naval lists read their own grids; ports and cities never mix.
    grids(&Game::tactical_air_threat_map, &Game::tactical_air_defence_map,
          {{{4, 4}, {2.0f, 1.0f}}, {{3, 3}, {3.0f, 0.0f}}, {{5, 5}, {3.0f, 0.0f}}});
    grids(&Game::tactical_naval_threat_map, &Game::tactical_naval_defence_map, {{{4, 4}, {1.0f, 0.5f}}});
    game->calculate_sorted_threatened_city_by_air_list(false);
    game->calculate_sorted_threatened_port_by_air_list(false);
    game->calculate_sorted_threatened_port_by_naval_list(false);
    // The city at 3,3 holds by land, 4 against 4, but not by air, 3 against 0. The oil at 5,5 has
    // the same air values and enters neither list.
    EXPECT_EQ(text(game->sorted_threatened_city_by_air_list), "3,3");
    EXPECT_EQ(text(game->sorted_threatened_port_by_air_list), "4,4");
    EXPECT_EQ(text(game->sorted_threatened_port_by_naval_list), "4,4");
    EXPECT_TRUE(game->sorted_threatened_port_by_naval_list->has({4, 4})) << "the lists compare by value";
}

TEST_F(ThreatenedLists, NeighbourListsTakeEnemiesOfFullyMobilizedCountriesNextToTheSidesPlaces) {
    country(kMinor).alignment = 2;
    // At 90 this enemy is not fully mobilized, so its army next to the port at 8,4 puts nothing in
    // danger.
    country(kMinor).mobilization = 90;
    resource(kPort, {4, 4});
    put<LandUnit>(army, 2, {4, 5});
    resource(kPort, {8, 4});
    put<LandUnit>(army, kMinor, {8, 5});
    resource(kPort, {6, 8});
    put<LandUnit>(army, 1, {6, 9});
    resource(kCity, {3, 10});
    water({3, 11});
    put(17, 2, {3, 11});
    resource(kCity, {14, 4});
    // An enemy stands next to this city too, but these two queries take no flag and list the
    // moving side's places, not the opponent's.
    put(17, 1, {14, 5});
    game->calculate_sorted_threatened_port_by_land_list();
    game->calculate_sorted_threatened_city_by_naval_list();
    EXPECT_EQ(text(game->sorted_threatened_port_by_land_list), "4,4") << "in scan order, with empty grids";
    EXPECT_EQ(text(game->sorted_threatened_city_by_naval_list), "3,10");
}

// No threat is written and no enemy is placed. Defence must be strictly below threat, and 0 is not
// below 0, so even undefended places stay out.
TEST_F(ThreatenedLists, WithoutThreatEveryListIsEmptyButPresentAndNew) {
    resource(kCity, {3, 3});
    resource(kPort, {4, 4});
    // Held so that the new list cannot get the old one's address before the two are compared.
    const Ref<PositionList> before = game->sorted_threatened_port_by_land_list;
    game->calculate_sorted_threatened_city_by_land_list(false);
    game->calculate_sorted_threatened_city_by_air_list(false);
    game->calculate_sorted_threatened_city_by_naval_list();
    game->calculate_sorted_threatened_port_by_land_list();
    game->calculate_sorted_threatened_port_by_air_list(false);
    game->calculate_sorted_threatened_port_by_naval_list(false);
    EXPECT_NE(game->sorted_threatened_port_by_land_list.get(), before.get());
    for (const Ref<PositionList>& l :
         {game->sorted_threatened_city_by_land_list, game->sorted_threatened_city_by_air_list,
          game->sorted_threatened_city_by_naval_list, game->sorted_threatened_port_by_land_list,
          game->sorted_threatened_port_by_air_list, game->sorted_threatened_port_by_naval_list})
        EXPECT_TRUE(l->is_empty());
}

}  // namespace
}  // namespace qz7::testing
