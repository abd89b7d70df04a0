// The computer's landing craft on the last leg: who is served, the plan's landing quota, the sail off
// the beach, room made off and on the beach, the lines under fog, and the troops' books.
#include "engine/core/deep.h"
#include "engine/hex/hex_grid.h"
#include "engine/records/replay_types.h"
#include "tests/ai/scripted_plan_fixture.h"
#include "tests/fixtures/turn/replay_log.h"

namespace qz7::testing {
namespace {

class AmphibiousLandingTest : public ScriptedPlanTest {
  protected:
    void SetUp() override {
        ScriptedPlanTest::SetUp();
        log.entries.clear();
        log.attach(window());
        window().ai_turn = true;
        plan = in_force("Amphibious");
        plan->initial_size = 5;
    }
    void TearDown() override { ReplayLog::detach(window()); }

    // A loaded landing craft of the plan with the first `waypoints` of its goal list still queued.
    Ref<Unit> craft(MapPosition at, int32_t waypoints = 2, int32_t cargo = Game::corps_id) {
        return loaded_for(plan, Game::amphibious_transport_id, at, waypoints, cargo);
    }
    void land() {
        game().calculate_sorted_amphibious_transport_list();
        window().animate_amphibious_transport_move_and_unload();
    }
    std::vector<ReplayEntry> of_type(int32_t type) const {
        std::vector<ReplayEntry> found;
        for (const ReplayEntry& e : log.entries)
            if (e.type == type) found.push_back(e);
        return found;
    }
    bool drawn(const std::string& line) {
        return std::find(ui().working_texts.begin(), ui().working_texts.end(), line) !=
               ui().working_texts.end();
    }
    bool any_mark() {
        for (int32_t x = 0; x < game().map_width; ++x)
            for (int32_t y = 0; y < game().map_height; ++y)
                if (campaign().plan_map->item(x, y)) return true;
        return false;
    }

    ReplayLog log;
    Ref<PlanEvent> plan;
};

// Off the French coast, one move from the plan's beach.
inline constexpr MapPosition kOffshore{13, 9};
// The plan's sea end and the beach beside it nearest its goal.
inline constexpr MapPosition kOffTheBeach{16, 7};
inline constexpr MapPosition kBeach{16, 6};

TEST_F(AmphibiousLandingTest, SailsOffTheBeachLandsAndTheTroopsLeaveThePlan) {
    craft(kOffshore);
    land();
    const std::vector<ReplayEntry> moves = of_type(replay_type::move);
    ASSERT_GE(moves.size(), 1u);
    EXPECT_EQ(moves[0].start_position, kOffshore);
    EXPECT_EQ(moves[0].end_position, kOffTheBeach);
    EXPECT_EQ(moves[0].value_1, 3);
    const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].start_position, kOffTheBeach);
    EXPECT_EQ(unloaded[0].end_position, kBeach);
    // The troops pushed on for the goal and are out of the plan.
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[1].start_position, kBeach);
    EXPECT_EQ(plan->size, 0);
    EXPECT_EQ(plan->initial_size, 4);
    EXPECT_FALSE(any_mark());
    // One craft in the plan: a quota of one, spent by the landing.
    ASSERT_EQ(window().plan_list->count(), 1);
    EXPECT_EQ(window().plan_size_list->i_th(1), 0);
    // A craft without a name is named by its kind; the goal holds no resource.
    EXPECT_TRUE(drawn(window().localized_text("#TRANSPORT=") +
                      "(3): " + window().unit_type_names()[Game::amphibious_transport_id] + " -> "));
    EXPECT_TRUE(drawn(window().localized_text("#UNLOAD=") + ": " +
                      window().unit_type_names()[Game::amphibious_transport_id]));
}

TEST_F(AmphibiousLandingTest, HalfThePlansCraftMustBeCloseBeforeAnyLands) {
    // Craft far off in the west, out of reach of the beach: each plan size's quota, and nobody lands.
    const int32_t quotas[] = {1, 1, 2, 2, 3};
    for (int32_t n = 1; n <= 5; ++n) {
        SetUp();
        for (int32_t i = 0; i < n; ++i) craft({1 + i, 10});
        land();
        ASSERT_EQ(window().plan_size_list->count(), 1) << n;
        EXPECT_EQ(window().plan_size_list->i_th(1), quotas[n - 1]) << n;
        EXPECT_TRUE(of_type(replay_type::unloading).empty()) << n;
        TearDown();
    }
    struct Case {
        const char* name;
        std::vector<MapPosition> craft;
        size_t landings;
    };
    const Case cases[] = {
        {"one of three close: the plan waits", {kOffshore, {1, 10}, {2, 10}}, 0},
        // The second lands on a quota of one, lowered by the first landing; then the quota is met and
        // the third may follow when it reaches the beach.
        {"two of three close: both land", {kOffshore, {14, 9}, {1, 10}}, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const MapPosition& q : c.craft) craft(q);
        land();
        const size_t landings = of_type(replay_type::unloading).size();
        EXPECT_GE(landings, c.landings) << c.name;
        EXPECT_LE(landings, c.landings == 0 ? 0 : c.craft.size()) << c.name;
        EXPECT_EQ(window().plan_size_list->i_th(1), 2 - static_cast<int32_t>(landings)) << c.name;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, OnlyIdleCraftOfAnAmphibiousPlanOnTheLastLegAreServed) {
    struct Case {
        const char* name;
        int32_t waypoints;
        int32_t plan_id;
        int32_t action_points;  // -1: as it comes
        bool moved;
    };
    const Case cases[] = {
        {"a waypoint still to sail for", 3, Game::amphibious_plan_id, -1, false},
        {"a transport plan", 2, Game::transport_plan_id, -1, false},
        {"no action points", 2, Game::amphibious_plan_id, 0, false},
        {"moved already", 2, Game::amphibious_plan_id, -1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        plan->goal_position_list->put_i_th(plan->goal_position_list->last(), 2);
        plan->goal_position_list->extend(kOffTheBeach);
        plan->id = c.plan_id;
        const Ref<Unit> t = craft(kOffshore, c.waypoints);
        if (c.action_points >= 0) t->set_action_points(c.action_points);
        t.cast<Transport>()->moved = c.moved;
        land();
        EXPECT_TRUE(log.entries.empty()) << c.name;
        EXPECT_EQ(window().plan_list->count(), 0) << c.name;
        EXPECT_EQ(game().unit_at(kOffshore), t) << c.name;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, RoomIsMadeOffTheBeachAndOnIt) {
    Game& g = game();
    craft(kOffshore);
    const Ref<Unit> destroyer = put(kPlanGermany, Game::destroyer_id, kOffTheBeach);
    const Ref<Unit> corps = put(kPlanGermany, Game::corps_id, kBeach);
    land();
    const std::vector<ReplayEntry> moves = of_type(replay_type::move);
    ASSERT_GE(moves.size(), 3u);
    // The destroyer first, then the craft, then the corps on the beach, both quietly.
    EXPECT_EQ(moves[0].start_position, kOffTheBeach);
    EXPECT_EQ(moves[0].value_1, 0);
    EXPECT_EQ(moves[1].start_position, kOffshore);
    EXPECT_EQ(moves[1].end_position, kOffTheBeach);
    EXPECT_EQ(moves[2].start_position, kBeach);
    EXPECT_EQ(moves[2].value_1, 0);
    EXPECT_EQ(g.unit_at(*moves[0].end_position), destroyer);
    EXPECT_EQ(g.unit_at(*moves[2].end_position), corps);
    const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].end_position, kBeach);
}

TEST_F(AmphibiousLandingTest, UnderFogWatchedEndsShowNoLineButTheTroopsLand) {
    struct Case {
        const char* name;
        MapPosition from;
        const char* hidden;
    };
    const Case cases[] = {
        {"a craft that sails", kOffshore, "#TRANSPORT="},
        {"a craft lying off the beach", kOffTheBeach, "#UNLOAD="},
    };
    for (const Case& c : cases) {
        SetUp();
        game().options->fog_of_war = true;
        craft(c.from);
        for (const MapPosition q : {kOffshore, kOffTheBeach, kBeach}) campaign().ai_fog_of_war_map->put(1, q);
        game().movement_state_changed();
        land();
        EXPECT_EQ(of_type(replay_type::unloading).size(), 1u) << c.name;
        const std::string hidden = window().localized_text(c.hidden);
        for (const std::string& line : ui().working_texts)
            EXPECT_NE(line.rfind(hidden, 0), 0u) << c.name << ": " << line;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, TheTroopsBooksAndAUnitLandedOnTheGoalStays) {
    struct Case {
        const char* name;
        int32_t plan_id;
        int32_t cargo;
        bool goal_on_the_beach;
        int32_t initial_size;
    };
    const Case cases[] = {
        {"a corps of an Amphibious plan", Game::amphibious_plan_id, Game::corps_id, false, 4},
        {"artillery of an Amphibious plan", Game::amphibious_plan_id, Game::artillery_id, false, 5},
        {"artillery of an Amphibious Minor plan", Game::amphibious_minor_plan_id, Game::artillery_id, false,
         4},
        {"a corps landed on the goal", Game::amphibious_plan_id, Game::corps_id, true, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        plan->id = c.plan_id;
        if (c.goal_on_the_beach) plan->goal_position_list->put_i_th(kBeach, 1);
        craft(kOffshore, 2, c.cargo);
        land();
        ASSERT_EQ(of_type(replay_type::unloading).size(), 1u) << c.name;
        bool pushed_on = false;
        for (const ReplayEntry& e : of_type(replay_type::move))
            pushed_on = pushed_on || e.start_position == kBeach;
        EXPECT_TRUE(!c.goal_on_the_beach || !pushed_on) << c.name;
        EXPECT_EQ(plan->initial_size, c.initial_size) << c.name;
        EXPECT_FALSE(any_mark()) << c.name;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, TheLineNamesTheGoalsTownByItsKindWhenItHasNoName) {
    auto city = make_ref<Resource>();
    city->id = Game::city_id;
    city->type_id = 1;
    city->strength = 5;
    campaign().resource_map->put(city, plan->goal());
    game().movement_state_changed_at(plan->goal());
    craft(kOffshore);
    land();
    EXPECT_TRUE(drawn(window().localized_text("#TRANSPORT=") +
                      "(3): " + window().unit_type_names()[Game::amphibious_transport_id] + " -> " +
                      window().resource_type_names()[Game::city_id]));
}

TEST_F(AmphibiousLandingTest, ThreatenedOnAVillageTheTroopsHoldTheBeachOnAMineTheyPushOn) {
    struct Case {
        const char* name;
        int32_t resource;
        bool pushes_on;
    };
    const Case cases[] = {
        {"a village with a French corps in reach", Game::village_id, false},
        {"a mine, whatever comes", Game::mine_id, true},
    };
    for (const Case& c : cases) {
        SetUp();
        auto r = make_ref<Resource>();
        r->id = c.resource;
        r->type_id = 1;
        r->strength = 5;
        campaign().resource_map->put(r, kBeach);
        game().movement_state_changed_at(kBeach);
        put(kPlanFrance, Game::corps_id, {14, 4});
        craft(kOffshore);
        land();
        const std::vector<ReplayEntry> unloaded = of_type(replay_type::unloading);
        ASSERT_EQ(unloaded.size(), 1u) << c.name;
        ASSERT_EQ(unloaded[0].end_position, kBeach) << c.name;
        bool pushed_on = false;
        for (const ReplayEntry& e : of_type(replay_type::move))
            pushed_on = pushed_on || e.start_position == kBeach;
        EXPECT_EQ(pushed_on, c.pushes_on) << c.name;
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, AnEnemyDestroyerBesideTheBeachMeetsTheCraftInPlainSight) {
    // Beside the tile off the beach, off the way there.
    const MapPosition destroyer{17, 6};
    struct Case {
        const char* name;
        int32_t strength;
        bool lands;
    };
    const Case cases[] = {{"a sound craft", 10, true}, {"a craft that is sunk", 1, false}};
    for (const Case& c : cases) {
        SetUp();
        craft(kOffshore)->strength = c.strength;
        put(kPlanFrance, Game::destroyer_id, destroyer);
        const int32_t size = plan->size;
        land();
        ASSERT_FALSE(log.entries.empty()) << c.name;
        EXPECT_EQ(log.entries[0].type, replay_type::move) << c.name;
        ASSERT_GE(log.entries.size(), 2u) << c.name;
        EXPECT_EQ(log.entries[1].type, replay_type::combat) << c.name;
        EXPECT_EQ(log.entries[1].start_position, destroyer) << c.name;
        EXPECT_EQ(of_type(replay_type::unloading).size(), c.lands ? 1u : 0u) << c.name;
        if (!c.lands) {
            // Sunk on its way: the plan is one craft smaller.
            EXPECT_EQ(plan->size, size - 1) << c.name;
            EXPECT_FALSE(any_mark()) << c.name;
        }
        TearDown();
    }
}

TEST_F(AmphibiousLandingTest, ACraftLyingOffTheBeachShellsWhatIsInReachBeforeTheTroopsGoAshore) {
    const MapPosition enemy{15, 7};
    // A landing craft armed like a destroyer, with one strike.
    const Ref<Unit> t = craft(kOffTheBeach);
    t->combat_target_info =
        deep_copy(game().country(kPlanGermany)->combat_target_info->item(Game::destroyer_id));
    t->set_strikes(1);
    put(kPlanFrance, Game::transport_id, enemy, 2);
    land();
    ASSERT_GE(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].type, replay_type::combat);
    EXPECT_EQ(log.entries[0].start_position, kOffTheBeach);
    EXPECT_EQ(log.entries[0].end_position, enemy);
    EXPECT_EQ(t->strikes, 0);
    EXPECT_EQ(of_type(replay_type::unloading).size(), 1u);
}

}  // namespace
}  // namespace qz7::testing
