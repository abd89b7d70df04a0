#include "tests/engine/control/control_fixture.h"

namespace qz7::testing {
namespace {

class MapControl : public ControlMap {
protected:
    int32_t value(MapPosition p) { return game->control_values_map->item(p); }
    int32_t auxiliary(MapPosition p) { return game->campaign->control_map->item(p); }
};

TEST_F(MapControl, UnanchoredTerritoryGoesBackExceptUnitsAndResources) {
    place(4, {2, 2});
    place(4, {8, 2});
    // Two tiles that major 2 took inside major 1's land, one with a unit on it.
    hold({2, 4}, 1, 2);
    hold({3, 4}, 1, 2);
    game->add_unit(make_unit<LandUnit>(2, 2), {3, 4});
    // A piece held only through a port is no anchor either; the port tile keeps its holder.
    hold({1, 5}, 1, 2);
    hold({1, 6}, 1, 2);
    place(0, {1, 6});

    game->calculate_and_clean_map_control();

    EXPECT_EQ(value({2, 2}), 1);
    EXPECT_EQ(value({5, 6}), 1);
    EXPECT_EQ(value({8, 2}), 2);
    EXPECT_EQ(value({0, 0}), 0);
    for (MapPosition p : {MapPosition{2, 4}, {3, 4}, {1, 5}, {1, 6}}) EXPECT_EQ(value(p), -1) << p.x << "," << p.y;
    for (MapPosition p : {MapPosition{2, 4}, {1, 5}}) {
        EXPECT_EQ(tile(p).control_id, 1);
        EXPECT_EQ(auxiliary(p), 1);
    }
    for (MapPosition p : {MapPosition{3, 4}, {1, 6}}) {
        EXPECT_EQ(tile(p).control_id, 2);
        EXPECT_EQ(auxiliary(p), 0);
    }
}

TEST_F(MapControl, SurrenderedCountryAnchorsNothing) {
    place(4, {2, 2});
    place(4, {8, 2});
    game->add_unit(make_unit<LandUnit>(2, 2), {9, 5});
    country(2).surrendered = true;

    game->calculate_and_clean_map_control();

    // The whole east half borders major 1 only and passes to it, but for the city and the unit.
    EXPECT_EQ(value({8, 3}), -1);
    EXPECT_EQ(tile({8, 3}).control_id, 1);
    EXPECT_EQ(tile({10, 6}).control_id, 1);
    EXPECT_EQ(tile({8, 2}).control_id, 2);
    EXPECT_EQ(tile({9, 5}).control_id, 2);
}

TEST_F(MapControl, PocketGoesToTheMajorWithTheLongestBorder) {
    // Pocket (4, 3) held by Allied major 3. Around it: N, NE, SE held by Axis major 1; W, SW, NW by
    // Axis major 4 (anchored by a city on W); S and E neutral.
    struct Case {
        int32_t owner;
        bool owner_surrendered;
        bool ne_neutral;
        int32_t controller;
    };
    for (const Case& c : {Case{20, false, false, 1},  // 3 against 3: the lower id wins
                          Case{20, false, true, 4},
                          Case{21, false, true, 6},  // won by the owner's side: back to its parent
                          Case{21, true, true, 4}}) {
        SetUp();
        country(3).alignment = 2;
        country(4).alignment = 1;
        declare_war(3, 1);
        declare_war(3, 4);
        minor(20, 2, 3);
        minor(21, 1, 6);
        country(c.owner).surrendered = c.owner_surrendered;
        place(4, {1, 1});
        place(4, {8, 2});
        place(4, {2, 3});
        for (MapPosition p : {MapPosition{2, 3}, {3, 3}, {3, 2}}) hold(p, 4, 4);
        for (MapPosition p : {MapPosition{4, 4}, {6, 3}}) hold(p, 9, 9);
        if (c.ne_neutral) hold({5, 2}, 9, 9);
        hold({4, 3}, c.owner, 3);

        game->calculate_and_clean_map_control();

        EXPECT_EQ(tile({4, 3}).control_id, c.controller) << c.owner << c.owner_surrendered << c.ne_neutral;
        EXPECT_EQ(auxiliary({4, 3}), c.controller);
        EXPECT_EQ(value({2, 3}), 4);
        EXPECT_EQ(tile({3, 3}).control_id, 4);
    }
}

TEST_F(MapControl, PocketsStartOnlyOnMobilizedOwnedTilesWithCoastlineBits) {
    place(4, {2, 2});
    place(4, {8, 2});
    struct Case {
        int32_t edge_id;
        int32_t owner_mobilization;
        int32_t controller;
    };
    for (const Case& c : {Case{1, 100, 1}, Case{0, 100, 2}, Case{1, 50, 2}}) {
        hold({2, 4}, 20, 2);
        minor(20, 1, 1);
        country(20).mobilization = c.owner_mobilization;
        tile({2, 4}).edge_id = c.edge_id;
        game->calculate_and_clean_map_control();
        EXPECT_EQ(tile({2, 4}).control_id, c.controller) << c.edge_id << " " << c.owner_mobilization;
    }
}

TEST_F(MapControl, ByCountryCleansTheSurrenderedCountrysPockets) {
    country(5).surrendered = true;
    // Two tiles that country 5 had taken inside major 1's land, now held by major 2.
    place(4, {3, 4});
    for (MapPosition p : {MapPosition{3, 4}, {4, 4}}) {
        game->set_auxilary_control_id(p, 5);
        hold(p, 1, 2);
    }
    // Beside them a tile of major 2's own conquest: its auxiliary control is the owner's, as every tile
    // starts, so it is no part of what country 5 held.
    game->set_auxilary_control_id({3, 5}, 1);
    hold({3, 5}, 1, 2);
    // A unit keeps its tile out of the cleaning.
    game->set_auxilary_control_id({8, 4}, 5);
    hold({8, 4}, 1, 2);
    game->add_unit(make_unit<LandUnit>(2, 2), {8, 4});

    game->calculate_and_clean_map_control_by_country_id(5);

    for (MapPosition p : {MapPosition{3, 4}, {4, 4}}) {  // resources change hands here
        EXPECT_EQ(tile(p).control_id, 1) << p.x << "," << p.y;
        EXPECT_EQ(auxiliary(p), 1);
        EXPECT_EQ(value(p), -1);
    }
    EXPECT_EQ(tile({3, 5}).control_id, 2);
    EXPECT_EQ(value({3, 5}), 0);
    EXPECT_EQ(tile({8, 4}).control_id, 2);
    EXPECT_EQ(value({8, 4}), 0);
    EXPECT_EQ(value({2, 2}), 0);
}

TEST_F(MapControl, ResourcePositionListLeavesOutPortsAndFortifications) {
    for (int32_t kind = 0; kind <= 7; ++kind) place(kind, {1 + kind, kind % 2 == 0 ? 5 : 2});
    std::vector<MapPosition> got;
    const Ref<PositionList> list = game->resource_position_list();
    for (const MapPosition& p : *list) got.push_back(p);
    EXPECT_EQ(got, (std::vector<MapPosition>{{2, 2}, {4, 2}, {6, 2}, {8, 2}, {3, 5}, {5, 5}}));
}

TEST_F(MapControl, AMissingTileFailsTheRunWithOneLinePerRoutine) {
    place(4, {2, 2});
    game->campaign->tile_map->put(Ref<Tile>(), 3, 3);
    EXPECT_ANY_THROW(game->calculate_and_clean_map_control());
    EXPECT_EQ(error_log_routines(*game),
              (std::vector<std::string>{"queueable_map_control_tile", "calculate_and_clean_map_control"}));
}

}  // namespace
}  // namespace qz7::testing
