// Units of a type that can get at a position this turn, with the quick distance test, and the side
// wrappers with their reach by research and base action points.
#include "tests/engine/ranges/range_fixture.h"

namespace qz7::testing {
namespace {

// Starts with quick logic on, so a unit found by the search is judged by distance and not by its
// real movement range; tests that need the real range switch it off.
class UnitReach : public RangeGame {
  public:
    void SetUp() override {
        RangeGame::SetUp();
        one_region_each();
        game->quick_logic = true;
    }
    // The count is how many units must pass, and the range limits the search outward from the
    // target. With strike set, a unit may use its strike range on top of its movement.
    bool reaches(int32_t count, P target, int32_t range, bool strike = false, int32_t type = 2, int32_t id = 1) {
        return game->units_within_range_of_position(count, target, type, id, range, strike);
    }
    // Returns a reference into the country's table, so assigning to it changes the base values
    // from which country_unit_reach is worked out.
    CombatTargetStruct& base(int32_t country_id, int32_t type) {
        return *country(country_id).combat_target_info->item(type);
    }
};

TEST_F(UnitReach, QuickTestByDistanceActionPointsAndStrikeRange) {
    auto corps = place(2, 1, {10, 6}, 2);
    // The unit is two steps away: range 2 finds it and its 2 action points cover the distance.
    EXPECT_TRUE(reaches(1, {6, 6}, 2));
    EXPECT_FALSE(reaches(1, {6, 6}, 1));  // the search never gets to the unit
    corps->action_points = 1;
    EXPECT_FALSE(reaches(1, {6, 6}, 2));
    // One action point falls short of two steps, but one more step of strike range closes the gap.
    corps->combat_target_info->sr = 1.5f;
    EXPECT_TRUE(reaches(1, {6, 6}, 2, true));
    EXPECT_FALSE(reaches(1, {6, 6}, 2, true, 3));
    EXPECT_FALSE(reaches(1, {6, 6}, 2, true, 2, 2));
    // The unit is now in another land region than the target, so it fails although its numbers
    // suffice.
    game->land_connection_map->put(2, {10, 6});
    EXPECT_FALSE(reaches(1, {6, 6}, 2, true));
}

TEST_F(UnitReach, CountsAndAUnitOnTheTarget) {
    EXPECT_FALSE(reaches(0, {6, 6}, 3));  // no candidate at all
    auto far = place(2, 1, {12, 6}, 0);
    // A count of 0 still needs a candidate. The unit three steps away has no action points and
    // fails its test, but it was tested.
    EXPECT_TRUE(reaches(0, {6, 6}, 3));   // one candidate tested, passed or not
    EXPECT_FALSE(reaches(1, {6, 6}, 3));
    // A unit already on the target passes with range 0 and no action points.
    place(2, 1, {6, 6}, 0);
    EXPECT_TRUE(reaches(1, {6, 6}, 0));
    far->action_points = 3;
    EXPECT_TRUE(reaches(2, {6, 6}, 3));
    // The list runs outward from the target, and the single form returns its first entry.
    EXPECT_EQ(text(game->unit_position_list_within_range_of_position({6, 6}, 2, 1, 3, false)), "6,6 12,6");
    EXPECT_EQ(text(game->unit_position_within_range_of_position({6, 6}, 2, 1, 3, false)), "6,6");
    EXPECT_EQ(text(game->unit_position_within_range_of_position({6, 6}, 2, 2, 3, false)), "none");
}

TEST_F(UnitReach, SeaSearchCrossesOnlyWater) {
    // The new map replaces the one from the set-up, so the regions and quick logic are set again.
    surface_map(20, 16, 2);
    one_region_each();
    game->quick_logic = true;
    place(17, 1, {10, 6}, 3);
    EXPECT_TRUE(reaches(1, {6, 6}, 2, false, 17));
    // These tiles close the ways between ship and target. The distance is still 2, so it is the
    // search over water that fails, not the distance test.
    land({8, 6});
    land({9, 5});
    land({9, 6});
    land({7, 5});
    land({7, 6});
    land({8, 5});
    land({8, 7});
    EXPECT_FALSE(reaches(1, {6, 6}, 2, false, 17));
}

TEST_F(UnitReach, BusyEngineersAndParatroopsStayPutInEstimates) {
    game->options->axis_ai = true;  // the computer's own turn: estimate mode
    auto engineers = place<Engineers>(5, 1, {8, 6}, 3);
    // A default date is enough to mark the engineers as busy.
    engineers->fortification_start_date = Date{};
    EXPECT_FALSE(reaches(1, {6, 6}, 2, false, 5));
    // Busy engineers don't move in an estimate, but the target is next door, so a strike range of
    // 1 reaches it from where they stand.
    engineers->combat_target_info->sr = 1.0f;
    EXPECT_TRUE(reaches(1, {6, 6}, 2, true, 5));
    // The estimate must not use up the real action points.
    EXPECT_EQ(engineers->action_points, 3);
    // Outside estimate mode the same busy engineers count as able to move.
    game->options->axis_ai = false;
    engineers->combat_target_info->sr = 0.0f;
    EXPECT_TRUE(reaches(1, {6, 6}, 2, false, 5));
    auto para = place<Paratroops>(6, 1, {10, 6}, 3);
    para->prepared = true;
    // The debug switch turns on the estimate as well, and prepared paratroops are then held back
    // until the mark is removed.
    game->debug_ai = true;
    EXPECT_FALSE(reaches(1, {6, 6}, 2, false, 6));
    para->prepared = false;
    EXPECT_TRUE(reaches(1, {6, 6}, 2, false, 6));
}

TEST_F(UnitReach, WithoutQuickLogicTheMovementRangeDecides) {
    game->quick_logic = false;
    auto corps = place(2, 1, {10, 6}, 2);
    EXPECT_TRUE(reaches(1, {6, 6}, 2));
    // The last step alone costs 3 against 2 action points, which only the real movement range
    // notices.
    tile({6, 6}).movement_cost = 3;
    game->movement_state_changed();
    EXPECT_FALSE(reaches(1, {6, 6}, 2));
    game->quick_logic = true;
    EXPECT_TRUE(reaches(1, {6, 6}, 2));  // the distance alone would do
    game->quick_logic = false;
    // Striking it from a tile the unit can reach, with a unit on the target lifted off meanwhile.
    auto occupant = place(2, 2, {6, 6});
    corps->combat_target_info->sr = 1.0f;
    EXPECT_TRUE(reaches(1, {6, 6}, 2, true));
    // Both units are back on their tiles and nothing is left on (8, 6), so trying out a strike
    // leaves no trace on the map.
    EXPECT_EQ(game->campaign->unit_map->item({6, 6}), occupant);
    EXPECT_EQ(game->campaign->unit_map->item({10, 6}), corps);
    EXPECT_TRUE(game->campaign->unit_map->item({8, 6}).is_void());
    EXPECT_TRUE(log().empty());
}

TEST_F(UnitReach, TheComputerEstimatesEnemyUnitsWithoutTheWeather) {
    game->quick_logic = false;
    at_war(1, 2);
    place(2, 2, {10, 6}, 2);
    weather(true, 1);
    // Under this weather the real movement range refuses a distance of 2 with 2 action points. The
    // estimate below leaves the weather out and accepts it.
    cost_entry(19, 5);
    EXPECT_FALSE(game->units_within_range_of_position(1, {6, 6}, 2, 2, 2, false));
    game->options->axis_ai = true;  // the computer's own turn: estimate mode
    EXPECT_TRUE(game->units_within_range_of_position(1, {6, 6}, 2, 2, 2, false));
}

TEST_F(UnitReach, TheTestPutsEverythingBackEvenWhenItFails) {
    auto occupant = place(2, 2, {6, 6});
    // One action point can't cover three steps, so the test has to read the strike range, and the
    // data for that is removed in the next line.
    auto corps = place(2, 1, {12, 6}, 1);
    corps->combat_target_info = {};
    // Set beforehand so that the check after the failure can tell a restored option from one left
    // switched off.
    game->options->fog_of_war = true;
    EXPECT_ANY_THROW(reaches(1, {6, 6}, 3, true));
    EXPECT_EQ(game->campaign->unit_map->item({6, 6}), occupant);
    EXPECT_TRUE(game->options->fog_of_war);
    EXPECT_EQ(corps->action_points, 1);
    EXPECT_EQ(log().back(), "units_within_range_of_position");
}

TEST_F(UnitReach, CountryReachFromResearchBaseActionPointsAndStrikeRange) {
    base(1, 2).ap = 2;
    base(1, 2).sr = 1.9f;
    // The array takes the value first, then the index: level 1 at 10 and level 4 at 13.
    country(1).research->level_array->put(1, 10);
    country(1).research->level_array->put(4, 13);
    // Base 2 plus level 1 gives 3. With strikes, the whole part of 1.9 adds one more.
    EXPECT_EQ(game->country_unit_reach(1, 2, 1.0f, false), 3);
    EXPECT_EQ(game->country_unit_reach(1, 2, 1.0f, true), 4);
    base(1, 2).ap = 4;
    EXPECT_EQ(game->country_unit_reach(1, 2, 0.5f, false), 3);  // 2.5 rounds away from zero
    base(1, 6).ap = 2;
    // No research applies to type 6, so its base of 2 stays.
    EXPECT_EQ(game->country_unit_reach(1, 6, 1.0f, false), 2);
    base(1, 11).ap = 2;
    EXPECT_EQ(game->country_unit_reach(1, 11, 1.0f, false), 2);
    // Type 11 gains the level at index 10 only once this campaign flag is on: 2 + 1 = 3.
    game->campaign->tuvo = true;
    EXPECT_EQ(game->country_unit_reach(1, 11, 1.0f, false), 3);
    base(1, 23).ap = 2;
    // Type 23 uses the level at index 13: 2 + 4 = 6.
    EXPECT_EQ(game->country_unit_reach(1, 23, 1.0f, false), 6);
}

TEST_F(UnitReach, SideWrappersTakeMajorsOfTheSide) {
    // The wrappers limit their search by this table, so it is filled in addition to the action
    // points of the units.
    base(2, 2).ap = 3;
    base(1, 2).ap = 3;
    auto weak = place(2, 2, {10, 6}, 3);
    weak->strength = 2;
    // The flag before the last one asks for a war, which doesn't exist yet; without it the unit is
    // found.
    EXPECT_FALSE(game->enemy_units_within_range_of_position(1, {6, 6}, 1, 2, 1.0f, true, false));
    EXPECT_TRUE(game->enemy_units_within_range_of_position(1, {6, 6}, 1, 2, 1.0f, false, false));
    at_war(1, 2);
    EXPECT_TRUE(game->enemy_units_within_range_of_position(1, {6, 6}, 1, 2, 1.0f, true, false));
    EXPECT_FALSE(game->friendly_units_within_range_of_position(1, {6, 6}, 2, 1.0f, true, false));

    // The readiest of the first units each country offers; a tie keeps the lower country.
    ally(4, 2);
    base(4, 2).ap = 3;
    auto strong = place(2, 4, {12, 6}, 3);
    EXPECT_EQ(text(game->enemy_unit_position_within_range_of_position({6, 6}, 1, 2, 1.0f, false, false)), "12,6");
    // Both now have strength 2, so the lower country 2 wins although country 4 had been ahead.
    strong->strength = 2;
    EXPECT_EQ(text(game->enemy_unit_position_within_range_of_position({6, 6}, 1, 2, 1.0f, false, false)), "10,6");
    // Strength 2 and morale -2 add up to 0, and such a unit is never chosen.
    weak->morale = -2.0f;
    strong->morale = -2.0f;
    EXPECT_EQ(text(game->enemy_unit_position_within_range_of_position({6, 6}, 1, 2, 1.0f, false, false)), "none");

    // Now the same units are on the friendly side. The list form doesn't rank by readiness, so the
    // two units at 0 appear again, country 2 before country 4.
    game->campaign->axis_turn = false;
    place(2, 2, {4, 6}, 3);
    EXPECT_EQ(text(game->friendly_unit_position_within_range_of_position({6, 6}, 2, 1.0f, true, false)),
              "4,6 10,6 12,6");
    // Half mobilization removes country 4 and its unit from the friendly list.
    country(4).mobilization = 50;
    EXPECT_EQ(text(game->friendly_unit_position_within_range_of_position({6, 6}, 2, 1.0f, true, false)), "4,6 10,6");
    EXPECT_TRUE(game->friendly_unit_position_within_range_of_position({6, 6}, 3, 1.0f, true, false)->is_empty());
}

}  // namespace
}  // namespace qz7::testing
