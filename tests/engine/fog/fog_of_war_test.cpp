// The fog-of-war maps of the side to move and of its opponent, rebuilt from what each side holds and
// spots, after moves and after a change of control.
#include "tests/engine/fog/fog_fixture.h"

namespace qz7::testing {
namespace {

using FogOfWar = FogGame;

TEST_F(FogOfWar, AnEmptyMapIsAllUnknownForTheSideToMoveAndAllHiddenForItsOpponent) {
    // Holding the old map keeps it alive, so the later comparison shows that a reset installs a
    // new map object instead of clearing this one. The fill with 3 gives the reset old marks to
    // lose.
    const Ref<IntLayer> before = game->campaign->fog_of_war_map;
    game->campaign->fog_of_war_map->fill(3);
    game->calculate_fog_of_war(true);
    game->calculate_ai_fog_of_war(true);
    EXPECT_FALSE(before == game->campaign->fog_of_war_map);
    for (int32_t v : game->campaign->fog_of_war_map->cells()) EXPECT_EQ(v, 0);
    for (int32_t v : game->campaign->resource_fog_of_war_map->cells()) EXPECT_EQ(v, 0);
    for (int32_t v : game->campaign->ai_fog_of_war_map->cells()) EXPECT_EQ(v, 1);
}

TEST_F(FogOfWar, EnemiesInViewAreSpottedAndNextToAUnitSeen) {
    spotter(2, 1, {6, 6}, 3, 1);
    land_unit(3, 2, {6, 3});
    land_unit(3, 2, {4, 6});
    land_unit(3, 2, {6, 10});
    game->calculate_fog_of_war(true);
    // Marks in this map: 3 for an own position or an enemy next to a unit, 2 for an enemy spotted
    // from further off, 1 for an enemy out of view, 0 for empty land. Two columns apart in one row
    // counts as adjacent, so (4, 6) gets 3.
    EXPECT_EQ(fog({6, 6}), 3);
    EXPECT_EQ(fog({6, 3}), 2);
    EXPECT_EQ(fog({4, 6}), 3);
    EXPECT_EQ(fog({6, 10}), 1);
    EXPECT_EQ(fog({6, 5}), 0);
}

TEST_F(FogOfWar, OwnResourcesAreSeenAndOpenAViewOnlyInACountryOfASide) {
    resource(4, {6, 6});
    owned_and_held({6, 6}, 10);
    // This follows owned_and_held so that country 1 holds the city while the tile still belongs to
    // country 10, which opens no view.
    held_by({6, 6}, 1);
    land_unit(3, 2, {6, 5});
    game->calculate_fog_of_war(true);
    EXPECT_EQ(fog({6, 6}), 3);
    EXPECT_EQ(fog({6, 5}), 1);
    tile({6, 6}).country_id = 1;
    game->calculate_fog_of_war(true);
    // The enemy is right beside the city yet gets 2, not 3: the higher mark takes a neighbouring
    // unit, and a city is none.
    EXPECT_EQ(fog({6, 5}), 2);
    move({6, 5}, {6, 6});
    game->calculate_fog_of_war(true);
    EXPECT_EQ(fog({6, 6}), 3) << "an enemy unit in an own city";
}

TEST_F(FogOfWar, AStrategicBomberIdentifiesResourcesItSpots) {
    spotter<AirFleet>(15, 1, {6, 6}, 3, 1);
    held_by({6, 3}, 2);
    resource(4, {6, 3});
    held_by({12, 6}, 2);
    resource(4, {12, 6});
    land_unit(3, 1, {12, 7});
    game->calculate_fog_of_war(true);
    EXPECT_EQ(resource_fog({6, 3}), 3);
    EXPECT_EQ(fog({6, 3}), 1);
    EXPECT_EQ(resource_fog({12, 6}), 3) << "next to a corps";
    EXPECT_EQ(fog({12, 6}), 3);
    // Only the type changes and the ranges stay, so losing the mark shows that the type decides
    // who identifies a resource at a distance.
    game->campaign->unit_map->item({6, 6})->id = 14;
    game->calculate_fog_of_war(true);
    EXPECT_EQ(resource_fog({6, 3}), 0) << "only strategic bombers identify from afar";
}

TEST_F(FogOfWar, TheOpponentsMapMarksItsRangesAndWhatItSpots) {
    spotter(2, 2, {6, 3}, 3, 1);  // the opponent's corps
    land_unit(3, 1, {6, 6});      // the side to move's army three steps away
    land_unit(3, 1, {6, 2});      // and one next to the corps
    game->calculate_ai_fog_of_war(true);
    EXPECT_EQ(ai_fog({6, 3}), 3);
    EXPECT_EQ(ai_fog({6, 6}), 2);
    EXPECT_EQ(ai_fog({6, 2}), 3);
    // Unlike the map of the side to move, this one also marks empty tiles in range: 2 within
    // range, 3 beside the unit, and 1 elsewhere.
    EXPECT_EQ(ai_fog({6, 5}), 2) << "a range tile";
    EXPECT_EQ(ai_fog({6, 4}), 3) << "a range tile next to the corps";
    EXPECT_EQ(ai_fog({6, 10}), 1);
    game->calculate_fog_of_war(true);
    EXPECT_EQ(fog({6, 3}), 3) << "in the side to move's own map, the corps is next to its army";
    EXPECT_EQ(ai_fog({6, 10}), 1) << "its own map left the opponent's alone";
}

TEST_F(FogOfWar, BothMapsAfterAMove) {
    spotter(2, 1, {2, 6}, 1, 1);
    spotter(3, 2, {10, 6}, 2, 1);
    game->calculate_fog_of_war(true);
    game->calculate_ai_fog_of_war(true);
    EXPECT_EQ(fog({10, 6}), 1);
    EXPECT_EQ(ai_fog({2, 6}), 1);
    move({2, 6}, {8, 6});
    // Without a reset marks are only added to the existing map, so the tile left behind keeps its
    // 3 until the full rebuild below returns it to 0.
    game->calculate_fog_of_war(false);
    EXPECT_EQ(fog({2, 6}), 3) << "without a reset the old mark stays";
    EXPECT_EQ(fog({10, 6}), 3);
    game->calculate_fog_of_war(true);
    game->calculate_ai_fog_of_war(true);
    EXPECT_EQ(fog({2, 6}), 0);
    EXPECT_EQ(fog({8, 6}), 3);
    EXPECT_EQ(fog({10, 6}), 3);
    EXPECT_EQ(ai_fog({8, 6}), 3);
    EXPECT_EQ(ai_fog({2, 6}), 1);
}

TEST_F(FogOfWar, BothMapsAfterAChangeOfControl) {
    allied_from_column(9);
    resource(4, {10, 6});
    // A land range of 2 just reaches from the city at (10, 6) to the unit at (10, 4), which the
    // checks after the change of control rely on.
    resource_ranges(2, 4, 2, 1);
    spotter(3, 2, {10, 4}, 2, 1);
    game->calculate_fog_of_war(true);
    game->calculate_ai_fog_of_war(true);
    EXPECT_EQ(fog({10, 6}), 1);
    EXPECT_EQ(fog({10, 4}), 1);
    EXPECT_EQ(ai_fog({10, 6}), 3);
    // Control is read when the maps are calculated, so both have to be rebuilt after this. The
    // city rises from 1 to 3 for its new holder and falls from 3 to 2 for the opponent, whose unit
    // still has it in range.
    held_by({10, 6}, 1);
    game->calculate_fog_of_war(true);
    game->calculate_ai_fog_of_war(true);
    EXPECT_EQ(fog({10, 6}), 3) << "now an own city";
    EXPECT_EQ(fog({10, 4}), 2) << "spotted from the city";
    EXPECT_EQ(ai_fog({10, 6}), 2) << "lost, and watched from two steps away";
}

}  // namespace
}  // namespace qz7::testing
