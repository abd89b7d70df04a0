// The plan list queries and the nearest-city search that the turn sequence shares with the computer.
#include "tests/turn/map_units.h"

namespace qz7::testing {
namespace {

// Checks how plans are matched, grown and removed in the campaign's list, and how the search for
// the nearest city picks its answer. Plans are compared by their values and not as objects, so
// each test builds separate plans with the same country, kind and goal and sees whether the listed
// one is found or changed. The city search also switches the game's current land connection map, a
// shared state that later distance queries depend on.
class PlanningQueryTest : public ScriptTest {
  protected:
    // Only the country, the kind and the two goals vary; the counts and sums start at zero, so
    // whatever a test finds in them was added by the call under test.
    static Ref<PlanEvent> plan(int32_t country_id, int32_t id, MapPosition goal, MapPosition second = {0, 0}) {
        auto goals = make_ref<List<MapPosition>>();
        goals->extend(goal);
        goals->extend(second);
        return PlanEvent::make(Ref<Object>(), "", "", 0, true, 0, country_id, 0, id, 0, 0, 0, 0, 0, 0, goals, Date(), 0,
                               false, make_ref<List<MapPosition>>(), Ref<TacticalConditionList>(),
                               Ref<Mobilization2ConditionList>(), Ref<Mobilization2ConditionList>(),
                               Ref<GlobalVariableStruct>(), Ref<LinkStruct>());
    }
};

TEST_F(PlanningQueryTest, APlanIsFoundByCountryKindAndGoal) {
    campaign().plan_event_list->extend(plan(kGermany, 8, {5, 2}));
    struct Case {
        const char* what;
        Ref<PlanEvent> probe;
        bool found;
    };
    // The first probe has another second goal, (3,3) instead of (0,0), and is still found: only
    // the first goal takes part in the match.
    const Case cases[] = {{"another object of the same plan", plan(kGermany, 8, {5, 2}, {3, 3}), true},
                          {"another country", plan(kFrance, 8, {5, 2}), false},
                          {"another kind", plan(kGermany, 9, {5, 2}), false},
                          {"another goal", plan(kGermany, 8, {6, 2}), false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(game().has_plan(k.probe), k.found);
    }
}

TEST_F(PlanningQueryTest, AnEntryGrowsTheListsPlanByOneAndItsTacticalSums) {
    const Ref<PlanEvent> kept = plan(kGermany, 8, {5, 2});
    campaign().plan_event_list->extend(kept);
    game().tactical_land_threat_map->put(3.0f, 4, 2);
    game().tactical_air_threat_map->put(2.0f, 4, 2);
    game().tactical_land_defence_map->put(5.0f, 4, 2);
    game().tactical_air_defence_map->put(1.0f, 4, 2);
    // The plan passed in is a new object equal to `kept`, so the growth must show on the listed
    // plan and not on the argument.
    game().add_entry_to_plan({4, 2}, plan(kGermany, 8, {5, 2}));
    EXPECT_EQ(kept->size, 1);
    // Land counts in full and air by half: threat 3.0 + 2.0 / 2 = 4.0, defence 5.0 + 1.0 / 2 =
    // 5.5.
    EXPECT_FLOAT_EQ(kept->tactical_threat, 4.0f);
    EXPECT_FLOAT_EQ(kept->tactical_defence, 5.5f);
    EXPECT_EQ(campaign().plan_map->item(4, 2).get(), kept.get()) << "the list's own plan marks the tile";

    // Clearing the list alone would leave the tile at (4,2) marked by a plan no longer listed, so
    // the map's marks must go too.
    game().remove_all_plans(kGermany);
    EXPECT_TRUE(campaign().plan_event_list->is_empty());
    EXPECT_FALSE(campaign().plan_map->item(4, 2));
}

TEST_F(PlanningQueryTest, TheNearestCitySearchLeavesTheMapWithoutNeutralTilesCurrent) {
    // From the German corps the nearest of the French cities, whichever map was current before.
    game().set_land_connection_map(game().land_connection_map_with_neutral_tiles);
    // The map with neutral tiles was made current just above, so the last check of this block can
    // only pass if the search itself changes it.
    const std::optional<MapPosition> enemy = game().calculate_nearest_city_position({4, 2}, true, true, true, false);
    ASSERT_TRUE(enemy);
    const float d = game().calculate_distance_between_positions({4, 2}, *enemy);
    // Not greater, rather than less, because the answer may be one of these two cities or equally
    // far.
    for (MapPosition city : {MapPosition{6, 3}, MapPosition{7, 2}})
        EXPECT_LE(d, game().calculate_distance_between_positions({4, 2}, city));
    EXPECT_EQ(game().land_connection_map.get(), game().land_connection_map_without_neutral_tiles.get());

    // Standing on a friendly city answers that city at once; an excluded one is passed over.
    EXPECT_TRUE(game().calculate_nearest_city_position({2, 2}, true, false, false, false) == MapPosition::make(2, 2));
    // The exclusion list counts only when the last argument is true: with it Berlin is skipped and
    // no city is left, without it the same call finds one again.
    campaign().axis_exclusion_position_list->extend({2, 2});
    EXPECT_FALSE(game().calculate_nearest_city_position({2, 2}, true, false, false, true))
        << "Berlin is Germany's only city";
    EXPECT_TRUE(game().calculate_nearest_city_position({2, 2}, true, false, false, false));
}

}  // namespace
}  // namespace qz7::testing
