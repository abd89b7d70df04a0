// Ships on a side's sea loops: a patrol point or goal that another ship holds gives way to a free loop
// tile beside it, and a patrol point on the loop counts as reached within three sea steps.
#include <optional>

#include "tests/ai/naval_combat_fixture.h"

namespace qz7::testing {
namespace {

// Germany's loop runs along the strait: a stretch of row 10 and a pair of tiles further east.
inline const std::string& sea_loops_campaign() {
    static const std::string source = naval_war_campaign() + R"(
[[event.loop]]
name = "Along the strait"
country_id = "germany"
list = [[4, 10], [5, 10], [6, 10], [7, 10], [8, 10], [12, 10], [13, 10]]
finish_list = [[17, 10]]
delay = 1
)";
    return source;
}

class NavalLoops : public NavalCombatTest {
  public:
    const char* campaign_source() const override { return sea_loops_campaign().c_str(); }
    void SetUp() override {
        NavalCombatTest::SetUp();
        game().sorted_naval_fleet_list = make_ref<PositionList>();
    }
    // The waypoint list (the ship's own tile first) put on the tile.
    void patrol(MapPosition at, std::initializer_list<MapPosition> points) {
        auto list = make_ref<PositionList>();
        list->extend(at);
        for (const MapPosition& p : points) list->extend(p);
        campaign().waypoint_map->put(list, at);
    }
    // A German ship the pass does not take up, holding the tile.
    void held(MapPosition at) { put(kOpportunityGermany, Game::battleship_id, at)->strength = 10; }
};

// After firing where it lies, a cruiser sails back to its patrol point. A point another ship holds on
// the loop gives way to the free loop tile beside it, and the point, reached within three sea steps on
// the loop, is dropped from the list; off the loop the point is kept, and so is one the ship ends on
// (the fleet phases drop that one).
TEST_F(NavalLoops, TheReturnSailToAPatrolPointOnTheLoop) {
    struct Case {
        const char* name;
        MapPosition point;
        bool point_held;
        std::optional<MapPosition> end;  // else beside the point
        const char* list;
    };
    const Case cases[] = {
        {"held, on the loop", {12, 10}, true, MapPosition{13, 10}, "8,9"},
        {"free, on the loop", {12, 10}, false, MapPosition{12, 10}, "8,9 12,10"},
        {"held, off the loop", {16, 10}, true, std::nullopt, "8,9 16,10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {8, 9});
        patrol({8, 9}, {c.point});
        if (c.point_held) held(c.point);
        french_ship(Game::transport_id, {9, 9}, 9);
        window().animate_naval_combat();
        ASSERT_FALSE(fights().empty());
        EXPECT_EQ(fights().front(), "0:8,9>9,9");
        if (c.end) {
            EXPECT_EQ(where(cruiser), *c.end);
        } else {
            EXPECT_EQ(game().calculate_distance_between_naval_positions(where(cruiser), c.point), 1.0f);
        }
        EXPECT_EQ(waypoints_at(where(cruiser)), c.list);
        EXPECT_EQ(waypoints_at({8, 9}), "none");
    }
}

// A sailing fleet whose goal another ship holds on the loop steers for the free loop tile beside it;
// a held goal off the loop is approached as it is.
TEST_F(NavalLoops, AFleetMakesForTheFreeLoopTileBesideItsHeldGoal) {
    for (const auto& [goal, on_loop] :
         {std::pair{MapPosition{12, 10}, true}, std::pair{MapPosition{16, 10}, false}}) {
        SCOPED_TRACE(on_loop);
        TearDown();
        SetUp();
        const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {8, 11});
        game().sorted_naval_fleet_list->extend({8, 11});
        plan_at(Game::fleet_plan_id, {8, 11})->goal_position_list->put_i_th(goal, 1);
        patrol({8, 11}, {});
        held(goal);
        window().animate_fleet_movement();
        ASSERT_EQ(moves().size(), 1u);
        if (on_loop) {
            EXPECT_EQ(where(cruiser), (MapPosition{13, 10}));
        } else {
            EXPECT_NE(where(cruiser), (MapPosition{13, 10}));
            EXPECT_LE(game().calculate_distance_between_naval_positions(where(cruiser), goal), 1.0f);
        }
    }
}

// A fleet that ends its move within three sea steps of its next waypoint, both on the loop, drops the
// waypoint and heads on for the next; off the loop the waypoint is kept.
TEST_F(NavalLoops, AFleetDropsAWaypointOnTheLoopWithinThreeSteps) {
    struct Case {
        const char* name;
        MapPosition waypoint;
        const char* list;
    };
    const Case cases[] = {
        {"on the loop", {8, 10}, "2,10 16,10"},
        {"off the loop", {10, 10}, "2,10 10,10 16,10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Ref<Unit> cruiser = german_ship(Game::cruiser_id, {2, 10});
        cruiser->action_points = 2;
        game().sorted_naval_fleet_list->extend({2, 10});
        plan_at(Game::fleet_plan_id, {2, 10})->goal_position_list->put_i_th({17, 10}, 1);
        patrol({2, 10}, {c.waypoint, {16, 10}});
        window().animate_fleet_movement();
        ASSERT_EQ(moves().size(), 1u);
        const MapPosition end = where(cruiser);
        EXPECT_NE(end, c.waypoint);
        EXPECT_EQ(waypoints_at(end), c.list) << end.x << "," << end.y;
    }
}

}  // namespace
}  // namespace qz7::testing
