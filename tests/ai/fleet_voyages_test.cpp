// The fleets of the computer's fleet plans: staging fleets follow their waypoints and wait for their
// plan's turns, sailing fleets go on to the goal; submarines take the mode the fog calls for.
#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

class FleetVoyages : public NavalCombatTest {
  public:
    void SetUp() override {
        NavalCombatTest::SetUp();
        game().sorted_naval_fleet_list = make_ref<PositionList>();
    }
    // A German ship of the fleet plan of the kind, with its waypoint list (its own tile first).
    template <class T = Unit>
    Ref<T> fleet_ship(int32_t kind, MapPosition at, int32_t plan_kind,
                      std::initializer_list<MapPosition> waypoints) {
        const Ref<T> u = german_ship<T>(kind, at);
        game().sorted_naval_fleet_list->extend(at);
        plan = plan_at(plan_kind, at);
        plan->goal_position_list->put_i_th({17, 10}, 1);
        auto list = make_ref<PositionList>();
        list->extend(at);
        for (const MapPosition& w : waypoints) list->extend(w);
        campaign().waypoint_map->put(list, at);
        return u;
    }
    std::string naval(const char* label, const std::string& rest) {
        return window().localized_text("#NAVAL=") + label + rest;
    }
    Ref<PlanEvent> plan;
};

TEST_F(FleetVoyages, AStagingShipSailsForItsNextWaypoint) {
    const Ref<Unit> cruiser = fleet_ship(Game::cruiser_id, {4, 10}, Game::build_up_fleet_plan_id, {{12, 10}});
    cruiser->name = "Moltke";
    plan->build_length = 5;  // the waypoint is kept however near the ship comes
    window().animate_fleet_staging();
    const MapPosition end = where(cruiser);
    EXPECT_GT(end.x, 4);
    EXPECT_EQ(move_codes(), std::vector<int32_t>{0});
    EXPECT_EQ(ui().working_texts.back(), naval("(1): ", "Moltke -> 12,10"));
    // The plan mark and the list go with the ship.
    EXPECT_EQ(campaign().plan_map->item(end), plan);
    EXPECT_EQ(waypoints_at(end), "4,10 12,10");
    EXPECT_EQ(waypoints_at({4, 10}), "none");
}

// Without a next waypoint a staging ship is staged: no move, no text, its list as it was.
TEST_F(FleetVoyages, AStagedShipStays) {
    const Ref<Unit> cruiser = fleet_ship(Game::cruiser_id, {4, 10}, Game::build_up_fleet_plan_id, {});
    window().animate_fleet_staging();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(ui().working_texts.size(), 2u);  // the phase's line, its first dot
    EXPECT_EQ(waypoints_at({4, 10}), "4,10");
    EXPECT_EQ(cruiser->action_points, cruiser->combat_target_info->ap);
}

// A ship lying on its next waypoint drops it once the plan's length allows.
TEST_F(FleetVoyages, AStagingShipDropsAWaypointReachedWhenThePlanAllows) {
    struct Case {
        int32_t length;
        int32_t turns_passed;
        const char* list;
    };
    for (const Case& c : {Case{0, 0, "4,10 4,10"}, Case{5, 3, "4,10 4,10"}, Case{5, 4, "4,10"}}) {
        SCOPED_TRACE(::testing::Message() << c.length << " " << c.turns_passed);
        TearDown();
        SetUp();
        fleet_ship(Game::cruiser_id, {4, 10}, Game::build_up_fleet_plan_id, {{4, 10}});
        plan->length = c.length;
        plan->turns_passed = c.turns_passed;
        window().animate_fleet_staging();
        EXPECT_TRUE(played().empty());
        EXPECT_EQ(waypoints_at({4, 10}), c.length == 0 ? "4,10" : c.list);
    }
}

// Past its waypoints a fleet sails for the goal and stops one sea step short of it.
TEST_F(FleetVoyages, ASailingFleetMakesForTheGoal) {
    const Ref<Unit> far = fleet_ship(Game::cruiser_id, {8, 10}, Game::fleet_plan_id, {});
    plan->goal_position_list->put_i_th({2, 10}, 1);
    window().animate_fleet_movement();
    EXPECT_EQ(moves().size(), 1u);
    EXPECT_LT(where(far).x, 8);
    EXPECT_EQ(ui().working_texts.back(),
              naval("(2): ", window().unit_type_names()[Game::cruiser_id] + " -> 2,10"));

    TearDown();
    SetUp();
    fleet_ship(Game::cruiser_id, {3, 10}, Game::fleet_plan_id, {});
    plan->goal_position_list->put_i_th({2, 10}, 1);
    window().animate_fleet_movement();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(ui().working_texts.size(), 2u);
}

// Each ship taken up searches the sea for its way: the window answers a message before each, and none
// for a ship of another plan.
TEST_F(FleetVoyages, TheWindowAnswersAMessageForEachShipTakenUp) {
    fleet_ship(Game::cruiser_id, {4, 10}, Game::build_up_fleet_plan_id, {{6, 10}});
    fleet_ship(Game::cruiser_id, {4, 11}, Game::fleet_plan_id, {});
    fleet_ship(Game::cruiser_id, {5, 11}, Game::build_up_fleet_plan_id, {{12, 11}});
    window().animate_fleet_staging();
    EXPECT_EQ(moves().size(), 2u);
    EXPECT_EQ(ui().count("process_pending_message"), 2);
}

// Without fog of war a submarine dives (two thirds of its points, plus one); under fog off every
// weather zone, or with weather off, it sails surfaced with its type's points, fewer when short of
// supply, never fewer than one.
TEST_F(FleetVoyages, ASubmarinesModeFollowsTheFog) {
    struct Case {
        bool fog;
        bool weather;
        MapPosition at;
        int32_t ap, supply;
        int32_t mode;
        int32_t action_points;
    };
    const Case cases[] = {{false, false, {4, 10}, 6, 10, 1, 5}, {true, false, {4, 10}, 6, 10, 0, 6},
                          {true, true, {4, 11}, 6, 10, 0, 6},   {true, true, {4, 10}, 6, 10, 1, 5},
                          {true, false, {4, 10}, 6, 6, 0, 6},   {true, false, {4, 10}, 6, 3, 0, 5},
                          {true, false, {4, 10}, 6, 0, 0, 3},   {true, false, {4, 10}, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.fog << c.weather << " " << c.at.y << " ap " << c.ap << " supply " << c.supply);
        TearDown();
        SetUp();
        game().options->fog_of_war = c.fog;
        game().options->weather = c.weather;
        const Ref<Sub> sub = fleet_ship<Sub>(Game::sub_id, c.at, Game::build_up_fleet_plan_id, {});
        sub->combat_target_info->ap = c.ap;
        sub->action_points = 7;
        sub->supply = c.supply;
        window().animate_fleet_staging();
        EXPECT_EQ(sub->mode, c.mode);
        EXPECT_EQ(sub->action_points, c.action_points);
    }
}

// The first ship that would spot an enemy on a tile the fog keeps at 1 ends the walk after its own
// move; the ship tried on its end tile for the lookout is back where the move record puts it.
TEST_F(FleetVoyages, AShipThatSpotsAnEnemyEndsTheWalk) {
    for (const int32_t fog_value : {1, 2}) {
        SCOPED_TRACE(fog_value);
        TearDown();
        SetUp();
        const Ref<Unit> first =
            fleet_ship(Game::cruiser_id, {4, 10}, Game::build_up_fleet_plan_id, {{6, 10}});
        const Ref<Unit> second =
            fleet_ship(Game::cruiser_id, {4, 11}, Game::build_up_fleet_plan_id, {{12, 11}});
        french_ship(Game::cruiser_id, {7, 10});
        campaign().fog_of_war_map->put(fog_value, {7, 10});
        window().animate_fleet_staging();
        EXPECT_EQ(where(first), (MapPosition{6, 10}));
        EXPECT_EQ(moves().size(), fog_value == 1 ? 1u : 2u);
        EXPECT_EQ(where(second).x > 4, fog_value != 1);
    }
}

// Under fog of war a hidden submarine met at the end of the way fires first at a cruiser, never at a
// destroyer, which strikes back at once when its country is mobilized. A ship sunk on its way leaves
// its plan one unit smaller, and neither its mark nor its waypoints anywhere.
TEST_F(FleetVoyages, AHiddenSubmarineMetOnTheWay) {
    struct Case {
        const char* name;
        int32_t ship;
        int32_t mobilization;
        int32_t fights;
        bool ambush, sunk;
    };
    const Case cases[] = {
        {"a cruiser", Game::cruiser_id, 100, 1, true, true},
        {"a destroyer", Game::destroyer_id, 100, 1, false, false},
        {"a destroyer, not mobilized", Game::destroyer_id, 99, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        country(kOpportunityGermany).mobilization = c.mobilization;
        fleet_ship(c.ship, {2, 10}, Game::build_up_fleet_plan_id, {{14, 10}})->strength = 6;
        plan->size = 2;
        const Ref<Sub> sub = hidden_french_sub({10, 10}, 0);
        if (c.sunk) sub->combat_target_info->na = 90.0f;
        window().animate_fleet_staging();
        ASSERT_EQ(moves().size(), 1u);
        const std::vector<std::string> f = fights();
        ASSERT_EQ(f.size(), size_t(c.fights));
        if (!f.empty()) {
            EXPECT_EQ(f.front().rfind("0:10,10>", 0) == 0, c.ambush);
        }
        EXPECT_EQ(plan->size, c.sunk ? 1 : 2);
        int32_t marks = 0, lists = 0;
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y) {
                marks += campaign().plan_map->item({x, y}) == plan;
                lists += bool(campaign().waypoint_map->item({x, y}));
            }
        EXPECT_EQ(marks, c.sunk ? 0 : 1);
        EXPECT_EQ(lists, c.sunk ? 0 : 1);
        EXPECT_TRUE(headless.error_log_lines().empty());
    }
}

// A hidden submarine beside its own tile holds a sailing ship where it lies: its move of no length is
// played, which spends it, so that the second fleet movement of the turn does not take it up again
// to meet the same submarine once more.
TEST_F(FleetVoyages, AShipHeldOnItsOwnTileIsSpentThere) {
    const Ref<Unit> cruiser = fleet_ship(Game::cruiser_id, {4, 10}, Game::fleet_plan_id, {});
    hidden_french_sub({5, 10}, 0);
    window().animate_fleet_movement();
    EXPECT_EQ(moves(), std::vector<std::string>{"4:4,10>4,10"});
    EXPECT_EQ(cruiser->action_points, 0);
    const std::vector<std::string> first = played();
    window().animate_fleet_movement();
    EXPECT_EQ(played(), first);
    EXPECT_EQ(campaign().plan_map->item({4, 10}), plan);
}

// The lookout tries the ship on its end tile; a failed search there puts it back: the game is as it
// was, and the phase's name is in the log.
TEST_F(FleetVoyages, AFailedLookoutLeavesTheGameAsItWas) {
    fleet_ship(Game::cruiser_id, {4, 10}, Game::build_up_fleet_plan_id, {{12, 10}});
    game().movement_state_changed();
    const uint64_t before = headless.digest();
    const std::string map_before = unit_map_text();
    QueryFailureInjection failure("calculate_spotted_unit_list", 1);
    EXPECT_ANY_THROW(window().animate_fleet_staging());
    EXPECT_TRUE(failure.fired());
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(unit_map_text(), map_before);
    EXPECT_EQ(headless.digest(), before);
    const std::vector<std::string> lines = headless.error_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("animate_fleet_staging"), std::string::npos);
}

}  // namespace
}  // namespace qz7::testing
