// The power grids and the side's units ranked by them.
#include "tests/engine/planning/planning_fixture.h"

namespace qz7::testing {
namespace {

// Checks how a unit's power is worked out and how the moving side's units are ranked. The tests
// set up a map, run the calculations and read the results back from the game object, which keeps
// the grids and position lists as fields. assess() runs the whole chain, grids first and lists
// after them, while the first test runs the two grids alone. Lists are compared as text, so their
// order counts as well as their members.
class PowerMaps : public PlanningGame {
  public:
    // A ship: readiness (strength 10 + morale 30) / 2 = 20, so its power is 2 x its value.
    template <class T = Unit>
    Ref<T> ship(int32_t unit_type, int32_t country_id, P p, float o, float d, float experience = 0.5f) {
        auto u = put<T>(unit_type, country_id, p, o, d);
        u->morale = 30.0f;
        u->experience = experience;
        return u;
    }
    // The grids are filled before any list, so a ranking that reads power finds the current map's
    // values and not those of an earlier call.
    void assess() {
        game->calculate_offensive_power_map();
        game->calculate_defensive_power_map();
        game->calculate_sorted_offensive_land_unit_list();
        game->calculate_sorted_defensive_land_unit_list();
        game->calculate_sorted_offensive_naval_unit_list();
        game->calculate_sorted_defensive_naval_unit_list();
        game->calculate_sorted_amphibious_transport_list();
        game->calculate_sorted_naval_fleet_list();
    }
};

TEST_F(PowerMaps, PowerIsReadinessTimesValuePlusExperienceAndTheComputersBonus) {
    struct Case {
        const char* what;
        int32_t unit_type;
        int32_t country_id;
        bool axis_ai;
        bool axis_turn;
        int32_t minor_alignment;
        int32_t minor_mobilization;
        float offensive;
        float defensive;
    };
    // A ship with 3 and 4 gives 2 x 3 + 0.5 = 6.5 and 2 x 4 + 0.5 = 8.5; the computer's 1.25 lifts
    // these to 7.75 and 9.75. An enemy minor stays at zero with mobilization 99 and counts from
    // 100, while a friendly one counts at 50, bonus included.
    const Case cases[] = {
        {"the computer's ship", 17, 1, true, true, 0, 0, 7.75f, 9.75f},
        {"the player's ship gets no bonus", 17, 2, true, true, 0, 0, 6.5f, 8.5f},
        {"the bonus follows the computer's side, not the side to move", 17, 1, true, false, 0, 0, 7.75f, 9.75f},
        {"an Allied computer", 17, 2, false, true, 0, 0, 7.75f, 9.75f},
        // (strength 10 x 0.5 + morale 30) / 2 = 17.5: 1.75 x value, no experience.
        {"a transport leaves its experience out", 22, 1, true, true, 0, 0, 4.75f, 6.5f},
        {"a friendly minor below full mobilization", 17, kMinor, true, true, 1, 50, 7.75f, 9.75f},
        {"an enemy minor below full mobilization", 17, kMinor, true, true, 2, 99, 0.0f, 0.0f},
        {"an enemy minor fully mobilized", 17, kMinor, true, true, 2, 100, 6.5f, 8.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The game is built anew for each case, or the unit of the case before would still stand
        // on the map.
        SetUp();
        game->options->axis_ai = c.axis_ai;
        game->options->computer_experience_bonus = 1.25f;
        game->campaign->axis_turn = c.axis_turn;
        country(kMinor).alignment = c.minor_alignment;
        country(kMinor).mobilization = c.minor_mobilization;
        if (c.unit_type == 22) ship<Transport>(22, c.country_id, {4, 5}, 2.0f, 3.0f);
        else ship(c.unit_type, c.country_id, {4, 5}, 3.0f, 4.0f);
        game->calculate_offensive_power_map();
        game->calculate_defensive_power_map();
        EXPECT_FLOAT_EQ(at(game->offensive_power_map, {4, 5}), c.offensive);
        EXPECT_FLOAT_EQ(at(game->defensive_power_map, {4, 5}), c.defensive);
    }
}

TEST_F(PowerMaps, LandListsRankTheSidesLandAndAirUnitsWithTiesInColumnOrder) {
    put<LandUnit>(army, 1, {3, 3}, 2.0f, 3.0f);
    put<AirFleet>(13, 1, {5, 2}, 4.0f, 1.0f);
    // Its values equal those of the army at 3,3. It is placed later but listed first, because ties
    // follow the columns and not the order of placing.
    put<LandUnit>(army, 1, {2, 5}, 2.0f, 3.0f);
    put<LandUnit>(army, 2, {1, 1}, 9.0f, 9.0f);
    // Placed as a plain Unit: its type is an army and its values are high, yet the land lists
    // leave it out, so the object's class decides here.
    put(army, 1, {1, 2}, 9.0f, 9.0f);
    ship(17, 1, {6, 6}, 9.0f, 9.0f);
    assess();
    EXPECT_EQ(text(game->sorted_offensive_land_unit_list), "5,2 2,5 3,3");
    EXPECT_EQ(text(game->sorted_defensive_land_unit_list), "2,5 3,3 5,2");
    EXPECT_EQ(text(game->sorted_offensive_naval_unit_list), "6,6");
    EXPECT_TRUE(game->sorted_offensive_land_unit_list->has({5, 2})) << "the lists compare by value";
}

TEST_F(PowerMaps, TheFleetListTakesDestroyersThenShipsByActionPointsThenCarriers) {
    ship(18, 1, {6, 3}, 1, 1)->action_points = 9;
    ship<Carrier>(19, 1, {4, 4}, 1, 1);
    // Two action points tie with the Sub at 9,1 and come before the five at 3,6: fewer points rank
    // earlier, and high power does not matter.
    ship(16, 1, {8, 2}, 9, 9)->action_points = 2;
    ship(17, 1, {3, 6}, 1, 1)->action_points = 5;
    ship<Sub>(20, 1, {9, 1}, 1, 1)->action_points = 2;
    ship(18, 1, {2, 2}, 1, 1);
    ship(16, 2, {1, 5}, 1, 1)->action_points = 0;
    ship<Transport>(22, 1, {1, 6}, 1, 1);
    assess();
    EXPECT_EQ(text(game->sorted_naval_fleet_list), "2,2 6,3 8,2 9,1 3,6 4,4");

    // With no ship between the two groups the carrier still comes last, though column order alone
    // would put 2,4 first.
    SetUp();
    ship(18, 1, {6, 3}, 1, 1);
    ship<Carrier>(19, 1, {2, 4}, 1, 1);
    assess();
    EXPECT_EQ(text(game->sorted_naval_fleet_list), "6,3 2,4");
}

TEST_F(PowerMaps, AmphibiousTransportsRankByTheBareAttackOfTheirCargo) {
    const auto cargo = [&](float o) {
        auto u = make_unit<LandUnit>(army, 1);
        u->combat_target_info->o = o;
        return u;
    };
    // The transport's own experience of 9 must not help it: cargo 3 still ranks below cargo 5.
    ship<Transport>(23, 1, {3, 3}, 1, 1, 9.0f)->unit = cargo(3.0f);
    ship<Transport>(23, 1, {5, 5}, 1, 1)->unit = cargo(5.0f);
    ship<Transport>(22, 1, {6, 6}, 1, 1)->unit = cargo(9.0f);
    ship<Transport>(23, 2, {7, 7}, 1, 1)->unit = cargo(9.0f);
    assess();
    EXPECT_EQ(text(game->sorted_amphibious_transport_list), "5,5 3,3");

    // No cargo is set here, so there is no attack to rank by: the query fails and its name is
    // logged.
    ship<Transport>(23, 1, {8, 8}, 1, 1);
    EXPECT_ANY_THROW(game->calculate_sorted_amphibious_transport_list());
    EXPECT_EQ(log(), (std::vector<std::string>{"calculate_sorted_amphibious_transport_list"}));
}

TEST_F(PowerMaps, EveryCallMakesNewObjectsAndAnEmptyMapGivesZerosAndEmptyLists) {
    // Holding the old references keeps a new object from getting a freed one's address, which
    // would upset the pointer comparisons below.
    const Ref<PagedRealMap> old_map = game->offensive_power_map;
    const Ref<PositionList> old_list = game->sorted_naval_fleet_list;
    assess();
    EXPECT_NE(game->offensive_power_map.get(), old_map.get());
    EXPECT_NE(game->sorted_naval_fleet_list.get(), old_list.get());
    EXPECT_TRUE(game->offensive_power_map->all_blank());
    EXPECT_TRUE(game->defensive_power_map->all_blank());
    for (const Ref<PositionList>& l :
         {game->sorted_offensive_land_unit_list, game->sorted_defensive_land_unit_list,
          game->sorted_offensive_naval_unit_list, game->sorted_defensive_naval_unit_list,
          game->sorted_amphibious_transport_list, game->sorted_naval_fleet_list})
        EXPECT_TRUE(l->is_empty());
}

}  // namespace
}  // namespace qz7::testing
