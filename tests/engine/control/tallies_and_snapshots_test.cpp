/*
 * Checks the counts a game keeps per country and the grids that mark where ships stand. The
 * tallies walk over placed units or resources and write into a record per country, so the tests
 * set up a mixed board and compare single fields of that record. What varies is whether the owner
 * or the commander and holder is credited, and whether a record is started afresh or added to. The
 * snapshots mark the warships or transports of the side to move and keep an old and a new grid
 * apart.
 */
#include "tests/engine/control/control_fixture.h"

namespace qz7::testing {
namespace {

class StrengthTallies : public ControlMap {
protected:
    // Units count only once they are on the map, so each one built in these tests is also placed
    // on a tile of its own.
    void put(const Ref<Unit>& u, MapPosition p) { game->add_unit(u, p); }
    MilitaryStrengthStruct& strength(int32_t id) { return *game->military_strength_info_array->item(id); }
    ResourceData& resources(int32_t id) { return *game->resource_info_array->item(id); }
};

TEST_F(StrengthTallies, UnitsCountByClassAndTypeOfTheirController) {
    country(3).alignment = 1;
    put(make_unit<Unit>(16, 1), {0, 1});           // battleship
    put(make_unit<Transport>(22, 1), {0, 2});      // transports count as land
    put(make_unit<Transport>(23, 1), {0, 3});
    put(make_unit<LandUnit>(11, 1), {1, 1});       // airships
    put(make_unit<AirFleet>(13, 1), {1, 2});
    put(make_unit<Artillery>(10, 1), {1, 3});      // rail gun
    put(make_unit<LandUnit>(7, 1), {1, 4});        // cavalry
    put(make_unit<LandUnit>(1, 1), {1, 5});        // garrison
    put(make_unit<Unit>(3, 1), {2, 1});            // not a land unit: nothing
    auto odd_ship = make_unit<Unit>(3, 1);         // a naval-class unit of a land type
    // type_id is changed after construction and decides the class: this unit counts as naval,
    // while the one above, built with the same number, is left out.
    odd_ship->type_id = 2;
    put(odd_ship, {2, 2});
    auto land_battleship = make_unit<LandUnit>(16, 1);  // a land unit of a naval type
    // With type_id 1 the unit adds to num_land, and its number 16 does not add to num_battleship,
    // which stays at 1.
    land_battleship->type_id = 1;
    put(land_battleship, {2, 3});
    auto land_transport = make_unit<LandUnit>(22, 1);  // a land unit of a transport type
    land_transport->type_id = 1;
    put(land_transport, {2, 5});
    auto borrowed = make_unit<LandUnit>(2, 20);    // commanded by major 1
    // The commander is credited, not the owner: this unit is the one behind major 1's num_corps of
    // 1.
    borrowed->control_id = 1;
    put(borrowed, {2, 4});
    put(make_unit<LandUnit>(2, 2), {8, 3});

    // The 7 is a marker. A side tally that touched minor 20 would replace or change it, and the
    // borrowed unit must not do so either.
    game->military_strength_info_array->put(MilitaryStrengthStruct::make(), 20);
    game->military_strength_info_array->item(20)->num_corps = 7;
    game->calculate_axis_military_strength();

    const MilitaryStrengthStruct& s = strength(1);
    // The two naval units are the battleship and odd_ship. The eight land units are both
    // transports, the rail gun, the cavalry, the garrison, the two land units with changed type_id
    // and the borrowed one. The airships are built as a LandUnit but count as air, next to the air
    // fleet.
    EXPECT_EQ(s.num_naval, 2);
    EXPECT_EQ(s.num_battleship, 1);
    EXPECT_EQ(s.num_land, 8);
    EXPECT_EQ(s.num_transport, 2);
    EXPECT_EQ(s.num_amphibious_transport, 1);
    EXPECT_EQ(s.num_air, 2);
    EXPECT_EQ(s.num_rockets, 1);
    EXPECT_EQ(s.num_air_fleet, 1);
    EXPECT_EQ(s.num_artillery, 1);
    EXPECT_EQ(s.num_anti_tank, 1);
    EXPECT_EQ(s.num_guard, 1);
    EXPECT_EQ(s.num_corps, 1);
    EXPECT_EQ(s.num_army, 0);
    EXPECT_EQ(strength(3).num_land, 0);  // a side's major without units: zeros
    // This must come before the Allied tally below, which creates major 2's record.
    EXPECT_TRUE(game->military_strength_info_array->item(2).is_void());
    EXPECT_EQ(strength(20).num_corps, 7);  // minors are not the side tallies' business

    game->calculate_allied_military_strength();
    EXPECT_EQ(strength(2).num_land, 1);
    EXPECT_EQ(strength(2).num_corps, 1);
    // A fresh record each time: counting again does not add up.
    game->calculate_axis_military_strength();
    EXPECT_EQ(strength(1).num_land, 8);
}

TEST_F(StrengthTallies, LandUnitsOfACountryAtHomeOrAnywhere) {
    put(make_unit<LandUnit>(2, 1), {2, 2});
    put(make_unit<LandUnit>(2, 1), {8, 2});      // abroad
    auto lent = make_unit<LandUnit>(3, 1);       // commanded by another still counts for its owner
    lent->control_id = 2;
    put(lent, {3, 3});
    put(make_unit<Unit>(16, 1), {0, 4});         // naval
    put(make_unit<LandUnit>(2, 2), {3, 4});
    // Three units belong to major 1, the lent one included. The one at {8, 2} stands on major 2's
    // land and drops out of the count at home. Major 2's single unit stands abroad, which leaves 0
    // at home.
    EXPECT_EQ(game->calculate_number_of_land_units(1, false), 3);
    EXPECT_EQ(game->calculate_number_of_land_units(1, true), 2);
    EXPECT_EQ(game->calculate_number_of_land_units(2, true), 0);
}

TEST_F(StrengthTallies, ResourcesByOwnerForOneCountryByHolderForTheSides) {
    // Kind k stands at x = 1 + k, so the village changed below, at x = 4, is kind 3.
    for (int32_t kind = 0; kind <= 8; ++kind) place(kind, {1 + kind, 3});  // 0 .. 4 west, 5 .. 8 east
    hold({4, 3}, 1, 2);  // major 1's village, held by major 2
    game->calculate_number_of_resources(1);
    const ResourceData& own = resources(1);
    EXPECT_EQ(own.num_port, 1);
    EXPECT_EQ(own.num_oil, 1);
    EXPECT_EQ(own.num_mine, 1);
    EXPECT_EQ(own.num_village, 1);
    EXPECT_EQ(own.num_city, 1);
    EXPECT_EQ(own.num_capital, 0);

    game->calculate_number_of_axis_resources();
    game->calculate_number_of_allied_resources();
    // By holder the village moves from major 1 to major 2. That major 1 falls from 1 to 0 also
    // shows that the side count starts from zero instead of adding to the earlier result.
    EXPECT_EQ(resources(1).num_village, 0);
    EXPECT_EQ(resources(2).num_village, 1);
    EXPECT_EQ(resources(2).num_capital, 1);
    EXPECT_EQ(resources(2).num_fortification, 1);
    EXPECT_EQ(resources(2).num_fortress, 1);  // kind 8 counts nowhere

    // The by-owner count adds to the record it finds.
    game->calculate_number_of_resources_by_country(1);
    // The Axis count left 1 in the record, and this call adds the same port again.
    EXPECT_EQ(resources(1).num_port, 2);
}

TEST_F(StrengthTallies, CountingIntoAMissingRecordFails) {
    place(4, {3, 3});
    // The count by holder expects an existing record and does not create one; no side count has
    // run yet in this game. The second call fails on an id outside the array. Each failure logs
    // its own routine.
    EXPECT_ANY_THROW(game->calculate_number_of_resources_by_control(1));
    EXPECT_ANY_THROW(game->calculate_number_of_resources(66));
    EXPECT_EQ(error_log_routines(*game), (std::vector<std::string>{"calculate_number_of_resources_by_control",
                                                                   "calculate_number_of_resources"}));
}

class Snapshots : public ControlMap {};

TEST_F(Snapshots, OnlyTheSideToMovesWarshipsOrTransports) {
    game->add_unit(make_unit<Unit>(16, 1), {0, 1});
    game->add_unit(make_unit<Sub>(20, 1), {0, 2});
    game->add_unit(make_unit<Transport>(22, 1), {0, 3});
    game->add_unit(make_unit<Transport>(23, 1), {0, 4});
    game->add_unit(make_unit<Unit>(17, 2), {11, 1});
    game->add_unit(make_unit<Transport>(22, 2), {11, 2});
    game->add_unit(make_unit<LandUnit>(2, 1), {2, 2});
    game->add_unit(make_unit<AirFleet>(13, 1), {2, 3});

    // Cells are collected column by column, x first and then y, so the expected lists have to be
    // in that order.
    const auto ones = [](const Ref<PagedIntegerMap>& m) {
        std::vector<MapPosition> cells;
        for (int32_t x = 0; x < m->width(); ++x)
            for (int32_t y = 0; y < m->height(); ++y)
                if (m->item(x, y) != 0) cells.push_back({x, y});
        return cells;
    };
    using Cells = std::vector<MapPosition>;
    // The Axis is to move here, so major 2's ships must be missing from both grids. Land and air
    // units appear in neither.
    game->calculate_naval_map_snapshot_old();
    game->calculate_transport_map_snapshot_old();
    EXPECT_EQ(ones(game->naval_map_snapshot_old), (Cells{{0, 1}, {0, 2}}));
    EXPECT_EQ(ones(game->transport_map_snapshot_old), (Cells{{0, 3}, {0, 4}}));

    game->campaign->axis_turn = false;
    game->calculate_naval_map_snapshot_new();
    game->calculate_transport_map_snapshot_new();
    EXPECT_EQ(ones(game->naval_map_snapshot_new), (Cells{{11, 1}}));
    EXPECT_EQ(ones(game->transport_map_snapshot_new), (Cells{{11, 2}}));
    EXPECT_EQ(ones(game->naval_map_snapshot_old).size(), 2u);  // the old grid is kept

    game->remove_unit({11, 1});
    game->calculate_naval_map_snapshot_new();
    // The grid is built anew on each call, so the mark of the removed ship disappears. An empty
    // result is still a grid of full map width.
    EXPECT_TRUE(ones(game->naval_map_snapshot_new).empty());
    EXPECT_EQ(game->naval_map_snapshot_new->width(), 12);
}

}  // namespace
}  // namespace qz7::testing
