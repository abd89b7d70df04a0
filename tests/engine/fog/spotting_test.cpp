// Spotting: what a unit or a resource sees of the other side, by unit kind, weather, submarines and
// fortifications.
#include "tests/engine/fog/fog_fixture.h"

namespace qz7::testing {
namespace {

using Spotting = FogGame;

TEST_F(Spotting, LandRangeCountsHexStepsFromTheSpotter) {
    spotter(2, 1, {6, 6}, 3, 1);
    land_unit(3, 2, {6, 5});
    land_unit(3, 2, {6, 3});
    land_unit(3, 2, {6, 2});
    land_unit(3, 1, {6, 7});  // own units are not listed
    // Rows 5, 3 and 2 are 1, 3 and 4 steps away, so a range of 3 ends just before the last. The
    // list runs from near to far.
    EXPECT_EQ(text(spotted({6, 6})), "6,5 6,3");
    game->campaign->unit_map->item({6, 6})->combat_target_info->sl = 1;
    EXPECT_EQ(text(spotted({6, 6})), "6,5");
    game->campaign->unit_map->item({6, 6})->combat_target_info->sl = -2;
    EXPECT_EQ(text(spotted({6, 6})), "6,5") << "a range below 1 counts as 1";
}

TEST_F(Spotting, TheOpponentsViewListsTheSideToMovesUnits) {
    spotter(2, 2, {6, 6}, 2, 1);
    land_unit(3, 1, {6, 5});
    land_unit(3, 2, {6, 4});
    EXPECT_EQ(text(spotted({6, 6}, false)), "6,5");
    // The spotter's own tile is part of its view: when country 2 is the side viewed, the unit at
    // (6, 6) lists itself.
    EXPECT_EQ(text(spotted({6, 6}, true)), "6,6 6,4") << "the view names the side viewed, whoever looks";
}

TEST_F(Spotting, SurfaceShipsDoNotLookInlandAndAircraftDo) {
    water({6, 6});
    auto battleship = spotter(16, 1, {6, 6}, 3, 1);
    land_unit(3, 2, {6, 5});
    land_unit(3, 2, {6, 4});
    // Even the neighbour (6, 5) is missing, so it is the land and not the distance that stops a
    // surface ship.
    EXPECT_EQ(text(spotted({6, 6})), "");
    game->campaign->unit_map->put(Ref<Unit>(), {6, 6});
    auto carrier = spotter<Carrier>(19, 1, {6, 6}, 3, 1);
    EXPECT_EQ(text(spotted({6, 6})), "6,5 6,4");
    carrier->strength = 0;
    EXPECT_EQ(text(spotted({6, 6})), "6,5") << "a carrier without aircraft sees its neighbours only";
}

TEST_F(Spotting, TheLandViewStopsAtTheFirstWaterTileUnlessInTheLaterEra) {
    spotter(2, 1, {6, 6}, 2, 1);
    water({6, 5});
    land_unit(3, 2, {6, 5});  // aboard, on the water tile
    land_unit(3, 2, {6, 4});  // two steps over the water, three round it
    // The water tile is seen but not left: (6, 5) is listed, while (6, 4) would take the three
    // steps round with a range of 2. With tuvo set the view goes on across the water.
    EXPECT_EQ(text(spotted({6, 6})), "6,5");
    game->campaign->tuvo = true;
    EXPECT_EQ(text(spotted({6, 6})), "6,5 6,4");
}

TEST_F(Spotting, SubmarinesShowNextToTheSpotterOrToADestroyer) {
    struct Case {
        int32_t spotter_kind;  // -1: a port looks
        P sub_at;
        int32_t sub_mode;
        bool seen;
    };
    // Row 4 is two steps away, inside the sea range of 2 that the ships and the port share, so
    // range alone hides nothing. In mode 1 only kind 18 sees that far, while next to the spotter
    // the submarine shows to all three lookers. In mode 0 kind 17 sees it at two steps as well.
    const Case cases[] = {{18, {6, 4}, 1, true}, {17, {6, 4}, 1, false}, {18, {6, 5}, 1, true},
                          {17, {6, 5}, 1, true}, {-1, {6, 4}, 1, false}, {-1, {6, 5}, 1, true},
                          {17, {6, 4}, 0, true}};
    for (const Case& c : cases) {
        surface_map(16, 12, 2);
        spotter<Sub>(20, 2, c.sub_at, 1, 1)->mode = c.sub_mode;
        if (c.spotter_kind < 0) {
            tile({6, 6}).type_id = 3;
            owned_and_held({6, 6}, 1);
            resource(0, {6, 6});
            resource_ranges(1, 0, 1, 2);
        } else {
            spotter(c.spotter_kind, 1, {6, 6}, 1, 2);
        }
        EXPECT_EQ(text(spotted({6, 6})), c.seen ? text(positions({c.sub_at})) : "")
            << "spotter " << c.spotter_kind << ", submarine at row " << c.sub_at.y << " in mode "
            << c.sub_mode;
    }
}

TEST_F(Spotting, AFortificationOfTheViewedSideHidesWhatLiesBehindIt) {
    // A land corridor (6, 8) -> (6, 7) -> (6, 6) in the sea; the view leaves no water tile.
    surface_map(16, 12, 2);
    for (int32_t y = 5; y <= 9; ++y) land({6, y});
    held_by({6, 7}, 2);
    // (6, 6) is two steps from the spotter, so a range of 3 reaches it unless something on (6, 7)
    // stops the view.
    spotter(2, 1, {6, 8}, 3, 1);
    auto guard = land_unit(3, 2, {6, 7});
    land_unit(3, 2, {6, 6});
    auto fort = make_ref<Fortification>();
    fort->id = 6;
    game->campaign->trench_map->put(fort, {6, 7});
    EXPECT_EQ(text(spotted({6, 8})), "6,7");
    // The fortification is taken off first, so that the fortress alone accounts for the next
    // result.
    game->campaign->trench_map->put(Ref<GameObject>(), {6, 7});
    resource(7, {6, 7});  // a fortress hides as well
    EXPECT_EQ(text(spotted({6, 8})), "6,7");
    // The guard is now one of the viewer's own units, so it drops off the list, and its tile no
    // longer hides (6, 6) although country 2 still holds that tile.
    guard->country_id = guard->control_id = 1;
    EXPECT_EQ(text(spotted({6, 8})), "6,6") << "held by the viewing side";
    guard->country_id = guard->control_id = 2;
    // The converse case: a guard of the viewed side on a tile held by the viewing side. The view
    // stops only when neither the unit nor the holder belongs to the viewer.
    held_by({6, 7}, 1);
    EXPECT_EQ(text(spotted({6, 8})), "6,7 6,6") << "a fortress of the viewing side hides nothing";
    held_by({6, 7}, 2);
    // Guard and tile are both back with the viewed side, which hid (6, 6) before, so the change
    // comes from tuvo alone.
    game->campaign->tuvo = true;
    EXPECT_EQ(text(spotted({6, 8})), "6,7 6,6");
}

TEST_F(Spotting, BadWeatherBlindsAircraftDownToTheirNeighbours) {
    spotter<AirFleet>(13, 1, {6, 6}, 4, 4);
    land_unit(3, 2, {6, 5});
    land_unit(3, 2, {6, 4});
    game->options->ai = true;
    game->options->axis_ai = true;
    // The computer's bonus is switched on to show that it does not widen a blinded view: one step
    // more would bring back (6, 4).
    game->options->difficulty = 2;
    zone().secondary = 2;
    EXPECT_EQ(text(spotted({6, 6})), "6,5 6,4") << "weather is off";
    game->options->weather = true;
    EXPECT_EQ(text(spotted({6, 6})), "6,5");
    // Zone 0 on the spotter's tile takes it out of the bad weather, with the weather option still
    // on.
    game->campaign->weather_map->put(0, {6, 6});
    EXPECT_EQ(text(spotted({6, 6})), "6,5 6,4") << "no weather zone";
    game->campaign->weather_map->put(1, {6, 6});
    game->campaign->unit_map->put(Ref<Unit>(), {6, 6});
    spotter(11, 1, {6, 6}, 4, 4);
    EXPECT_EQ(text(spotted({6, 6})), "6,5");
    game->campaign->tuvo = true;
    EXPECT_EQ(text(spotted({6, 6})), "6,5 6,4") << "airships are no aircraft in the later era";
}

TEST_F(Spotting, TheComputersResourcesLookFurtherForResourcesOnly) {
    resource(4, {6, 6});
    resource_ranges(1, 4, 1, 1);
    held_by({6, 3}, 2);
    resource(4, {6, 3});
    land_unit(3, 2, {6, 4});
    game->options->ai = true;
    game->options->axis_ai = true;
    game->options->difficulty = 2;
    // The range of 1 has to grow by 2 to reach (6, 3). The unit at (6, 4) is nearer than that, yet
    // units keep to the plain range and it stays unseen.
    EXPECT_EQ(text(game->calculate_spotted_resource_list({6, 6}, true)), "6,3");
    EXPECT_EQ(text(spotted({6, 6})), "");
    game->options->axis_ai = false;
    EXPECT_EQ(text(game->calculate_spotted_resource_list({6, 6}, true)), "");
}

TEST_F(Spotting, ASeedWithNothingOnItIsAFailure) {
    EXPECT_ANY_THROW(spotted({6, 6}));
    // The error is logged under the name of the function that failed as well as thrown, and it is
    // the first entry in the log.
    EXPECT_EQ(log().front(), "calculate_spotted_unit_list");
}

}  // namespace
}  // namespace qz7::testing
